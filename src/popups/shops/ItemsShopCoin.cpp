/*
 * Runs three kinds of shop row: coins for money, bundles for money, and coins for a watched video.
 * The two paid rows keep the record they were filled with and share one purchase path, which notes
 * progress in the surrounding shop, asks the store, and then calls the row type's static grant
 * with copies of what it needs. The video row fills itself and counts down an allowance held in
 * the player data. All three credit the player first and start the coin effect afterwards, and
 * clear UIManager::holdOnUpdateCoin when there is no place to start the effect from.
 */
#include "popups/shops/ItemsShopCoin.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "popups/shops/PopupShopCoin.h"
#include "services/ads/AdNetworkManager.h"
#include "shell/Utils.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(ItemsShopCoin);
REGISTER_COMPONENT(ItemsShopCoinPackage);
REGISTER_COMPONENT(ItemsShopCoinByAD);

namespace {

// Stands in for a price until the store is initialized.
constexpr std::string_view kPriceBeforeStore = "--------";

using Earned = AppEventManager::ItemEarnedBy;

// The price label, and whether the product may be pressed, as the store says now.
void ShowPrice(const Ref<Text>& label, IAPManager::StoreProductType product, bool keepTemplateBeforeStore)
{
    const IAPManager& store = *IAPManager::Instance();
    // Before the store is ready no price can be asked for. Coin rows then show the placeholder,
    // while bundle rows pass true and keep the text already in their label. The button is left as
    // it is.
    if (!store.IsStoreInitialized) {
        if (label && !keepTemplateBeforeStore)
            label->SetText(std::string{kPriceBeforeStore});
        return;
    }
    if (label)
        label->SetText(IAPManager::GetPrettyLocalizedPriceString(store.GetProductPrice(product)));
    // The button is found by walking up from the price label, so a row without a label keeps its
    // button untouched.
    if (!store.AvailableToPurchaseProduct(product) && label)
        if (const Ref<Button> button = label->GetComponentInParent<Button>())
            button->SetInteractable(false);
}

// Read at the moment of the grant, so the reward is booked under the level the player has reached
// by then, not the one at the time of the press.
int CurrentLevel()
{
    return PlayerDataManager::Instance()->CurrentLevelNo;
}

// Notes in the shop that holds the row how far its purchase went; a row outside an open shop notes nothing.
void NoteStep(const Component* row, AppEventManager::PurchaseReachedStep step,
              const PurchaseEventArgs* bought = nullptr)
{
    // The row is null when it was destroyed while the store was working, and Holding gives null
    // for a row with no open shop around it.
    PopupShopCoin* const shop = row ? PopupShopCoin::Holding(*row) : nullptr;
    if (!shop)
        return;
    shop->purchaseReachedStep = step;
    // A step noted without a purchase leaves the shop's earlier purchaseEvent as it was.
    if (bought)
        shop->purchaseEvent = *bought;
}

// A row's buy button: the store is asked for the row's product, and the row's own grant runs once it is paid, even
// if the row has gone by then.
template <typename Row, typename Data>
void BuyForRow(Row* row, const Data& data, AppEventManager::PurchaseTypeOfPopup type)
{
    // A handle rather than the raw pointer goes into the callback, because the row can be
    // destroyed before the store answers.
    const Ref<Row> self{row};
    // Noted before the store is asked, so a purchase that never completes leaves the shop at
    // ClickedPurchaseButton.
    NoteStep(row, AppEventManager::PurchaseReachedStep::ClickedPurchaseButton);
    // The callback captures data and type by value. Here data is a reference into the row, which
    // would dangle once the row is gone.
    IAPManager::Instance()->BuyProduct(data.storeProductType,
                                       [self, data, type](const PurchaseEventArgs& bought) {
                                           NoteStep(self.Get(), AppEventManager::PurchaseReachedStep::Purchased,
                                                    &bought);
                                           // The grant is static and takes the handle, so it runs
                                           // even when self is null.
                                           Row::OnPurchaseSuccess(self, data, type);
                                       },
                                       {});
}

} // namespace

void ItemsShopCoin::Describe(Fields<ItemsShopCoin>& f)
{
    f.Field("TextCoinValue", &ItemsShopCoin::TextCoinValue);
    f.Field("TextPrice", &ItemsShopCoin::TextPrice);
    f.Field("ImageIcon", &ItemsShopCoin::ImageIcon);
    f.Field("CoinEffectOffset", &ItemsShopCoin::CoinEffectOffset);
    f.Operation("OnPressPurchaseButton", &ItemsShopCoin::OnPressPurchaseButton);
}

void ItemsShopCoin::SetData(const ShopCoinData& data, const Sprite& spriteIcon,
                            AppEventManager::PurchaseTypeOfPopup purchaseType)
{
    // The press later buys from this stored record, so the labels and the product bought come from
    // the same data.
    shopCoinData = data;
    purchaseTypeOfPopup = purchaseType;
    if (TextCoinValue)
        TextCoinValue->SetText(Utils::GetCurrencyNumberString(data.coin));
    if (ImageIcon && spriteIcon) {
        // The sprite must be set before SetNativeSize, which sizes the image from the sprite it
        // holds.
        ImageIcon->SetSprite(spriteIcon);
        ImageIcon->SetNativeSize();
    }
    ShowPrice(TextPrice, data.storeProductType, false);
}

