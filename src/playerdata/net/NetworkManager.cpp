#include "playerdata/net/NetworkManager.h"

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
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
    request.deadlineSeconds = cmd->Deadline;
    request.largestBody = WebCommandBase::kLargestReply;

    // Abandoned with the routine, the transfer ends too.
    const struct Cancelling {
        HttpTransfer transfer;
        ~Cancelling() { transfer.Cancel(); }
    } sent{Http::Send(std::move(request))};

    // The client counts silence and the whole in real time; this counts them in the game's frames as well, so that
    // a peer that never answers, or trickles, costs the game no more than the time-out or the deadline, whichever
    // clock runs.
    float silentSeconds = 0.f;
    float takenSeconds = 0.f;
    float progress = 0.f;
    while (!sent.transfer.IsDone()) {
        co_await NextFrame{};
        const float now = sent.transfer.Progress();
        silentSeconds = now == std::exchange(progress, now) ? silentSeconds + Time::UnscaledDelta() : 0.f;
        takenSeconds += Time::UnscaledDelta();
        if ((silentSeconds > cmd->TimeOut || takenSeconds > cmd->Deadline) && !sent.transfer.IsDone())
            sent.transfer.Cancel();
    }

    if (const HttpResponse& reply = sent.transfer.Response(); reply.Arrived()) {
        (cmd->IsRetComressed ? cmd->ResponseByteData : cmd->ResponseStringData) = reply.body;
        cmd->UnPack(cmd->IsRetComressed);
    }
    cmd->Complete();
}
