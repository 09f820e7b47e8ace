#include "platform/SignIn.h"

#include "engine/core/Random.h"
#include "engine/scene/Frame.h"
#include "platform/Settings.h"
#include "platform/Social.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

struct State {
    std::function<void()> initialized;
    bool waitingForInit = false;
    int activations = 0;
    bool loggedIn = false;
    std::string token;
    // The sign-in that waits for the player, in the simulated form.
    SignIn::OnDone asking;
    // Answers decided on this frame, delivered on the next.
    std::vector<std::pair<SignIn::OnDone, SignIn::Result>> due;
    std::vector<std::pair<SignIn::OnDone, SignIn::Result>> delivering;
    std::vector<std::function<void()>> dueAnswers;
    std::set<std::string, std::less<>> permissions;
    std::string pushToken;
    std::vector<SocialPayment> payments;
    int lastNumber = 0;
};

State& Current()
{
    static State state;
    return state;
}

void EnsureAttached()
{
    static bool attached = false;
    if (!std::exchange(attached, true))
        Frame::Attach(FramePhase::Input, SignIn::Poll);
}

bool Simulated()
{
    return Settings::Current().social == ServiceMode::Simulated;
}

// A token of the shape that the network hands out; it opens nothing anywhere.
std::string MadeUpToken()
{
    std::string token = "SIM";
    for (int i = 0; i < 6; ++i)
        token += fmt::format("{:08x}", static_cast<unsigned>(Random::Looks().Range(0, 0x7fffffff)));
    return token;
}

void Settle(SignIn::OnDone onDone, SignIn::Result result)
{
    Current().due.emplace_back(std::move(onDone), std::move(result));
}

// The made-up players of the simulated form: some who play the game and some who could be invited.
const std::vector<SocialFriend>& Players(bool invitable)
{
    static const std::vector<SocialFriend> playing{{"SIM1001", "Mira Hollis"}, {"SIM1002", "Jonas Reed"}};
    static const std::vector<SocialFriend> others{
        {"SIM2001", "Ines Marlow"}, {"SIM2002", "Tomas Quill"}, {"SIM2003", "Ada Fenn"}};
    return invitable ? others : playing;
}

const SocialFriend* FindPlayer(std::string_view id)
{
    for (const bool invitable : {false, true})
        for (const SocialFriend& player : Players(invitable))
            if (player.id == id)
                return &player;
    return nullptr;
}

// A plum square, the picture of every made-up player.
const std::string kSimulatedPicture{
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00"
    "\x04\x08\x06\x00\x00\x00\xa9\xf1\x9e\x7e\x00\x00\x00\x12\x49\x44\x41\x54\x78\xda\x63\xe8\xf3"
    "\x9a\xf3\x1f\x19\x33\x90\x2e\x00\x00\x27\xc7\x27\x31\x69\xd7\xdf\x8d\x00\x00\x00\x00\x49\x45"
    "\x4e\x44\xae\x42\x60\x82",
    75};

// Only a signed-in player of the simulated form is answered; everyone else hears a failure.
bool Answers()
{
    return Simulated() && Current().loggedIn;
}

template <class... Values>
void Reply(SignIn::OnAnswer<Values...> onDone, bool ok, Values... values)
{
    if (onDone)
        Current().dueAnswers.emplace_back(
            [onDone = std::move(onDone), ok, ... values = std::move(values)] { onDone(ok, values...); });
}

template <class... Values>
void Fail(SignIn::OnAnswer<Values...> onDone)
{
    Reply<Values...>(std::move(onDone), false, Values{}...);
}

std::string NextNumber()
{
    return std::to_string(++Current().lastNumber);
}

} // namespace

void SignIn::Initialize(std::function<void()> onDone)
{
    EnsureAttached();
    Social::Initialize();
    State& state = Current();
    state.initialized = std::move(onDone);
    state.waitingForInit = true;
}

bool SignIn::IsInitialized()
{
    return Social::IsInitialized();
}

void SignIn::ActivateApp()
{
    if (IsInitialized())
        ++Current().activations;
}

int SignIn::Activations()
{
    return Current().activations;
}

void SignIn::LogIn(OnDone onDone)
{
    EnsureAttached();
    State& state = Current();
    if (state.asking)
        Settle(std::exchange(state.asking, {}), {false, R"({"cancelled":true})"});
    if (!Simulated()) {
        Settle(std::move(onDone), {true, {}});
        return;
    }
    state.asking = std::move(onDone);
}

bool SignIn::IsLoggedIn()
{
    return Current().loggedIn;
}

const std::string& SignIn::AccessToken()
{
    return Current().token;
}

void SignIn::LogOut()
{
    State& state = Current();
    state.loggedIn = false;
    state.token.clear();
    state.permissions.clear();
}

void SignIn::GetFriends(bool invitable, OnAnswer<std::vector<SocialFriend>> onDone)
{
    EnsureAttached();
    if (!Answers())
        return Fail(std::move(onDone));
    Reply(std::move(onDone), true, Players(invitable));
}

