/*
 * Plays key-frame clips on an object and on objects below it. Play looks up a clip by name,
 * resolves one target object per track and shows the first values at once; Update then advances
 * the shared time and Apply writes each track's sampled value to its target. Triggers only queue
 * names, which the next Update turns into Play calls. The arrays targets and appliedOffsets run
 * parallel to the current clip's tracks, so they are rebuilt together whenever a clip starts.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputReceiver.h"

namespace fb {

// Needs keys in time order, which AddClip ensures. Times outside the keys hold the first or last
// value, and a track without keys gives zero.
Vec2 AnimationTrack::Sample(float _t) const {
    if (keys.empty())
        return {0, 0};
    if (_t <= keys.front().time)
        return keys.front().value;
    if (_t >= keys.back().time)
        return keys.back().value;
    // Finds the first key later than _t. The two returns above leave _t strictly between the first
    // and last key times, so the result is neither begin nor end and the key before it exists.
    // With keys at 0, 0.3 and 0.6, _t = 0.15 gives b at 0.3 and a at 0.
    auto it = std::upper_bound(keys.begin(), keys.end(), _t,
                               [](float _v, const AnimationKey& _k) { return _v < _k.time; });
    const AnimationKey& b = *it;
    const AnimationKey& a = *(it - 1);
    if (curve == Curve::Step)
        return a.value;
    float span = b.time - a.time;
    float u = span > 0 ? (_t - a.time) / span : 1;
    // Eases u at both ends while keeping 0, 0.5 and 1 in place: u = 0.25 becomes 0.0625 * 2.5 =
    // 0.156.
    if (curve == Curve::Smooth)
        u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
}

// Takes the clip by value so it can be sorted and completed before it is stored. A clip of the
// same name is replaced, which keeps names unique for Find.
void Animator::AddClip(AnimationClip _clip) {
    // A stable sort keeps keys of equal time in their given order, so two keys at one time make a
    // jump from the first value to the second.
    for (auto& t : _clip.tracks)
        std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& _a, auto& _b) { return _a.time < _b.time; });
    // Without a positive duration, the latest key of all tracks sets it: tracks ending at 0.3 and
    // 0.6 give 0.6.
    if (_clip.duration <= 0)
        for (auto& t : _clip.tracks)
            if (!t.keys.empty())
                _clip.duration = std::max(_clip.duration, t.keys.back().time);
    std::erase_if(clips, [&](const AnimationClip& _c) { return _c.name == _clip.name; });
    clips.push_back(std::move(_clip));
}

// The pointer leads into the clips vector, so it must not be kept across AddClip, which may move
// or erase elements.
const AnimationClip* Animator::Find(const std::string& _name) const {
    for (auto& c : clips)
        if (c.name == _name)
            return &c;
    return nullptr;
}

bool Animator::HasClip(const std::string& _name) const {
    return Find(_name) != nullptr;
}

// A trigger set several times before the next Update is queued once.
void Animator::SetTrigger(const std::string& _name) {
    if (std::find(pendingTriggers.begin(), pendingTriggers.end(), _name) == pendingTriggers.end())
        pendingTriggers.push_back(_name);
}

// Withdraws a trigger that still waits; a clip that it already started plays on.
void Animator::ResetTrigger(const std::string& _name) {
    std::erase(pendingTriggers, _name);
}

// Gives 0 when nothing plays, also after a clip has ended, and for a clip of no duration, where
// the division has no meaning. At time 0.15 of 0.6 it is 0.25.
float Animator::normalizedTime() const {
    const AnimationClip* c = playing ? Find(current) : nullptr;
    return c && c->duration > 0 ? time / c->duration : 0;
}

void Animator::Play(const std::string& _clip, float _normalizedTime) {
    const AnimationClip* c = Find(_clip);
    if (!c) {
        Log::Warning("Animator on \"{}\": no clip \"{}\"", gameObject() ? object().Path() : "?", _clip);
        return;
    }
    // Offsets of the clip that is replaced stay where they are: the new clip starts from there.
    current = c->name;
    // The start is clamped to the clip: 0.25 of a 0.6 second clip starts at 0.15, and 2 starts at
    // its end.
    time = std::clamp(_normalizedTime, 0.f, 1.f) * c->duration;
    playing = true;
    targets.clear();
    appliedOffsets.assign(c->tracks.size(), Vec2{0, 0});
    for (auto& t : c->tracks) {
        Object* o = t.target.empty() ? gameObject() : object().Find(t.target);
        if (!o)
            Log::Warning("Animator on \"{}\": clip \"{}\" animates \"{}\", which is not there",
                         object().Path(), c->name, t.target);
        // A missing target is stored as well, so that index i means the same track in targets,
        // appliedOffsets and the clip; Apply skips it.
        targets.emplace_back(o);
    }
    Apply();
}

// Leaves the values as last applied and does not raise clipEnded.
void Animator::Stop() {
    playing = false;
}

// Checks HasClip first because Play would log a warning for an unknown clip.
void Animator::OnEnable() {
    if (!defaultClip.empty() && HasClip(defaultClip))
        Play(defaultClip);
}

void Animator::Apply() {
    const AnimationClip* c = Find(current);
    if (!c)
        return;
    // The second bound matters when AddClip has replaced the current clip by one with more tracks
    // than Play resolved.
    for (size_t i = 0; i < c->tracks.size() && i < targets.size(); ++i) {
        Object* o = targets[i].get();
        if (!o)
            continue;
        const AnimationTrack& t = c->tracks[i];
        Vec2 v = t.Sample(time);
        using P = AnimationTrack::Property;
        switch (t.property) {
            case P::Scale:
                o->rect.SetLocalScale(v);
                break;
            case P::ScaleX:
                // Single-value properties carry their number in v.x, also for the y axis; the
                // other axes keep their present scale.
                o->rect.SetLocalScale(Vec3{v.x, o->rect.localScale().y, o->rect.localScale().z});
                break;
            case P::ScaleY:
                o->rect.SetLocalScale(Vec3{o->rect.localScale().x, v.x, o->rect.localScale().z});
                break;
            case P::Position:
            case P::PositionX:
            case P::PositionY: {
                Vec2 off = t.property == P::Position    ? v
                           : t.property == P::PositionX ? Vec2{v.x, 0}
                                                        : Vec2{0, v.x};
                // Takes back the offset of the previous call before adding the new one, so
                // movement by other code is kept. From x = 100, offsets 10 and then 15 give 110
                // and then 115, not 125.
                o->rect.SetAnchoredPosition(o->rect.anchoredPosition() - appliedOffsets[i] + off);
                appliedOffsets[i] = off;
                break;
            }
            case P::Alpha:
                for (auto& comp : o->components())
                    if (auto* g = dynamic_cast<Graphic*>(comp.get()))
                        g->SetAlpha(std::clamp(v.x, 0.f, 1.f));
                break;
            case P::GroupAlpha:
                if (auto* r = o->GetComponent<InputReceiver>())
                    r->SetAlpha(std::clamp(v.x, 0.f, 1.f));
                break;
            case P::Active:
                // Turns the number into a switch at 0.5: a linear track from 0 to 1 activates the
                // object halfway.
                o->SetActive(v.x >= 0.5f);
                break;
        }
    }
}

void Animator::Update(double _dt) {
    if (!pendingTriggers.empty()) {
        // The queue is emptied before any clip plays, so a trigger set meanwhile waits for the
        // next Update. The triggers play in order, and the last one with a clip stays current.
        auto triggers = std::move(pendingTriggers);
        pendingTriggers.clear();
        for (auto& trig : triggers) {
            auto m = triggerClips.find(trig);
            // A trigger without a mapping stands for the clip of its own name.
            const std::string& clip = m != triggerClips.end() ? m->second : trig;
            if (HasClip(clip))
                Play(clip);
            else
                Log::Warning("Animator on \"{}\": trigger \"{}\" plays no clip", object().Path(), trig);
        }
        return;  // a clip started by a trigger shows its first frame in this frame
    }
    if (!playing)
        return;
    const AnimationClip* c = Find(current);
    if (!c) {
        playing = false;
        return;
    }
    time += float(_dt) * speed;
    if (time >= c->duration) {
        // Looping keeps the overshoot: time 0.65 in a 0.6 second clip continues at 0.05. A clip of
        // no duration takes the other branch, since fmod by zero gives no number.
        if (c->loop && c->duration > 0) {
            time = std::fmod(time, c->duration);
        } else {
            // Sets time to the exact end so that the last values are applied even when the frame
            // overshoots.
            time = c->duration;
            Apply();
            playing = false;
            // Both names are copied because a listener of clipEnded may call AddClip or Play,
            // after which c may no longer point to this clip.
            std::string ended = c->name;
            std::string next = c->next;
            clipEnded.Raise(ended);
            // The flag was cleared before the event, so if it is set now a listener has started a
            // clip, and that one takes precedence over next.
            if (!next.empty() && !playing)
                Play(next);
            return;
        }
    }
    Apply();
}

void Animator::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.Read(_p, "speed", speed);
    _ctx.Read(_p, "defaultClip", defaultClip);
    if (auto it = _p.find("triggers"); it != _p.end()) {
        if (it->is_object()) {
            for (auto& [k, v] : it->items())
                if (v.is_string())
                    triggerClips[k] = v.get<std::string>();
        } else {
            _ctx.Warn("\"triggers\" should map trigger names to clip names");
        }
    }
    auto it = _p.find("clips");
    if (it == _p.end())
        return;
    if (!it->is_array()) {
        _ctx.Warn("\"clips\" should be a list");
        return;
    }
    using P = AnimationTrack::Property;
    using C = AnimationTrack::Curve;
    for (auto& cj : *it) {
        if (!cj.is_object())
            continue;
        AnimationClip clip;
        _ctx.Read(cj, "name", clip.name);
        _ctx.Read(cj, "duration", clip.duration);
        _ctx.Read(cj, "loop", clip.loop);
        _ctx.Read(cj, "next", clip.next);
        if (clip.name.empty()) {
            _ctx.Warn("an animation clip needs a name");
            continue;
        }
        if (auto tr = cj.find("tracks"); tr != cj.end() && tr->is_array()) {
            for (auto& tj : *tr) {
                if (!tj.is_object())
                    continue;
                AnimationTrack t;
                _ctx.Read(tj, "target", t.target);
                // The property is read before the keys because it decides how a key with one value
                // is filled in. A track whose property is refused is dropped, while a refused
                // curve does not drop it.
                if (!_ctx.ReadEnum(tj, "property", t.property,
                                   {{"scale", P::Scale},
                                    {"scaleX", P::ScaleX},
                                    {"scaleY", P::ScaleY},
                                    {"position", P::Position},
                                    {"positionX", P::PositionX},
                                    {"positionY", P::PositionY},
                                    {"alpha", P::Alpha},
                                    {"groupAlpha", P::GroupAlpha},
                                    {"active", P::Active}}))
                    continue;
                _ctx.ReadEnum(tj, "curve", t.curve,
                              {{"linear", C::Linear}, {"smooth", C::Smooth}, {"step", C::Step}});
                if (auto kj = tj.find("keys"); kj != tj.end() && kj->is_array()) {
                    for (auto& k : *kj) {
                        bool ok = k.is_array() && k.size() >= 2 &&
                                  std::all_of(k.begin(), k.end(),
                                              [](auto& _n) { return TemplateContext::IsNumber(_n); });
                        if (!ok) {
                            _ctx.Warn("clip \"{}\": key {} should be [time, value] or [time, x, y]",
                                      clip.name, k.dump());
                            continue;
                        }
                        AnimationKey key;
                        key.time = TemplateContext::Float(k[0]);
                        float x = TemplateContext::Float(k[1]);
                        // For "scale", [0.3, 1.2] gives {1.2, 1.2}; for the other properties y is
                        // 0.
                        float y =
                            k.size() > 2 ? TemplateContext::Float(k[2]) : (t.property == P::Scale ? x : 0.f);
                        key.value = {x, y};
                        t.keys.push_back(key);
                    }
                }
                clip.tracks.push_back(std::move(t));
            }
        }
        AddClip(std::move(clip));
    }
}

}  // namespace fb
