#include "playerdata/net/NetworkManager.h"

#include "engine/scene/Fields.h"
#include "platform/Http.h"
#include "playerdata/net/IRVManager.h"
#include "playerdata/net/WebCommandBase.h"
#include "shell/GameConfigValue.h"
#include "shell/Utils.h"

REGISTER_COMPONENT(NetworkManager);

void NetworkManager::OnCreate()
{
    MonoSingleton::OnCreate();
    const std::array strURLLists{GameConfigValue::GameServerURL(), GameConfigValue::GameServerURL()};
    URL = strURLLists[static_cast<std::size_t>(ConnectURL)];
    MapToolURL = GameConfigValue::MapPrivateURL();
}

void NetworkManager::PushWebCommand(std::unique_ptr<WebCommandBase> cmd)
{
    if (IRVManager::Instance()->CurrentNetStatus() == NetStatus::Offline)
        StopAllRoutines();
    else
        StartRoutine(Exchange(std::move(cmd)));
}

void NetworkManager::StartNetwork(std::unique_ptr<WebCommandBase> cmd)
{
    PushWebCommand(std::move(cmd));
}

Routine NetworkManager::Exchange(std::unique_ptr<WebCommandBase> cmd)
{
    cmd->Pack();
    HttpRequest request = cmd->requestBodyJson ? HttpRequest::Json(cmd->URL, cmd->RequestString)
                                               : HttpRequest::Form(cmd->URL, Utils::JsonToWWWForm(cmd->RequestString));
    request.timeoutSeconds = cmd->TimeOut;

    HttpResponse reply = co_await Http::Send(std::move(request));
    if (reply.Arrived()) {
        (cmd->IsRetComressed ? cmd->ResponseByteData : cmd->ResponseStringData) = std::move(reply.body);
        cmd->UnPack(cmd->IsRetComressed);
    }
    cmd->Complete();
}
