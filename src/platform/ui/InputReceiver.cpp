#include "platform/ui/InputReceiver.h"

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/UiKinds.h"

namespace fb {

bool InputReceiver::AllowsInteraction(const Object& _o) {
    for (const Object* o = &_o; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* r =
                    (UiKindOf(*c) & kUiInputReceiver) ? static_cast<const InputReceiver*>(c.get()) : nullptr)
                if (r->enabled() && !r->IsDestroyed() && !r->interactable)
                    return false;
    return true;
}

bool InputReceiver::AllowsRaycast(const Object& _o) {
    for (const Object* o = &_o; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* r =
                    (UiKindOf(*c) & kUiInputReceiver) ? static_cast<const InputReceiver*>(c.get()) : nullptr)
                if (r->enabled() && !r->IsDestroyed() && !r->blocksRaycasts)
                    return false;
    return true;
}

float InputReceiver::GroupAlpha(const Object& _o) {
    float a = 1;
    for (const Object* o = &_o; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* r =
                    (UiKindOf(*c) & kUiInputReceiver) ? static_cast<const InputReceiver*>(c.get()) : nullptr)
                if (r->enabled() && !r->IsDestroyed())
                    a *= r->alpha;
    return a;
}

void InputReceiver::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.Read(_p, "interactable", interactable);
    _ctx.Read(_p, "blocksRaycasts", blocksRaycasts);
    _ctx.Read(_p, "alpha", alpha);
}

}  // namespace fb
