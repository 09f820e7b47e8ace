/*
 * Builds a complete room bundle in memory for tests that need one without shipped assets. Layout
 * writes the room description as JSON, Entries stores it as room.json beside one generated PNG for
 * each picture name, and Bundle zips the result. The picture names in Layout have to match the
 * colour table in Entries, since nothing else ties the two together.
 */
#pragma once

#include "engine/render/Bitmap.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "support/ZipInMemory.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

// A tiny room as its packed bundle holds it: a clean-up and five objects of one-colour pictures.
// Object 2 waits for object 1, object 4 hands its variant to object 5, and the build order is the numbering.
namespace EpisodeTestRoom {

inline std::string ZipOf(const std::map<std::string, std::string>& files)
{
    return ZipInMemory(files);
}

// The bytes of a PNG of one colour.
inline std::string Png(std::uint32_t colour, int width = 8, int height = 6)
{
    // SavePng writes to a path, so the bytes take a detour through a file. Each call uses the same
    // file name, so two calls must not run at the same time.
    const std::filesystem::path file = Folders::Data() / "episode-test-picture.png";
    // A picture that cannot be saved comes back as an empty string, not as an error.
    if (!Bitmap(width, height, colour).SavePng(file))
        return {};
    std::string bytes = Files::Read(file).value_or("");
    Files::Remove(file);
    return bytes;
}

inline nlohmann::json Layout()
{
    using nlohmann::json;
    json objects = json::array();
    objects.push_back({{"index", 0},
                       {"position", {0, 0}},
                       {"buttonPosition", {0, 10}},
                       {"before", "clean"},
                       {"table", {{"sortingorder", 9}, {"buildorder", 0}, {"effectsize", "clean"}}}});
    // Values follow from the index, so a test can work them out: object 3 has price 300, position
    // (30, -15) and effecttype 1, while object 4 has effecttype 2.
    for (int index = 1; index <= 5; ++index) {
        json table = {{"icontype", 1},
                      {"effecttype", index % 2 ? 1 : 2},
                      {"sortingorder", index},
                      {"buildorder", index},
                      {"pivot", "BOTTOM"},
                      {"price", 100 * index},
                      {"en", "Lamp " + std::to_string(index)},
                      {"ja", "ランプ"}};
        // The braces make a JSON array with one element, so more objects could be listed here.
        if (index == 2)
            table["precede"] = {1};
        if (index == 4)
            table["bundle"] = {5};
        objects.push_back({{"index", index},
                           {"position", {10 * index, -5 * index}},
                           {"buttonPosition", {10 * index, 20}},
                           {"before", "worn"},
                           {"images", {"red", "green", "blue"}},
                           {"icons", {"red", "green", "blue"}},
                           {"table", table}});
    }
    return {{"dataType", "FHD"},
            {"pictures", {{{"image", "floor"}, {"position", {0, 0}}}}},
            {"removeImage", "cover"},
            {"bluePrintImage", "plan"},
            {"objects", objects}};
}

// A test may pass a changed layout, but the pictures stay the same set, so a new picture name in
// the layout needs an entry in the colour table too.
inline std::map<std::string, std::string> Entries(const nlohmann::json& layout = Layout())
{
    std::map<std::string, std::string> files{{"room.json", layout.dump()}};
    const std::map<std::string, std::uint32_t> colours{
        {"floor", 0xFF806040}, {"cover", 0xFF404040}, {"plan", 0xFF2040C0},  {"clean", 0xFF303030},
        {"worn", 0xFF707070},  {"red", 0xFFE04040},   {"green", 0xFF40C040}, {"blue", 0xFF4060E0}};
    // The name becomes the path inside the bundle: "floor" is stored as images/floor.png.
    for (const auto& [name, colour] : colours)
        files["images/" + name + ".png"] = Png(colour);
    return files;
}

inline std::string Bundle(const nlohmann::json& layout = Layout())
{
    return ZipOf(Entries(layout));
}

} // namespace EpisodeTestRoom
