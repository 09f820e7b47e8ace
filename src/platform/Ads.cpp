/*
 * Simulates an advertisement service in memory. Requests change one shared State and queue their
 * outcome as a callback stamped with the current frame, which Poll runs on a later frame. Loading
 * succeeds only once the start callback has been delivered; after that a loaded kind can be shown
 * as a card, which AdvanceCard runs and CloseCard ends.
 */
#include "platform/Ads.h"

#include "engine/core/Time.h"
#include "platform/Settings.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace {

struct Pending {
    std::int64_t postedFrame = 0;
    std::function<void()> deliver;
};

struct State {
    Ads::Listener listener;
    bool starting = false;
    bool initialized = false;
    bool readyInterstitial = false;
    bool readyRewarded = false;
    std::optional<Ads::Card> card;
    bool bannerCreated = false;
    bool bannerShown = false;
    std::deque<Pending> pending;
};

State& Current()
{
    static State state;
    return state;
}

bool Simulated()
{
    return Settings::Current().advertisements == ServiceMode::Simulated;
}

// A callback posted in frame 10 is delivered in frame 11 at the earliest, because Poll takes only
// smaller stamps.
void Post(std::function<void()> deliver)
{
    Current().pending.push_back({Time::FrameCount(), std::move(deliver)});
}

// Captures which member to call, not the function itself, so a listener replaced before delivery
// gets the callback and an empty member is skipped.
void Notify(std::function<void(Ads::Kind)> Ads::Listener::* which, Ads::Kind kind)
{
    Post([which, kind] {
        if (const auto& call = Current().listener.*which)
            call(kind);
    });
}

bool& Ready(Ads::Kind kind)
{
    return kind == Ads::Kind::Rewarded ? Current().readyRewarded : Current().readyInterstitial;
}

} // namespace

void Ads::Initialize(std::string_view /*sdkKey*/, Listener listener)
{
    State& state = Current();
    state.listener = std::move(listener);
    // A repeated call replaces the listener but posts no second onInitialized.
    if (state.starting || !Simulated())
        return;
    state.starting = true;
    Post([] {
        Current().initialized = true;
        if (const auto& call = Current().listener.onInitialized)
            call();
    });
}

bool Ads::IsInitialized()
{
    return Current().initialized;
}

void Ads::Load(Kind kind, std::string_view /*unitId*/)
{
    if (!Current().initialized) {
        Notify(&Listener::onLoadFailed, kind);
        return;
    }
    // Readiness is set on delivery, so IsReady stays false until the frame in which onLoaded
    // arrives.
    Post([kind] {
        Ready(kind) = true;
        if (const auto& call = Current().listener.onLoaded)
            call(kind);
    });
}

bool Ads::IsReady(Kind kind, std::string_view /*unitId*/)
{
    return Current().initialized && Ready(kind);
}

void Ads::Show(Kind kind, std::string_view unitId)
{
    State& state = Current();
    // Only one card can be up; a refused request leaves a loaded advertisement ready for later.
    if (!IsReady(kind, unitId) || state.card) {
        Notify(&Listener::onDisplayFailed, kind);
        return;
    }
    Ready(kind) = false;
    state.card = Card{kind, 0.f, false};
    Notify(&Listener::onDisplayed, kind);
}

void Ads::CreateBanner(std::string_view /*unitId*/)
{
    Current().bannerCreated = true;
}

void Ads::ShowBanner()
{
    Current().bannerShown = Current().bannerCreated;
}

void Ads::HideBanner()
{
    Current().bannerShown = false;
}

void Ads::DestroyBanner()
{
    Current().bannerCreated = false;
    Current().bannerShown = false;
}

bool Ads::IsBannerShown()
{
    return Current().bannerShown;
}

void Ads::Poll()
{
    State& state = Current();
    const std::int64_t frame = Time::FrameCount();
    // Callbacks posted during delivery carry the current frame, so they wait and the loop ends.
    while (!state.pending.empty() && state.pending.front().postedFrame < frame) {
        // Taken out of the queue before it runs, since the callback may itself post or call Reset.
        std::function<void()> deliver = std::move(state.pending.front().deliver);
        state.pending.pop_front();
        deliver();
    }
}

const Ads::Card* Ads::Showing()
{
    const State& state = Current();
    return state.card ? &*state.card : nullptr;
}

void Ads::AdvanceCard(float seconds)
{
    State& state = Current();
    // Stopping at watched keeps the reward from being posted twice.
    if (!state.card || state.card->watched)
        return;
    state.card->seconds += seconds;
    if (state.card->seconds < kCardSeconds)
        return;
    state.card->watched = true;
    if (state.card->kind == Kind::Rewarded)
        Post([] {
            if (const auto& call = Current().listener.onRewardReceived)
                call();
        });
}

void Ads::CloseCard()
{
    State& state = Current();
    if (!state.card)
        return;
    // Copied first, because the reset destroys the card.
    const Kind kind = state.card->kind;
    state.card.reset();
    // The reward, when earned, was posted first, so it always arrives no later than the close.
    Notify(&Listener::onHidden, kind);
}

void Ads::Reset()
{
    Current() = State{};
}
