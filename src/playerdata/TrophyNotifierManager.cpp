/*
 * Creates a notice from a template and moves it through a small state machine driven by frame
 * time. Show builds the widget and hands it to InitTrophyNotifier, which puts it at startPos, sets
 * the title and enters Entering. From then on Update adds each frame's time to currentStateTime,
 * which goes back to zero when Waiting and when Exiting begin. PlaceAtY does the vertical
 * movement, and the object destroys itself at the end of Exiting.
 */
#include "playerdata/TrophyNotifierManager.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"

namespace fb {
namespace {
// Frame times summed in float fall a hair short of a whole second; a state lasts its full time, not
// one frame more.
bool Reached(float _t, float _limit) {
    // With a limit of 3.5 a sum of 3.49995 already counts, because the comparison is against
    // 3.4999.
    return _t >= _limit - 1e-4f;
}
}  // namespace

void TrophyNotifierManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext&) {
    if (_p.contains("testStart") && _p["testStart"].is_boolean())
        testStart = _p["testStart"].get<bool>();
    // A notice with more to read than a trophy's title stays longer.
    if (_p.contains("waitingTime") && _p["waitingTime"].is_number() && _p["waitingTime"].get<double>() > 0)
        waitingTime = _p["waitingTime"].get<float>();
}

// Returns null when there is no canvas, no instance or no manager on the template. The notice
// destroys itself when Exiting ends, so a caller must not use the returned pointer beyond that.
TrophyNotifierManager* TrophyNotifierManager::Show(Object* _canvas, const std::string& _title,
                                                   const std::string& _templateName) {
    if (!_canvas)
        return nullptr;
    Object* go = Templates::Instantiate(_templateName, _canvas);
    if (!go)
        return nullptr;
    auto* mgr = go->GetComponent<TrophyNotifierManager>();
    if (!mgr) {
        Log::Error("TrophyNotifier: the template has no TrophyNotifierManager");
        // The instance already hangs under the canvas, and without a manager nothing would ever
        // move or remove it.
        Object::Destroy(go);
        return nullptr;
    }
    mgr->InitTrophyNotifier(_title);
    return mgr;
}

void TrophyNotifierManager::InitTrophyNotifier(const std::string& _title) {
    // Both lookups run only while the members are unset. A template without an audio source or a
    // "Title" child still gives a working notice, just silent or without its text.
    if (!trophyNotAudio)
        trophyNotAudio = gameObject()->GetComponent<AudioSourceComponent>();
    if (!trophyTitleText)
        if (Object* t = gameObject()->Find("Title"))
            trophyTitleText = t->GetComponent<Text>();
    gameObject()->rect.SetLocalScale({1, 1, 1});
    gameObject()->rect.localZ = startPos.z;
    gameObject()->SetLocalPosition({startPos.x, startPos.y});
    if (trophyTitleText)
        trophyTitleText->SetText(_title);
    gameObject()->SetActive(true);
    // Going straight to Entering passes over Start, so testStart plays no part for a notice made
    // by Show.
    notifierState = TrophyNotifyState::Entering;
    currentStateTime = 0;
    PlaySound();
}

void TrophyNotifierManager::PlaceAtY(float _y) {
    nextPosY = _y;
    Vec2 p = gameObject()->LocalPosition();
    gameObject()->SetLocalPosition({p.x, _y});
}

void TrophyNotifierManager::PlaySound() {
    if (trophyNotAudio)
        trophyNotAudio->Play();
}

void TrophyNotifierManager::Update(double _dt) {
    float dt = static_cast<float>(_dt);
    switch (notifierState) {
        case TrophyNotifyState::Start:
            // A notice that was placed without InitTrophyNotifier rests here unless testStart is
            // set.
            if (testStart)
                notifierState = TrophyNotifyState::Entering;
            break;
        case TrophyNotifyState::Entering:
            currentStateTime += dt;
            elapsedTime = currentStateTime / enteringTime;
            if (Reached(currentStateTime, enteringTime)) {
                currentStateTime = 0;
                // The last step may overshoot, so the position is set to endPos itself and not to
                // a fraction above 1.
                PlaceAtY(endPos.y);
                notifierState = TrophyNotifyState::Waiting;
            } else {
                // With the default values, 0.25 s into the one second way up gives -602.85 + 0.25
                // * 154.85 = -564.14.
                PlaceAtY(startPos.y + elapsedTime * (endPos.y - startPos.y));
            }
            break;
        case TrophyNotifyState::Waiting:
            currentStateTime += dt;
            if (Reached(currentStateTime, waitingTime)) {
                currentStateTime = 0;
                notifierState = TrophyNotifyState::Exiting;
                PlaySound();
            }
            break;
        case TrophyNotifyState::Exiting:
            currentStateTime += dt;
            elapsedTime = currentStateTime / exitingTime;
            if (Reached(currentStateTime, exitingTime)) {
                PlaceAtY(startPos.y);
                // Set before Destroy, so that another Update, should one still come, does nothing.
                notifierState = TrophyNotifyState::Exited;
                Log::Info("TrophyNotifierManager.DestroyAtExitState");
                Object::Destroy(gameObject());
            } else {
                PlaceAtY(endPos.y + elapsedTime * (startPos.y - endPos.y));
            }
            break;
        case TrophyNotifyState::Exited:
            break;
    }
}

}  // namespace fb
