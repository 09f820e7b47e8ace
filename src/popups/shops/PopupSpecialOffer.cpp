/*
 * Shows one of four special offers from a fixed table, sells it and pays out its rewards. SetOffer
 * turns an index into the analytics type and the store product, OnStart fills the window from that
 * table row, and OnFrame counts down to the end time kept in the player's data. The purchase
 * handler is static and works from the index, so the rewards arrive even if the window has gone by
 * then. The window also borrows a character object, which it hands back to the pool when it
 * closes.
 */
#include "popups/shops/PopupSpecialOffer.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/pools/GamePools.h"
#include "match/MatchSeams.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupManager.h"
#include "popups/shops/OfferPrice.h"
#include "shell/Utils.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <cmath>

REGISTER_COMPONENT(PopupSpecialOffer);

namespace {

using Product = IAPManager::StoreProductType;

// The level flow offers one after repeated losses.
const bool installed = [] {
    // Assigned as a side effect of initialising installed, so the level flow can open this window
    // through MatchSeams without knowing its class. The popup manager is looked up at call time;
    // with no manager, or if Create fails, the call does nothing.
    MatchSeams::openSpecialOffer = [](int index) {
        PopupManager* const popups = PopupManager::Existing();
        if (auto* const offer = popups ? popups->Create<PopupSpecialOffer>(PopupType::PopupSpecialOffer) : nullptr)
            offer->Open(index);
    };
    return true;
}();

// Scales 0 to 255 down to 0 to 1, so 255 becomes 1. Values outside that range are not clamped.
constexpr Color Rgba(int r, int g, int b, int a)
{
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
}

// Builds one table row. The value each is the count given of all four boosters, while the
// unlimited hearts are one hour in each offer.
PopupSpecialOffer::SpecialOfferData Offer(int coins, int each, int character, int saleRate, Color title, Color timer)
{
    PopupSpecialOffer::SpecialOfferData data;
    data.charNo = character;
    data.saleRate = saleRate;
    data.colorTitleBG = title;
    data.colorTimerBG = timer;
    // Coins must stay first: OnPurchaseSuccess takes the front entry as the amount for the coin
    // effect and starts it from the first reward slot. The order also decides which slot of the
    // window shows which reward.
    data.rewardData = {{ServerItemIndex::Coin, coins},         {ServerItemIndex::UnlimitHeartHour, 1},
                       {ServerItemIndex::BoosterHammer, each}, {ServerItemIndex::BoosterCandyPack, each},
                       {ServerItemIndex::BoosterHBomb, each},  {ServerItemIndex::BoosterVBomb, each}};
    return data;
}

// A missing parent, child or component gives an empty Ref, so a slot that lacks a part is skipped
// by the caller's check.
Ref<Text> ChildText(const Ref<GameObject>& parent, std::string_view name)
{
    if (!parent)
        return {};
    const Ref<Transform> child = parent->GetTransform().Find(name);
    return child ? child->GetObject().GetComponent<Text>() : Ref<Text>{};
}

Ref<Image> ChildImage(const Ref<GameObject>& parent, std::string_view name)
{
    if (!parent)
        return {};
    const Ref<Transform> child = parent->GetTransform().Find(name);
    return child ? child->GetObject().GetComponent<Image>() : Ref<Image>{};
}

} // namespace

// The row number is the offer index, and SetOffer clamps to 0 to 3 to match these four rows. The
// table is built on the first call and lives on, so references to its rows stay valid. Row 2, for
// example, gives 1100 coins and 3 of each booster, with character 1 and a 90% discount.
const std::array<PopupSpecialOffer::SpecialOfferData, 4>& PopupSpecialOffer::specialOfferData()
{
    static const std::array<SpecialOfferData, 4> table{
        Offer(500, 1, 1, 80, Rgba(8, 174, 197, 255), Rgba(29, 130, 144, 255)),
        Offer(700, 2, 2, 80, Rgba(3, 108, 216, 255), Rgba(46, 89, 133, 255)),
        Offer(1100, 3, 1, 90, Rgba(8, 174, 197, 255), Rgba(29, 130, 144, 255)),
        Offer(1700, 5, 2, 90, Rgba(3, 108, 216, 255), Rgba(46, 89, 133, 255)),
    };
    return table;
}

