// plumvista-server [--port N] [--content DIR]
//
// The server that the game and the level editor talk to during development. It listens on loopback only, and serves
// the repository's content folder unless told another.
#include "server/ContentServer.h"

#include <fmt/core.h>
#include <httplib.h>

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int kDefaultPort = 8765;

int Usage()
{
    fmt::print(stderr, "Usage: plumvista-server [--port N] [--content DIR]\n");
    // Status 2 marks a bad command line, while a failure to load, bind or listen exits with 1.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    int port = kDefaultPort;
    std::filesystem::path content = PLUM_SOURCE_CONTENT;
    // Options come in name and value pairs, so "--port 80 --content" has three arguments and fails
    // at i = 2. A repeated option keeps its last value.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return Usage();
        const std::string_view value = arguments[i + 1];
        if (arguments[i] == "--port") {
            // The end check refuses trailing text: "80x" parses as 80 but stops at the x.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (error != std::errc{} || end != value.data() + value.size() || port < 0 || port > 65535)
                return Usage();
        } else if (arguments[i] == "--content") {
            content = value;
        } else {
            return Usage();
        }
    }

    try {
        // Declared before http, so it is destroyed after the server whose routes it supplies.
        ContentServer server{content};
        httplib::Server http;
        server.Attach(http);
        // Port 0 lets the system pick a free port, and bound then holds the real number to print.
        const int bound =
            port == 0 ? http.bind_to_any_port("127.0.0.1") : (http.bind_to_port("127.0.0.1", port) ? port : -1);
        if (bound < 0) {
            fmt::print(stderr, "plumvista-server: port {} on 127.0.0.1 is not free\n", port);
            return 1;
        }
        fmt::print("Serving {} at http://127.0.0.1:{} (settings: \"gameServerHost\": \"http://127.0.0.1:{}\")\n",
                   content.string(), bound, bound);
        // The next call blocks while serving, so a piped stdout would otherwise hold the address
        // back in its buffer.
        std::fflush(stdout);
        return http.listen_after_bind() ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "plumvista-server: {}\n", error.what());
        return 1;
    }
}
