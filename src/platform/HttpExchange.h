#pragma once

#include "platform/Http.h"

#include <cstdint>

struct curl_slist;

// One request on its way, as libcurl sees it. Only Http and HttpTransfer use it.
class HttpExchange final {
public:
    HttpExchange(HttpRequest request, Http::OnDone onDone);
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;
    ~HttpExchange() { Disconnect(); }

    // Does the reading and writing that is ready on all connections, waiting that long at most for there to be some.
    static void Pump(int waitMilliseconds);
    static bool IsAllowedUrl(const std::string& url);

    // Ends the exchange when nothing has moved for the request's time-out, or when it has gone on past its deadline.
    void WatchForStall(float elapsedSeconds);
    // Shows the outcome to the game.
    void Report();
    void Cancel();

    bool HasEnded() const { return easy == nullptr; }
    bool IsReported() const { return isReported; }
    const HttpResponse& Response() const { return response; }
    float Progress() const;

private:
    static std::size_t Receive(char* bytes, std::size_t size, std::size_t count, void* exchange);
    void Connect(bool isLoopback);
    void Finish();
    void Fail(std::string why);
    void Disconnect();

    HttpRequest request;
    Http::OnDone onDone;
    HttpResponse response;
    void* easy = nullptr;
    curl_slist* headers = nullptr;
    std::int64_t bytesMoved = 0;
    float silentSeconds = 0.f;
    float takenSeconds = 0.f;
    bool isTooLong = false;
    bool isReported = false;
};