void ItemsShopCoin::OnPressPurchaseButton()
{
    BuyForRow(this, shopCoinData, purchaseTypeOfPopup);
}

// Credits the player whether or not the row still lives; the row is needed only as the starting
// point of the effect.
void ItemsShopCoin::OnPurchaseSuccess(Ref<ItemsShopCoin> row, ShopCoinData data,
                                      AppEventManager::PurchaseTypeOfPopup purchaseType)
{
    AppEventManager::m_TempBox.IsPay = true;
    UIManager::Instance()->HideLoading();
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // Taken before the reward, because the purchase event reports the earlier balance. With 500
    // coins and a pack of 1,000 it sends 500 and 1,000, though the balance is by then 1,500.
    const int coinsBefore = player.Coin();
    player.RewardServerItem(ServerItemIndex::Coin, data.coin, Earned::Purchased_with_Real_Money, CurrentLevel(), true);
    // Without a live row and icon no effect is started, so the hold on coin updates is cleared
    // directly.
    if (row && row->ImageIcon)
        UIManager::Instance()->ShowGetCoinEffect(Ref<Transform>{row->ImageIcon->GetTransform()}, row->CoinEffectOffset,
                                                 {}, data.coin);
    else
        UIManager::holdOnUpdateCoin = false;
    IAPManager::Instance()->SendAppEventPurchased(purchaseType, data.storeProductType, coinsBefore, data.coin);
}

void ItemsShopCoinPackage::Describe(Fields<ItemsShopCoinPackage>& f)
{
    f.Field("objA", &ItemsShopCoinPackage::objA);
    f.Field("objB", &ItemsShopCoinPackage::objB);
    f.Field("TextName", &ItemsShopCoinPackage::TextName);
    f.Field("TextPrice", &ItemsShopCoinPackage::TextPrice);
    f.Field("ImageIcon", &ItemsShopCoinPackage::ImageIcon);
    f.Field("TextRewardCoin", &ItemsShopCoinPackage::TextRewardCoin);
    f.Field("ImageRewardItems", &ItemsShopCoinPackage::ImageRewardItems);
    f.Field("TextRewardValue", &ItemsShopCoinPackage::TextRewardValue);
    f.Field("ButtonPurchase", &ItemsShopCoinPackage::ButtonPurchase);
    f.Field("CoinEffectOffset", &ItemsShopCoinPackage::CoinEffectOffset);
    f.Operation("OnPressPurchaseButton", &ItemsShopCoinPackage::OnPressPurchaseButton);
}

// Shows one of two looks, chosen by a server table flag. The flag is read once at start, so a
// later change does not alter a row already shown.
void ItemsShopCoinPackage::OnStart()
{
    const bool special = ServerDataTable::Instance()->IsSpecialIlexColorAbled;
    if (objA)
        objA->SetActive(!special);
    if (objB)
        objB->SetActive(special);
}

void ItemsShopCoinPackage::SetData(const ShopCoinPackageData& data, const Sprite& spriteIcon, int shopType,
                                   AppEventManager::PurchaseTypeOfPopup purchaseType)
{
    coinPackageData = data;
    coinShopType = shopType;
    purchaseTypeOfPopup = purchaseType;
    if (ImageIcon && spriteIcon)
        ImageIcon->SetSprite(spriteIcon);
    // The number in the text key is the product's enum value less 5, so a product with value 7 is
    // named by SHOP_BUNDLE_NAME_2. Reordering the enum would change the names.
    const int number = static_cast<int>(data.storeProductType) - 5;
    if (TextName)
        TextName->SetText(
            LocalizingStringManager::Instance()->GetLangValue("SHOP_BUNDLE_NAME_" + std::to_string(number)));
    ShowPrice(TextPrice, data.storeProductType, true);
    if (TextRewardCoin)
        TextRewardCoin->SetText(Utils::GetCurrencyNumberString(data.coinValue));
    const UIManager& ui = *UIManager::Instance();
    // Reward i goes to icon i and label i. Each list is checked against its own size, so rewards
    // beyond the slots are not drawn, and slots beyond the rewards keep what they showed before.
    for (std::size_t i = 0; i < data.listRewardItemDatas.size(); ++i) {
        const RewardItemData& item = data.listRewardItemDatas[i];
        Sprite sprite = ui.GetServerRewardItemTypeSprite(item.item_index);
        // A missing sprite leaves the icon's current picture in place.
        if (i < ImageRewardItems.size() && ImageRewardItems[i] && sprite)
            ImageRewardItems[i]->SetSprite(std::move(sprite));
        if (i < TextRewardValue.size() && TextRewardValue[i])
            TextRewardValue[i]->SetText("x" + std::to_string(item.value));
    }
}

