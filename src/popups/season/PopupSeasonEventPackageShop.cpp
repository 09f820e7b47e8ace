/*
 * Sells three season packs and pays a coin bonus once they are all bought. Open fills the rows
 * from packDatas; a press on a row starts a store purchase, whose success callback grants the
 * rewards, marks the pack in the player's bought list and saves it. That list is the shared state:
 * it decides which rows are sold out and whether the bonus can be claimed. After a purchase two
 * coin effects play, and the row's OnFrame waits for both before it shows the sold-out mark.
 */
#include "popups/season/PopupSeasonEventPackageShop.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/SeasonEventData.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/shops/OfferPrice.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <algorithm>

REGISTER_COMPONENT(PopupSeasonEventPackageShop);
REGISTER_COMPONENT(SeasonEventPackageItem);

namespace {

using Data = PopupSeasonEventPackageShop::SeasonEventPackageData;
using Product = IAPManager::StoreProductType;

// The single booster count is given to three kinds of booster, so a pack made with 2 grants two of
// each, six in total.
Data Pack(int index, Product product, std::string key, int saleRate, int coins, int seasonCoins, int boosters)
{
    return {index,
            product,
            std::move(key),
            saleRate,
            {{ServerItemIndex::Coin, coins},
             {ServerItemIndex::SeasonEventCoin, seasonCoins},
             {ServerItemIndex::BoosterHammer, boosters},
             {ServerItemIndex::BoosterCandyPack, boosters},
             {ServerItemIndex::BoosterVBomb, boosters}}};
}

// Takes the first entry for the item and gives 0 when the pack has none, so callers need no check
// of their own.
int RewardOf(const Data& data, ServerItemIndex item)
{
    const auto found = std::ranges::find(data.rewardData, item, &RewardItemData::item_index);
    return found == data.rewardData.end() ? 0 : found->value;
}

void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// The store that shows the row; a row that has gone went with its store.
Ref<PopupSeasonEventPackageShop> ShopOf(const Ref<SeasonEventPackageItem>& row)
{
    return row ? row->GetObject().GetComponentInParent<PopupSeasonEventPackageShop>() : nullptr;
}

} // namespace

// The first argument is the pack's slot in the player's saved bought list. It must match the
// position here, because IsAllPackageBought looks at the first three slots and a changed number
// would tie old purchases to another pack.
const std::array<Data, 3> PopupSeasonEventPackageShop::packDatas{
    Pack(0, Product::SeasonEventPack1, "SEASONAL_EVENT_SPECIAL_PACK_1_TITLE", 60, 200, 20, 1),
    Pack(1, Product::SeasonEventPack2, "SEASONAL_EVENT_SPECIAL_PACK_2_TITLE", 70, 500, 50, 2),
    Pack(2, Product::SeasonEventPack3, "SEASONAL_EVENT_SPECIAL_PACK_3_TITLE", 80, 1200, 120, 3),
};

void PopupSeasonEventPackageShop::Describe(Fields<PopupSeasonEventPackageShop>& f)
{
    f.Base<Popup>();
    f.Field("packageItems", &PopupSeasonEventPackageShop::packageItems);
    f.Field("ButtonSpecialBonus", &PopupSeasonEventPackageShop::ButtonSpecialBonus);
    f.Field("ObjSpecialBonus", &PopupSeasonEventPackageShop::ObjSpecialBonus);
    f.Field("ObjSpeicalBonusCoin", &PopupSeasonEventPackageShop::ObjSpeicalBonusCoin);
    f.Field("TextRemainTime", &PopupSeasonEventPackageShop::TextRemainTime);
    f.Operation("OnPressSpecialBonus", &PopupSeasonEventPackageShop::OnPressSpecialBonus);
}

// The list grows only as far as the highest slot bought, so it can be shorter than the pack table:
// if it was empty and the second pack is bought first, it holds {false, true} and the answer is
// false. The size test also keeps the end of the range inside the list.
bool PopupSeasonEventPackageShop::IsAllPackageBought()
{
    const std::vector<bool>& bought = PlayerDataManager::Instance()->listIsBuyedSeasonEventPackage;
    return bought.size() >= packDatas.size() &&
           std::all_of(bought.begin(), bought.begin() + static_cast<std::ptrdiff_t>(packDatas.size()),
                       [](bool value) { return value; });
}

// Looks only at the packs, not at whether the bonus was already taken; OnPressSpecialBonus covers
// that case.
void PopupSeasonEventPackageShop::RefreshSpecialBonusButton()
{
    if (ButtonSpecialBonus)
        ButtonSpecialBonus->SetInteractable(IsAllPackageBought());
}

