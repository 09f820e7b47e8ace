#pragma once

#include "shell/GlobalSetting.h"

#include <string>

// Facts about this build that every request states.
class NetCommonData final {
public:
    // The name by which the servers know the store.
    static std::string GetStoreMarket(StoreMarket market);
    static std::string GetStoreMarket() { return GetStoreMarket(GlobalSetting::storeMarket); }
};
