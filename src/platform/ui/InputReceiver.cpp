/*
 * Answers what the receivers on an object and its ancestors allow, by walking up the parents on
 * every call and keeping no result. One enabled receiver with its switch off is enough to refuse,
 * and no receiver deeper in the tree can allow it again. The setters report real changes only, so
 * that whoever relies on the answers can ask anew.
 */
#include "platform/ui/InputReceiver.h"

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"
#include "platform/ui/UiKinds.h"

namespace fb {

bool InputReceiver::AllowsInteraction(const Object& _o) {
    for (const Object* o = &_o; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* r =
                    (UiKindOf(*c) & kUiInputReceiver) ? static_cast<const InputReceiver*>(c.get()) : nullptr)
                if (r->enabled() && !r->IsDestroyed() && !r->takesInput)
                    return false;
    return true;
}

bool InputReceiver::AllowsRaycast(const Object& _o) {
    for (const Object* o = &_o; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* r =
                    (UiKindOf(*c) & kUiInputReceiver) ? static_cast<const InputReceiver*>(c.get()) : nullptr)
                if (r->enabled() && !r->IsDestroyed() && !r->blocks)
                    return false;
    return true;
}

// Nested groups multiply: 0.5 inside 0.5 gives 0.25. With no enabled receiver on the way up the
// result is 1.
float InputReceiver::GroupAlpha(const Object& _o) {
    float a = 1;
    for (const Object* o = &_o; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* r =
                    (UiKindOf(*c) & kUiInputReceiver) ? static_cast<const InputReceiver*>(c.get()) : nullptr)
                if (r->enabled() && !r->IsDestroyed())
                    a *= r->groupAlpha;
    return a;
}

void InputReceiver::SetInteractable(bool _on) {
    if (takesInput == _on)
        return;
    takesInput = _on;
    // A receiver without an object has no tree to notify.
    if (gameObject())
        object().world().TreeChanged();
}

void InputReceiver::SetBlocksRaycasts(bool _on) {
    if (blocks == _on)
        return;
    blocks = _on;
    if (gameObject())
        object().world().TreeChanged();
}

void InputReceiver::SetAlpha(float _alpha) {
    if (groupAlpha == _alpha)
        return;
    groupAlpha = _alpha;
    // Alpha marks only the object as changed, since it does not affect which input gets through.
    if (gameObject())
        object().MarkChanged();
}

void InputReceiver::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    // The locals start from the current values, so a key left out of the template changes nothing
    // and its setter returns early.
    bool on = takesInput, raycasts = blocks;
    float a = groupAlpha;
    _ctx.Read(_p, "interactable", on);
    _ctx.Read(_p, "blocksRaycasts", raycasts);
    if (_ctx.Read(_p, "alpha", a))
        SetAlpha(a);
    SetInteractable(on);
    SetBlocksRaycasts(raycasts);
}

}  // namespace fb
