/*
 * While focused, each frame feeds typed text and editing keys into the field and then checks
 * whether the edit ends. Edits by key and by SetText meet in Replace, which updates the text,
 * label and caret before it notifies. The caret index counts bytes of UTF-8, and Before and After
 * move it by whole characters. Focus ends through Deactivate, whether by key, deselection,
 * disabling or loss of interactability.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <utility>

REGISTER_COMPONENT(InputField);

namespace {

constexpr double kBlinkSeconds = 1.;

bool StartsCharacter(char byte)
{
    // In UTF-8 the later bytes of a character have the form 10xxxxxx. For C3 A9 the first byte
    // passes and the second does not.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::size_t Before(std::string_view text, std::size_t index)
{
    // The index steps back before each test. In a text of the bytes 61 C3 A9, 3 becomes 1, and 0
    // stays 0.
    while (index > 0 && !StartsCharacter(text[--index])) {
    }
    return index;
}

std::size_t After(std::string_view text, std::size_t index)
{
    while (index < text.size() && ++index < text.size() && !StartsCharacter(text[index])) {
    }
    return index;
}

} // namespace

void InputField::Describe(Fields<InputField>& f)
{
    f.Base<Selectable>();
    f.Field("text", &InputField::text);
    f.Field("characterLimit", &InputField::characterLimit);
    f.Field("contentType", &InputField::contentType);
    f.Field("label", &InputField::label);
    f.Field("placeholder", &InputField::placeholder);
    f.Field("caret", &InputField::caret);
    f.Field("onValueChanged", &InputField::onValueChanged);
    f.Field("onEndEdit", &InputField::onEndEdit);
    f.Operation("SetText", &InputField::SetText);
}

void InputField::SetText(const std::string& value)
{
    if (value != text)
        Replace(0, text.size(), value);
}

void InputField::SetTextWithoutNotify(const std::string& value)
{
    text = value;
    // Also brings the index back into range, since the old one may lie beyond a shorter text.
    MoveCaret(text.size());
    if (label)
        label->SetText(text);
    if (placeholder)
        placeholder->SetActive(text.empty());
}

void InputField::Activate()
{
    if (focused || !IsActiveAndEnabled() || !IsInteractable())
        return;
    EventSystem::Select(this);
    focused = true;
    textBeforeEdit = text;
    MoveCaret(text.size());
}

void InputField::Deactivate()
{
    // The flag is cleared before the event, so a listener that leads back here returns at once and
    // each edit ends only once.
    if (!std::exchange(focused, false))
        return;
    ShowCaret();
    onEndEdit.Invoke(std::string{text});
}

void InputField::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    Activate();
    // Activate leaves the caret at the end, so the clicked place is set after it. A field that
    // refused the focus is skipped.
    if (focused && label)
        MoveCaret(label->Layout().IndexAt(event.PositionIn(label->GetTransform())));
}

void InputField::OnDeselect()
{
    Selectable::OnDeselect();
    Deactivate();
}

void InputField::OnCreate()
{
    // What the player types is never read as tags.
    if (label)
        label->SetRichText(false);
    SetTextWithoutNotify(text);
    ShowCaret();
}

void InputField::OnFrame()
{
    if (!focused)
        return;
    Type(Input::TypedText());
    ReadEditingKeys();
    // Comes after typing and editing, so that this frame's input is undone too, and before
    // Deactivate, so that onEndEdit gets the restored text.
    if (Input::GetKeyDown(KeyCode::Escape))
        SetText(textBeforeEdit);
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Return) || !IsInteractable())
        Deactivate();
    ShowCaret();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    Deactivate();
}

void InputField::ReadEditingKeys()
{
    if (Input::GetKeyRepeat(KeyCode::Backspace) && caretIndex > 0)
        Replace(Before(text, caretIndex), caretIndex, {});
    if (Input::GetKeyRepeat(KeyCode::Delete) && caretIndex < text.size())
        Replace(caretIndex, After(text, caretIndex), {});
    if (Input::GetKeyRepeat(KeyCode::LeftArrow))
        MoveCaret(Before(text, caretIndex));
    if (Input::GetKeyRepeat(KeyCode::RightArrow))
        MoveCaret(After(text, caretIndex));
    if (Input::GetKeyDown(KeyCode::Home))
        MoveCaret(0);
    if (Input::GetKeyDown(KeyCode::End))
        MoveCaret(text.size());
}

void InputField::Type(std::string_view typed)
{
    while (!typed.empty()) {
        const std::string_view character = typed.substr(0, After(typed, 0));
        typed.remove_prefix(character.size());
        // Each character is judged by the whole text it would produce, so a long input keeps what
        // fits: with a limit of 5, typing xyz after abc gives abcxy.
        if (Accepts(std::string{text}.insert(caretIndex, character)))
            Replace(caretIndex, caretIndex, character);
    }
}

bool InputField::Accepts(std::string_view candidate) const
{
    // Counts characters rather than bytes. Only typing is checked here; SetText can exceed the
    // limit.
    if (characterLimit > 0 && std::ranges::count_if(candidate, StartsCharacter) > characterLimit)
        return false;
    if (contentType == InputContentType::Standard)
        return true;
    // One leading minus is allowed. Empty text and a lone minus pass as well, since a number must
    // be typable from its start.
    if (candidate.starts_with('-'))
        candidate.remove_prefix(1);
    return candidate.find_first_not_of("0123456789.") == std::string_view::npos &&
           std::ranges::count(candidate, '.') <= (contentType == InputContentType::Decimal ? 1 : 0);
}

void InputField::Replace(std::size_t from, std::size_t to, std::string_view with)
{
    const std::string edited = std::string{text}.replace(from, to - from, with);
    SetTextWithoutNotify(edited);
    // Has to follow SetTextWithoutNotify, which sends the caret to the end.
    MoveCaret(from + with.size());
    onValueChanged.Invoke(edited);
}

void InputField::MoveCaret(std::size_t index)
{
    caretIndex = std::min(index, text.size());
    caretMovedAt = Time::UnscaledNow();
}

void InputField::ShowCaret()
{
    if (!caret)
        return;
    // Lit for the first half of each period since the last move: 1.3 seconds gives 0.3 and shows
    // it, 1.7 gives 0.7 and hides it. A moving caret therefore stays visible.
    const bool lit = std::fmod(Time::UnscaledNow() - caretMovedAt, kBlinkSeconds) < kBlinkSeconds / 2.;
    caret->GetObject().SetActive(focused && lit);
    if (focused && label)
        caret->GetTransform().SetLocalPosition({label->Layout().CaretRect(static_cast<int>(caretIndex)).x, 0.f});
}
