#pragma once

#include <functional>
#include <string>
#include <vector>

// A player on the social network.
struct SocialFriend {
    std::string id;
    std::string name;

    bool operator==(const SocialFriend&) const = default;
};

// A product of the network's web payments, priced in the player's currency.
struct SocialProduct {
    std::string product_id;
    // For showing, such as "$1.99".
    std::string price;
    std::string price_currency_code;
    int price_amount_cents = 0;

    bool operator==(const SocialProduct&) const = default;
};

// A web payment that was paid for and not yet consumed.
struct SocialPayment {
    std::string payment_id;
    std::string product_id;

    bool operator==(const SocialPayment&) const = default;
};

// The social network's sign-in. The `social` setting chooses the form. The simulated one involves no account at all:
// a sign-in waits for the player's answer in a dialog that says so (Sign in, Cancel or Fail), and a successful one
// gives a made-up token that lasts until sign-out or the end of the run. The absent form fails every sign-in as the
// network's own error. Either way the answer arrives on a later frame than the call.
class SignIn final {
public:
    enum class SimulatedAnswer { SignIn, Cancel, Fail };

    // How a sign-in ended: `error` when the network itself failed, otherwise its raw JSON answer, which tells a
    // cancel ("cancelled") and a refusal ("error_code", "error") apart from a success.
    struct Result {
        bool error = false;
        std::string rawResult;
    };
    using OnDone = std::function<void(const Result&)>;

    // The network's start-up: `onDone` runs on the frame on which it is ready, which never comes when it is absent.
    static void Initialize(std::function<void()> onDone);
    static bool IsInitialized();
    // Tells the network that the app came to the front.
    static void ActivateApp();
    static int Activations();

    // Asks to sign in with read permissions. A sign-in already waiting is answered as cancelled first.
    static void LogIn(OnDone onDone);
    static bool IsLoggedIn();
    // Empty when not signed in.
    static const std::string& AccessToken();
    static void LogOut();

    // What a signed-in player may ask of the network. The simulated form answers with made-up players and sells
    // for no money; the absent form, and any call while signed out, fails. Each answer comes on a later frame, and
    // `ok` is false on a failure, with nothing else.
    template <class... Values>
    using OnAnswer = std::function<void(bool ok, const Values&...)>;

    // Friends who play the game, or with `invitable` those who do not yet.
    static void GetFriends(bool invitable, OnAnswer<std::vector<SocialFriend>> onDone);
    // Answers with the request's id.
    static void SendAppRequest(const std::string& message, const std::vector<std::string>& to,
                               OnAnswer<std::string> onDone);
    // The picture's encoded bytes.
    static void GetProfilePicture(const std::string& userId, OnAnswer<std::string> onDone);
    static void GetUserName(const std::string& userId, OnAnswer<std::string> onDone);
    // The permissions granted so far; signing in grants "public_profile".
    static bool HasPermission(const std::string& permission);
    static void RequestPermissions(const std::vector<std::string>& permissions, OnAnswer<> onDone);
    // Hands the device's push token to the network, which reaches the player through it.
    static void ReportPushToken(const std::string& token);
    static const std::string& ReportedPushToken();
    // The web payments' prices of the products priced here in US cents.
    static void GetProducts(const std::vector<std::pair<std::string, int>>& usCents,
                            OnAnswer<std::vector<SocialProduct>> onDone);
    static void Purchase(const std::string& productId, OnAnswer<SocialPayment> onDone);
    // The game has granted the payment's goods: the network forgets it.
    static void Consume(const std::string& paymentId, OnAnswer<> onDone);
    // The payments not yet consumed.
    static void Restore(OnAnswer<std::vector<SocialPayment>> onDone);

    // The simulated form's question to the player.
    static bool AwaitingAnswer();
    static void Answer(SimulatedAnswer answer);

    // Delivers the answers that are due; it runs at the start of every frame.
    static void Poll();
    // Forgets the sign-in and every waiting answer, for a fresh run of the game.
    static void Reset();
};
