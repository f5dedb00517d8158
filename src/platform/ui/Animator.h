#pragma once
// Small data-driven animations of widgets: named clips of key frames on the scale, the position
// (an offset added to wherever the widget is), the colour alpha of its graphics, the alpha of its
// input receiver, or whether it is active, of the animator's object or of objects below it.
// A trigger plays the clip it names (or the clip the template maps it to) from the start, on the
// next update; speed scales time, and 0 freezes the animation where it is. A clip that ends holds
// its last values, then plays its "next" clip when it has one, or starts over when it loops.
//
//   {"type": "Animator", "defaultClip": "Idle", "triggers": {"Start": "Pulse"},
//    "clips": [{"name": "Pulse", "duration": 0.6, "loop": false, "next": "Idle",
//               "tracks": [{"target": "", "property": "scale", "keys": [[0, 1], [0.3, 1.2], [0.6, 1]]},
//                          {"target": "Glow", "property": "alpha", "curve": "smooth",
//                           "keys": [[0, 0], [0.3, 1], [0.6, 0]]}]}]}
//
// Properties: "scale" (one value for x and y, or two), "scaleX", "scaleY", "position" ([t, x, y]),
// "positionX", "positionY", "alpha", "groupAlpha", "active". Curves: "linear" (default), "smooth"
// (ease in and out), "step".
#include <map>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/Geometry.h"
#include "platform/object/ObjectRef.h"

namespace fb {

struct AnimationKey {
    float time = 0;
    Vec2 value;
};

struct AnimationTrack {
    enum class Property { Scale, ScaleX, ScaleY, Position, PositionX, PositionY, Alpha, GroupAlpha, Active };
    enum class Curve { Linear, Smooth, Step };
    std::string target;  // path below the animator's object; empty for the object itself
    Property property = Property::Scale;
    Curve curve = Curve::Linear;
    std::vector<AnimationKey> keys;  // in time order
    Vec2 Sample(float _t) const;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::string next;
    std::vector<AnimationTrack> tracks;
};

class Animator : public Component {
public:
    float speed = 1;
    std::string defaultClip;  // played whenever the animator is enabled

    void AddClip(AnimationClip _clip);
    bool HasClip(const std::string& _name) const;
    void SetTrigger(const std::string& _name);
    void ResetTrigger(const std::string& _name);
    // Plays a clip at once, from _normalizedTime of its duration.
    void Play(const std::string& _clip, float _normalizedTime = 0);
    void Stop();

    const std::string& currentClip() const { return current; }
    bool IsPlaying() const { return playing; }
    bool IsPlaying(const std::string& _clip) const { return playing && current == _clip; }
    float normalizedTime() const;

    Event<const std::string&> clipEnded;  // a clip that does not loop reached its end

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Animator"; }

protected:
    void OnEnable() override;
    void Update(double _dt) override;

private:
    void Apply();
    const AnimationClip* Find(const std::string& _name) const;

    std::vector<AnimationClip> clips;
    std::map<std::string, std::string> triggerClips;
    std::vector<std::string> pendingTriggers;
    std::string current;
    float time = 0;
    bool playing = false;
    // The objects the tracks of the current clip animate, and the position offsets last applied.
    std::vector<ObjectRef> targets;
    std::vector<Vec2> appliedOffsets;
};

}  // namespace fb
