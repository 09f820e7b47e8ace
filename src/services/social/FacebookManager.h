#pragma once

#include "engine/render/Texture.h"
#include "platform/SignIn.h"
#include "shell/MonoSingleton.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Where a sign-in was asked for; the first is the window that follows a cleared level.
enum class FacebookLoginFromWhere { Auto_Popup__x__Cleared_Level_, Option_Popup, ETC };

// A product of the network's web payments, as its price list gives it.
using ProductInfo = SocialProduct;

// The game's side of the social network: it starts the network when it is made, tells it when the app comes back,
// runs sign-in and sign-out, and keeps the signed-in player's token, which the game server's requests carry. It
// stands in the first scene and lives for the whole run. The sign-in is not stored: every run starts signed out.
class FacebookManager final : public MonoSingleton<FacebookManager> {
public:
    static void Describe(Fields<FacebookManager>& f);

    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

    // The settings window has checked the connection and raised the veil.
    void CallFBLogin(FacebookLoginFromWhere fbLoginWhere);
    void LoginCallback(const SignIn::Result& result);
    void OnInitComplete();
    void CallFBLogout();

    // What the game may ask of the network once signed in. Each answer comes on a later frame; a failure answers
    // false, or an empty value, and changes nothing that is kept.
    using OnDone = std::function<void(bool ok)>;
    void GetFriendList(OnDone onDone = {});
    void GetInvitableFriendList(OnDone onDone = {});
    void SendAppRequest(const std::string& message, const std::vector<std::string>& to,
                        std::function<void(bool ok, const std::string& requestId)> onDone = {});
    // Each player's picture is asked for once a run; later calls are answered from what is kept.
    void GetProfilePicture(const std::string& userId, std::function<void(const Texture& picture)> onDone);
    // A friend's name is known from the friend lists; any other is asked for.
    void GetUserName(const std::string& userId, std::function<void(const std::string& name)> onDone);
    static bool HasPermission(const std::string& permission);
    void RequestPermission(const std::vector<std::string>& permissions, OnDone onDone = {});
    void SendPushNotificationReport(const std::string& pushToken);

    // The web payments: the price list of the products given with their US cents, a purchase, the consumption of
    // a purchase whose goods are granted, and the purchases not yet consumed.
    void LoadProductList(const std::vector<std::pair<std::string, int>>& usCents, OnDone onDone = {});
    void Purchase(const std::string& productId, std::function<void(bool ok, const SocialPayment& payment)> onDone);
    void Consume(const std::string& paymentId, OnDone onDone = {});
    void Restore(std::function<void(const std::vector<SocialPayment>& payments)> onDone);

    // Null when nobody is signed in.
    static inline std::optional<std::string> fbAccessToken;
    bool IsLogin = false;
    std::vector<SocialFriend> listFriend;
    std::vector<SocialFriend> listInvitableFriend;
    std::map<std::string, Texture, std::less<>> dicProfilePicture;
    std::vector<ProductInfo> listProductInfo;
};
