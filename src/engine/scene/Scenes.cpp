/*
 * Scene loads are queued by name and carried out together in FinishLoads, while LoadNow builds one
 * at once. Both end in the same cache of parsed trees, from which Templates builds the objects.
 * Two counters link a request to its completion, which relies on requests being served in order.
 */
#include "engine/scene/Scenes.h"

#include "engine/core/Log.h"
#include "engine/resources/ContentNode.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

std::vector<std::string> requested;
std::uint64_t loadsRequested = 0;
std::uint64_t loadsFinished = 0;
std::map<std::string, nlohmann::json, std::less<>> parsed;

} // namespace

PolledWait Scenes::Load(std::string name)
{
    requested.push_back(std::move(name));
    // The wait holds the request's number: the third request is done when loadsFinished reaches 3.
    return {[](std::uint64_t load) { return loadsFinished >= load; }, ++loadsRequested};
}

void Scenes::FinishLoads()
{
    // Taking the list first leaves it empty, so a Load called during these builds waits for the
    // next call.
    for (const std::string& name : std::exchange(requested, {})) {
        Log::Guard("a scene load", [&] { LoadNow(name); });
        ++loadsFinished;
    }
}

Ref<GameObject> Scenes::LoadNow(std::string_view name)
{
    // Each scene file is read and parsed once a process; a level start builds the game scene from the parsed tree.
    const std::string path = fmt::format("scenes/{}.json", name);
    const std::string key = fmt::format("{}/{}", Resources::Root(), path);
    auto found = parsed.find(key);
    if (found == parsed.end()) {
        const std::optional<std::string> text = Resources::ReadFile(path);
        if (!text)
            throw ContentError{fmt::format("There is no scene \"{}\"", name)};
        // A parse that throws stores nothing, so the next attempt reads the file again.
        found = parsed.emplace(key, nlohmann::json::parse(*text)).first;
    }
    return Templates::Build(found->second, name);
}

bool Scenes::Exists(std::string_view name)
{
    return std::ranges::count(Names(), name) > 0;
}

std::vector<std::string> Scenes::Names()
{
    std::vector<std::string> names;
    std::error_code missing;
    // With the error code given, a missing directory yields no entries instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator{Resources::Root() + "/scenes", missing})
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem());
    std::ranges::sort(names);
    return names;
}
