/*
 * Edits one UTF-8 string through typed text and keys while the field is focused. A press or a
 * selection leads to ActivateInputField, which keeps a copy of the text; input then arrives
 * through OnTextInput and OnKey, and every way out passes through EndEdit. The caret is a byte
 * offset into value that must stay on a character boundary, so edits move it by whole characters.
 * Edits by the user end in Changed, which redraws the field and raises onValueChanged.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace fb {
namespace {

// Cuts on a character boundary: with a limit of 2, "aéb" keeps its first 3 bytes, "aé". A limit of
// zero or less keeps everything.
std::string CutToLimit(const std::string& _s, int _limit) {
    if (_limit <= 0)
        return _s;
    size_t i = 0;
    for (int n = 0; n < _limit && i < _s.size(); ++n) utf8::Next(_s, i);
    return _s.substr(0, i);
}

bool IsDigit(char32_t _c) {
    return _c >= '0' && _c <= '9';
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    // ReadProperties stores the text uncut, so the limit is applied here.
    value = CutToLimit(value, characterLimit);
    caret = int(value.size());
    UpdateDisplay();
}

void InputField::OnDisable() {
    if (focused)
        EndEdit();
    Selectable::OnDisable();
}

// _at is the byte offset where the character would go in. Control characters are refused for every
// content type, which is why OnTextInput handles line breaks before asking.
bool InputField::Accepts(char32_t _c, size_t _at) const {
    if (_c < 0x20 || _c == 0x7F)
        return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            if (IsDigit(_c))
                return true;
            return _c == '-' && _at == 0 && (value.empty() || value[0] != '-');
        case ContentType::DecimalNumber:
            if (IsDigit(_c))
                return true;
            // A minus goes in only at the very start, and not before another one: "5" with the
            // caret at 0 becomes "-5", which then takes no second minus.
            if (_c == '-')
                return _at == 0 && (value.empty() || value[0] != '-');
            if (_c == '.' || _c == ',')
                return value.find_first_of(".,") == std::string::npos;
            return false;
        case ContentType::Alphanumeric:
            return IsDigit(_c) || (_c >= 'a' && _c <= 'z') || (_c >= 'A' && _c <= 'Z');
        default:
            return true;
    }
}

void InputField::SetTextWithoutNotify(const std::string& _text) {
    value = CutToLimit(_text, characterLimit);
    caret = int(value.size());
    UpdateDisplay();
}

void InputField::SetText(const std::string& _text) {
    // The cut text is compared: with a limit of 3 and "abc" held, setting "abcd" raises nothing.
    // Text set from code is not checked against contentType.
    std::string v = CutToLimit(_text, characterLimit);
    if (v == value)
        return;
    SetTextWithoutNotify(v);
    onValueChanged.Raise(value);
}

void InputField::Changed() {
    blinkTime = 0;
    UpdateDisplay();
    onValueChanged.Raise(value);
}

void InputField::Insert(const std::string& _s) {
    value.insert(size_t(caret), _s);
    caret += int(_s.size());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    if (!focused) {
        // Set before the selection call below, so that an OnSelect leading back here does not take
        // the copy again.
        focused = true;
        canceled = false;
        original = value;
        caret = int(value.size());
        blinkTime = 0;
        UpdateCaret();
    }
    EventSystem* es = EventSystem::Current();
    if (es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (focused)
        EndEdit();
}

// A cancelled edit gets its old text back first, so onEndEdit carries the restored text. focused
// is cleared before onEndEdit is raised and before OnKey drops the selection, so an OnDeselect
// that follows does not end the edit twice. canceled keeps its value afterwards, for listeners
// that ask wasCanceled.
void InputField::EndEdit() {
    if (canceled && value != original) {
        value = original;
        caret = int(value.size());
        onValueChanged.Raise(value);
    }
    focused = false;
    UpdateDisplay();
    onEndEdit.Raise(value);
}

void InputField::OnPointerDown(const PointerEvent& _e) {
    if (_e.button != 0 || !IsInteractable())
        return;
    Selectable::OnPointerDown(_e);
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (focused)
        EndEdit();
}

void InputField::OnTextInput(const std::string& _text) {
    if (!focused)
        return;
    bool changed = false;
    for (size_t i = 0; i < _text.size();) {
        size_t start = i;
        char32_t c = utf8::Next(_text, i);
        if (c == '\r' || c == '\n') {
            if (lineType == LineType::SingleLine)
                continue;
        } else if (!Accepts(c, size_t(caret))) {
            continue;
        }
        // Counted for each character because value grows in the loop: with a limit of 5, "abc" and
        // the input "defg", "de" goes in and the rest is dropped. Listeners hear of the whole
        // batch once.
        if (characterLimit > 0 && int(utf8::Count(value)) >= characterLimit)
            break;
        Insert(_text.substr(start, i - start));
        changed = true;
    }
    if (changed)
        Changed();
}

void InputField::OnKey(const std::string& _key) {
    if (!focused)
        return;
    EventSystem* es = EventSystem::Current();
    if (_key == "Backspace") {
        if (caret > 0) {
            // Removes a whole character: in "aé" with the caret at 3, prev is 1 and two bytes go.
            size_t prev = utf8::Prev(value, size_t(caret));
            value.erase(prev, size_t(caret) - prev);
            caret = int(prev);
            Changed();
        }
    } else if (_key == "Delete") {
        if (size_t(caret) < value.size()) {
            size_t next = size_t(caret);
            utf8::Next(value, next);
            value.erase(size_t(caret), next - size_t(caret));
            Changed();
        }
    } else if (_key == "Left") {
        caret = int(utf8::Prev(value, size_t(caret)));
    } else if (_key == "Right") {
        if (size_t(caret) < value.size()) {
            size_t next = size_t(caret);
            utf8::Next(value, next);
            caret = int(next);
        }
    } else if (_key == "Home") {
        caret = 0;
    } else if (_key == "End") {
        caret = int(value.size());
    } else if (_key == "Return" || _key == "Keypad Enter") {
        if (lineType == LineType::MultiLine) {
            if (characterLimit <= 0 || int(utf8::Count(value)) < characterLimit) {
                Insert("\n");
                Changed();
            }
        } else {
            canceled = false;
            EndEdit();
            if (es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject(nullptr);
        }
    } else if (_key == "Escape") {
        canceled = true;
        EndEdit();
        if (es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    // Restarts the blink, so the caret shows steadily right after a key even if only the caret
    // moved.
    blinkTime = 0;
    UpdateCaret();
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.get()) {
        if (contentType == ContentType::Password)
            t->SetText(std::string(utf8::Count(value), '*'));
        else
            t->SetText(value);
    }
    if (Graphic* p = placeholder.get())
        p->SetEnabled(value.empty());
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* t = textComponent.get();
    if (!t)
        return;
    Object* c = caretObj.get();
    if (!focused) {
        if (c)
            c->SetActive(false);
        return;
    }
    if (!c) {
        // Made at the first focus and reused. As a child of the text it can be placed in the
        // text's coordinates, and it must not catch presses meant for the field.
        c = Object::Create("Caret", t->gameObject());
        auto* img = c->AddComponent<Image>();
        img->SetRaycastTarget(false);
        caretObj.Set(c);
    }
    if (auto* img = c->GetComponent<Image>())
        img->SetColor(caretColor);
    // The password display has one byte per character, so the byte offset becomes a character
    // count: after "é1", 3 turns into 2.
    int shown = caret;
    if (contentType == ContentType::Password)
        shown = int(utf8::Count(std::string_view(value).substr(0, size_t(caret))));
    float h = 0;
    Vec2 pos = t->CaretPosition(shown, &h);
    Vec2 pivot = t->object().rect.pivot();
    c->rect.SetAnchors(pivot, pivot);  // the anchor point is the text's own origin
    c->rect.SetPivot({0, 0});
    c->rect.SetSizeDelta({caretWidth, h});
    c->rect.SetAnchoredPosition(pos);
    // The caret shows in the first half of each period: at 0.85 blinks per second a period lasts
    // about 1.18 s, 0.59 s of it lit. A rate of zero or less keeps it lit.
    double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
    bool on = period <= 0 || std::fmod(blinkTime, period) < period / 2;
    c->SetActive(on);
}

void InputField::Update(double _dt) {
    Selectable::Update(_dt);
    if (!focused)
        return;
    blinkTime += _dt;
    UpdateCaret();
}

void InputField::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    Selectable::ReadProperties(_p, _ctx);
    _ctx.Read(_p, "text", value);
    _ctx.Read(_p, "characterLimit", characterLimit);
    _ctx.ReadEnum(_p, "contentType", contentType,
                  {{"Standard", ContentType::Standard},
                   {"IntegerNumber", ContentType::IntegerNumber},
                   {"DecimalNumber", ContentType::DecimalNumber},
                   {"Alphanumeric", ContentType::Alphanumeric},
                   {"Password", ContentType::Password}});
    _ctx.ReadEnum(_p, "lineType", lineType,
                  {{"SingleLine", LineType::SingleLine}, {"MultiLine", LineType::MultiLine}});
    _ctx.BindComponent(_p, "textComponent", textComponent);
    _ctx.BindComponent(_p, "placeholder", placeholder);
    _ctx.Read(_p, "caretColor", caretColor);
    _ctx.Read(_p, "caretWidth", caretWidth);
    _ctx.BindActions(_p, "onValueChanged", onValueChanged);
    _ctx.BindActions(_p, "onEndEdit", onEndEdit);
}

}  // namespace fb