void PopupSpecialOffer::Describe(Fields<PopupSpecialOffer>& f)
{
    f.Base<Popup>();
    f.Field("textRatedPrice", &PopupSpecialOffer::textRatedPrice);
    f.Field("textOrgPrice", &PopupSpecialOffer::textOrgPrice);
    f.Field("ObjRewardItems", &PopupSpecialOffer::ObjRewardItems);
    f.Field("textRemainTime", &PopupSpecialOffer::textRemainTime);
    f.Field("textSaleRate", &PopupSpecialOffer::textSaleRate);
    f.Field("textTitle", &PopupSpecialOffer::textTitle);
    f.Field("imageTitleBG", &PopupSpecialOffer::imageTitleBG);
    f.Field("imageTimerBG", &PopupSpecialOffer::imageTimerBG);
    f.Field("charPosition1", &PopupSpecialOffer::charPosition1);
    f.Field("charPosition2", &PopupSpecialOffer::charPosition2);
    f.Operation("OnPressButtonBuy", &PopupSpecialOffer::OnPressButtonBuy);
}

// The index must be in place before OnStart runs, because OnStart picks an offer by itself while
// the index is still -1.
void PopupSpecialOffer::Open(int index)
{
    BaseOpen();
    SetOffer(index);
}

// Out-of-range indexes are pulled in: 7 becomes 3 and -1 becomes 0. The sums need SpecialOffer1
// and the three offers after it to be consecutive in both enums; index 2 gives the value two past
// SpecialOffer1. OnPurchaseSuccess repeats the same sums, so change them together.
void PopupSpecialOffer::SetOffer(int index)
{
    specialOfferIndex = std::clamp(index, 0, 3);
    purchaseTypeOfPopup = static_cast<AppEventManager::PurchaseTypeOfPopup>(
        static_cast<int>(AppEventManager::PurchaseTypeOfPopup::SpecialOffer1) + specialOfferIndex);
    storeProductType = static_cast<Product>(static_cast<int>(Product::SpecialOffer1) + specialOfferIndex);
}

void PopupSpecialOffer::OnStart()
{
    // Opened bare, as by the lobby's button and queue, it shows the offer that is open now; it is open already.
    if (specialOfferIndex < 0)
        SetOffer(std::max(0, PlayerDataManager::Instance()->GetAvailableSpecialOfferIndex()));
    // The box is shared between windows, and the heart shop may have left its Heart category
    // there.
    AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::Null;
    const SpecialOfferData& data = specialOfferData()[static_cast<std::size_t>(specialOfferIndex)];
    if (textRatedPrice)
        textRatedPrice->SetText(OfferPrice::Rated(storeProductType));
    OfferPrice::ShowBeforeDiscount(textOrgPrice, storeProductType, data.saleRate);
    const UIManager& ui = *UIManager::Instance();
    // Stops at the shorter of the two lists, so a layout with four slots shows the first four of
    // the six rewards.
    for (std::size_t i = 0; i < data.rewardData.size() && i < ObjRewardItems.size(); ++i) {
        const RewardItemData& reward = data.rewardData[i];
        const Ref<Image> icon = ChildImage(ObjRewardItems[i], "Item");
        // The slot keeps the picture it already has when no sprite is found for the reward.
        if (Sprite sprite = ui.GetServerRewardItemTypeSprite(reward.item_index); icon && sprite)
            icon->SetSprite(std::move(sprite));
        if (const Ref<Text> label = ChildText(ObjRewardItems[i], "Text"))
            label->SetText(OfferPrice::RewardLabel(reward.item_index, reward.value));
    }
    // Indexes start at 0 but the text keys at 1: index 0 reads SPECIAL_OFFER_1.
    LocalizingStringManager::Instance()->SetLangValue(textTitle,
                                                      "SPECIAL_OFFER_" + std::to_string(specialOfferIndex + 1));
    if (textSaleRate)
        textSaleRate->SetText(std::to_string(data.saleRate) + "%\nOFF");
    if (imageTitleBG)
        imageTitleBG->SetColor(data.colorTitleBG);
    if (imageTimerBG)
        imageTimerBG->SetColor(data.colorTimerBG);
    // Character 1 stands at the first position, and a row with another number uses the second.
    const Ref<Transform>& place = data.charNo == 1 ? charPosition1 : charPosition2;
    if (place)
        if (const Ref<GameObject> character = UIManager::Instance()->GetSpawnedMainChar(data.charNo)) {
            character->GetTransform().SetParent(*place, false);
            character->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
            // Remembered so that ReturnMainChar can give the object back on closing.
            objMainChar = Ref<Transform>{character->GetTransform()};
        }
    AppEventManager::SendAppEventPurchaseFunnelPopupShown(purchaseTypeOfPopup);
}

