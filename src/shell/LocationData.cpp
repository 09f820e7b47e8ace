#include "shell/LocationData.h"

#include "shell/Utils.h"

#include <nlohmann/json.hpp>

LocationData LocationData::FromJson(std::string_view json)
{
    const nlohmann::json code = Utils::JsonToDict(json)["countryCode"];
    return {code.is_string() ? code.get<std::string>() : ""};
}
