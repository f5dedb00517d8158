#pragma once
// Makes the text on its object fade in and out for ever (the more-pages mark of paged texts). The
// alpha runs from -0.2 to 1.2 and is drawn limited to 0..1, so the text rests fully hidden and fully
// shown for a moment at each end; a whole cycle lasts 4.2 seconds at the default speed.
#include "platform/object/Component.h"
#include "platform/object/Geometry.h"

namespace fb {

class Text;

class PulsateTextScript : public Component {
public:
    const char* TypeName() const override { return "PulsateTextScript"; }

    float fadeSpeed = 1.5f;  // seconds per whole alpha unit
    Text* pulsatingText = nullptr;
    Color currentColor;
    bool isFadingIn = true;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

protected:
    void Start() override;
    void Update(double _dt) override;

private:
    void Apply();
};

}  // namespace fb
