#pragma once
// A text bound to a string key: shows the key's text in the current language and follows every
// change of language. Put it beside a Text; the key is its template property "textKeyName".
#include "core/LangManager.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class LangSetter : public Component {
public:
    LangSetter();
    const char* TypeName() const override { return "LangSetter"; }
    void SetTextKeyName(const std::string& _key);
    const std::string& GetTextKeyName() const { return binding.GetTextKeyName(); }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    LangManager::TextBinding binding;
    Subscription langSub;
};

}  // namespace fb
