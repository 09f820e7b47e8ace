/*
 * Ties a shop window to the StarterPack store product and fixes the pack's contents at compile
 * time, in two arrays that are read side by side.
 */
#pragma once

#include "popups/Popup.h"
#include "services/store/IAPManager.h"

#include <array>
#include <vector>

class Text;

// The starter pack: coins, an hour of unlimited hearts and two boosters for one store product, for a limited time.
class PopupStarterPack final : public Popup {
public:
    static constexpr int kDiscountRate = 90;

    static void Describe(Fields<PopupStarterPack>& f);

    void OnStart() override;
    void OnFrame() override;
    void OnEventClose() override;
    void OnPressButtonBuy();

    // Static, with the window passed in as a Ref, so the handler can be called without a live this
    // pointer.
    static void OnPurchaseSuccess(Ref<PopupStarterPack> window, const PurchaseEventArgs& purchase);

    AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup = AppEventManager::PurchaseTypeOfPopup::Starter_Pack_Popup;
    IAPManager::StoreProductType storeProductType = IAPManager::StoreProductType::StarterPack;
    Ref<Text> textOrgPrice;
    Ref<Text> textRatedPrice;
    std::vector<Ref<Text>> textRewardCount;
    Ref<Text> textRemainTime;
    std::vector<Ref<GameObject>> objA;
    std::vector<Ref<GameObject>> objB;
    PurchaseEventArgs purchaseEvent;
    Action ActionCloseEvent;
    // Entry i belongs to rewardCount[i], so both arrays must keep the same length and order: index
    // 0 gives 200 coins, index 1 one UnlimitHeartHour, and indexes 2 and 3 one booster each.
    static constexpr std::array<ServerItemIndex, 4> rewardType{ServerItemIndex::Coin, ServerItemIndex::UnlimitHeartHour,
                                                               ServerItemIndex::BoosterHammer,
                                                               ServerItemIndex::BoosterCandyPack};
    static constexpr std::array<int, 4> rewardCount{200, 1, 1, 1};
};
