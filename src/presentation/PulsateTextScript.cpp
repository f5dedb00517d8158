/*
 * Moves an unclamped alpha up and down in Update while Apply writes a clamped copy to the text
 * that Start found.
 */
#include "presentation/PulsateTextScript.h"

#include <algorithm>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Text.h"

namespace fb {

void PulsateTextScript::Start() {
    pulsatingText = object().GetComponent<Text>();
    if (!pulsatingText)
        return;
    currentColor = pulsatingText->color();
    currentColor.a = 0;
    Apply();
}

void PulsateTextScript::Update(double _dt) {
    if (!pulsatingText)
        return;
    if (pulsatingText->enabled()) {
        // A fadeSpeed of zero or less cannot be a divisor, so the alpha then moves one whole unit
        // per update.
        const float step = fadeSpeed > 0 ? float(_dt) / fadeSpeed : 1.0f;
        currentColor.a += isFadingIn ? step : -step;
        if (!isFadingIn && currentColor.a <= -0.2f)
            isFadingIn = true;
        else if (isFadingIn && currentColor.a >= 1.2f)
            isFadingIn = false;
    } else {
        // A disabled text is held at alpha 0, but isFadingIn keeps its value for when it returns.
        currentColor.a = 0;
    }
    Apply();
}

void PulsateTextScript::Apply() {
    Color c = currentColor;
    c.a = std::clamp(c.a, 0.0f, 1.0f);
    pulsatingText->SetColor(c);
}

void PulsateTextScript::ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) {
    _ctx.Read(_props, "fadeSpeed", fadeSpeed);
}

}  // namespace fb
