/*
 * Sells a fixed pack of one booster type for coins during a level, starting from a hook that
 * BoosterSeams calls with the type. Open turns the type into an offer and keeps it in itemData,
 * and OnPressBuyItem takes the price, count and item id from there, so a press before Open does
 * nothing. A purchase takes the coins first and then hands the boosters over in exactly one of two
 * ways. The coin display's layer is raised on opening and has to be put away again when the window
 * is done.
 */
#include "popups/shops/PopupInGameItemStoreNew.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/boosters/BoosterSeams.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(PopupInGameItemStoreNew);

namespace {

using Kind = Booster::BoosterType;

// A booster used up in a level opens this store with its type.
const bool installed = [] {
    // The assignment runs during static initialisation, so no code has to call it; the constant
    // only gives the initialiser a place to run. When Create returns null, nothing opens.
    BoosterSeams::openItemStore = [](Kind type) {
        if (auto* const store =
                PopupManager::Instance()->Create<PopupInGameItemStoreNew>(PopupType::PopupInGameItemStore))
            store->Open(type);
    };
    return true;
}();

// The hammer has no case of its own and shares the default, so a newly sold type needs a case here
// or its purchase would show the hammer's effect.
SpawnStringEffectType EffectOf(Kind type)
{
    switch (type) {
    case Kind::CandyPack: return SpawnStringEffectType::SuccessBuyCandyPack;
    case Kind::HBomb: return SpawnStringEffectType::SuccessBuyBoosterHBomb;
    case Kind::VBomb: return SpawnStringEffectType::SuccessBuyBoosterVBomb;
    default: return SpawnStringEffectType::SuccessBuyMagicHammer;
    }
}

} // namespace

// Each offer gives the item id, the price of the whole pack and two text keys: a candy pack is
// item 8 and costs 300 coins for three, not 300 each. The empty result is how Open learns that a
// type is not for sale.
std::optional<PopupInGameItemStoreNew::Offer> PopupInGameItemStoreNew::OfferOf(Kind type)
{
    switch (type) {
    case Kind::Hammer: return Offer{7, 100, "POPUP_BOOSTER_STORE_HAMMER_TITLE", "POPUP_BOOSTER_STORE_HAMMER_DESC"};
    case Kind::CandyPack:
        return Offer{8, 300, "POPUP_BOOSTER_STORE_CANDYPACK_TITLE", "POPUP_BOOSTER_STORE_CANDYPACK_DESC"};
    case Kind::HBomb: return Offer{17, 200, "POPUP_BOOSTER_STORE_HBOMB_TITLE", "POPUP_BOOSTER_STORE_HBOMB_DESC"};
    case Kind::VBomb: return Offer{18, 200, "POPUP_BOOSTER_STORE_VBOMB_TITLE", "POPUP_BOOSTER_STORE_VBOMB_DESC"};
    default: return std::nullopt;
    }
}

void PopupInGameItemStoreNew::Describe(Fields<PopupInGameItemStoreNew>& f)
{
    f.Base<Popup>();
    f.Field("TextTitle", &PopupInGameItemStoreNew::TextTitle);
    f.Field("TextDesc", &PopupInGameItemStoreNew::TextDesc);
    f.Field("TextItemCount", &PopupInGameItemStoreNew::TextItemCount);
    f.Field("TextItemPrice", &PopupInGameItemStoreNew::TextItemPrice);
    f.Field("ImageItemType", &PopupInGameItemStoreNew::ImageItemType);
    f.Field("spriteHammer", &PopupInGameItemStoreNew::spriteHammer);
    f.Field("spriteCandyPack", &PopupInGameItemStoreNew::spriteCandyPack);
    f.Field("spriteHBomb", &PopupInGameItemStoreNew::spriteHBomb);
    f.Field("spriteVBomb", &PopupInGameItemStoreNew::spriteVBomb);
    f.Field("spriteHammerB", &PopupInGameItemStoreNew::spriteHammerB);
    f.Field("spriteCandyPackB", &PopupInGameItemStoreNew::spriteCandyPackB);
    f.Field("spriteHBombB", &PopupInGameItemStoreNew::spriteHBombB);
    f.Field("spriteVBombB", &PopupInGameItemStoreNew::spriteVBombB);
    f.Operation("OnPressBuyItem", &PopupInGameItemStoreNew::OnPressBuyItem);
}

