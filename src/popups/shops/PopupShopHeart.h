#pragma once

#include "popups/Popup.h"
#include "services/store/IAPManager.h"

class Text;

// The heart shop: a full refill for coins, or one heart for a video, and the time to the next free heart. A refill
// with every heart already there costs nothing and does nothing.
class PopupShopHeart final : public Popup {
public:
    static void Describe(Fields<PopupShopHeart>& f);

    void OnStart() override;
    void OnFrame() override;
    void OnEventClose() override;
    void OnPressBuyItem();
    void OnPressViewRewardedAd();

    // "+1 in 04:05" for 245 seconds.
    static std::string RefillTimeText(int seconds);

    Ref<Text> TextOwnHeartCount;
    Ref<Text> TextRefillTime;
    Ref<Text> TextPrice;
    Ref<GameObject> ObjViewRewardedAd;
    int itemPrice = 50;
    bool isBuyed = false;
};

// Two hours of unlimited hearts for real money; closing it without buying opens the heart shop.
class PopupShopHeartCharge final : public Popup {
public:
    static void Describe(Fields<PopupShopHeartCharge>& f);

    void OnStart() override;
    void OnEventClose() override;
    void OnEventPressBuy();

    static void OnPurchaseSuccess(Ref<PopupShopHeartCharge> window, const PurchaseEventArgs& purchase);

    Ref<Text> textOrgPrice;
    Ref<Text> textRatedPrice;
    PurchaseEventArgs purchaseEvent;
    bool isBuyed = false;
};
