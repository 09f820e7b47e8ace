/*
 * Runs the window shown after a lost level and the question asked before giving one up. OnStart
 * fills the loss window from the match, the map data and the player's data. OnEventOK sells moves
 * for coins and OnPressAD gives them for a video; both empty eventClose before they close, so the
 * loss it books does not follow. OnEventClose works in stages: a season note on the first press,
 * then a lost-streak face, then a video face, then the plain close. PassOn carries the one close
 * action along these faces, which share this class and are told apart by popupType.
 */
#include "popups/PopupGameOver.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/display/InGameUICollectBlock.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapData.h"
#include "match/GameFailResultReason.h"
#include "match/GameMain.h"
#include "meta/SeasonEventData.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "popups/RewardedVideo.h"
#include "services/analytics/AppEventManager.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(PopupGameOver);
REGISTER_COMPONENT(PopupGameQuit);

namespace {

void SetShown(const Ref<GameObject>& obj, bool shown)
{
    if (obj)
        obj->SetActive(shown);
}

// The box of a season note: the text's grandparent.
Ref<GameObject> NoteBox(const Ref<Text>& text)
{
    // The text sits two levels below the box that is switched on and off. If the text or either
    // ancestor is missing the result is empty, which SetShown ignores and OnEventClose takes as
    // having no note to show.
    if (!text)
        return {};
    Transform* const parent = text->GetTransform().Parent();
    Transform* const box = parent ? parent->Parent() : nullptr;
    return box ? Ref<GameObject>{box->GetObject()} : Ref<GameObject>{};
}

// Whether giving up now would cost season coins worth a warning.
bool SeasonCoinsAtStake()
{
    // The count must reach kSeasonCoinsAtStake, which is 2: a single coin at stake gives no
    // warning, two do.
    return SeasonEventData::IsPlayingSeasonEvent() &&
           SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet() >= PopupGameOver::kSeasonCoinsAtStake;
}

// After a loss at the shuffle limit no rearrangement of the board gives a move, so bought moves would lose the level
// again at once: the window then sells none.
bool MovesCanHelp()
{
    return !GameMain::main || GameMain::main->failReason != GameFailResultReason::ShuffleLimit;
}

std::span<const int> RemainingGoals()
{
    if (!GameMain::main)
        return {};
    // The span only views the match's own counters, so it has to be used at once and not kept
    // beyond the life of GameMain::main.
    return GameMain::main->countOfEachTargetCount;
}

} // namespace

void PopupGameOver::Describe(Fields<PopupGameOver>& f)
{
    f.Base<Popup>();
    f.Field("PrefabCollect", &PopupGameOver::PrefabCollect);
    f.Field("TargetList", &PopupGameOver::TargetList);
    f.Field("TextCostValue", &PopupGameOver::TextCostValue);
    f.Field("ObjContinue", &PopupGameOver::ObjContinue);
    f.Field("ObjHeartRefillChance", &PopupGameOver::ObjHeartRefillChance);
    f.Field("TextSeasonEventInfo", &PopupGameOver::TextSeasonEventInfo);
    f.Operation("OnPressAD", &PopupGameOver::OnPressAD);
    f.Operation("OnPressHeartRefillChance", &PopupGameOver::OnPressHeartRefillChance);
}

Ref<GameObject> PopupGameOver::SeasonBox() const
{
    return NoteBox(TextSeasonEventInfo);
}

// Starts a fresh round of presses: closeButtonPressCount at 0 lets the season note come up on the
// first close, which is why its box is hidden here whatever the event's state.
void PopupGameOver::OnStart()
{
    buyMove = false;
    closeButtonPressCount = 0;
    MakeMissingGoalIcons();
    UIManager::Instance()->SetCoinCurrencyMenuLayer(true);
    if (TextCostValue)
        TextCostValue->SetText(std::to_string(ServerDataTable::PRICE_COIN_CONTINUE_GAME));
    SetShown(ObjContinue, MovesCanHelp());
    OfferHeartRefill();
    SetShown(SeasonBox(), false);
}

void PopupGameOver::MakeMissingGoalIcons()
{
    if (!TargetList || !PrefabCollect || !MapData::main || !GameMain::main)
        return;
    for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
        const CollectBlockType type = goal.GetCollectBlockType();
        if (goal.blockType.empty() || type == CollectBlockType::Null)
            continue;
        // The counters are indexed by block type, so the Null type has to be skipped before this
        // lookup.
        const int remaining = GameMain::main->countOfEachTargetCount.at(static_cast<std::size_t>(type));
        // A goal already met gets no icon. With 20 asked and 7 left the icon is given 7 and 20;
        // with 0 left the goal is passed over.
        if (remaining <= 0)
            continue;
        const Ref<GameObject> made = Instantiate(PrefabCollect, TargetList);
        const Ref<CollectBlockByGameOver> icon = made ? made->GetComponent<CollectBlockByGameOver>() : nullptr;
        if (!icon)
            continue;
        if (const Sprite sprite = CPanelGameUI::GetCollectIconSprite(goal.blockType))
            icon->SetData(type, remaining, goal.count, sprite);
    }
}

