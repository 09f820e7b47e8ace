/*
 * Stores the app's version in the plain preferences unless one is there already, so later versions
 * do not overwrite it.
 */
#include "playerdata/LobbyManager.h"

#include "engine/scene/Fields.h"
#include "platform/Preferences.h"
#include "shell/GlobalSetting.h"

REGISTER_COMPONENT(LobbyManager);

void LobbyManager::OnStart()
{
    constexpr std::string_view kKey = "FirstInstalledVersion";
    if (!Preferences::Plain().HasKey(kKey))
        Preferences::Plain().SetString(kKey, GlobalSetting::ConfigData.AppVersion);
}
