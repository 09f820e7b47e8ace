#pragma once

#include "playerdata/ServerItemIndex.h"
#include "services/store/IAPManager.h"

#include <string>

class Text;

// The price and reward labels that every offer window shows in the same way.
struct OfferPrice final {
    // The store's price of the product, as the shop prints it.
    static std::string Rated(IAPManager::StoreProductType product);
    // Shows the price before a discount of `rate` percent, or hides the label when there is none.
    static void ShowBeforeDiscount(const Ref<Text>& label, IAPManager::StoreProductType product, int rate);
    // "1h" for hours of unlimited hearts, "x200" for anything else.
    static std::string RewardLabel(ServerItemIndex item, int count);
};