// Works in two steps: at one heart or none, without unlimited hearts, the top bar heart shakes as
// a warning; the refill offer then needs a loss that moves can mend and a day on which it was not
// yet made.
void PopupGameOver::OfferHeartRefill()
{
    SetShown(ObjHeartRefillChance, false);
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    if (player.IsUnlimitHeart() || player.HeartCount() > 1)
        return;
    UIManager::Instance()->ShakeStartTopBarHeartIcon();
    // The refill comes with bought moves only.
    if (!MovesCanHelp())
        return;
    const int today = Clock::Now().DayOfYear();
    const std::string key{kHeartRefillDayKey};
    // A missing key reads as yesterday, so the first offer passes. On day 40 the default is 39 and
    // differs; 40 is then stored, and a second loss that day reads 40 and stops here. The day is
    // spent by showing the offer, whether or not it is taken.
    if (Preferences::Obscured().GetInt(key, today - 1) == today)
        return;
    isHeartRefillChance = true;
    SetShown(ObjHeartRefillChance, true);
    Preferences::Obscured().SetInt(key, today);
}

void PopupGameOver::OnDestroy()
{
    // Stops the shake that OfferHeartRefill may have started; the heart belongs to the top bar and
    // outlives this window.
    UIManager::Instance()->ShakeStopTopBarHeartIcon();
}

void PopupGameOver::OnEventOK()
{
    if (IsClosing())
        return;
    PlayerDataManager& player = *PlayerDataManager::Instance();
    AppEventTempBox& box = AppEventManager::m_TempBox;
    const int price = ServerDataTable::PRICE_COIN_CONTINUE_GAME;
    // Too few coins lead to the coin shop and return with nothing spent. This window is not closed
    // and keeps its close action, so the player can come back and buy.
    if (player.Coin() < price) {
        box.coinCategory = AppEventManager::CoinCategory::Move;
        box.adAccessedBy = AppEventManager::AdAccessedBy::Coin_Store_Automatic_Popup;
        PopupManager::Instance()->OpenPopupShopCoin();
        return;
    }
    const int coinsBefore = player.Coin();
    player.DecreaseCoin(price);
    // Reported after the coins are taken but before the moves are thrown in and gameContinueCount
    // rises. The events therefore carry the new balance, the moves left at the loss and the number
    // of continues before this one.
    ReportMovePurchase(price, coinsBefore);

    if (CPanelGameUI* const display = CPanelGameUI::Instance())
        display->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, kContinueMoves, true);
    ++box.gameContinueCount;
    UIManager& ui = *UIManager::Instance();
    ui.HideCoinCurrencyMenuLayer(true);
    ui.HideLoading();

    // Must be emptied before the base class closes the window, or a paid continue could still book
    // the loss.
    eventClose = {};
    buyMove = true;
    // Tops the hearts up to the maximum by adding just the difference: with 1 heart and a maximum
    // of 5 it would add 4. The test keeps a zero or negative amount from being added.
    if (isHeartRefillChance && player.HeartCount() < PlayerDataManager::MaxHeartCount)
        player.IncreaseHeart(PlayerDataManager::MaxHeartCount - player.HeartCount(),
                             AppEventManager::ItemEarnedBy::HeartRefillSpecialChance, false);
    Popup::OnEventOK();
}

// Expects the purchase to be already booked: player.Coin() is read here as the balance after it,
// and coinsBefore has to be taken by the caller earlier.
void PopupGameOver::ReportMovePurchase(int price, int coinsBefore)
{
    AppEventTempBox& box = AppEventManager::m_TempBox;
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const int gid = MapData::main ? MapData::main->gid : 0;
    box.isPurchaseInGameOver = true;
    box.listUsedBoosterOrder.push_back(Booster::BoosterType::Move5);
    AppEventManager::SendAppEventMovePackPurchased(Booster::BoosterType::Move5, gid, price, box.gameContinueCount,
                                                   coinsBefore, player.Coin(), RemainingGoals());
    AppEventManager::SendAppEventCoinConsumed(price, gid, coinsBefore, player.Coin(),
                                              AppEventManager::CoinCategory::Move, "Move+ Pack : 5 Moves", 6);
    const int levelMoves = MapData::main ? MapData::main->moveCount : 0;
    const int movesLeft = GameMain::main ? GameMain::main->MoveCount() : 0;
    AppEventManager::SendAppEventInGameItemUsed(gid, 0, Booster::BoosterType::Move5, levelMoves, movesLeft,
                                                RemainingGoals());
}

