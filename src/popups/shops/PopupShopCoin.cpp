/*
 * Fills the coin shop's two pages and decides which offers the short one shows. OnStart builds
 * both pages at once, and OnPressGoType2 only swaps them and animates the rows. Offers are named
 * by their index in shopCoinPackageData and shopCoinData, and the same index picks the icon, so
 * the order of those lists matters. The short page depends on what the player has spent and on
 * whether a video is available. On closing, the coin display's layer is handed on according to the
 * window beneath.
 */
#include "popups/shops/PopupShopCoin.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupManager.h"
#include "popups/shops/ItemsShopCoin.h"
#include "services/ads/AdNetworkManager.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(PopupShopCoin);

namespace {

using Product = IAPManager::StoreProductType;

// The last argument is the number of each of the four boosters and not their total: 2 gives eight
// boosters.
ShopCoinPackageData Package(int coins, Product product, int each)
{
    ShopCoinPackageData data;
    data.coinValue = coins;
    data.storeProductType = product;
    for (const ServerItemIndex item : {ServerItemIndex::BoosterHammer, ServerItemIndex::BoosterVBomb,
                                       ServerItemIndex::BoosterHBomb, ServerItemIndex::BoosterCandyPack})
        data.listRewardItemDatas.emplace_back(item, each);
    return data;
}

void SetShown(const Ref<GameObject>& obj, bool shown)
{
    if (obj)
        obj->SetActive(shown);
}

template <class Row>
void SetRowShown(const Ref<Row>& row, bool shown)
{
    if (row)
        row->GetObject().SetActive(shown);
}

} // namespace

void PopupShopCoin::Describe(Fields<PopupShopCoin>& f)
{
    f.Base<Popup>();
    f.Field("ObjMainType1", &PopupShopCoin::ObjMainType1);
    f.Field("ObjMainType2", &PopupShopCoin::ObjMainType2);
    f.Field("shopCoinScriptType1", &PopupShopCoin::shopCoinScriptType1);
    f.Field("shopCoinScriptType2", &PopupShopCoin::shopCoinScriptType2);
    f.Field("shopCoinPackageScriptType1", &PopupShopCoin::shopCoinPackageScriptType1);
    f.Field("shopCoinPackageScriptType2", &PopupShopCoin::shopCoinPackageScriptType2);
    f.Field("SpriteCoinIcons", &PopupShopCoin::SpriteCoinIcons);
    f.Field("SpriteCoinPackageIcons", &PopupShopCoin::SpriteCoinPackageIcons);
    f.Field("shopCoinByAD", &PopupShopCoin::shopCoinByAD);
    f.Operation("OnPressGoType2", &PopupShopCoin::OnPressGoType2);
}

// The order is part of the data: ShortPageBySpend refers to these entries by position, and
// PackageIcon takes its sprite from the same position.
const std::array<ShopCoinPackageData, 5> PopupShopCoin::shopCoinPackageData{
    Package(300, Product::CoinPackage_1, 1),   Package(700, Product::CoinPackage_2, 2),
    Package(1200, Product::CoinPackage_3, 3),  Package(2500, Product::CoinPackage_4, 5),
    Package(6000, Product::CoinPackage_5, 10),
};

// Lets a row find the shop it sits in. A row outside a shop, or in one that is closing, gets null,
// so callers must check the result.
PopupShopCoin* PopupShopCoin::Holding(const Component& row)
{
    const Ref<PopupShopCoin> shop = row.GetComponentInParent<PopupShopCoin>();
    return shop && !shop->IsClosing() ? shop.Get() : nullptr;
}

// The first list holds two package indexes, the second three coin offers. The tests run from the
// highest sum down, so the first match wins: 15 dollars gives packages 1 and 2 (700 and 1200
// coins) and coin offers 2, 3 and 4. Only the top limit includes its own value; exactly 9.99 still
// belongs to the tier below.
PopupShopCoin::ShortPage PopupShopCoin::ShortPageBySpend(float payTotalDollar)
{
    if (payTotalDollar >= 29.99f)
        return {{3, 4}, {3, 4, 5}};
    if (payTotalDollar > 19.99f)
        return {{2, 3}, {3, 4, 5}};
    if (payTotalDollar > 9.99f)
        return {{1, 2}, {2, 3, 4}};
    if (payTotalDollar > 4.99f)
        return {{0, 1}, {1, 2, 3}};
    return {{0, 1}, {0, 1, 2}};
}

// An offer without an icon in the scene's list gets an empty sprite instead of reading past the
// end; PackageIcon does the same.
Sprite PopupShopCoin::CoinIcon(std::size_t index) const
{
    return index < SpriteCoinIcons.size() ? SpriteCoinIcons[index] : Sprite{};
}

Sprite PopupShopCoin::PackageIcon(std::size_t index) const
{
    return index < SpriteCoinPackageIcons.size() ? SpriteCoinPackageIcons[index] : Sprite{};
}

void PopupShopCoin::OnStart()
{
    // The purchase progress and the page state start afresh before the rows are filled and the
    // event is sent.
    purchaseReachedStep = AppEventManager::PurchaseReachedStep::PopupOpened;
    pageExpandedType = AppEventManager::CoinShopPageExpandedType::Unexpanded;
    BuildShortPage();
    BuildExpandedPage();
    UIManager& ui = *UIManager::Instance();
    SetShown(ui.ObjAdViewByCoinShopTag, false);
    AppEventManager::SendAppEventPurchaseFunnelPopupShown(purchaseTypeOfPopup);
    ui.SetCoinCurrencyMenuLayer(true);
}

