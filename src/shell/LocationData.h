#pragma once

#include <string>
#include <string_view>

// The reply of the country lookup.
struct LocationData {
    // A reply that names no country gives an empty code.
    static LocationData FromJson(std::string_view json);

    std::string countryCode;
};
