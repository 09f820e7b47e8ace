#pragma once

#include "popups/Popup.h"
#include "services/store/IAPManager.h"

class Text;

// The event episode's pack of 5,000 soft coins for one store product. Closing it without buying asks first.
class PopupEventEpisodeCoinPack final : public Popup {
public:
    static void Describe(Fields<PopupEventEpisodeCoinPack>& f);

    void OnStart() override;
    void OnEventClose() override;
    void OnEventPressBuy();
    float GetPriceDollar() const { return 4.99f; }

    static void OnPurchaseSuccess(Ref<PopupEventEpisodeCoinPack> window, const PurchaseEventArgs& purchase);

    Ref<Text> textOrgPrice;
    Ref<Text> textRatedPrice;
    Ref<Text> textRecvSoftCoinCount;
    Ref<Transform> SoftCoinPosition;
    int recvSoftCoinCount = 5000;
    PurchaseEventArgs purchaseEvent;
    bool isBuyed = false;
};
