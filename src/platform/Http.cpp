#include "platform/Http.h"

#include "platform/HttpExchange.h"

#include <algorithm>
#include <chrono>

namespace {

using RealClock = std::chrono::steady_clock;

// While the game is paused nobody reads the sockets, and that silence is not the peer's.
constexpr float kLongestCountedGap = 0.25f;
constexpr int kWaitMilliseconds = 20;

// Those not yet reported, in the order of sending.
std::vector<std::shared_ptr<HttpExchange>> exchanges;
RealClock::time_point lastPump;

bool IsAnyUnderWay()
{
    return !std::ranges::all_of(exchanges, &HttpExchange::HasEnded);
}

void Pump(int waitMilliseconds)
{
    HttpExchange::Pump(waitMilliseconds);
    const RealClock::time_point now = RealClock::now();
    const std::chrono::duration<float> gap = now - std::exchange(lastPump, now);
    for (const auto& exchange : exchanges)
        exchange->WatchForStall(std::min(gap.count(), kLongestCountedGap));
}

} // namespace

bool HttpTransfer::IsDone() const
{
    return !exchange || exchange->IsReported();
}

float HttpTransfer::Progress() const
{
    return exchange ? exchange->Progress() : 0.f;
}

const HttpResponse& HttpTransfer::Response() const
{
    static const HttpResponse kNone{.error = "There is no reply yet"};
    return exchange && exchange->IsReported() ? exchange->Response() : kNone;
}

void HttpTransfer::Cancel() const
{
    if (exchange)
        exchange->Cancel();
}

void HttpTransfer::await_suspend(Routine::Coroutine routine) const
{
    // What is awaited lives as long as the wait, so its address can be the token.
    const auto isDone = [](std::uint64_t token) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        return reinterpret_cast<const HttpTransfer*>(token)->IsDone();
    };
    PolledWait{isDone, reinterpret_cast<std::uintptr_t>(this)}.await_suspend(routine);
}

HttpTransfer Http::Send(HttpRequest request, OnDone onDone)
{
    if (!IsAnyUnderWay())
        lastPump = RealClock::now();
    HttpTransfer transfer;
    transfer.exchange = exchanges.emplace_back(std::make_shared<HttpExchange>(std::move(request), std::move(onDone)));
    return transfer;
}

bool Http::IsAllowedUrl(const std::string& url)
{
    return HttpExchange::IsAllowedUrl(url);
}

void Http::Poll()
{
    if (IsAnyUnderWay())
        Pump(0);
    // A copy, because a callback may send or cancel; what it sends waits for the next frame.
    for (const auto& exchange : std::vector{exchanges})
        if (exchange->HasEnded())
            exchange->Report();
    std::erase_if(exchanges, [](const auto& exchange) { return exchange->IsReported(); });
}

void Http::AwaitAll()
{
    while (IsAnyUnderWay())
        Pump(kWaitMilliseconds);
}

void Http::CancelAll()
{
    for (const auto& exchange : std::exchange(exchanges, {}))
        exchange->Cancel();
}
