#pragma once

#include "popups/Popup.h"
#include "popups/shops/ShopRecords.h"
#include "services/store/IAPManager.h"

#include <array>
#include <string>
#include <vector>

class Button;
class SeasonEventPackageItem;
class Text;

// The store of the three season packs, with a bonus of coins for the player who has bought all three.
class PopupSeasonEventPackageShop final : public Popup {
public:
    struct SeasonEventPackageData {
        int index = 0;
        IAPManager::StoreProductType storeProductType = IAPManager::StoreProductType::SeasonEventPack1;
        std::string packLocalizingKeyName;
        int saleRate = 0;
        // Coins, season coins, then the boosters.
        std::vector<RewardItemData> rewardData;
    };

    static constexpr int kSpecialBonusCoins = 500;
    static const std::array<SeasonEventPackageData, 3> packDatas;

    static void Describe(Fields<PopupSeasonEventPackageShop>& f);

    void Open();
    void OnFrame() override;
    void OnPressSpecialBonus();
    // Whether every pack is marked bought.
    static bool IsAllPackageBought();
    // Lets the bonus be claimed once every pack is bought.
    void RefreshSpecialBonusButton();

    std::array<Ref<SeasonEventPackageItem>, 3> packageItems;
    Ref<Button> ButtonSpecialBonus;
    Ref<GameObject> ObjSpecialBonus;
    Ref<GameObject> ObjSpeicalBonusCoin;
    Ref<Text> TextRemainTime;
};

// A season pack's row: its rewards and price, and the purchase, whose rewards are granted even when the row has gone.
class SeasonEventPackageItem final : public Component {
public:
    static void Describe(Fields<SeasonEventPackageItem>& f);

    void SetData(const PopupSeasonEventPackageShop::SeasonEventPackageData& value);
    void OnEventPressBuy();
    void OnFrame() override;

    static void OnPurchaseSuccess(Ref<SeasonEventPackageItem> row,
                                  const PopupSeasonEventPackageShop::SeasonEventPackageData& data);

    Ref<Text> TextName;
    Ref<Text> TextRewardValueSeasonEventCoin;
    Ref<Text> TextRewardValueCoin;
    Ref<Text> TextRewardValueBooster;
    Ref<GameObject> ObjRewardTypeSeasonEventCoin;
    Ref<GameObject> ObjRewardTypeCoin;
    Ref<GameObject> ObjSoldOut;
    Ref<Text> TextOrgPrice;
    Ref<Text> TextRatedPrice;
    Ref<Button> ButtonBuy;
    PopupSeasonEventPackageShop::SeasonEventPackageData data;
    bool animating = false;
    bool animateGetCoin = false;
    bool animateGetSeasonEventCoin = false;
};
