#pragma once

#include "engine/core/DateTime.h"
#include "playerdata/ServerItemIndex.h"
#include "popups/Popup.h"

#include <array>
#include <vector>

class Image;
class Text;

// The season shop: season coins buy items, each row a few times a day, and the first row is free once a day.
class PopupSeasonEventShop final : public Popup {
public:
    struct SeasonEventShopItemData {
        int id = 0;
        ServerItemIndex item_index = ServerItemIndex::None;
        int item_count = 0;
        int price = 0;
        // Purchases allowed a day.
        int exchange_count = 0;
    };

    static constexpr std::size_t kRows = 8;
    static const std::array<SeasonEventShopItemData, kRows> defaultItemData;

    static void Describe(Fields<PopupSeasonEventShop>& f);

    void OnStart() override;
    void OnFrame() override;
    void OnEventClose() override { Popup::OnEventClose(); }

    // Whether today's free item has not been taken yet.
    static bool CanRecvFreeItem();
    // A row's button; `row` is the object of its SeasonEventShopItem.
    void OnPressBuyItem(Ref<GameObject> row);
    void OnPressInfo();
    void OnPressPackageSale();

    Ref<GameObject> ObjBaseItem;
    Ref<Text> TextRemainTime;
    Ref<GameObject> ObjClaimBonus;
    std::vector<Ref<GameObject>> listObjItems;
    // Purchases of each row today, by row id - 1.
    std::array<int, kRows> listBuyItemCount{};
    DateTime nextDay;

private:
    void Grant(const SeasonEventShopItemData& data);
    void SaveBuyCount() const;
};

// A row of the season shop: the item, its price and what is left of today's purchases, with one of three buttons.
class SeasonEventShopItem final : public Component {
public:
    static void Describe(Fields<SeasonEventShopItem>& f);

    void SetItem(const PopupSeasonEventShop::SeasonEventShopItemData& value);
    void UpdateItem(int buyCount);
    // Bound to each of the row's buttons; the shop decides what the press does.
    void OnPressBuy();

    Ref<Image> ImageRewardItem;
    Ref<Text> TextRewardCount;
    Ref<GameObject> ObjButtonFree;
    Ref<GameObject> ObjButtonSoldOut;
    Ref<GameObject> ObjButtonBuy;
    Ref<Text> TextSeasonEventCoinPrice;
    Ref<Text> TextExchangeCount;
    PopupSeasonEventShop::SeasonEventShopItemData data;
    int id = 0;
};
