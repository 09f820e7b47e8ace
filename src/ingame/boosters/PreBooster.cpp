/*
 * Runs a toggle that marks a booster for the level and buys one when the stock is empty. Start
 * finds the mark's index before Refresh reads it, and Refresh turns the stored mark into the
 * button's look. A click goes through Press to UseBooster, which buys if needed and then flips the
 * mark. MarkBooster and UnMarkBooster both end in UpdateTextBoosterCount, which settles whether
 * the price or the count badge shows.
 */
#include "ingame/boosters/PreBooster.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "leveldata/MapData.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventCommonParameters.h"
#include "services/analytics/AppEventManager.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(PreBooster);

void PreBooster::Describe(Fields<PreBooster>& f)
{
    f.Base<Booster>();
    f.Field("priceCoin", &PreBooster::priceCoin);
    f.Field("priceObj", &PreBooster::priceObj);
    f.Operation("UseBooster", &PreBooster::Press);
}

std::string PreBooster::ProductText(BoosterType type)
{
    switch (type) {
    case BoosterType::PrePlusMove: return "Plus Move";
    case BoosterType::PreHBomb: return "4*1 Booster Pack";
    case BoosterType::PreSimpleBomb: return "3X3 Booster Pack";
    default: return {};
    }
}

void PreBooster::Start()
{
    preBoosterIndex = PlayerDataManager::GetPreBoosterIndex(boosterType);
    Caching();
    SetShown(priceObj, false);
    if (priceObj)
        if (const Ref<Transform> label = priceObj->GetTransform().Find("Text"))
            if (const Ref<Text> text = label->GetComponent<Text>())
                text->SetText(std::to_string(priceCoin));
    Refresh();
}

void PreBooster::Caching()
{
    Booster::Caching();
    if (priceObj)
        return;
    if (const Ref<Transform> price = GetTransform().Find("PriceSetForPreBooster")) {
        priceObj = Ref<GameObject>{price->GetObject()};
        SetShown(priceObj, false);
    }
}

void PreBooster::Refresh()
{
    // Everything optional is hidden first, since the branches below show again only what fits the
    // state.
    SetLockImage();
    if (IsMarked() && Count() > 0)
        MarkBooster();
    else
        UnMarkBooster(true);
}

bool PreBooster::IsMarked() const
{
    const auto& marks = PlayerDataManager::Instance()->markPreBooster;
    const auto index = static_cast<std::size_t>(preBoosterIndex);
    // The sign is tested on the int, because a negative index cast to size_t becomes a huge
    // number.
    return preBoosterIndex >= 0 && index < marks.size() && marks[index];
}

void PreBooster::SetFlags(bool on)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    const auto index = static_cast<std::size_t>(preBoosterIndex);
    if (preBoosterIndex < 0 || index >= player.markPreBooster.size())
        return;
    player.markPreBooster[index] = on;
    if (index < player.runPreBooster.size())
        player.runPreBooster[index] = on;
}

void PreBooster::MarkBooster()
{
    SetFlags(true);
    SetShown(selectEffect, true);
    // Set before the count is updated, because UpdateTextBoosterCount reads it to keep the badge
    // of a marked booster hidden.
    onSelect = true;
    SetShown(buttonBuy, false);
    SetShown(buttonNumberObj, false);
    UpdateTextBoosterCount();
}

void PreBooster::UnMarkBooster(bool isOnDisable)
{
    // Refresh passes true to change only the look; a click passes false and clears the stored
    // marks as well.
    if (!isOnDisable)
        SetFlags(false);
    SetShown(selectEffect, false);
    onSelect = false;
    if (Count() > 0)
        SetShown(buttonNumberObj, true);
    UpdateTextBoosterCount();
}

void PreBooster::SetLockImage()
{
    SetShown(buttonNumberObj, false);
    SetShown(buttonAdObj, false);
    SetShown(priceObj, false);
}

void PreBooster::UseBooster(bool /*isTutorial*/)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    if (Count() == 0) {
        // With too few coins, the reason for the shop visit is noted for analytics before the
        // popup opens, and nothing is bought or marked.
        if (player.Coin() < priceCoin) {
            AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::PreBooster;
            AppEventManager::m_TempBox.adAccessedBy = AppEventManager::AdAccessedBy::Coin_Store_Automatic_Popup;
            PopupManager::Instance()->OpenPopupShopCoin();
            return;
        }
        player.DecreaseCoin(priceCoin);
        const auto kind = static_cast<std::size_t>(boosterType);
        if (kind < player.BoosterCount.size())
            player.BoosterCount[kind] = static_cast<int>(player.BoosterCount[kind]) + 1;
        player.SaveBoosterData();
        const int gid = MapData::main ? MapData::main->gid : 0;
        AppEventManager::SendAppEventPreBoosterPurchased(gid, AppEventCommonParameters::GetBoosterName(boosterType));
        // The price is already taken here, so the earlier balance is rebuilt by adding it: 100
        // coins at a price of 20 are reported as 100 before and 80 after.
        AppEventManager::SendAppEventCoinConsumed(priceCoin, -1, player.Coin() + priceCoin, player.Coin(),
                                                  AppEventManager::CoinCategory::PreBooster, ProductText(boosterType),
                                                  0);
    }
    if (onSelect) {
        UnMarkBooster(false);
        return;
    }
    SoundSFX::Play(SFXIndex::GameItemButtonClickCandyBomb);
    MarkBooster();
}

void PreBooster::UpdateTextBoosterCount()
{
    Booster::UpdateTextBoosterCount();
    // Runs after the base so that these choices stand. With none owned the price shows; with 2
    // owned the badge shows while unmarked, and neither shows while marked.
    const bool owned = Count() > 0;
    SetShown(priceObj, !owned);
    SetShown(buttonNumberObj, owned && !onSelect);
    SetShown(buttonBuy, false);
}

void PreBooster::UpdatTextBoosterCountZero()
{
    Booster::UpdatTextBoosterCountZero();
    SetShown(priceObj, false);
    SetShown(buttonAdObj, false);
}
