/*
 * Fills three kinds of goal display: a live goal with a count, a pair of remaining and target
 * counts, and a bare icon. All three set their picture through SetPicture. For the live goal,
 * SetData stores the type and target that later calls depend on: UpdateTargetCount chooses between
 * number and tick by them, and Reset goes back to the stored target. Pictures, texts and ticks
 * that are not set are skipped.
 */
#include "ingame/display/InGameUICollectBlock.h"

#include "board/BoardManager.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"

#include <fmt/core.h>

REGISTER_COMPONENT(InGameUICollectBlock);
REGISTER_COMPONENT(CollectBlockByGameOver);
REGISTER_COMPONENT(CollectBlockOnlyIcon);

namespace {

constexpr float kPunchScale = 2.f;
constexpr float kPunchSeconds = 0.2f;

void SetPicture(const Ref<Image>& image, const Sprite& sprite)
{
    if (!image)
        return;
    image->SetSprite(sprite);
    // Comes after SetSprite because the size is taken from the new picture.
    image->SetNativeSize();
}

void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

void InGameUICollectBlock::Describe(Fields<InGameUICollectBlock>& f)
{
    f.Field("ImageTarget", &InGameUICollectBlock::ImageTarget);
    f.Field("ObjCheck", &InGameUICollectBlock::ObjCheck);
    f.Field("TextTargetCount", &InGameUICollectBlock::TextTargetCount);
}

void InGameUICollectBlock::SetData(CollectBlockType type, int count, Sprite sprite, bool update)
{
    SetShown(ObjCheck, false);
    collectType = type;
    targetCount = count;
    SetPicture(ImageTarget, sprite);
    // Without update the number is written as given, with no jump, tick or board lookup.
    if (update)
        UpdateTargetCount(targetCount, 0);
    else if (TextTargetCount)
        TextTargetCount->SetText(std::to_string(targetCount));
}

int InGameUICollectBlock::ShownCount(int count) const
{
    // Outside the editor, friends to rescue are counted by the board and the passed count is
    // ignored: a passed 3 with 2 remaining on the board shows 2.
    const bool fromEditor = MatchSeams::enteredFromEditor && MatchSeams::enteredFromEditor();
    if (collectType == CollectBlockType::RescueFriend && !fromEditor && BoardManager::main)
        return BoardManager::main->remainRescueFriendInBoard;
    return count;
}

void InGameUICollectBlock::UpdateTargetCount(int count, int /*param1*/)
{
    // This goal shows no running number: it is either connected, with the tick, or not, with the
    // text, and both are set on each call.
    if (collectType == CollectBlockType::ToffeewayConnect) {
        const bool connected = GameMain::main && GameMain::main->isConnectedOnlyToffeeway;
        if (TextTargetCount)
            TextTargetCount->GetObject().SetActive(!connected);
        SetShown(ObjCheck, connected);
        return;
    }
    // A count below zero becomes 0 and so earns the tick below.
    const int shown = std::max(ShownCount(count), 0);
    if (TextTargetCount) {
        TextTargetCount->SetText(std::to_string(shown));
        Transform& text = TextTargetCount->GetTransform();
        Tweens::Kill(text);
        text.SetLocalScale(Vector3::One());
        Tweens::NewSequence()
            .Append(Tweens::ScaleTo(text, kPunchScale, kPunchSeconds))
            .Append(Tweens::ScaleTo(text, 1.f, kPunchSeconds));
    }
    // The number gives way to the tick here; Reset shows it again.
    if (shown == 0) {
        SetShown(ObjCheck, true);
        if (TextTargetCount)
            TextTargetCount->GetObject().SetActive(false);
    }
}

void InGameUICollectBlock::Reset()
{
    SetShown(ObjCheck, false);
    if (TextTargetCount) {
        TextTargetCount->GetObject().SetActive(true);
        // targetCount still holds the value from SetData, as UpdateTargetCount does not change it.
        TextTargetCount->SetText(std::to_string(ShownCount(targetCount)));
    }
}

void CollectBlockByGameOver::Describe(Fields<CollectBlockByGameOver>& f)
{
    f.Field("ImageTarget", &CollectBlockByGameOver::ImageTarget);
    f.Field("ObjCheck", &CollectBlockByGameOver::ObjCheck);
    f.Field("TextTargetCount", &CollectBlockByGameOver::TextTargetCount);
    f.Field("TextTreasureHeader", &CollectBlockByGameOver::TextTreasureHeader);
}

void CollectBlockByGameOver::SetData(CollectBlockType /*type*/, int remainCount, int targetCount, Sprite sprite)
{
    SetShown(ObjCheck, false);
    SetPicture(ImageTarget, sprite);
    UpdateTargetCount(remainCount, targetCount);
}

void CollectBlockByGameOver::UpdateTargetCount(int remainCount, int targetCount)
{
    // The target decides here, not the remaining count: a target of 0 shows the tick in place of
    // the numbers.
    if (targetCount <= 0) {
        SetShown(ObjCheck, true);
        if (TextTargetCount)
            TextTargetCount->GetObject().SetActive(false);
        return;
    }
    // Only the remaining count is inside the colour tag: 3 of 10 gives a red "3 " and then "/10"
    // in the text's own colour.
    if (TextTargetCount)
        TextTargetCount->SetText(fmt::format("<color=#ff0000ff>{0} </color>/{1}", remainCount, targetCount));
}

void CollectBlockByGameOver::SetDataForTreasure(int remainCount, int /*targetCount*/)
{
    if (TextTreasureHeader)
        TextTreasureHeader->SetText(fmt::format("{0}  more", remainCount));
}

void CollectBlockOnlyIcon::Describe(Fields<CollectBlockOnlyIcon>& f)
{
    f.Field("ImageTarget", &CollectBlockOnlyIcon::ImageTarget);
}

void CollectBlockOnlyIcon::SetData(CollectBlockType /*type*/, Sprite sprite)
{
    SetPicture(ImageTarget, sprite);
}
