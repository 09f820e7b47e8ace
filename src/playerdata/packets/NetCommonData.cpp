/*
 * Maps the store setting to the platform name that requests send.
 */
#include "playerdata/packets/NetCommonData.h"

std::string NetCommonData::GetStoreMarket(StoreMarket market)
{
    switch (market) {
    case StoreMarket::AppStore: return "ios";
    case StoreMarket::AmazonStore: return "amazon";
    case StoreMarket::OneStore: return "onestore";
    case StoreMarket::Canvas: return "f";
    case StoreMarket::GooglePlay:
    case StoreMarket::Unknown: break;
    }
    // Google Play and an unknown store both end here, as would an unlisted value.
    return "android";
}
