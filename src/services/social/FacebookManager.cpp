/*
 * Joins the game to the social network behind SignIn: each request goes out through SignIn, and
 * its answer comes back through a callback that may update the lists kept here. A sign-in runs
 * from CallFBLogin through LoginCallback to OnInitComplete, which stores the token in the static
 * fbAccessToken. The game server's requests read that token through a function placed in NetSeams,
 * so OnCreate must have run before they can carry it.
 */
#include "services/social/FacebookManager.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "playerdata/net/NetSeams.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventManager.h"
#include "services/social/SimulatedSignInDialog.h"
#include "shell/Utils.h"
#include "shell/ui/UIManager.h"

#include <nlohmann/json.hpp>

#include <type_traits>

REGISTER_COMPONENT(FacebookManager);

namespace {

enum class Outcome { Answered, Refused, Cancelled };

// The network's raw answer: a refusal carries "error_code" or "error", a cancel "cancelled".
Outcome Read(const std::string& rawResult)
{
    // Parsing without exceptions turns bad text into a value that is no object. Such text counts
    // as answered, which leaves the decision to the IsLoggedIn test in LoginCallback.
    const nlohmann::json answer = nlohmann::json::parse(rawResult, nullptr, false);
    if (!answer.is_object())
        return Outcome::Answered;
    // Errors are looked for before a cancel, so an answer with both \"error\" and \"cancelled\" is
    // a refusal and brings up the popup.
    if (answer.contains("error_code") || answer.contains("error"))
        return Outcome::Refused;
    if (answer.contains("cancelled"))
        return Outcome::Cancelled;
    return Outcome::Answered;
}

int UnixNow()
{
    return Utils::ConvertToTimestamp(Clock::UtcNow());
}

// Runs the caller's answer only while the manager lives, as the network may answer after it is gone.
template <class Self, class... Arguments>
auto WhileAlive(Self* self, std::type_identity_t<std::function<void(Self&, Arguments...)>> answer)
{
    // The Ref is tested when the answer arrives, not when the request is sent. The type_identity_t
    // parameter keeps the compiler from deducing types out of a lambda, so callers spell out Self
    // and the argument types.
    return [keep = Ref<Self>{self}, answer = std::move(answer)](Arguments... arguments) {
        if (keep)
            answer(*keep, arguments...);
    };
}

void Tell(const FacebookManager::OnDone& onDone, bool ok)
{
    // OnDone defaults to an empty function in several requests, and calling an empty std::function
    // throws std::bad_function_call.
    if (onDone)
        onDone(ok);
}

} // namespace

void FacebookManager::Describe(Fields<FacebookManager>& f)
{
    f.Field("IsLogin", &FacebookManager::IsLogin);
}

void FacebookManager::OnCreate()
{
    MonoSingleton::OnCreate();
    IsLogin = false;
    fbAccessToken.reset();
    // The function reads the static token anew on each call, so signing in or out needs no new
    // registration. It captures no manager, and signed out it gives an empty string.
    NetSeams::Instance().socialAccessToken = [] { return fbAccessToken.value_or(std::string{}); };
    SignIn::Initialize(&SignIn::ActivateApp);
    SimulatedSignInDialog::Ensure();
}

void FacebookManager::OnDestroy()
{
    // Puts back a source that gives no token, so requests sent after the manager is gone don't
    // carry the last player's.
    NetSeams::Instance().socialAccessToken = [] { return std::string{}; };
}

void FacebookManager::OnPause(bool paused)
{
    // Only the return to the foreground matters. If the network is not initialized by then,
    // initialization is asked for again with ActivateApp as its callback, instead of activating
    // directly.
    if (paused)
        return;
    if (SignIn::IsInitialized())
        SignIn::ActivateApp();
    else
        SignIn::Initialize(&SignIn::ActivateApp);
}

void FacebookManager::CallFBLogin(FacebookLoginFromWhere /*fbLoginWhere*/)
{
    AppEventManager::SendAppEventGetPermissionFriendList(AppEventManager::PermissionActionType::Impression);
    // The player may take long to answer, so the callback holds a Ref and does nothing if the
    // manager has gone by then.
    SignIn::LogIn([self = Ref<FacebookManager>{this}](const SignIn::Result& result) {
        if (self)
            self->LoginCallback(result);
    });
}

// The veil comes down on every outcome: a sign-in that succeeds leaves nothing else to lower it.
void FacebookManager::LoginCallback(const SignIn::Result& result)
{
    UIManager* const ui = UIManager::Existing();
    if (ui)
        ui->HideLoading();
    // An error set on the result itself is treated as a cancel without reading the text, so it
    // ends quietly. Only a refusal found in the text opens the popup.
    const Outcome outcome = result.error ? Outcome::Cancelled : Read(result.rawResult);
    if (outcome == Outcome::Refused)
        PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, "Error", "Facebook login failed");
    if (result.error || outcome != Outcome::Answered)
        return;
    // An answer alone does not prove a sign-in: the network's own state decides, and without it no
    // token is fetched.
    IsLogin = SignIn::IsLoggedIn();
    if (!IsLogin)
        return;
    AppEventManager::Instance()->startTimeAfterLogin = UnixNow();
    OnInitComplete();
}

void FacebookManager::OnInitComplete()
{
    IsLogin = SignIn::IsLoggedIn();
    AppEventManager::m_TempBox.dateTimeLoadGame = Clock::Now();
    // Called while signed out, this starts a sign-in instead. LoginCallback comes back here only
    // once IsLoggedIn is true, so a cancelled or refused attempt does not start another.
    if (!IsLogin) {
        CallFBLogin(FacebookLoginFromWhere::ETC);
        return;
    }
    AppEventManager::Instance()->startTimeAfterLogin = UnixNow();
    fbAccessToken = SignIn::AccessToken();
}

