#pragma once
// One notice of a newly won trophy: it slides up under the main canvas, waits, slides back down and
// removes itself, with its sound at the start of the way up and of the way down.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Geometry.h"

namespace fb {

class AudioSourceComponent;
class Text;

enum class TrophyNotifyState { Start = 0, Entering = 1, Waiting = 2, Exiting = 3, Exited = 4 };

class TrophyNotifierManager : public Component {
public:
    const char* TypeName() const override { return "TrophyNotifierManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Text* trophyTitleText = nullptr;
    AudioSourceComponent* trophyNotAudio = nullptr;
    TrophyNotifyState notifierState = TrophyNotifyState::Start;
    Vec3 startPos{0, -602.85f, -275};
    Vec3 endPos{0, -448, -275};
    float currentStateTime = 0;
    float enteringTime = 1;
    float waitingTime = 3.5f;
    float exitingTime = 0.5f;
    float nextPosY = 0;
    float elapsedTime = 0;
    bool testStart = false;

    // Creates a notice from the template (the trophies' "TrophyNotifier", or another notice built
    // the same way) under _canvas and starts it.
    static TrophyNotifierManager* Show(Object* _canvas, const std::string& _title,
                                       const std::string& _templateName = "TrophyNotifier");
    void InitTrophyNotifier(const std::string& _title);

protected:
    void Update(double _dt) override;

private:
    void PlaceAtY(float _y);
    void PlaySound();
};

}  // namespace fb
