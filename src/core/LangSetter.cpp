/*
 * Routes a string key into a text binding whose callback writes to the Text beside this component,
 * and refreshes that binding on each language change between Start and OnDestroy.
 */
#include "core/LangSetter.h"

#include <nlohmann/json.hpp>

#include "core/GameControl.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"

namespace fb {

LangSetter::LangSetter()
    : binding([this](const std::string& _text) {
          // Looked up on each call, so an object without a Text is simply skipped.
          if (auto* t = gameObject()->GetComponent<Text>())
              t->SetText(_text);
      }) {}

void LangSetter::SetTextKeyName(const std::string& _key) {
    binding.SetTextKeyName(_key);
    binding.Refresh();
}

void LangSetter::ReadProperties(const nlohmann::ordered_json& _props, TemplateContext&) {
    if (_props.contains("textKeyName") && _props["textKeyName"].is_string())
        binding.SetTextKeyName(_props["textKeyName"].get<std::string>());
}

void LangSetter::Start() {
    auto* gc = GameControl::instance;
    if (!gc || !gc->langMgr)
        return;
    binding.Start(*gc->langMgr);
    langSub = Subscription(GameControl::OnChangeLanguage,
                           GameControl::OnChangeLanguage.Subscribe([this] { binding.Refresh(); }));
}

void LangSetter::OnDestroy() {
    // The subscription's callback uses the binding, so it goes first.
    langSub.Reset();
    binding.Stop();
}

}  // namespace fb
