/*
 * Runs the opening of a board and hands out its gifts one at a time: moves won before the level,
 * the chosen pre-boosters, the winning streak rewards, then a rainbow gift after a run of
 * failures. Each gift is a routine that the opening awaits, and it first waits for the board to
 * come to rest, so a gift never picks its chip while the previous one is still settling. The
 * gift's id decides its kind: one id stands for moves, a few others put a powerup on a random
 * plain chip, and the rest give nothing. The turn is marked as ended only after the last gift.
 */
#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/GameMainGates.h"
#include "match/MatchAnalytics.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupGameMessage.h"
#include "services/analytics/AppEventManager.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

namespace {

constexpr float kGateInterval = 0.1f;
constexpr float kGiftSeconds = 2.f;
constexpr float kStreakBoxSeconds = 2.f;
constexpr float kStreakBoxWait = 0.95f;
constexpr float kStreakGiftsPause = 0.3f;
constexpr int kFailStreakForRainbow = 10;

// Ids 2 to 6 name a powerup. Any other id gives None, which the gift routines read as "nothing to
// place".
Powerup BuffPowerup(int buffID)
{
    switch (buffID) {
    case 2: return Powerup::CandyChip;
    case 3: return Powerup::ColorHBomb;
    case 4: return Powerup::ColorVBomb;
    case 5: return Powerup::SimpleBomb;
    case 6: return Powerup::RainbowBomb;
    default: return Powerup::None;
    }
}

// The id of the gift that adds moves. BuffPowerup maps it to None, so the gift routines must test
// for it before they ask for a powerup.
constexpr int kBuffMoves = 12;

// A random plain chip that may turn into a gift: one not under a blocker that holds its chip. The last plain chip of
// the board is never drawn. With no free chip there is no gift, rather than a draw that never ends.
Ref<Chip> DrawGiftChip()
{
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->slotGroup)
        return {};
    const std::vector<Ref<SimpleChip>> chips = board->slotGroup->GetComponentsInChildren<SimpleChip>();
    const auto free = [](const Chip& chip) {
        const Slot* const cell = chip.Cell();
        return cell && (!cell->block || !MapData::IsBlockTypeIncludingChip(cell->block->blockType));
    };
    std::vector<Ref<Chip>> candidates;
    // Writing i + 1 < size keeps an empty list from wrapping the unsigned size below zero. With a
    // single chip the loop does not run, so that board gets no gift.
    for (std::size_t i = 0; i + 1 < chips.size(); ++i)
        if (chips[i] && free(*chips[i]))
            candidates.emplace_back(chips[i]);
    if (candidates.empty())
        return {};
    return candidates[static_cast<std::size_t>(Random::Rules().Range(0, static_cast<int>(candidates.size())))];
}

// A quick test that also counts chips held under blockers. True does not promise a gift: with one
// plain chip on the board this passes, yet DrawGiftChip returns nothing.
bool HasPlainChip()
{
    const BoardManager* const board = BoardManager::main.Get();
    return board && board->slotGroup && !board->slotGroup->GetComponentsInChildren<SimpleChip>().empty();
}

// The gift's effects: the board's own copy when it has one, else the template.
Ref<GameObject> GiftEffect(std::string_view name, Vector3 at)
{
    if (ContentAssistant::main && ContentAssistant::main->Has(name))
        return ContentAssistant::main->GetItem(name, at);
    if (!Templates::Has(name))
        return {};
    const Ref<GameObject> made = Templates::Instantiate(name);
    made->GetTransform().SetPosition(at);
    return made;
}

void PlaceGift(const Chip& chip, int buffID)
{
    // The cell is read at the moment of placing, as a chip may have left it while a spark was in
    // flight. Without a cell there is no powerup, no sound and no sparkle.
    Slot* const cell = chip.Cell();
    if (!cell || !BoardManager::main)
        return;
    const Vector3 at = cell->GetTransform().Position();
    BoardManager::main->AddPowerup(cell->x, cell->y, BuffPowerup(buffID), -1);
    SoundSFX::Play(SFXIndex::MakeDailyRewardBuffItem);
    if (const Ref<GameObject> sparkle = GiftEffect("Eff_DB_booster", at))
        Destroy(Ref<Entity>{*sparkle}, kGiftSeconds);
}

} // namespace

