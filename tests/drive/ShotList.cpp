#include "drive/ShotList.h"

#include "engine/resources/Templates.h"
#include "engine/scene/Scenes.h"
#include "popups/PopupManager.h"

namespace {

// A day of the autumn season's event, for the season's windows.
constexpr std::string_view kSeasonDate = "2026-10-20T10:00:00";

} // namespace

std::vector<Shot> AllShots()
{
    std::vector<Shot> shots;
    for (const std::string& scene : Scenes::Names())
        shots.push_back({"scene-" + scene, scene, {}});
    // The registry as the window manager reads it: a type and the template at the same index.
    const PopupList* const registry = Templates::Get("PopupRegistry")->TryGet<PopupList>();
    if (!registry)
        throw std::runtime_error("The window registry is missing");
    const std::size_t count = std::min(registry->listPopupType.size(), registry->listPopupObject.size());
    for (std::size_t index = 0; index < count; ++index) {
        const Ref<GameObject>& window = registry->listPopupObject[index];
        if (!window)
            continue;
        const std::string& name = window->Name();
        shots.push_back({"window-" + name, "FirstLoad", registry->listPopupType[index],
                         std::string{name.starts_with("PopupSeasonEvent") ? kSeasonDate : ""}});
    }
    return shots;
}
