#pragma once
// A one-line (or multi-line) text field. A press focuses it: it becomes the event system's
// selection and takes typed text and keys (Backspace, Delete, Left, Right, Home, End; Return ends
// the editing of a single line, Escape ends it and restores the text it had when focused). Losing
// the focus ends the editing too; every end raises onEndEdit with the text. characterLimit counts
// characters (0: no limit); contentType restricts what may be typed. The field shows its text on
// textComponent, the placeholder while it is empty, and a blinking caret while focused.
#include <string>

#include "platform/object/Event.h"
#include "platform/ui/Selectable.h"

namespace fb {

class Text;

class InputField : public Selectable, public IKeyboardHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
    enum class LineType { SingleLine, MultiLine };

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    ComponentRef<Text> textComponent;
    ComponentRef<Graphic> placeholder;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    float caretWidth = 2;
    float caretBlinkRate = 0.85f;  // blinks per second
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    // Sets the text (cut to the limit); onValueChanged when it changed.
    void SetText(const std::string& _text);
    void SetTextWithoutNotify(const std::string& _text);
    bool isFocused() const { return focused; }
    bool wasCanceled() const { return canceled; }
    int caretPosition() const { return caret; }  // byte offset in text()

    // Focus from code (the game gives the search field the focus when it opens).
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(const PointerEvent& _e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& _text) override;
    void OnKey(const std::string& _key) override;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "InputField"; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update(double _dt) override;
    bool SelectOnPress() const override { return true; }

private:
    bool Accepts(char32_t _c, size_t _at) const;
    void Insert(const std::string& _s);
    void Changed();
    void UpdateDisplay();
    void UpdateCaret();
    void EndEdit();

    std::string value;
    std::string original;
    int caret = 0;
    bool focused = false;
    bool canceled = false;
    double blinkTime = 0;
    ObjectRef caretObj;
};

}  // namespace fb
