#include "shell/localization/LocalizingText.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Frame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "shell/localization/LocalizingStringManager.h"

#include <utility>
#include <vector>

REGISTER_COMPONENT(LocalizingText);

namespace {

// Hangul sits lower on the line than Latin letters do.
constexpr Vector2 kKoreanRise{0.f, 4.f};

// Labels enabled since the last layout that have not started yet.
std::vector<Ref<LocalizingText>>& ShownThisFrame()
{
    static std::vector<Ref<LocalizingText>> labels;
    return labels;
}

// Before the layout, so that a fitted box measures the text that it shows.
[[maybe_unused]] const bool kAttached = [] {
    Frame::Attach(FramePhase::Layout, [] { LocalizingText::RefreshThoseShownThisFrame(); }, -1);
    return true;
}();

} // namespace

void LocalizingText::RefreshThoseShownThisFrame()
{
    for (const Ref<LocalizingText>& label : std::exchange(ShownThisFrame(), {}))
        if (label && label->IsActiveAndEnabled() && !label->started)
            label->Refresh();
}

void LocalizingText::Describe(Fields<LocalizingText>& f)
{
    f.Field("StringKey", &LocalizingText::StringKey);
    f.Field("convertType", &LocalizingText::convertType);
    f.Field("isModifiedPosition", &LocalizingText::isModifiedPosition);
    f.Operation("Refresh", &LocalizingText::Refresh);
}

void LocalizingText::OnEnable()
{
    if (!started)
        ShownThisFrame().emplace_back(this);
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
        isModifiedPosition = true;
        if (const Ref<RectTransform> rect = GetComponent<RectTransform>())
            rect->SetAnchoredPosition(rect->AnchoredPosition() + kKoreanRise);
    }
}
