/*
 * Tests the social sign-in and what depends on it, using the simulated sign-in of the platform
 * layer. A request is made, a frame is run, and only then is its callback expected; answers
 * already known locally come at once. The sign-in state, the NetSeams hooks and the settings are
 * global, so the fixture resets them around each test. Further tests cover an absent network,
 * where requests must still be answered, and the copying of a server record into the player data.
 */
#include "services/social/FacebookManager.h"

#include "platform/Settings.h"
#include "platform/SignIn.h"
#include "playerdata/net/NetSeams.h"
#include "popups/PopupTest.h"
#include "services/social/FacebookUserData.h"
#include "shell/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

class SocialSignIn : public PopupTest {
protected:
    SocialSignIn()
    {
        // Both resets come before the manager is made, since a later one would wipe whatever it
        // had installed.
        SignIn::Reset();
        NetSeams::Instance() = {};
        social = Make<FacebookManager>();
        // The start-up must be over after these frames: one test expects the first activation to
        // have been reported by now.
        RunFrames(2);
    }

    ~SocialSignIn() override
    {
        SignIn::Reset();
        NetSeams::Instance() = {};
        Settings::Current() = {};
    }

    // As the settings window does it: the veil goes up, then the sign-in starts.
    void StartSignIn()
    {
        // The veil is raised here by the caller, so lowering it again is left to the sign-in's
        // outcome.
        UIManager::Instance()->ShowLoading();
        social->CallFBLogin(FacebookLoginFromWhere::Option_Popup);
        RunFrames(1);
    }

    static bool Veil() { return UIManager::Instance()->IsModalLoading; }

    Ref<FacebookManager> social;
};

// Success, cancelling and failure must each lower the veil, but only a failure opens a window; a
// player who cancels is told nothing.
TEST_F(SocialSignIn, EveryOutcomeLowersTheVeil)
{
    struct Case {
        SignIn::SimulatedAnswer answer;
        bool signedIn;
        PopupType window;
    };
    for (const Case& c : {Case{SignIn::SimulatedAnswer::SignIn, true, PopupType::PopupNone},
                          Case{SignIn::SimulatedAnswer::Cancel, false, PopupType::PopupNone},
                          Case{SignIn::SimulatedAnswer::Fail, false, PopupType::PopupCommonInfo}}) {
        // Signs out first, so the success of the first case does not carry over into the next
        // ones.
        social->CallFBLogout();
        StartSignIn();
        ASSERT_TRUE(SignIn::AwaitingAnswer());
        SignIn::Answer(c.answer);
        EXPECT_TRUE(Veil()) << "the answer comes on a later frame";
        RunFrames(1);
        EXPECT_FALSE(Veil()) << static_cast<int>(c.answer);
        EXPECT_EQ(social->IsLogin, c.signedIn) << static_cast<int>(c.answer);
        // The token is an optional that holds a value exactly while the player is signed in.
        EXPECT_EQ(FacebookManager::fbAccessToken.has_value(), c.signedIn);
        EXPECT_EQ(manager->CurrentPopupType, c.window) << static_cast<int>(c.answer);
        // Clears the failure window so that the next case starts with none shown.
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
    }
}

TEST_F(SocialSignIn, AnAbsentNetworkFailsWithoutAWindow)
{
    // The service is switched off after the manager has started, so the mode must be looked at
    // when the sign-in is requested.
    Settings::Current().social = ServiceMode::Absent;
    StartSignIn();
    // No question is put to the player, yet the veil is still lowered on the following frame.
    EXPECT_FALSE(SignIn::AwaitingAnswer());
    RunFrames(1);
    EXPECT_FALSE(Veil());
    EXPECT_FALSE(social->IsLogin);
    EXPECT_EQ(manager->CurrentPopupType, PopupType::PopupNone);
}

TEST_F(SocialSignIn, ServerRequestsCarryTheTokenUntilSignOut)
{
    // The hook is called afresh each time: it gives an empty string before the sign-in, the
    // current token after it, and an empty string again after signing out.
    EXPECT_EQ(NetSeams::Instance().socialAccessToken(), "");
    StartSignIn();
    SignIn::Answer(SignIn::SimulatedAnswer::SignIn);
    RunFrames(1);
    const std::string token = NetSeams::Instance().socialAccessToken();
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(token, SignIn::AccessToken());

    social->CallFBLogout();
    EXPECT_FALSE(social->IsLogin);
    EXPECT_EQ(FacebookManager::fbAccessToken, std::nullopt);
    EXPECT_EQ(NetSeams::Instance().socialAccessToken(), "");
}