// Picks between two sets of art, the B sprites being the special one. A type without art gets an
// empty sprite.
Sprite PopupInGameItemStoreNew::SpriteOf(Kind type, bool special) const
{
    switch (type) {
    case Kind::Hammer: return special ? spriteHammerB : spriteHammer;
    case Kind::CandyPack: return special ? spriteCandyPackB : spriteCandyPack;
    case Kind::HBomb: return special ? spriteHBombB : spriteHBomb;
    case Kind::VBomb: return special ? spriteVBombB : spriteVBomb;
    default: return {};
    }
}

void PopupInGameItemStoreNew::Open(Kind boosterType)
{
    BaseOpen();
    buyBoosterType = boosterType;
    UIManager::Instance()->SetCoinCurrencyMenuLayer(true);
    const std::optional<Offer> offer = OfferOf(boosterType);
    // Without an offer itemData is not filled, and that is what keeps OnPressBuyItem from charging
    // for a type that has no price.
    if (!offer)
        return;
    // The window's texts and the later purchase both read this record, so the price shown is the
    // price charged. For the hammer it holds id 7, three pieces and 100 coins.
    itemData.emplace(offer->iid, kPackCount, offer->price, 0, 0);
    const LocalizingStringManager& words = *LocalizingStringManager::Instance();
    SetOwnText(TextTitle, words.GetLangValue(offer->titleKey));
    SetOwnText(TextDesc, words.GetLangValue(offer->descKey));
    if (ImageItemType)
        ImageItemType->SetSprite(SpriteOf(boosterType, ServerDataTable::Instance()->IsSpecialIlexColorAbled));
    SetOwnText(TextItemCount, "x" + std::to_string(itemData->normal_cnt));
    SetOwnText(TextItemPrice, std::to_string(itemData->normal_price));
}

void PopupInGameItemStoreNew::OnPressBuyItem()
{
    if (IsClosing() || !itemData)
        return;
    PlayerDataManager& player = *PlayerDataManager::Instance();
    const int price = itemData->normal_price;
    // A balance equal to the price is enough: with 100 coins the hammer pack is bought, with 99
    // the coin shop opens. This window stays open, so the player can press again after buying
    // coins.
    if (player.Coin() < price) {
        // Both values are written before the coin shop opens, so they are in place when it starts.
        AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::InGameItem;
        AppEventManager::m_TempBox.adAccessedBy = AppEventManager::AdAccessedBy::Coin_Store_Automatic_Popup;
        PopupManager::Instance()->OpenPopupShopCoin();
        return;
    }
    // The event carries the balance before and after, worked out from this one reading: 500 coins
    // and a price of 200 give 500 and 300. Reading Coin() again after the deduction for the first
    // value would report the wrong start.
    const int before = player.Coin();
    AppEventManager::SendAppEventCoinConsumed(price, player.CurrentLevelNo, before, before - price,
                                              AppEventManager::CoinCategory::InGameItem, "InGameItem", itemData->iid);
    player.DecreaseCoin(price);
    const int count = itemData->normal_cnt;
    constexpr auto earnedBy = AppEventManager::ItemEarnedBy::Purchased_with_Coins;
    // The display adds the boosters when their flight lands; with no level display the boosters are added at once,
    // so that the coins never buy nothing.
    CPanelGameUI* const display = CPanelGameUI::Instance();
    // A display without varPortrait counts as no display. Only one branch may grant the pack, or
    // it would be counted twice.
    if (display && display->varPortrait)
        display->ThrowPurchasedBoosterItemEffect(EffectOf(buyBoosterType), static_cast<int>(buyBoosterType), count,
                                                 earnedBy, false);
    else
        player.IncreaseBoosterData(buyBoosterType, count, earnedBy);
    // OnEventClose hides the coin layer itself. When another window is current, this one is not
    // closed here, and just the layer is hidden.
    if (PopupManager::Instance()->Current() == this)
        OnEventClose();
    else
        UIManager::Instance()->HideCoinCurrencyMenuLayer(true);
}

void PopupInGameItemStoreNew::OnEventClose()
{
    // Closing runs once; a repeated call would hide the coin layer again, even if another window
    // had raised it since.
    if (IsClosing())
        return;
    Popup::OnEventClose();
    UIManager::Instance()->HideCoinCurrencyMenuLayer(true);
}