// The player's list can be shorter than the offer table, so the index is checked against its size
// and the timer text is left alone when there is no entry.
void PopupSpecialOffer::OnFrame()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    if (!textRemainTime || specialOfferIndex < 0 ||
        specialOfferIndex >= static_cast<int>(player.specialOfferSaveDatas.size()))
        return;
    const DateTime end = player.specialOfferSaveDatas[static_cast<std::size_t>(specialOfferIndex)].EndDateTime;
    // Part seconds are dropped and a past end stays at 0: 59.9 seconds shows as 59, and -0.4 as 0.
    // Reaching 0 does not close the window here.
    const auto seconds = static_cast<int>(std::max(0.0, std::floor((end - Clock::Now()).TotalSeconds())));
    textRemainTime->SetText(Utils::ConvertToTimeFormatString(seconds));
}

void PopupSpecialOffer::OnPressButtonBuy()
{
    if (IsClosing())
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    const Ref<PopupSpecialOffer> self{this};
    // Copied now, because the window and its field may be gone when the store answers.
    const int index = specialOfferIndex;
    IAPManager::Instance()->BuyProduct(
        storeProductType,
        [self, index](const PurchaseEventArgs& purchase) { OnPurchaseSuccess(self, index, purchase); }, {});
}

// Pays out, reports, marks the offer as purchased and then deals with the window, which may be
// empty throughout. The index must be 0 to 3, since it is used on the table unchecked; SetOffer
// ensures that for a window's own purchase.
void PopupSpecialOffer::OnPurchaseSuccess(Ref<PopupSpecialOffer> window, int index, const PurchaseEventArgs& purchase)
{
    AppEventManager::m_TempBox.IsPay = true;
    if (window)
        window->purchaseEvent = purchase;
    UIManager::Instance()->HideLoading();
    PlayerDataManager& player = *PlayerDataManager::Instance();
    const SpecialOfferData& data = specialOfferData()[static_cast<std::size_t>(index)];
    // Read before the rewards, so the event can report the start and the gain: a balance that goes
    // from 300 to 800 is sent as 300 and 500.
    const int coinsBefore = player.Coin();
    for (const RewardItemData& reward : data.rewardData)
        player.RewardServerItem(reward.item_index, reward.value, AppEventManager::ItemEarnedBy::SpeicalOffer, -1, true);
    const auto type = static_cast<AppEventManager::PurchaseTypeOfPopup>(
        static_cast<int>(AppEventManager::PurchaseTypeOfPopup::SpecialOffer1) + index);
    const auto product = static_cast<Product>(static_cast<int>(Product::SpecialOffer1) + index);
    IAPManager::Instance()->SendAppEventPurchased(type, product, coinsBefore, player.Coin() - coinsBefore);
    if (index < static_cast<int>(player.specialOfferSaveDatas.size()))
        player.specialOfferSaveDatas[static_cast<std::size_t>(index)].Purchased();
    player.SavePayInfo();
    // The coin effect needs a place to start. Without one the hold on the coin display is lifted
    // here and the window closes at once; otherwise the window stays until the effect's callback
    // closes it.
    const Ref<GameObject> from =
        window && !window->ObjRewardItems.empty() ? window->ObjRewardItems[0] : Ref<GameObject>{};
    if (!from) {
        UIManager::holdOnUpdateCoin = false;
        if (window)
            window->OnEventClose();
        return;
    }
    UIManager::Instance()->ShowGetCoinEffect(
        Ref<Transform>{from->GetTransform()}, {},
        [window] {
            if (window)
                window->OnEventClose();
        },
        data.rewardData.front().value);
}

// Clears the reference after handing the object back, so a second call does nothing. The IsSpawned
// check avoids despawning an object that the pool no longer counts as out.
void PopupSpecialOffer::ReturnMainChar()
{
    const Ref<Pool> pool = GamePools::PoolChar();
    if (!objMainChar || !pool)
        return;
    const Ref<GameObject> object{objMainChar->GetObject()};
    if (pool->IsSpawned(object))
        pool->Despawn(object);
    objMainChar = {};
}

void PopupSpecialOffer::OnEventClose()
{
    if (IsClosing())
        return;
    // The character hangs under one of this window's positions, so it goes back to the pool before
    // the base class starts to close the window.
    ReturnMainChar();
    Popup::OnEventClose();
}

// Until SetOffer has run, this is the price of the first offer, the field's default.
float PopupSpecialOffer::GetPriceDollar() const
{
    return IAPManager::Instance()->PriceDollar(storeProductType);
}