TEST_F(SocialSignIn, ActivationIsReportedOnceTheNetworkIsReadyAndAtEachResume)
{
    // The first activation comes from the fixture's own frames. The pause adds nothing and the
    // resume adds one, which makes two.
    EXPECT_EQ(SignIn::Activations(), 1);
    social->OnPause(true);
    social->OnPause(false);
    EXPECT_EQ(SignIn::Activations(), 2);
}

TEST_F(SocialSignIn, ASignedInPlayerReachesFriendsPicturesRequestsAndPayments)
{
    // Collecting each answer, instead of keeping the last one, also reveals a callback that ran
    // twice or not at all.
    std::vector<bool> answers;
    const auto note = [&answers](bool ok) { answers.push_back(ok); };
    social->GetFriendList(note);
    RunFrames(1);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "signed out";

    StartSignIn();
    SignIn::Answer(SignIn::SimulatedAnswer::SignIn);
    RunFrames(1);
    answers.clear();
    social->GetFriendList(note);
    social->GetInvitableFriendList(note);
    EXPECT_TRUE(social->listFriend.empty()) << "the answer comes on a later frame";
    RunFrames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    ASSERT_FALSE(social->listFriend.empty());
    ASSERT_FALSE(social->listInvitableFriend.empty());
    // Copies, so they stay valid if a later request replaces the lists.
    const SocialFriend friendOf = social->listFriend.front();
    const SocialFriend invitable = social->listInvitableFriend.front();

    std::vector<std::string> names;
    social->GetUserName(friendOf.id, [&names](const std::string& name) { names.push_back(name); });
    // No frame has run since the call, so the name can only have come from the friend list.
    EXPECT_EQ(names, std::vector<std::string>{friendOf.name}) << "known from the list at once";
    // An unknown id takes a frame and is answered with an empty name.
    social->GetUserName("nobody", [&names](const std::string& name) { names.push_back(name); });
    RunFrames(1);
    EXPECT_EQ(names, (std::vector<std::string>{friendOf.name, ""}));

    std::vector<Texture> pictures;
    const auto keep = [&pictures](const Texture& picture) { pictures.push_back(picture); };
    social->GetProfilePicture(friendOf.id, keep);
    RunFrames(1);
    // No frame follows this second call, so the picture must come straight from the stored ones.
    social->GetProfilePicture(friendOf.id, keep);
    ASSERT_EQ(pictures.size(), 2U) << "the second comes from what is kept";
    EXPECT_TRUE(pictures[0]);
    EXPECT_EQ(pictures[0], pictures[1]);
    social->GetProfilePicture("nobody", keep);
    RunFrames(1);
    ASSERT_EQ(pictures.size(), 3U);
    EXPECT_FALSE(pictures[2]);
    // The failed lookup is not stored; only the friend's picture is.
    EXPECT_EQ(social->dicProfilePicture.size(), 1U);

    std::vector<std::string> requests;
    // Turns each result into one string, so the order and outcome of both requests can be read
    // from a single list.
    const auto sent = [&requests](bool ok, const std::string& id) { requests.push_back(ok ? id : "failed"); };
    social->SendAppRequest("Come and play", {invitable.id}, sent);
    // An id that is no plain name is refused without harming the request sent beside it.
    social->SendAppRequest("Come and play", {"../nobody"}, sent);
    RunFrames(1);
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_NE(requests[0], "failed");
    EXPECT_EQ(requests[1], "failed");

    EXPECT_TRUE(FacebookManager::HasPermission("public_profile")) << "granted by the sign-in";
    EXPECT_FALSE(FacebookManager::HasPermission("user_friends"));
    answers.clear();
    // Adds a permission to the running session without a new sign-in.
    social->RequestPermission({"user_friends"}, note);
    RunFrames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(FacebookManager::HasPermission("user_friends"));

    social->SendPushNotificationReport("device-push-token");
    EXPECT_EQ(SignIn::ReportedPushToken(), "device-push-token");

    // Prices are given in cents: 199 becomes "$1.99" and 1000 becomes "$10.00", while the number
    // itself is kept too.
    social->LoadProductList({{"coin_pack_1", 199}, {"coin_pack_2", 1000}});
    RunFrames(1);
    EXPECT_EQ(social->listProductInfo,
              (std::vector<ProductInfo>{{"coin_pack_1", "$1.99", "USD", 199}, {"coin_pack_2", "$10.00", "USD", 1000}}));
    std::vector<SocialPayment> paid;
    social->Purchase("coin_pack_1", [&paid](bool ok, const SocialPayment& payment) {
        if (ok)
            paid.push_back(payment);
    });
    RunFrames(1);
    ASSERT_EQ(paid.size(), 1U);
    EXPECT_EQ(paid[0].product_id, "coin_pack_1");
    std::vector<SocialPayment> restored;
    const auto restore = [&restored](const std::vector<SocialPayment>& payments) { restored = payments; };
    // Restore reports payments that were made but not yet consumed.
    social->Restore(restore);
    RunFrames(1);
    EXPECT_EQ(restored, paid) << "not consumed yet";
    answers.clear();
    // All three calls are made before a frame runs. Restore must already reflect the first Consume
    // and give an empty list, and the second Consume finds the payment gone and fails.
    social->Consume(paid[0].payment_id, note);
    social->Restore(restore);
    social->Consume(paid[0].payment_id, note);
    RunFrames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "a payment is consumed once";
    EXPECT_TRUE(restored.empty());

    social->CallFBLogout();
    // Signing out withdraws the permissions along with the token.
    EXPECT_FALSE(FacebookManager::HasPermission("public_profile"));
    answers.clear();
    social->GetFriendList(note);
    RunFrames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(social->listFriend.empty()) << "a failure keeps what was known";
}