void SignIn::SendAppRequest(const std::string& /*message*/, const std::vector<std::string>& to,
                            OnAnswer<std::string> onDone)
{
    EnsureAttached();
    const bool known = !to.empty() && std::ranges::all_of(to, [](const std::string& id) { return FindPlayer(id); });
    if (!Answers() || !known)
        return Fail(std::move(onDone));
    Reply(std::move(onDone), true, "SIMREQ" + NextNumber());
}

void SignIn::GetProfilePicture(const std::string& userId, OnAnswer<std::string> onDone)
{
    EnsureAttached();
    if (!Answers() || !FindPlayer(userId))
        return Fail(std::move(onDone));
    Reply(std::move(onDone), true, kSimulatedPicture);
}

void SignIn::GetUserName(const std::string& userId, OnAnswer<std::string> onDone)
{
    EnsureAttached();
    const SocialFriend* const player = FindPlayer(userId);
    if (!Answers() || !player)
        return Fail(std::move(onDone));
    Reply(std::move(onDone), true, player->name);
}

bool SignIn::HasPermission(const std::string& permission)
{
    return Current().permissions.contains(permission);
}

void SignIn::RequestPermissions(const std::vector<std::string>& permissions, OnAnswer<> onDone)
{
    EnsureAttached();
    if (!Answers())
        return Fail(std::move(onDone));
    Current().permissions.insert(permissions.begin(), permissions.end());
    Reply(std::move(onDone), true);
}

void SignIn::ReportPushToken(const std::string& token)
{
    if (Answers())
        Current().pushToken = token;
}

const std::string& SignIn::ReportedPushToken()
{
    return Current().pushToken;
}

void SignIn::GetProducts(const std::vector<std::pair<std::string, int>>& usCents,
                         OnAnswer<std::vector<SocialProduct>> onDone)
{
    EnsureAttached();
    if (!Answers())
        return Fail(std::move(onDone));
    std::vector<SocialProduct> products;
    for (const auto& [id, cents] : usCents)
        products.push_back({id, fmt::format("${}.{:02}", cents / 100, cents % 100), "USD", cents});
    Reply(std::move(onDone), true, std::move(products));
}

void SignIn::Purchase(const std::string& productId, OnAnswer<SocialPayment> onDone)
{
    EnsureAttached();
    if (!Answers() || productId.empty())
        return Fail(std::move(onDone));
    SocialPayment payment{"SIMPAY" + NextNumber(), productId};
    Current().payments.push_back(payment);
    Reply(std::move(onDone), true, std::move(payment));
}

void SignIn::Consume(const std::string& paymentId, OnAnswer<> onDone)
{
    EnsureAttached();
    if (!Answers() ||
        std::erase_if(Current().payments, [&](const SocialPayment& held) { return held.payment_id == paymentId; }) == 0)
        return Fail(std::move(onDone));
    Reply(std::move(onDone), true);
}

void SignIn::Restore(OnAnswer<std::vector<SocialPayment>> onDone)
{
    EnsureAttached();
    if (!Answers())
        return Fail(std::move(onDone));
    Reply(std::move(onDone), true, Current().payments);
}

bool SignIn::AwaitingAnswer()
{
    return static_cast<bool>(Current().asking);
}

void SignIn::Answer(SimulatedAnswer answer)
{
    State& state = Current();
    if (!state.asking)
        return;
    OnDone onDone = std::exchange(state.asking, {});
    switch (answer) {
    case SimulatedAnswer::SignIn:
        state.loggedIn = true;
        state.token = MadeUpToken();
        state.permissions.insert("public_profile");
        Settle(std::move(onDone), {false, R"({"granted_permissions":["public_profile"]})"});
        break;
    case SimulatedAnswer::Cancel: Settle(std::move(onDone), {false, R"({"cancelled":true})"}); break;
    case SimulatedAnswer::Fail:
        Settle(std::move(onDone), {false, R"({"error_code":190,"error":"The simulated sign-in failed"})"});
        break;
    }
}

void SignIn::Poll()
{
    State& state = Current();
    if (state.waitingForInit && IsInitialized()) {
        state.waitingForInit = false;
        if (auto onDone = std::exchange(state.initialized, {}))
            onDone();
    }
    state.delivering = std::exchange(state.due, {});
    for (auto& [onDone, result] : state.delivering)
        if (onDone)
            onDone(result);
    state.delivering.clear();
    for (const std::function<void()>& answer : std::exchange(state.dueAnswers, {}))
        answer();
}

void SignIn::Reset()
{
    State& state = Current();
    state.initialized = {};
    state.waitingForInit = false;
    state.activations = 0;
    state.loggedIn = false;
    state.token.clear();
    state.asking = {};
    state.due.clear();
    state.dueAnswers.clear();
    state.permissions.clear();
    state.pushToken.clear();
    state.payments.clear();
    state.lastNumber = 0;
}
