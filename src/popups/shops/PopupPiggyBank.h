#pragma once

#include "popups/Popup.h"
#include "services/store/IAPManager.h"

#include <vector>

class Button;
class Text;

// The piggy bank: clearing levels fills it with jewels, and once it is full they can be bought as coins for the
// product of its step. Each purchase moves the bank to its next step.
class PopupPiggyBank final : public Popup {
public:
    struct Step {
        IAPManager::StoreProductType product;
        AppEventManager::PurchaseTypeOfPopup funnel;
        int saleRate;
    };
    static Step StepOf(int step);

    static void Describe(Fields<PopupPiggyBank>& f);

    void OnStart() override;
    void OnPressButtonBuy();
    void OnPressPiggyBankInfo();

    static void OnPurchaseSuccess(Ref<PopupPiggyBank> window, int step, const PurchaseEventArgs& purchase);

    Ref<GameObject> ObjPiggyBankNormal;
    Ref<GameObject> ObjPiggyBankFull;
    Ref<GameObject> ObjSaleTag;
    Ref<Button> ButtonBuy;
    Ref<Text> TextJewelCount;
    Ref<Text> TextDesc;
    Ref<Text> TextPrice;
    Ref<Text> TextSaleRate;
    PurchaseEventArgs purchaseEvent;
    IAPManager::StoreProductType currentStoreProductType = IAPManager::StoreProductType::PiggyBankStep1;
};

// How the piggy bank works, in three steps that appear one after another.
class PopupPiggyBankInfo final : public Popup {
public:
    static void Describe(Fields<PopupPiggyBankInfo>& f);

    void OnStart() override;

    std::vector<Ref<GameObject>> ObjSteps;
    std::vector<Ref<GameObject>> ObjArrows;

private:
    Routine ShowSteps();
};
