/*
 * Runs the shuffle from press to booking, with no cell to choose. The gate checks the level, then
 * either starts the routine for an owned shuffle or goes on to a purchase, which starts the same
 * routine. That routine waits for an idle board, lets the level shuffle and books the use only if
 * something was shuffled. A flag held for the routine's length turns down further normal presses.
 */
#include "ingame/boosters/BoosterShuffle.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "ingame/display/CPanelGameUI.h"
#include "match/GameMain.h"
#include "platform/Reachability.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/IRVManager.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(BoosterShuffle);

namespace {

Ref<GameObject> Child(Transform& root, std::string_view path)
{
    const Ref<Transform> found = root.Find(path);
    return found ? Ref<GameObject>{found->GetObject()} : Ref<GameObject>{};
}

void SetPriceText(const Ref<GameObject>& badge, const std::string& text)
{
    if (!badge)
        return;
    if (const Ref<Transform> label = badge->GetTransform().Find("Text"))
        if (const Ref<Text> shown = label->GetComponent<Text>())
            shown->SetText(text);
}

} // namespace

void BoosterShuffle::Describe(Fields<BoosterShuffle>& f)
{
    f.Base<Booster>();
    f.Field("freeObj", &BoosterShuffle::freeObj);
    f.Field("priceObj", &BoosterShuffle::priceObj);
    f.Field("itemCount", &BoosterShuffle::itemCount);
    f.Field("itemPrice", &BoosterShuffle::itemPrice);
}

void BoosterShuffle::Caching()
{
    Booster::Caching();
    // A price badge that is already set is kept as it is; only one found by name here is hidden at
    // first.
    if (priceObj)
        return;
    const Ref<GameObject> price = Child(GetTransform(), "Button_buy_bg");
    SetShown(price, false);
    SetShown(Child(GetTransform(), "PriceSetForPreBooster"), false);
    priceObj = price;
}

void BoosterShuffle::ForceStart()
{
    boosterType = BoosterType::Shuffle;
    Booster::ForceStart();
    SetShown(freeObj, true);
    SetShown(priceObj, true);
    SetPriceText(priceObj, "x" + std::to_string(itemPrice));
}

void BoosterShuffle::UseBooster(bool isTutorial)
{
    // The gate itself starts the shuffle, so the base's press comes after that. A bought shuffle
    // also runs, yet the gate returns false for it and the base's press is skipped.
    if (CheckEnableBoosterForShuffle(isTutorial))
        Booster::UseBooster(isTutorial);
}

bool BoosterShuffle::CheckEnableBoosterForShuffle(bool isTutorial)
{
    const GameMain* const level = GameMain::main.Get();
    // A tutorial press passes all of these level checks, but not the display check below.
    if (!isTutorial &&
        (!level || !level->CanINextTurn() || !level->isPlaying || !level->CanIWait() || level->isGameResult ||
         level->currentTurn == VSTurn::CPU || level->isConnectedToffeeway || usingBooster))
        return false;
    if (const CPanelGameUI* const display = CPanelGameUI::Instance(); display && display->isPlayingBoosterItem)
        return false;
    if (Count() > 0) {
        StartRoutine(ShuffleRoutine());
        return true;
    }
    if (IRVManager::Instance()->CurrentNetStatus() != NetStatus::Offline) {
        OnPressBuyItem();
    } else if (Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupConnectionLost)) {
        popup->BaseOpen();
    }
    return false;
}

void BoosterShuffle::OnPressBuyItem()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // Coins equal to the price are enough: at a price of 10, a player with 10 buys and one with 9
    // is sent to the coin shop.
    if (player.Coin() < itemPrice) {
        AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::InGameItem;
        AppEventManager::m_TempBox.adAccessedBy = AppEventManager::AdAccessedBy::Coin_Store_Automatic_Popup;
        PopupManager::Instance()->OpenPopupShopCoin();
        return;
    }
    Run();
    player.DecreaseCoin(itemPrice);
}

void BoosterShuffle::Run()
{
    // The purchase goes through the stock, so the routine can book it like an owned one. With an
    // itemCount of 1, the stock goes from 0 to 1 and back to 0 after the shuffle. If the board
    // turns the shuffle down, the bought one stays owned.
    PlayerDataManager::Instance()->IncreaseBoosterData(boosterType, itemCount,
                                                       AppEventManager::ItemEarnedBy::Purchased_with_Coins);
    SoundSFX::Play(SFXIndex::Shuffle);
    StartRoutine(ShuffleRoutine());
}

void BoosterShuffle::CancelBooster()
{
    Booster::CancelBooster();
    ReleaseHeldChip();
    onSelect = false;
    SetShown(selectEffect, false);
}

void BoosterShuffle::UpdateTextBoosterCount()
{
    // The base sets its badges first and the lines below override them. With 0 owned the price
    // shows and the number is hidden; with 2 it is the other way round.
    Booster::UpdateTextBoosterCount();
    SetShown(freeObj, false);
    const bool owned = Count() > 0;
    SetShown(priceObj, !owned);
    SetShown(buttonNumberObj, owned);
    SetShown(buttonBuy, false);
}

Routine BoosterShuffle::ShuffleRoutine()
{
    usingBooster = true;
    UpdateTextBoosterCount();
    SetShown(selectEffect, true);
    SetShown(priceObj, false);
    // Any busy frame sets the count back to 0, so the idle time must be unbroken. At 0.04 s a
    // frame it takes three idle frames: 0.04, 0.08, 0.12.
    for (float idle = 0.f; idle <= kIdleBeforeTarget;) {
        co_await NextFrame{};
        idle = GameMain::main && GameMain::main->CanIWait() ? idle + Time::Delta() : 0.f;
    }
    // The loop can only end on a frame that found the level, so it is there to be used.
    GameMain& level = *GameMain::main;
    level.isPlaying = true;
    SoundSFX::Play(SFXIndex::Shuffle);
    // The board's shuffle counts a board event for each pass it makes, and none when it turns the shuffle down.
    const int eventsBefore = level.eventCount;
    co_await level.ShuffleBooster();
    // With 7 events before and 7 after, nothing was shuffled and the booster stays unspent; 8
    // books it. The level is looked up afresh because it may have ended during the wait.
    if (GameMain::main && GameMain::main->eventCount != eventsBefore)
        CompleteUseBooster();
    else
        Booster::CancelBooster();
    SetShown(selectEffect, false);
    // The badge is written after the booking, so it shows the new count.
    UpdateTextBoosterCount();
    ReleaseHeldChip();
    onSelect = false;
    usingBooster = false;
}