TEST_F(SocialSignIn, AnAbsentNetworkAnswersEveryRequestWithAFailure)
{
    Settings::Current().social = ServiceMode::Absent;
    int failures = 0;
    // Counts failures only, so a request that wrongly succeeded or stayed silent would leave the
    // total below ten.
    const auto failed = [&failures](bool ok) { failures += ok ? 0 : 1; };
    social->GetFriendList(failed);
    social->GetInvitableFriendList(failed);
    // Callbacks with other signatures are reduced to one success flag; an empty picture, name or
    // payment list counts as a failure.
    social->SendAppRequest("hi", {"SIM2001"}, [&](bool ok, const std::string&) { failed(ok); });
    social->GetProfilePicture("SIM1001", [&](const Texture& picture) { failed(static_cast<bool>(picture)); });
    social->GetUserName("SIM1001", [&](const std::string& name) { failed(!name.empty()); });
    social->RequestPermission({"user_friends"}, failed);
    social->LoadProductList({{"coin_pack_1", 199}}, failed);
    social->Purchase("coin_pack_1", [&](bool ok, const SocialPayment&) { failed(ok); });
    social->Consume("SIMPAY1", failed);
    social->Restore([&](const std::vector<SocialPayment>& payments) { failed(!payments.empty()); });
    EXPECT_EQ(failures, 0) << "no answer on the frame of the call";
    RunFrames(1);
    EXPECT_EQ(failures, 10);
    EXPECT_TRUE(social->listFriend.empty() && social->listProductInfo.empty());
}

TEST_F(SocialSignIn, TheServerRecordFillsTheEightBoosterPlacesAndNoMore)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    FacebookUserData record;
    // Ten values for a player who has eight places: the first eight are copied in order and the
    // last two dropped.
    record.boosters = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    record.coin = 777;
    record.LoadData();
    EXPECT_NE(player.Coin(), 777) << "a record without a player changes nothing";

    // With gid set the record is accepted, and the same number becomes the current level.
    record.gid = 42;
    record.pay_total = 1999;
    record.all_clear_level = 1;
    // Only hint is kept: junk is not a number, and 99999999999 is beyond the 2147483647 that a
    // 32-bit int can hold.
    record.etc_1 = R"({"hint": 3, "junk": "x", "huge": 99999999999})";
    record.LoadData();
    for (std::size_t i = 0; i < player.BoosterCount.size(); ++i)
        EXPECT_EQ(player.BoosterCount[i], static_cast<int>(i) + 1);
    EXPECT_EQ(player.CurrentLevelNo, 42);
    EXPECT_EQ(player.Coin(), 777);
    // The total arrives in cents, so 1999 is 19.99 dollars.
    EXPECT_FLOAT_EQ(player.PayTotalDollar, 19.99f);
    EXPECT_TRUE(player.AllLevelCleared);
    EXPECT_EQ(player.dicSyncToServerEtc, (std::map<std::string, int>{{"hint", 3}}));
    // Without a recorded bonus the last one is set a day back. The exact comparison needs
    // Clock::Now() to give the same value at both calls.
    EXPECT_EQ(player.lastRecvDailyBonusDateTime, Clock::Now().AddDays(-1)) << "no daily bonus yet";
}

} // namespace