void PopupSeasonEventPackageShop::Open()
{
    // Rows and packs are paired by position, and both arrays have three entries. The rows are
    // filled before BaseOpen.
    for (std::size_t i = 0; i < packageItems.size(); ++i)
        if (packageItems[i])
            packageItems[i]->SetData(packDatas[i]);
    RefreshSpecialBonusButton();
    if (PlayerDataManager::Instance()->IsReceivedSeasonEventSpecialBonus)
        SetShown(ObjSpecialBonus, false);
    AppEventManager::SendAppEventPurchaseFunnelPopupShown(AppEventManager::PurchaseTypeOfPopup::SeasonEventPackage);
    BaseOpen();
}

void PopupSeasonEventPackageShop::OnFrame()
{
    if (TextRemainTime)
        TextRemainTime->SetText(SeasonEventData::GetRemainTime());
}

void PopupSeasonEventPackageShop::OnPressSpecialBonus()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // The conditions are tested here as well as through the button's state, because the refresh
    // alone can leave the button enabled after the bonus was claimed.
    if (IsClosing() || player.IsReceivedSeasonEventSpecialBonus || !IsAllPackageBought())
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    // The flag is set and saved before the coins are granted, so a further press during the coin
    // effect is turned away by the check above.
    player.IsReceivedSeasonEventSpecialBonus = true;
    player.SaveSeasonEventPackageBuyInfo(false);
    player.RewardServerItem(ServerItemIndex::Coin, kSpecialBonusCoins,
                            AppEventManager::ItemEarnedBy::SeasonEventSpecialBonus, player.CurrentLevelNo, true);
    RefreshSpecialBonusButton();
    // The refresh has just enabled the button, since all packs are bought, so it must be disabled
    // after that call and not before.
    if (ButtonSpecialBonus)
        ButtonSpecialBonus->SetInteractable(false);
    const Ref<PopupSeasonEventPackageShop> self{this};
    // The coins start from the bonus icon, or from the popup itself when no icon is set.
    const Ref<Transform> from =
        ObjSpeicalBonusCoin ? Ref<Transform>{ObjSpeicalBonusCoin->GetTransform()} : Ref<Transform>{GetTransform()};
    UIManager::Instance()->ShowGetCoinEffect(
        from, {},
        [self] {
            // The popup may be gone when the effect reports back, so the reference is tested
            // first. Hiding the bonus here rather than at the press keeps the coins' starting icon
            // in view until then.
            if (self)
                SetShown(self->ObjSpecialBonus, false);
        },
        kSpecialBonusCoins);
}

void SeasonEventPackageItem::Describe(Fields<SeasonEventPackageItem>& f)
{
    f.Field("TextName", &SeasonEventPackageItem::TextName);
    f.Field("TextRewardValueSeasonEventCoin", &SeasonEventPackageItem::TextRewardValueSeasonEventCoin);
    f.Field("TextRewardValueCoin", &SeasonEventPackageItem::TextRewardValueCoin);
    f.Field("TextRewardValueBooster", &SeasonEventPackageItem::TextRewardValueBooster);
    f.Field("ObjRewardTypeSeasonEventCoin", &SeasonEventPackageItem::ObjRewardTypeSeasonEventCoin);
    f.Field("ObjRewardTypeCoin", &SeasonEventPackageItem::ObjRewardTypeCoin);
    f.Field("ObjSoldOut", &SeasonEventPackageItem::ObjSoldOut);
    f.Field("TextOrgPrice", &SeasonEventPackageItem::TextOrgPrice);
    f.Field("TextRatedPrice", &SeasonEventPackageItem::TextRatedPrice);
    f.Field("ButtonBuy", &SeasonEventPackageItem::ButtonBuy);
    f.Operation("OnEventPressBuy", &SeasonEventPackageItem::OnEventPressBuy);
}

void SeasonEventPackageItem::SetData(const Data& value)
{
    // The row keeps its own copy, which OnEventPressBuy later reads for the product and rewards.
    data = value;
    if (TextName)
        TextName->SetText(LocalizingStringManager::Instance()->GetLangValue(data.packLocalizingKeyName,
                                                                            LocalizingConvertType::SeasonEvent));
    const std::vector<bool>& bought = PlayerDataManager::Instance()->listIsBuyedSeasonEventPackage;
    const auto slot = static_cast<std::size_t>(data.index);
    // A slot beyond the end of the list counts as not bought. A sold pack gets its name and the
    // sold-out mark only; its reward and price texts are left as they were.
    if (slot < bought.size() && bought[slot]) {
        SetShown(ObjSoldOut, true);
        return;
    }
    SetShown(ObjSoldOut, false);
    if (TextRewardValueSeasonEventCoin)
        TextRewardValueSeasonEventCoin->SetText(OfferPrice::RewardLabel(
            ServerItemIndex::SeasonEventCoin, RewardOf(data, ServerItemIndex::SeasonEventCoin)));
    if (TextRewardValueCoin)
        TextRewardValueCoin->SetText(
            OfferPrice::RewardLabel(ServerItemIndex::Coin, RewardOf(data, ServerItemIndex::Coin)));
    // The hammer's count stands for all three boosters, which holds because Pack gives them the
    // same number. Packs with differing counts would need more than this one label.
    if (TextRewardValueBooster)
        TextRewardValueBooster->SetText(
            OfferPrice::RewardLabel(ServerItemIndex::BoosterHammer, RewardOf(data, ServerItemIndex::BoosterHammer)));
    if (TextRatedPrice)
        TextRatedPrice->SetText(OfferPrice::Rated(data.storeProductType));
    OfferPrice::ShowBeforeDiscount(TextOrgPrice, data.storeProductType, data.saleRate);
}

