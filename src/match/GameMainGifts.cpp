#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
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

constexpr int kBuffMoves = 12;

// A random plain chip that may turn into a gift: not under a blocker that holds its chip. The last plain chip of the
// board is never drawn; when none of the others is free, none is taken.
Ref<Chip> DrawGiftChip()
{
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->slotGroup)
        return {};
    const std::vector<Ref<SimpleChip>> chips = board->slotGroup->GetComponentsInChildren<SimpleChip>();
    std::vector<Ref<Chip>> candidates;
    const auto free = [](const Chip& chip) {
        const Slot* const cell = chip.Cell();
        return cell && (!cell->block || !MapData::IsBlockTypeIncludingChip(cell->block->blockType));
    };
    if (chips.empty())
        return {};
    for (std::size_t i = 0; i + 1 < chips.size(); ++i)
        if (chips[i] && free(*chips[i]))
            candidates.emplace_back(chips[i]);
    if (candidates.empty())
        return {};
    for (;;) {
        const int at = Random::Rules().Range(0, static_cast<int>(chips.size()) - 1);
        const Ref<SimpleChip>& chip = chips[static_cast<std::size_t>(at)];
        if (chip && free(*chip))
            return chip;
    }
}

void PlaceGift(const Chip& chip, int buffID)
{
    Slot* const cell = chip.Cell();
    if (!cell || !BoardManager::main)
        return;
    const Vector3 at = cell->GetTransform().Position();
    BoardManager::main->AddPowerup(cell->x, cell->y, BuffPowerup(buffID), -1);
    SoundSFX::Play(SFXIndex::MakeDailyRewardBuffItem);
    if (ContentAssistant::main && ContentAssistant::main->Has("Eff_DB_booster"))
        Destroy(ContentAssistant::main->GetItem("Eff_DB_booster", at), kGiftSeconds);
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

    PlayerDataManager& player = *PlayerDataManager::Instance();
    bool usedPreBooster = false;
    for (std::size_t slot = 0; slot < player.runPreBooster.size(); ++slot) {
        if (!player.runPreBooster[slot] || slot >= player.enablePreBoosterIndexes.size())
            continue;
        const Booster::BoosterType type = player.enablePreBoosterIndexes[slot];
        switch (type) {
        case Booster::BoosterType::PrePlusMove: co_await playWithBuffItems(kBuffMoves, 3, 1.f); break;
        case Booster::BoosterType::PreHBomb:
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
        if (index < player.BoosterCount.size())
            player.BoosterCount[index] = std::max(0, static_cast<int>(player.BoosterCount[index]) - 1);
        const int flag = PlayerDataManager::GetPreBoosterIndex(type);
        if (flag >= 0 && static_cast<std::size_t>(flag) < player.runPreBooster.size())
            player.runPreBooster[static_cast<std::size_t>(flag)] = false;
        usedPreBooster = true;
    }
    if (usedPreBooster)
        player.SaveBoosterData();

    if (player.IsEnableWinningStreakEvent() && player.WinningStreakCount() > 0) {
        if (ContentAssistant::main && ContentAssistant::main->Has("Box"))
            Destroy(ContentAssistant::main->GetItem("Box"), kStreakBoxSeconds);
        co_await Seconds{kStreakBoxWait};
        WinningStreaking = true;
        for (int i = 0; i < player.WinningStreakCount() && i < 3; ++i)
            co_await playWithWinningStreakItems(
                PlayerDataManager::WinningStreakRewardBuffId[static_cast<std::size_t>(i)]);
        co_await Seconds{kStreakGiftsPause};
    }
    if (player.lastLevelStreakFailCount == kFailStreakForRainbow)
        co_await playWithBuffItems(6, 1, 1.f);

    isTurnResultEnd = true;
    SetLowFrameRate();
    isFirstBoardSetting = false;
}

Routine GameMain::playWithBuffItems(int buffID, int moveCount, float delay)
{
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->slotGroup || board->slotGroup->GetComponentsInChildren<SimpleChip>().empty())
        co_return;
    if (buffID == kBuffMoves) {
        if (CPanelGameUI* const display = CPanelGameUI::Instance())
            display->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, moveCount, false);
        else
            IncreaseMoveCount(moveCount);
        co_return;
    }
    if (BuffPowerup(buffID) == Powerup::None)
        co_return;
    const Ref<Chip> chip = DrawGiftChip();
    if (!chip)
        co_return;
    PlaceGift(*chip, buffID);
    co_await Seconds{delay};
}

Routine GameMain::playWithWinningStreakItems(int buffID)
{
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->slotGroup || board->slotGroup->GetComponentsInChildren<SimpleChip>().empty())
        co_return;
    if (buffID == kBuffMoves) {
        if (CPanelGameUI* const display = CPanelGameUI::Instance())
            display->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, moveCount, false);
        co_return;
    }
    if (BuffPowerup(buffID) == Powerup::None)
        co_return;
    const Ref<Chip> chip = DrawGiftChip();
    if (!chip || !chip->Cell())
        co_return;
    const Vector3 target = chip->Cell()->GetTransform().Position();
    const float flight = CalculateThrowingTime({}, target);
    if (ContentAssistant::main && ContentAssistant::main->Has("Eff_Collect_White")) {
        const Ref<GameObject> spark = ContentAssistant::main->GetItem("Eff_Collect_White", {});
        Tweens::MoveTo(spark, target, flight).SetEase(Ease::OutCubic);
        Destroy(spark, flight);
    }
    co_await Seconds{std::max(0.1f, flight - 0.2f)};
    if (chip)
        PlaceGift(*chip, buffID);
}
