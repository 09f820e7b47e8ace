/*
 * Polls the player's state after a frame and pushes it into the heart widgets, so a spent or
 * refilled heart needs no announcement. Unlimited hearts are handled first and end the update
 * early; otherwise the count, the refill time and the plus button follow from the number of
 * hearts. A widget that is not set is skipped. The shake of the icon runs apart from this, between
 * ShakeStartIcon and ShakeStopIcon, and relies on the position taken in OnStart.
 */
#include "shell/widgets/UpdateHeart.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/Utils.h"

#include <fmt/format.h>

REGISTER_COMPONENT(UpdateHeart);

namespace {

constexpr float kShakeSeconds = 2.f;
constexpr float kShakeStrength = 5.f;
constexpr int kShakeVibrato = 7;
constexpr float kShakeRandomness = 63.f;

void SetShown(const Ref<GameObject>& object, bool shown)
{
    // The update runs every frame, so the state is compared first and SetActive is called just on
    // a change.
    if (object && object->IsActiveSelf() != shown)
        object->SetActive(shown);
}

void SetLabel(const Ref<Text>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace

void UpdateHeart::Describe(Fields<UpdateHeart>& f)
{
    f.Field("ObjHeartPlusButton", &UpdateHeart::ObjHeartPlusButton);
    f.Field("ObjUnlimitHeart", &UpdateHeart::ObjUnlimitHeart);
    f.Field("TextHeartCount", &UpdateHeart::TextHeartCount);
    f.Field("TextHeartRefillTime", &UpdateHeart::TextHeartRefillTime);
    f.Field("TweenHeartImage", &UpdateHeart::TweenHeartImage);
}

void UpdateHeart::OnStart()
{
    // This must be read before the first shake, since a shaking icon is away from its place of
    // rest.
    if (TweenHeartImage)
        baseHeartImageLocalPosition = TweenHeartImage->GetTransform().LocalPosition();
}

void UpdateHeart::ShowUnlimited(bool unlimited)
{
    SetShown(ObjUnlimitHeart, unlimited);
    if (TextHeartCount)
        SetShown(Ref<GameObject>{TextHeartCount->GetObject()}, !unlimited);
}

void UpdateHeart::OnAfterFrame()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    if (player.IsUnlimitHeart()) {
        ShowUnlimited(true);
        // The cast drops the fraction: 59.9 seconds left count as 59.
        const auto seconds = static_cast<int>((player.UnlimitHeartEndDateTime - Clock::Now()).TotalSeconds());
        SetLabel(TextHeartRefillTime, Utils::ConvertToTimeFormatString(seconds, true));
        SetShown(ObjHeartPlusButton, false);
        return;
    }
    ShowUnlimited(false);
    const int hearts = player.HeartCount();
    SetLabel(TextHeartCount, std::to_string(hearts));
    if (hearts == PlayerDataManager::MaxHeartCount) {
        SetLabel(TextHeartRefillTime, Full);
    } else {
        const int seconds = player.GetHeartRemainTimeSec();
        // Minutes are not carried into hours: 125 seconds give 02:05, and 3700 give 61:40.
        SetLabel(TextHeartRefillTime, fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
    }
    if (ObjHeartPlusButton) {
        if (!ObjHeartPlusButton->IsActiveSelf() && hearts == 0)
            ObjHeartPlusButton->SetActive(true);
        else if (ObjHeartPlusButton->IsActiveSelf() && hearts > 0)
            ObjHeartPlusButton->SetActive(false);
    }
}

void UpdateHeart::ShakeStartIcon()
{
    if (!TweenHeartImage)
        return;
    // Assigning over a running shake would lose the handle that stops it, and it loops for ever,
    // so the old one is killed first.
    tweenerHeart.Kill();
    tweenerHeart =
        Tweens::ShakePosition(TweenHeartImage, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
            .SetEase(Ease::OutQuad)
            .SetLoops(Tween::kForever, LoopType::Yoyo);
}

void UpdateHeart::ShakeStopIcon()
{
    // The shake is stopped before the icon is moved back; one still running would push it away
    // again. It can be cut off at any offset, hence the explicit reset.
    tweenerHeart.Kill();
    tweenerHeart = {};
    if (TweenHeartImage)
        TweenHeartImage->GetTransform().SetLocalPosition(baseHeartImageLocalPosition);
}
