/*
 * Makes VideoPlayer known to the ComponentRegistry by name, along with Play and Stop actions that
 * call the player and ignore their JSON argument.
 */
#include "platform/video/VideoComponents.h"

#include "platform/object/ComponentRegistry.h"
#include "platform/video/VideoPlayer.h"

namespace fb {

void RegisterVideoComponents() {
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
    ComponentRegistry::RegisterAction("VideoPlayer", "Play",
                                      [](Component& _c, const nlohmann::ordered_json&) {
                                          // An action is handed a plain Component; if it is not a
                                          // VideoPlayer, the cast gives null and nothing happens.
                                          if (auto* v = dynamic_cast<VideoPlayer*>(&_c))
                                              v->Play();
                                      });
    ComponentRegistry::RegisterAction("VideoPlayer", "Stop",
                                      [](Component& _c, const nlohmann::ordered_json&) {
                                          if (auto* v = dynamic_cast<VideoPlayer*>(&_c))
                                              v->Stop();
                                      });
}

}  // namespace fb
