#pragma once

#include "engine/core/Callback.h"
#include "platform/Gzip.h"
#include "playerdata/net/NetworkManager.h"
#include "playerdata/net/WebCommandBase.h"
#include "playerdata/packets/PacketBase.h"
#include "playerdata/packets/PacketJson.h"

#include <memory>
#include <string>

// Called once with the reply, or with null when none came or it could not be read. Only on the main thread.
template <class RES_PACKET>
using NetReqCompleteHandler = Callback<const RES_PACKET*>;

// One command typed by its reply record. The factories address it and draw its key; NetworkManager sends it.
template <class RES_PACKET>
class WebCommand final : public WebCommandBase {
public:
    using Handler = NetReqCompleteHandler<RES_PACKET>;

    // A form to the game server, whose reply is a gzip stream when the request asks for one.
    template <class REQ>
    static std::unique_ptr<WebCommand> MakeForm(std::string subUrl, REQ req, Handler onComplete)
    {
        const bool compressed = req.zip == 1;
        auto cmd = Make(std::move(subUrl), std::move(req), std::move(onComplete));
        cmd->IsRetComressed = compressed;
        cmd->URL = NetworkManager::Instance()->URL + cmd->SubUrl;
        return cmd;
    }

    // A form to the level editor's server.
    template <class REQ>
    static std::unique_ptr<WebCommand> MakeFormForMapTool(std::string subUrl, REQ req, Handler onComplete)
    {
        auto cmd = Make(std::move(subUrl), std::move(req), std::move(onComplete));
        cmd->URL = NetworkManager::Instance()->MapToolURL + cmd->SubUrl + "?is_mobile=m";
        return cmd;
    }

    // A raw JSON body to the game server.
    template <class REQ>
    static std::unique_ptr<WebCommand> MakeCommand(std::string subUrl, REQ req, Handler onComplete)
    {
        auto cmd = Make(std::move(subUrl), std::move(req), std::move(onComplete));
        cmd->requestBodyJson = true;
        cmd->URL = NetworkManager::Instance()->URL + cmd->SubUrl;
        return cmd;
    }

    void Pack() override { RequestString = PacketJson::Write(*req); }

    void UnPack(bool compressed) override
    {
        if (compressed) {
            if (ResponseByteData.empty())
                return;
            std::optional<std::string> text = Gzip::Decompress(ResponseByteData, kLargestReply);
            if (!text)
                return;
            ResponseStringData = std::move(*text);
        }
        if (ResponseStringData.empty())
            return;
        auto parsed = std::make_unique<RES_PACKET>();
        if (!PacketJson::Read(ResponseStringData, *parsed))
            return;
        parsed->originalJson = ResponseStringData;
        res = std::move(parsed);
    }

    void Complete() override { OnComplete(res.get()); }

    Handler OnComplete;
    std::unique_ptr<ReqPacketBase> req;
    std::unique_ptr<RES_PACKET> res;
    std::string SubUrl;

private:
    template <class REQ>
    static std::unique_ptr<WebCommand> Make(std::string subUrl, REQ req, Handler onComplete)
    {
        auto cmd = std::make_unique<WebCommand>();
        cmd->SubUrl = std::move(subUrl);
        cmd->OnComplete = std::move(onComplete);
        cmd->req = std::make_unique<REQ>(std::move(req));
        cmd->TimeOut = DefaultTimeout;
        cmd->Deadline = DefaultDeadline;
        cmd->MakeKey();
        return cmd;
    }
};