void PopupShopCoin::BuildShortPage()
{
    SetShown(ObjMainType1, true);
    SetShown(ObjMainType2, false);
    ShortPage page = ShortPageBySpend(PlayerDataManager::Instance()->PayTotalDollar);
    // The video needs both an ad that is ready and a view left in the player's allowance.
    const bool video = AdNetworkManager::Instance()->CanViewRewardedAd(false) &&
                       PlayerDataManager::Instance()->RemainAdViewByCoinShop > 0;
    // The video takes the place of the third coin offer: {0, 1, 2} becomes {0, 1}, and row 2 is
    // hidden because the loop below no longer fills it.
    if (video) {
        page.coins.pop_back();
        if (shopCoinScriptType1.size() > 2)
            SetRowShown(shopCoinScriptType1[2], false);
    }
    SetRowShown(shopCoinByAD, video);
    for (std::size_t i = 0; i < page.packages.size() && i < shopCoinPackageScriptType1.size(); ++i)
        if (const Ref<ItemsShopCoinPackage>& row = shopCoinPackageScriptType1[i]) {
            // The row's position and the offer's index differ here: row 0 may show package 3, and
            // both its data and its icon must come from 3.
            const auto index = static_cast<std::size_t>(page.packages[i]);
            row->SetData(shopCoinPackageData[index], PackageIcon(index), static_cast<int>(CoinShopType::Regular),
                         AppEventManager::PurchaseTypeOfPopup::Regual_Coin_Store);
        }
    for (std::size_t i = 0; i < page.coins.size() && i < shopCoinScriptType1.size(); ++i)
        if (const Ref<ItemsShopCoin>& row = shopCoinScriptType1[i]) {
            const auto index = static_cast<std::size_t>(page.coins[i]);
            // Coin rows carry the shop's own funnel type, whereas package rows are given the
            // regular store's type.
            row->SetData(shopCoinData[index], CoinIcon(index), purchaseTypeOfPopup);
        }
}

void PopupShopCoin::BuildExpandedPage()
{
    for (std::size_t i = 0; i < shopCoinPackageData.size() && i < shopCoinPackageScriptType2.size(); ++i)
        if (const Ref<ItemsShopCoinPackage>& row = shopCoinPackageScriptType2[i])
            row->SetData(shopCoinPackageData[i], PackageIcon(i), static_cast<int>(CoinShopType::Regular),
                         AppEventManager::PurchaseTypeOfPopup::Regual_Coin_Store);
    // On this page row i shows offer i, and the shorter of the two lists sets the limit.
    for (std::size_t i = 0; i < shopCoinData.size() && i < shopCoinScriptType2.size(); ++i)
        if (const Ref<ItemsShopCoin>& row = shopCoinScriptType2[i])
            row->SetData(shopCoinData[i], CoinIcon(i), purchaseTypeOfPopup);
}

void PopupShopCoin::OnPressGoType2()
{
    if (IsClosing())
        return;
    SetShown(ObjMainType1, false);
    SetShown(ObjMainType2, true);
    pageExpandedType = AppEventManager::CoinShopPageExpandedType::Expanded;
    // Packages come before coin offers, and this order sets the delays below. Missing rows are
    // left out, so they cause no gap in the sequence.
    std::vector<Ref<Transform>> rows;
    for (const Ref<ItemsShopCoinPackage>& row : shopCoinPackageScriptType2)
        if (row)
            rows.emplace_back(row->GetTransform());
    for (const Ref<ItemsShopCoin>& row : shopCoinScriptType2)
        if (row)
            rows.emplace_back(row->GetTransform());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Each row is shrunk at once, before its delay; otherwise the later rows would stand at
        // full size until their turn. Row k starts after k * kRowStepSeconds, so the first starts
        // immediately.
        rows[k]->SetLocalScale({0.f, 0.f, 1.f});
        Tweens::ScaleTo(rows[k], {1.f, 1.f, 1.f}, kRowGrowSeconds).SetDelay(static_cast<float>(k) * kRowStepSeconds);
    }
}

void PopupShopCoin::OnEventClose()
{
    if (IsClosing())
        return;
    Popup::OnEventClose();
    UIManager& ui = *UIManager::Instance();
    UIManager::holdOnUpdateCoin = false;
    ui.SetCoinCurrencyMenuLayer(false);
    const PopupManager& popups = *PopupManager::Instance();
    // The window below is the one that shows next.
    PopupType below = PopupType::PopupNone;
    // The last match in the list wins. This window is left out by comparing pointers, and closing
    // ones are skipped, since neither will be what the player sees next.
    for (const Ref<Popup>& popup : popups.listOpenedPopupObject)
        if (popup && popup.operator->() != this && !popup->IsClosing())
            below = popup->popupType;
    const bool inGame = AppEventSeams::Instance().currentSceneType() == SceneType::Game;
    // The layer was lowered above and is raised again for windows in which the player still spends
    // coins: the item store in any scene, the two game-over windows in a level. Over anything else
    // in a level the coin display is hidden, while outside a level it is only lowered.
    if (below == PopupType::PopupInGameItemStore ||
        (inGame && (below == PopupType::PopupGameOver || below == PopupType::PopupWinningStreakGameOver)))
        ui.SetCoinCurrencyMenuLayer(true);
    else if (inGame)
        ui.HideCoinCurrencyMenuLayer(true);
}
