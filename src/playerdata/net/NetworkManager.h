#pragma once

#include "shell/MonoSingleton.h"

class WebCommandBase;

// Sends commands to the servers, side by side, and completes each when its transfer ends, or with null once it has
// been silent, connecting or later, for the command's time-out, has gone on past its deadline, or brings a reply
// longer than any that a server sends. There is no retry, and the HTTP status is ignored: an error page simply fails
// to parse.
class NetworkManager final : public MonoSingleton<NetworkManager> {
public:
    enum class URLList { Dev, Release };

    void OnCreate() override;

    // While offline it sends nothing, and neither this command nor any that is waiting ever completes.
    void PushWebCommand(std::unique_ptr<WebCommandBase> cmd);
    void StartNetwork(std::unique_ptr<WebCommandBase> cmd);

    URLList ConnectURL = URLList::Release;
    // Base addresses, to which a command's path is appended.
    std::string URL;
    std::string MapToolURL;

private:
    static Routine Exchange(std::unique_ptr<WebCommandBase> cmd);
};
