#pragma once

#include "playerdata/ServerItemIndex.h"
#include "services/store/IAPManager.h"

#include <vector>

// One coin pack of the coin shop: the coins it grants for its store product, and the bonus percent shown beside it.
struct ShopCoinData {
    ShopCoinData() = default;
    ShopCoinData(int lid, int coin, IAPManager::StoreProductType storeProductType, int rate)
        : lid(lid), coin(coin), rate(rate), storeProductType(storeProductType)
    {}

    int lid = 0;
    int coin = 0;
    int rate = 0;
    IAPManager::StoreProductType storeProductType = IAPManager::StoreProductType::Coin1;
};

// An item and its count, as a reward or a part of a package.
struct RewardItemData {
    RewardItemData() = default;
    RewardItemData(ServerItemIndex itemIndex, int value) : item_index(itemIndex), value(value) {}

    ServerItemIndex item_index = ServerItemIndex::None;
    int value = 0;
};

// A coin bundle: coins and extra items for one store product.
struct ShopCoinPackageData {
    int coinValue = 0;
    IAPManager::StoreProductType storeProductType = IAPManager::StoreProductType::CoinPackage_1;
    std::vector<RewardItemData> listRewardItemDatas;
};
