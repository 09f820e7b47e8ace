/*
 * Extracts the country code from a JSON reply, or an empty text when it is not a string.
 */
#include "shell/LocationData.h"

#include "shell/Utils.h"

#include <nlohmann/json.hpp>

LocationData LocationData::FromJson(std::string_view json)
{
    nlohmann::json reply = Utils::JsonToDict(json);
    const nlohmann::json& code = reply["countryCode"];
    return {code.is_string() ? code.get<std::string>() : ""};
}
