#pragma once

#include "engine/core/Callback.h"
#include "engine/routine/Routine.h"
#include "platform/HttpRequest.h"

#include <memory>

class HttpExchange;

// Names a transfer, which goes on whether or not this is kept. In a routine:
//     const HttpResponse reply = co_await Http::Send(HttpRequest::Get(url));
class HttpTransfer final {
public:
    // One that is done, without a reply.
    HttpTransfer() = default;

    bool IsDone() const;
    // The received share of the body, 0..1; 0 while its size is unknown.
    float Progress() const;
    // Until the transfer is done, a failure.
    const HttpResponse& Response() const;
    // Ends it as a failure, without its callback.
    void Cancel() const;

    bool await_ready() const { return IsDone(); }
    void await_suspend(Routine::Coroutine routine) const;
    HttpResponse await_resume() const { return Response(); }

private:
    friend class Http;

    std::shared_ptr<HttpExchange> exchange;
};

// The HTTP client. Transfers run side by side without threads of ours, and none ends before the next frame, not even
// one that fails without a socket: an empty or disallowed address, or a game forced offline.
class Http final {
public:
    using OnDone = Callback<const HttpResponse&>;

    static HttpTransfer Send(HttpRequest request, OnDone onDone = {});
    // HTTPS, whose certificates are verified, or plain HTTP to loopback.
    static bool IsAllowedUrl(const std::string& url);

    // Called by Platform once a frame: moves the transfers on and runs the callbacks of those that ended.
    static void Poll();
    // Blocks until every transfer has ended, so that the next Poll reports them all. For runs on the virtual clock,
    // whose frames would otherwise outrun any peer.
    static void AwaitAll();
    static void CancelAll();
};