void ItemsShopCoinPackage::OnPressPurchaseButton()
{
    BuyForRow(this, coinPackageData, purchaseTypeOfPopup);
}

void ItemsShopCoinPackage::OnPurchaseSuccess(Ref<ItemsShopCoinPackage> row, ShopCoinPackageData data,
                                             AppEventManager::PurchaseTypeOfPopup purchaseType)
{
    AppEventManager::m_TempBox.IsPay = true;
    UIManager::Instance()->HideLoading();
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // Read before the coins are added, as the purchase event needs the balance from before the
    // grant.
    const int coinsBefore = player.Coin();
    player.RewardServerItem(ServerItemIndex::Coin, data.coinValue, Earned::Purchased_with_Real_Money, CurrentLevel(),
                            true);
    // Goes through the record, not the widgets, so an item the row had no slot for is granted too.
    for (const RewardItemData& item : data.listRewardItemDatas)
        player.RewardServerItem(item.item_index, item.value, Earned::Purchased_with_Coins, -1, false);
    // The effect starts from the coin text here, not from the icon as in a coin row.
    if (row && row->TextRewardCoin)
        UIManager::Instance()->ShowGetCoinEffect(Ref<Transform>{row->TextRewardCoin->GetTransform()},
                                                 row->CoinEffectOffset, {}, data.coinValue);
    else
        UIManager::holdOnUpdateCoin = false;
    // Reports the coins of the bundle; its other items are not part of this call.
    IAPManager::Instance()->SendAppEventPurchased(purchaseType, data.storeProductType, coinsBefore, data.coinValue);
}

void ItemsShopCoinByAD::Describe(Fields<ItemsShopCoinByAD>& f)
{
    f.Field("TextRemainADCount", &ItemsShopCoinByAD::TextRemainADCount);
    f.Field("TextCoinValue", &ItemsShopCoinByAD::TextCoinValue);
    f.Field("ImageIcon", &ItemsShopCoinByAD::ImageIcon);
    f.Field("CoinEffectOffset", &ItemsShopCoinByAD::CoinEffectOffset);
    f.Operation("OnPressViewAD", &ItemsShopCoinByAD::OnPressViewAD);
}

// This row has no SetData: its amount is a constant and its count comes from the player data.
void ItemsShopCoinByAD::OnStart()
{
    if (TextCoinValue)
        TextCoinValue->SetText(std::to_string(RewardCoinCount));
    purchaseTypeOfPopup = AppEventManager::PurchaseTypeOfPopup::VideoADFromCoinShop;
    UpdateRemainADCount();
}

// The label does not follow the count by itself, so this has to be called after each change of
// RemainAdViewByCoinShop.
void ItemsShopCoinByAD::UpdateRemainADCount()
{
    if (TextRemainADCount)
        TextRemainADCount->SetText(std::to_string(PlayerDataManager::Instance()->RemainAdViewByCoinShop));
}

void ItemsShopCoinByAD::OnPressViewAD()
{
    // The handle is tested when the video ends. OnVideoClosed is a member and uses the row's
    // widgets, so it is called only while the row lives.
    const Ref<ItemsShopCoinByAD> self{this};
    AdNetworkManager::Instance()->ShowRewardAVIAd([self](bool earned) {
        if (self)
            self->OnVideoClosed(earned);
    });
}

void ItemsShopCoinByAD::OnVideoClosed(bool earned)
{
    // A video that earned nothing leaves coins, analytics and the remaining count unchanged.
    if (!earned)
        return;
    UIManager::Instance()->HideLoading();
    AppEventManager::SendAppEventAdCompleteSimple(AppEventManager::AdAccessedBy::Coin_Store_Popup);
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.RewardServerItem(ServerItemIndex::Coin, RewardCoinCount, Earned::AD_Watching_Reward, CurrentLevel(), true);
    if (ImageIcon)
        UIManager::Instance()->ShowGetCoinEffect(
            Ref<Transform>{ImageIcon->GetTransform()}, CoinEffectOffset,
            [] {
                // Closes the shop once the allowance is used up, provided it is still the current
                // popup; another window on top is left alone. The count is read when this callback
                // runs, not when it is created. It has to run after the decrement below: with one
                // view left it then reads 0 and closes, while an earlier run would read 1.
                PopupManager& popups = *PopupManager::Instance();
                if (PlayerDataManager::Instance()->RemainAdViewByCoinShop == 0 &&
                    popups.CurrentPopupType == PopupType::PopupShopCoin && popups.Current())
                    popups.Current()->OnEventClose();
            },
            RewardCoinCount);
    else
        UIManager::holdOnUpdateCoin = false;
    // Floored at zero, so 1 becomes 0 and 0 stays 0. The new count is set before it is saved and
    // shown.
    player.RemainAdViewByCoinShop = std::max(0, player.RemainAdViewByCoinShop - 1);
    player.SaveADViewByCoinShop();
    UpdateRemainADCount();
}
