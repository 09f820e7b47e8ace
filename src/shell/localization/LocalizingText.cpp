/*
 * Fills a label from the string manager, at first through two hooks. Enabling a label that has not
 * started queues it for a refresh before the layout, and its start hook refreshes it once more.
 * From then on the text changes only when Refresh is called.
 */
#include "shell/localization/LocalizingText.h"

#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "shell/localization/LocalizingStringManager.h"

REGISTER_COMPONENT(LocalizingText);

namespace {

// Hangul sits lower on the line than Latin letters do.
constexpr Vector2 kKoreanRise{0.f, 4.f};

} // namespace

// Before the layout, so that a fitted box measures the text that it shows.
ReadyBeforeLayout<LocalizingText> LocalizingText::unstarted{-1, [](LocalizingText& label) {
                                                                // The start hook may have run since the label was
                                                                // queued, and has then set the text already.
                                                                if (!label.started)
                                                                    label.Refresh();
                                                            }};

void LocalizingText::Describe(Fields<LocalizingText>& f)
{
    f.Field("StringKey", &LocalizingText::StringKey);
    f.Field("convertType", &LocalizingText::convertType);
    f.Field("isModifiedPosition", &LocalizingText::isModifiedPosition);
    f.Operation("Refresh", &LocalizingText::Refresh);
}

void LocalizingText::OnEnable()
{
    // Once started, a label keeps its text while disabled, so enabling it again queues nothing.
    if (!started)
        unstarted.Add(*this);
}

void LocalizingText::OnStart()
{
    started = true;
    Refresh();
}

void LocalizingText::Refresh()
{
    const Ref<Text> label = GetComponent<Text>();
    if (!label)
        return;
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    texts->SetFont(label);
    if (const std::string value = texts->GetLangValue(StringKey, convertType); !value.empty())
        label->SetText(value);

    if (Device::Language() == SystemLanguage::Korean && !isModifiedPosition) {
        // The flag lets Refresh run any number of times: a Korean label at height 10 moves to 14
        // on the first call and stays at 14 on the second.
        isModifiedPosition = true;
        if (const Ref<RectTransform> rect = GetComponent<RectTransform>())
            rect->SetAnchoredPosition(rect->AnchoredPosition() + kKoreanRise);
    }
}
