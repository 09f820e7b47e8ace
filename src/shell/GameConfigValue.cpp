/*
 * Builds the server addresses and hands out the app's identifiers from the current settings, which
 * are consulted on each call.
 */
#include "shell/GameConfigValue.h"

#include "platform/Settings.h"

namespace {

constexpr std::string_view kServerPath = "/plum_vista/";

} // namespace

std::string GameConfigValue::GameServerURL()
{
    return Settings::Url(Settings::Current().gameServerHost, kServerPath);
}

// Without an editor host of its own, a deployment uses the game server's address here.
std::string GameConfigValue::MapPrivateURL()
{
    const std::string& host = Settings::Current().editorServerHost;
    return host.empty() ? GameServerURL() : Settings::Url(host, kServerPath);
}

const std::string& GameConfigValue::iOSAppID()
{
    return Settings::Current().iosAppId;
}

const std::string& GameConfigValue::PushServiceAppID()
{
    return Settings::Current().pushAppId;
}

const std::string& GameConfigValue::VelmoraAppEventToken()
{
    return Settings::Current().appEventToken;
}