void PopupGameOver::OnPressAD()
{
    if (IsClosing() || !RewardedVideo::CanView(1))
        return;
    // The window may be gone by the time the video ends, so the callback holds a Ref and tests it.
    // The reward, the counter and the event come before that test and are given either way; only
    // the closing depends on the window.
    RewardedVideo::show([self = Ref<PopupGameOver>(this)] {
        // OnEventClose reads this flag, so a match that has had its video moves is not offered the
        // last video again.
        if (GameMain::main)
            GameMain::main->alredyGetMoveByAD = true;
        if (CPanelGameUI* const display = CPanelGameUI::Instance())
            display->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, kVideoMoves, true);
        ++AppEventManager::m_TempBox.gameContinueCount;
        AppEventManager::SendAppEventAdCompleteSimple(AppEventManager::AdAccessedBy::Game_Continue);
        UIManager& ui = *UIManager::Instance();
        ui.HideCoinCurrencyMenuLayer(true);
        ui.HideLoading();
        if (!self || self->IsClosing())
            return;
        self->eventClose = {};
        // Named with its class on purpose: this class's own OnEventOK would charge the coin price
        // for a continue already earned by the video.
        self->Popup::OnEventOK();
    });
}

void PopupGameOver::OnEventClose()
{
    if (IsClosing())
        return;
    if (closeButtonPressCount == 0 && SeasonCoinsAtStake()) {
        const Ref<GameObject> box = SeasonBox();
        if (box) {
            // Counted only once there is a box to show. Without one the press falls through to the
            // next stages, so a window lacking the note still closes at the first press.
            closeButtonPressCount = 1;
            SetOwnText(TextSeasonEventInfo, LocalizingStringManager::Instance()->GetLangValue(
                                                "SEASONAL_EVENT_GAME_FAIL_DESC", LocalizingConvertType::SeasonEvent));
            box->SetActive(true);
            return;
        }
    }
    // Limited to the first face: the streak notice has its own popupType and so does not pass on
    // to itself.
    const bool streakLost = PlayerDataManager::Instance()->IsEnableWinningStreakEvent() &&
                            popupType == PopupType::PopupGameOver && GameMain::main && GameMain::main->WinningStreaking;
    if (streakLost) {
        PassOn(PopupType::PopupWinningStreakGameOver);
        return;
    }
    // Both the first face and the streak notice may lead to the video offer, but the offer itself
    // may not, which ends the chain. A player who has paid, or who already had video moves in this
    // match, skips it.
    const bool lastVideo =
        !buyMove && MovesCanHelp() && RewardedVideo::CanView(1) && PlayerDataManager::Instance()->PayCount == 0 &&
        (popupType == PopupType::PopupGameOver || popupType == PopupType::PopupWinningStreakGameOver) &&
        GameMain::main && !GameMain::main->alredyGetMoveByAD;
    if (lastVideo) {
        PassOn(PopupType::PopupGameOverAdView);
        return;
    }
    Popup::OnEventClose();
}

void PopupGameOver::PassOn(PopupType next)
{
    // Taken out before closing, since the base close would otherwise run it and book the loss
    // while another face is still to come.
    Action action = std::move(eventClose);
    // This face goes without the loss; the next one carries it.
    eventClose = [next, action] {
        Popup* const face = PopupManager::Instance()->Create(next);
        if (!face) {
            // With no next window to carry it, the action runs here; otherwise the level would
            // stay lost but never booked.
            if (action)
                action();
            return;
        }
        face->SetBlocking(false, true).SetCloseEvent(action).BaseOpen();
    };
    Popup::OnEventClose();
}

void PopupGameQuit::Describe(Fields<PopupGameQuit>& f)
{
    f.Base<Popup>();
    f.Field("tweenValueInTime", &PopupGameQuit::tweenValueInTime);
    f.Field("ObjWinningStreakItem", &PopupGameQuit::ObjWinningStreakItem);
    f.Field("TextDesc", &PopupGameQuit::TextDesc);
    f.Field("TextSeasonEventInfo", &PopupGameQuit::TextSeasonEventInfo);
}

void PopupGameQuit::OnStart()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const bool streak = player.IsEnableWinningStreakEvent() && player.WinningStreakCount() > 0;
    SetShown(ObjWinningStreakItem, streak);
    // Only a running streak replaces the text; without one TextDesc keeps what it already says.
    if (streak)
        SetOwnText(TextDesc, LocalizingStringManager::Instance()->GetLangValue("WINNING_STREAK_EVENT_QUIT_DESC"));
    const bool season = SeasonCoinsAtStake();
    SetShown(NoteBox(TextSeasonEventInfo), season);
    if (season)
        SetOwnText(TextSeasonEventInfo, LocalizingStringManager::Instance()->GetLangValue(
                                            "SEASONAL_EVENT_GAME_GIVE_UP_DESC", LocalizingConvertType::SeasonEvent));
}
