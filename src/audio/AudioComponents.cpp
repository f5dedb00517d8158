#include "audio/AudioComponents.h"

#include "audio/NarrativeManager.h"
#include "audio/SoundscapeGroupMgr.h"
#include "audio/SoundscapeItemMgr.h"
#include "audio/SoundscapeMgr.h"
#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterAudioComponents() {
    ComponentRegistry::Register<NarrativeManager>("NarrativeManager");
    ComponentRegistry::Register<SoundscapeMgr>("SoundscapeMgr");
    ComponentRegistry::Register<SoundscapeGroupMgr>("SoundscapeGroupMgr");
    ComponentRegistry::Register<SoundscapeItemMgr>("SoundscapeItemMgr");
    // A control of a template may run a voice control code ("arg": 7 for the faster speed).
    ComponentRegistry::RegisterAction(
        "NarrativeManager", "OnVoiceCtrlBtnClick", [](Component& _c, const nlohmann::ordered_json& _arg) {
            if (_arg.is_number_integer())
                static_cast<NarrativeManager&>(_c).OnVoiceCtrlBtnClick(_arg.get<int32_t>());
        });
}

}  // namespace fb
