#pragma once

#include <httplib.h>

#include <thread>

// An HTTP peer on a free loopback port, served from its own threads. Add the routes, then Start.
class LoopbackServer final : public httplib::Server {
public:
    ~LoopbackServer() override { Stop(); }

    // Gives "http://127.0.0.1:PORT", which serves as a host setting.
    std::string Start()
    {
        // The client keeps its connections, and stopping waits for them.
        set_keep_alive_max_count(1);
        const int port = bind_to_any_port("127.0.0.1");
        listener = std::thread{[this] { listen_after_bind(); }};
        while (!is_running())
            std::this_thread::yield();
        return "http://127.0.0.1:" + std::to_string(port);
    }

    void Stop()
    {
        stop();
        if (listener.joinable())
            listener.join();
    }

private:
    std::thread listener;
};
