#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

class RectTransform;
class Text;

enum class InputContentType { Standard, Integer, Decimal };

constexpr std::string_view EnumNames(InputContentType)
{
    return "Standard Integer Decimal";
}

// One line of text that the player edits after clicking it. Return or a press elsewhere ends the edit; Escape ends it
// and brings back the text that it began with. Setting the text that it already has fires nothing.
class InputField final : public Selectable {
public:
    static void Describe(Fields<InputField>& f);

    InputField() { transition = Transition::Tint; }

    const std::string& GetText() const { return text; }
    // The limit and the content type restrict only what is typed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool IsFocused() const { return focused; }
    void Activate();
    void Deactivate();

    void OnPointerDown(const PointerEvent& event) override;
    void OnDeselect() override;
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

private:
    void ReadEditingKeys();
    void Type(std::string_view typed);
    bool Accepts(std::string_view candidate) const;
    void Replace(std::size_t from, std::size_t to, std::string_view with);
    void MoveCaret(std::size_t index);
    void ShowCaret();

    std::string text;
    // In characters; 0 for none.
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    Ref<Text> label;
    Ref<GameObject> placeholder;
    // A child of the label.
    Ref<RectTransform> caret;

    bool focused = false;
    std::string textBeforeEdit;
    // In bytes, and always between two characters.
    std::size_t caretIndex = 0;
    double caretMovedAt = 0.;
};