Routine GameMain::firstDyanmicBoard(float delayTime)
{
    isFirstBoardSetting = true;
    co_await NextFrame{};
    co_await waitDynamicBoard(true, delayTime);
    // A road level opens for play once its start delay is over.
    if (MapData::main && MapData::main->target == GoalTarget::Toffeeway)
        Continue();
    // Three moves. The delay argument has no effect for moves, because playWithBuffItems returns
    // before it reaches the wait.
    if (PopupGameMessageStart::GetMoveCountByAD)
        co_await playWithBuffItems(kBuffMoves, 3, 1.f);

    PlayerDataManager& player = *PlayerDataManager::Instance();
    bool usedPreBooster = false;
    // The chosen flags and the booster types are parallel lists read with the same slot, so a slot
    // beyond the end of the types is skipped.
    for (std::size_t slot = 0; slot < player.runPreBooster.size(); ++slot) {
        if (!player.runPreBooster[slot] || slot >= player.enablePreBoosterIndexes.size())
            continue;
        const Booster::BoosterType type = player.enablePreBoosterIndexes[slot];
        switch (type) {
        case Booster::BoosterType::PrePlusMove: co_await playWithBuffItems(kBuffMoves, 3, 1.f); break;
        case Booster::BoosterType::PreHBomb:
            // This booster is two gifts, a horizontal and a vertical bomb. Each draws its own
            // chip.
            co_await playWithBuffItems(3, 0, 1.f);
            co_await playWithBuffItems(4, 0, 1.f);
            break;
        case Booster::BoosterType::PreSimpleBomb:
            co_await playWithBuffItems(5, 0, 1.f);
            co_await playWithBuffItems(5, 0, 1.f);
            break;
        default: break;
        }
        const int gid = MapData::main ? MapData::main->gid : 0;
        AppEventManager::SendAppEventPreBoosterUsed(gid, static_cast<int>(slot));
        const auto index = static_cast<std::size_t>(type);
        // The count stops at zero: with 0 left, 0 - 1 gives -1 and the clamp returns 0.
        if (index < player.BoosterCount.size())
            player.BoosterCount[index] = std::max(0, static_cast<int>(player.BoosterCount[index]) - 1);
        const int flag = PlayerDataManager::GetPreBoosterIndex(type);
        if (flag >= 0 && static_cast<std::size_t>(flag) < player.runPreBooster.size())
            player.runPreBooster[static_cast<std::size_t>(flag)] = false;
        usedPreBooster = true;
    }
    // One save after the loop covers all boosters used; with none used nothing is written.
    if (usedPreBooster)
        player.SaveBoosterData();

    if (player.IsEnableWinningStreakEvent() && player.WinningStreakCount() > 0) {
        if (const Ref<GameObject> box = GiftEffect("Box", {}))
            Destroy(Ref<Entity>{*box}, kStreakBoxSeconds);
        // Shorter than the box's two seconds, so the first streak gift sets off while the box is
        // still there.
        co_await Seconds{kStreakBoxWait};
        WinningStreaking = true;
        // A streak of 2 gives the first two rewards, and a streak of 5 gives three.
        for (int i = 0; i < player.WinningStreakCount() && i < 3; ++i)
            co_await playWithWinningStreakItems(
                PlayerDataManager::WinningStreakRewardBuffId[static_cast<std::size_t>(i)]);
        co_await Seconds{kStreakGiftsPause};
    }
    // Only a count of exactly ten earns the rainbow; nine or eleven gives nothing. The move count
    // of 1 is not used for this id.
    if (player.lastLevelStreakFailCount == kFailStreakForRainbow)
        co_await playWithBuffItems(6, 1, 1.f);

    isTurnResultEnd = true;
    SetLowFrameRate();
    isFirstBoardSetting = false;
}

Routine GameMain::playWithBuffItems(int buffID, int moveCount, float delay)
{
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    // Bought moves go to the counter whatever the board holds: a board without plain chips must not lose them.
    if (buffID == kBuffMoves) {
        if (CPanelGameUI* const display = CPanelGameUI::Instance())
            display->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, moveCount, false);
        else
            IncreaseMoveCount(moveCount);
        co_return;
    }
    // Leaving here skips the delay as well, so a gift that cannot be placed does not hold up the
    // next one.
    if (BuffPowerup(buffID) == Powerup::None || !HasPlainChip())
        co_return;
    const Ref<Chip> chip = DrawGiftChip();
    if (!chip)
        co_return;
    PlaceGift(*chip, buffID);
    co_await Seconds{delay};
}

// Like playWithBuffItems, but a spark first flies to the chosen chip, and the powerup appears as
// the spark arrives.
Routine GameMain::playWithWinningStreakItems(int buffID)
{
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    if (buffID == kBuffMoves) {
        if (CPanelGameUI* const display = CPanelGameUI::Instance())
            display->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, moveCount, false);
        co_return;
    }
    if (BuffPowerup(buffID) == Powerup::None || !HasPlainChip())
        co_return;
    const Ref<Chip> chip = DrawGiftChip();
    if (!chip || !chip->Cell())
        co_return;
    const Vector3 target = chip->Cell()->GetTransform().Position();
    const float flight = CalculateThrowingTime({}, target);
    if (const Ref<GameObject> spark = GiftEffect("Eff_Collect_White", {})) {
        Tweens::MoveTo(spark, target, flight).SetEase(Ease::OutCubic);
        Destroy(Ref<Entity>{*spark}, flight);
    }
    // The powerup lands slightly before the spark ends: a flight of 0.8 seconds waits 0.6. The
    // floor matters for short flights, where 0.25 would leave only 0.05 and waits 0.1 instead.
    co_await Seconds{std::max(0.1f, flight - 0.2f)};
    // The chip was drawn before the wait and may be gone by now, so it is tested again.
    if (chip)
        PlaceGift(*chip, buffID);
}
