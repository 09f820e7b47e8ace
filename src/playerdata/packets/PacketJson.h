#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

class PacketBase;

// Records as JSON objects, by member name. Writing gives numbers for ints, text for strings and null for an empty
// optional text.
//
// Reading a reply is strict about types: absent and null members keep their defaults and unknown ones are ignored,
// but a member of another type, a number out of range or text that is not an object fails the whole record, so that
// a damaged reply never passes for a success. Reading leniently, as the table caches are read, instead leaves such a
// member as it is.
class PacketJson final {
public:
    static std::string Write(const PacketBase& record);
    static bool Read(std::string_view text, PacketBase& record);

    static nlohmann::json ToJson(const PacketBase& record);
    // False when strict and something did not fit; the record may then hold part of the object.
    static bool FromJson(const nlohmann::json& json, PacketBase& record, bool strict);
};
