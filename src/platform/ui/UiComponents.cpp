/*
 * Makes the UI components known to the ComponentRegistry, by the type names that templates use,
 * and attaches named actions that take a JSON argument. Action adapts a typed function to the
 * registry's general signature, while Number and String turn an unsuitable argument into a default
 * instead of failing. RegisterUiComponents has to run before a template with these types is built,
 * because unregistered types are skipped.
 */
#include "platform/ui/UiComponents.h"

#include "platform/object/ComponentRegistry.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fb {
namespace {

using Json = nlohmann::ordered_json;

// The registry passes a plain Component, so the cast recovers T; a component of another type is
// ignored without a message. The function is captured by value because the stored action outlives
// this call.
template <typename T, typename F>
void Action(const char* _type, const char* _call, F _f) {
    ComponentRegistry::RegisterAction(_type, _call, [_f](Component& _c, const Json& _arg) {
        if (auto* t = dynamic_cast<T*>(&_c))
            _f(*t, _arg);
    });
}

float Number(const Json& _j, float _default) {
    return TemplateContext::IsNumber(_j) ? TemplateContext::Float(_j) : _default;
}
// Any other kind of value, null included, gives an empty string.
std::string String(const Json& _j) {
    return _j.is_string() ? _j.get<std::string>() : std::string();
}

}  // namespace

void RegisterUiComponents() {
    // These names are the "type" values in template files; renaming one makes the templates that
    // use it lose the component.
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<InputReceiver>("InputReceiver");
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<LayoutGroup>("LayoutGroup");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");

    Action<Animator>("Animator", "SetTrigger",
                     [](Animator& _a, const Json& _j) { _a.SetTrigger(String(_j)); });
    Action<Animator>("Animator", "Play", [](Animator& _a, const Json& _j) { _a.Play(String(_j)); });
    Action<InputField>("InputField", "ActivateInputField",
                       [](InputField& _f, const Json&) { _f.ActivateInputField(); });
    Action<Button>("Button", "Press", [](Button& _b, const Json&) { _b.Press(); });
    // An argument that is not a number scrolls to position 1.
    Action<ScrollRect>("ScrollRect", "SetVerticalNormalizedPosition", [](ScrollRect& _s, const Json& _j) {
        _s.SetVerticalNormalizedPosition(Number(_j, 1));
    });
    // Falls back to the current value, so a bad argument does not move the slider.
    Action<Slider>("Slider", "SetValue",
                   [](Slider& _s, const Json& _j) { _s.SetValue(Number(_j, _s.value())); });
    Action<Image>("Image", "SetSpritePath", [](Image& _i, const Json& _j) { _i.SetSpritePath(String(_j)); });
    // An argument that is not a string clears the text.
    Action<Text>("Text", "SetText", [](Text& _t, const Json& _j) { _t.SetText(String(_j)); });
    // Only an explicit false disables input; a missing value given as null, a number or a string
    // enables it.
    Action<InputReceiver>("InputReceiver", "SetInputEnabled", [](InputReceiver& _r, const Json& _j) {
        _r.SetInputEnabled(!_j.is_boolean() || _j.get<bool>());
    });
}

}  // namespace fb
