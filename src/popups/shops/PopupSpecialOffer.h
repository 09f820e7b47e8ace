#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "popups/Popup.h"
#include "popups/shops/ShopRecords.h"

#include <array>
#include <vector>

class Image;
class RectTransform;
class Text;

// One of the four timed special offers: coins, an hour of unlimited hearts and boosters for one store product, with
// its time left. Opened with no index, it shows the offer that is open now.
class PopupSpecialOffer final : public Popup {
public:
    struct SpecialOfferData {
        int charNo = 1;
        std::vector<RewardItemData> rewardData;
        int saleRate = 0;
        Color colorTitleBG;
        Color colorTimerBG;
    };
    static const std::array<SpecialOfferData, 4>& specialOfferData();

    static void Describe(Fields<PopupSpecialOffer>& f);

    void Open(int index);
    void OnStart() override;
    void OnFrame() override;
    void OnEventClose() override;
    void OnPressButtonBuy();
    float GetPriceDollar() const;

    static void OnPurchaseSuccess(Ref<PopupSpecialOffer> window, int index, const PurchaseEventArgs& purchase);

    Ref<Text> textRatedPrice;
    Ref<Text> textOrgPrice;
    std::vector<Ref<GameObject>> ObjRewardItems;
    Ref<Text> textRemainTime;
    Ref<Text> textSaleRate;
    Ref<Text> textTitle;
    Ref<Image> imageTitleBG;
    Ref<Image> imageTimerBG;
    Ref<Transform> charPosition1;
    Ref<Transform> charPosition2;
    PurchaseEventArgs purchaseEvent;
    int specialOfferIndex = -1;
    DateTime endDateTimer;
    AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup = AppEventManager::PurchaseTypeOfPopup::SpecialOffer1;
    IAPManager::StoreProductType storeProductType = IAPManager::StoreProductType::SpecialOffer1;
    Ref<Transform> objMainChar;

private:
    void SetOffer(int index);
    void ReturnMainChar();
};
