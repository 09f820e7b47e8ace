#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

// What the server says to one request. A failure has an error status and a plain sentence for a body, never JSON,
// because the game reads any JSON object as a success whatever the status.
struct ServerReply {
    static ServerReply Json(std::string body) { return {200, "application/json", std::move(body)}; }
    static ServerReply Failure(int status, std::string why) { return {status, "text/plain", std::move(why)}; }

    int status = 200;
    std::string contentType;
    std::string body;
};

// The development server of the game and of the level editor, without accounts. Everything it serves comes from one
// content folder: the level files of both sets, the option, episode and dialog tables, and the episode bundles and
// pictures. Saved levels go back into the level files before the reply leaves, and what the server must remember
// (table versions, the notices already confirmed, the last saved profile) lies in the folder's "server" subfolder.
// Requests are answered one at a time.
class ContentServer final {
public:
    using Fields = std::multimap<std::string, std::string>;

    // Throws std::runtime_error, naming the file, when the folder's levels or tables cannot be read.
    explicit ContentServer(std::filesystem::path folder);
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;
    ~ContentServer();

    // Answers a command such as "spec/get_spec_data" with its form fields, or its body when that is JSON.
    ServerReply Answer(std::string_view command, const Fields& fields, std::string_view body);
    // A file of the folder's "bundles" or "images".
    ServerReply Fetch(std::string_view kind, std::string_view name) const;

    // Routes the game's and the editor's paths, "/plum_vista/...", and the files, "/bundles/..." and "/images/...".
    // A request that a page of another site makes through the browser is refused with 403, and one too large to be
    // a peer's with 413.
    void Attach(httplib::Server& server);

private:
    struct State;

    std::filesystem::path folder;
    std::unique_ptr<State> state;
    std::mutex lock;
};