void SeasonEventPackageItem::OnEventPressBuy()
{
    // Blocks another purchase from this row while its coin effects play; OnFrame lifts the block.
    if (animating)
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    const Ref<SeasonEventPackageItem> self{this};
    // The callback holds its own copy of the pack, so the rewards are still known if the row is
    // destroyed before the store answers.
    const Data bought = data;
    IAPManager::Instance()->BuyProduct(
        data.storeProductType, [self, bought](const PurchaseEventArgs&) { OnPurchaseSuccess(self, bought); }, {});
    // This shows the list as it stands when BuyProduct returns. A success that arrives later
    // refreshes the button itself in OnPurchaseSuccess.
    if (const Ref<PopupSeasonEventPackageShop> shop = ShopOf(self))
        shop->RefreshSpecialBonusButton();
}

// Static, with the row passed as a reference that may be empty: granting, marking and saving
// depend only on the pack data, while the button and the effects need a row.
void SeasonEventPackageItem::OnPurchaseSuccess(Ref<SeasonEventPackageItem> row, const Data& data)
{
    UIManager& ui = *UIManager::Instance();
    ui.HideLoading();
    if (row && row->ButtonBuy)
        row->ButtonBuy->SetInteractable(false);

    PlayerDataManager& player = *PlayerDataManager::Instance();
    // Read before the rewards are granted, so the purchase event reports the balance from before
    // the pack's coins.
    const int coinsBefore = player.Coin();
    for (const RewardItemData& reward : data.rewardData)
        player.RewardServerItem(reward.item_index, reward.value, AppEventManager::ItemEarnedBy::SeasonEventPackage,
                                player.CurrentLevelNo, true);
    const int coins = RewardOf(data, ServerItemIndex::Coin);
    const int seasonCoins = RewardOf(data, ServerItemIndex::SeasonEventCoin);
    IAPManager::Instance()->SendAppEventPurchased(AppEventManager::PurchaseTypeOfPopup::SeasonEventPackage,
                                                  data.storeProductType, coinsBefore, coins);
    std::vector<bool>& bought = player.listIsBuyedSeasonEventPackage;
    const auto slot = static_cast<std::size_t>(data.index);
    // Buying the third pack with an empty list gives slot 2: the list grows to three false
    // entries, and then the last one becomes true.
    if (slot >= bought.size())
        bought.resize(slot + 1, false);
    bought[slot] = true;
    player.SaveSeasonEventPackageBuyInfo(false);
    // The last pack makes the bonus claimable at once.
    if (const Ref<PopupSeasonEventPackageShop> shop = ShopOf(row))
        shop->RefreshSpecialBonusButton();

    // Without a row no coin effects are started here, so both holds on the coin counters are
    // released directly. The rewards are already granted and saved by this point.
    if (!row) {
        UIManager::holdOnUpdateCoin = false;
        UIManager::holdOnUpdateSeasonEventCoin = false;
        return;
    }
    // The flags are set before the effects start; set afterwards, they could overwrite a callback
    // that had already cleared one, and OnFrame would wait forever.
    row->animating = true;
    row->animateGetCoin = true;
    row->animateGetSeasonEventCoin = true;
    // Captures the row by reference, which is fine because it is used only within this call. The
    // effect callbacks outlast the call and so hold their own copies.
    const auto from = [&row](const Ref<GameObject>& icon) {
        return icon ? Ref<Transform>{icon->GetTransform()} : Ref<Transform>{row->GetTransform()};
    };
    ui.ShowGetCoinEffect(
        from(row->ObjRewardTypeCoin), {},
        [row] {
            if (row)
                row->animateGetCoin = false;
        },
        coins);
    ui.ShowGetSeasonEventCoinEffect(
        from(row->ObjRewardTypeSeasonEventCoin), {},
        [row] {
            if (row)
                row->animateGetSeasonEventCoin = false;
        },
        seasonCoins);
}

void SeasonEventPackageItem::OnFrame()
{
    // The two effects may finish in either order; the row counts as sold out on the first frame
    // after both flags are cleared.
    if (!animating || animateGetCoin || animateGetSeasonEventCoin)
        return;
    animating = false;
    SetShown(ObjSoldOut, true);
    UIManager::Instance()->SetCoinCurrencyMenuLayer(false);
}
