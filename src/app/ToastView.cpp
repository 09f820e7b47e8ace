/*
 * Keeps a queue of toast messages, each with its own time on show, and fades the front one in and
 * out. The listener set in OnEnable adds to the back, and OnFrame drops the front one when its
 * time is up. OnDisable takes back both callbacks.
 */
#include "app/ToastView.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/Toast.h"
#include "shell/localization/LocalizingStringManager.h"

namespace {

constexpr float kShortSeconds = 2.5f;
constexpr float kLongSeconds = 8.f;
constexpr float kFadeSeconds = 0.25f;

} // namespace

REGISTER_COMPONENT(ToastView);

void ToastView::Describe(Fields<ToastView>& f)
{
    f.Field("panel", &ToastView::panel);
    f.Field("label", &ToastView::label);
}

void ToastView::OnEnable()
{
    Toast::SetTexts([](std::string_view key) { return LocalizingStringManager::Instance()->GetLangValue(key); });
    // The listener captures `this`, so it must not outlive the component's enabled time. A text is
    // compared with the newest message only: A, B, A queues three.
    Toast::SetListener([this](const std::string& text, Toast::Length length) {
        // Ten taps on one button are not ten messages to sit through.
        if (messages.empty() || messages.back().text != text)
            messages.push_back({text, length == Toast::Length::Long ? kLongSeconds : kShortSeconds});
    });
}

void ToastView::OnDisable()
{
    Toast::SetListener({});
    Toast::SetTexts({});
}

void ToastView::OnFrame()
{
    if (!messages.empty() && shownSeconds >= messages.front().seconds) {
        messages.pop_front();
        shownSeconds = 0.f;
    }
    panel->GetObject().SetActive(!messages.empty());
    if (messages.empty())
        return;

    const Message& message = messages.front();
    shownSeconds += Time::UnscaledDelta();
    label->SetText(message.text);
    // The lesser of time shown and time left drives both fades: a 2.5 s toast has alpha 0.4 at 0.1
    // s and again at 2.4 s.
    panel->SetAlpha(std::min(shownSeconds, message.seconds - shownSeconds) / kFadeSeconds);
}