void FacebookManager::CallFBLogout()
{
    SignIn::LogOut();
    IsLogin = false;
    // From here on the function in NetSeams gives an empty string.
    fbAccessToken.reset();
}

void FacebookManager::GetFriendList(OnDone onDone)
{
    // The flag chooses the list: false for friends, true for those who can be invited.
    SignIn::GetFriends(false,
                       WhileAlive<FacebookManager, bool, const std::vector<SocialFriend>&>(
                           this, [onDone](FacebookManager& self, bool ok, const std::vector<SocialFriend>& list) {
                               // The list is replaced whole, and before Tell runs, so onDone can
                               // already read the new one. On failure the earlier list stays.
                               if (ok)
                                   self.listFriend = list;
                               Tell(onDone, ok);
                           }));
}

void FacebookManager::GetInvitableFriendList(OnDone onDone)
{
    SignIn::GetFriends(true, WhileAlive<FacebookManager, bool, const std::vector<SocialFriend>&>(
                                 this, [onDone](FacebookManager& self, bool ok, const std::vector<SocialFriend>& list) {
                                     if (ok)
                                         self.listInvitableFriend = list;
                                     Tell(onDone, ok);
                                 }));
}

void FacebookManager::SendAppRequest(const std::string& message, const std::vector<std::string>& to,
                                     std::function<void(bool ok, const std::string& requestId)> onDone)
{
    // The answer touches nothing of the manager, so no WhileAlive is needed, and onDone may run
    // after the manager is gone. What onDone captures must allow for that.
    SignIn::SendAppRequest(message, to, [onDone = std::move(onDone)](bool ok, const std::string& requestId) {
        if (onDone)
            onDone(ok, requestId);
    });
}

void FacebookManager::GetProfilePicture(const std::string& userId, std::function<void(const Texture&)> onDone)
{
    // A kept picture is handed over before this call returns, so the caller must be ready for
    // onDone to run at once.
    if (const auto kept = dicProfilePicture.find(userId); kept != dicProfilePicture.end()) {
        if (onDone)
            onDone(kept->second);
        return;
    }
    SignIn::GetProfilePicture(userId,
                              WhileAlive<FacebookManager, bool, const std::string&>(
                                  this, [userId, onDone](FacebookManager& self, bool ok, const std::string& bytes) {
                                      Texture picture = ok ? Texture::Decode(bytes) : Texture{};
                                      // Only a picture that decodes is kept. After a failure
                                      // onDone gets an empty texture and no entry is made, so the
                                      // next call for that player asks again.
                                      if (picture)
                                          self.dicProfilePicture[userId] = picture;
                                      if (onDone)
                                          onDone(picture);
                                  }));
}

void FacebookManager::GetUserName(const std::string& userId, std::function<void(const std::string&)> onDone)
{
    // Both lists are searched from front to back, friends first, and a match is answered before
    // the call returns. A name fetched from the network is not stored, so it is asked for each
    // time.
    for (const std::vector<SocialFriend>* list : {&listFriend, &listInvitableFriend})
        for (const SocialFriend& known : *list)
            if (known.id == userId) {
                if (onDone)
                    onDone(known.name);
                return;
            }
    SignIn::GetUserName(userId, [onDone = std::move(onDone)](bool ok, const std::string& name) {
        if (onDone)
            onDone(ok ? name : std::string{});
    });
}

bool FacebookManager::HasPermission(const std::string& permission)
{
    return SignIn::HasPermission(permission);
}

void FacebookManager::RequestPermission(const std::vector<std::string>& permissions, OnDone onDone)
{
    SignIn::RequestPermissions(permissions, [onDone = std::move(onDone)](bool ok) { Tell(onDone, ok); });
}

void FacebookManager::SendPushNotificationReport(const std::string& pushToken)
{
    // A push token given while signed out is dropped, not queued, so the caller has to pass it
    // again after a sign-in.
    if (IsLogin && !pushToken.empty())
        SignIn::ReportPushToken(pushToken);
}

void FacebookManager::LoadProductList(const std::vector<std::pair<std::string, int>>& usCents, OnDone onDone)
{
    SignIn::GetProducts(usCents,
                        WhileAlive<FacebookManager, bool, const std::vector<SocialProduct>&>(
                            this, [onDone](FacebookManager& self, bool ok, const std::vector<SocialProduct>& list) {
                                // Replaced only on success, so a failed reload leaves the earlier
                                // prices in place.
                                if (ok)
                                    self.listProductInfo = list;
                                Tell(onDone, ok);
                            }));
}

void FacebookManager::Purchase(const std::string& productId,
                               std::function<void(bool ok, const SocialPayment& payment)> onDone)
{
    SignIn::Purchase(productId, [onDone = std::move(onDone)](bool ok, const SocialPayment& payment) {
        if (onDone)
            onDone(ok, payment);
    });
}

void FacebookManager::Consume(const std::string& paymentId, OnDone onDone)
{
    SignIn::Consume(paymentId, [onDone = std::move(onDone)](bool ok) { Tell(onDone, ok); });
}

void FacebookManager::Restore(std::function<void(const std::vector<SocialPayment>&)> onDone)
{
    SignIn::Restore([onDone = std::move(onDone)](bool ok, const std::vector<SocialPayment>& payments) {
        // A failure gives an empty list, which onDone cannot tell from having no purchases left to
        // consume.
        if (onDone)
            onDone(ok ? payments : std::vector<SocialPayment>{});
    });
}
