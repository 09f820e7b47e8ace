/*
 * Runs the cross-promotion service against a loopback HTTP peer and checks what it requests, which
 * pictures it keeps on disk, and which addresses and file names it turns down. The fixture points
 * both the promotion host and the country lookup host at that peer. A test sets the peer's
 * answers, lets a load run to its end, then compares the recorded requests, the picture folder and
 * the stored preferences. Answers and recordings are shared with the peer's handlers under one
 * mutex. The final test sends the older banner client through the same peer.
 */
#include "engine/ui/RawImage.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "services/promotion/KXCrossPromotion.h"
#include "services/promotion/ZJ_main.h"
#include "shell/ui/UIManager.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

namespace {

namespace fs = std::filesystem;

// A 2 × 2 picture.
const std::string kPicture{
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
    "\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\x78"
    "\xe1\x9a\xfd\x1f\x84\x19\x60\x0c\x00\x5c\x78\x0a\x5d\x95\xbd\xda\x26\x00\x00\x00\x00\x49"
    "\x45\x4e\x44\xae\x42\x60\x82",
    74};

// The cross-promotion service and its picture folder on one loopback peer, which notes what it was asked.
class CrossPromotion : public EngineTest {
protected:
    CrossPromotion()
    {
        // The kept picture list lives in the plain preferences and the country code in the
        // obscured ones. Both are emptied with the folder, since leftovers would change which
        // pictures a test sees downloaded.
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        fs::remove_all(KXCrossPromotion::ImageFolder());
        // Handlers run on the server's own threads, hence the lock around everything they share
        // with the test body.
        server.Post("/xpm/get_xpm_info", [this](const httplib::Request& in, httplib::Response& out) {
            const std::lock_guard lock{mutex};
            // A parameter that was not sent is recorded as an empty string, so a missing field
            // shows up when the whole vector is compared.
            form = {in.get_param_value("app_key"), in.get_param_value("device"), in.get_param_value("country_code")};
            out.set_content(reply, "application/json");
        });
        server.Post("/mobile_xpromo/list.php", [this](const httplib::Request& in, httplib::Response& out) {
            const std::lock_guard lock{mutex};
            listForm = {in.get_param_value("from"), in.get_param_value("platform"), in.get_param_value("data")};
            out.set_content(list, "application/json");
        });
        // Takes no lock because the answer is fixed and touches no member.
        server.Get("/json/", [](const httplib::Request&, httplib::Response& out) {
            out.set_content(R"({"countryCode": "DE"})", "application/json");
        });
        server.Get(R"(/images/(.+))", [this](const httplib::Request& in, httplib::Response& out) {
            const std::lock_guard lock{mutex};
            asked.push_back(in.matches[1]);
            out.set_content(picture, "image/png");
        });
        // The routes are registered before the start, so no request can arrive ahead of its
        // handler. The returned base address is what the settings and Reply build on.
        host = server.Start();
        Settings::Current().crossPromotionHost = host;
        Settings::Current().countryLookupHost = host;
    }

    ~CrossPromotion() override
    {
        // The handlers capture this and use the mutex and strings, and the server, declared first,
        // is destroyed after them. Stopping it here keeps a late request from touching members
        // that are already gone.
        server.Stop();
        Settings::Current() = {};
        fs::remove_all(KXCrossPromotion::ImageFolder());
    }

    // Builds the promotion reply. An empty url stands for the peer's own picture folder, and the
    // icon and popup names go in exactly as given, so a test can pass paths. A show_on of 1 is
    // expected to switch the promotion on, 0 to leave it off.
    std::string Reply(int showOn, const std::string& icon, const std::string& popup, const std::string& url = "")
    {
        return nlohmann::json{{"show_on", showOn},
                              {"data_version", {{"table_version", 3}}},
                              {"xpm_url", "https://games.example/promo?id=7"},
                              {"xpm_image_info",
                               {{"app_id", 9},
                                {"url", url.empty() ? host + "/images/" : url},
                                {"icon_name", icon},
                                {"front_popup_name", popup},
                                {"banner_name", "banner.png"}}}}
            .dump();
    }

    // A fresh promotion, as at the start of a run, asked and waited for.
    KXCrossPromotion& Run()
    {
        // Destroying the previous component drops what it held in memory, while files and
        // preferences stay, so a second call shows what survives a restart. A reference returned
        // by an earlier call must not be used after this.
        if (promotion)
            DestroyNow(Ref<GameObject>{promotion->GetObject()});
        promotion = Make<KXCrossPromotion>();
        promotion->LoadData();
        Settle();
        return *promotion;
    }

    // Each pass waits for the requests in flight, begins a platform frame and runs an engine
    // frame. Several passes are needed because the pictures can be asked for only after the reply
    // naming them has been read. The cap of twenty ends the loop for a load that never completes,
    // and the caller's expectations then fail.
    void Settle()
    {
        for (int i = 0; i < 20 && !promotion->IsCompleted; ++i) {
            Http::AwaitAll();
            Platform::BeginFrame();
            RunFrames(1);
        }
        RunFrames(1);
    }

    // Takes the recorded names and leaves the list empty, so a second call reports just the
    // downloads made since the first.
    std::vector<std::string> Asked()
    {
        const std::lock_guard lock{mutex};
        return std::exchange(asked, {});
    }

    // With exceptions switched off, missing or malformed text gives a discarded value instead of
    // an exception from the parser.
    static nlohmann::json Kept()
    {
        return nlohmann::json::parse(Preferences::Plain().GetString(KXCrossPromotion::kLocalImageFilesKey), nullptr,
                                     false);
    }

    static bool Cached(const std::string& name) { return Files::Exists(KXCrossPromotion::ImageFolder() / name); }

    LoopbackServer server;
    std::string host;
    std::mutex mutex;
    std::string reply;
    std::string picture = kPicture;
    // The last promotion request: app key, device, country code.
    std::vector<std::string> form;
    std::vector<std::string> asked;
    // The older client's banner list.
    std::string list;
    // The last banner list request: from, platform, data.
    std::vector<std::string> listForm;
    Ref<KXCrossPromotion> promotion;
};

TEST_F(CrossPromotion, TheCountryLookupAsksForThePromotionOfThatCountry)
{
    reply = Reply(0, "icon.png", "popup.png");
    // Settle looks at this handle, so it has to be set before the first wait.
    promotion = KXCrossPromotion::Instance();
    UIManager::Instance()->CheckCountryCode();
    // This round trip serves the country lookup. The promotion request carries the country found
    // by it, so it can only follow, and Settle sees it through.
    Http::AwaitAll();
    Platform::BeginFrame();
    RunFrames(1);
    Settle();
    EXPECT_EQ(Preferences::Obscured().GetString("CountryCode"), "DE");
    const std::lock_guard lock{mutex};
    EXPECT_EQ(form, (std::vector<std::string>{"QR-ZN", "aos", "DE"}));
    EXPECT_TRUE(promotion->IsCompleted);
    // With show_on 0 the load still counts as completed; it just leaves the promotion off.
    EXPECT_FALSE(promotion->IsEnable);
}

TEST_F(CrossPromotion, PicturesComeFromTheCacheOrAreDownloadedOnce)
{
    reply = Reply(1, "icon.png", "popup.png");
    KXCrossPromotion& first = Run();
    EXPECT_TRUE(first.IsEnable);
    // The reply names banner.png too, yet only the icon and the popup picture are fetched, in that
    // order.
    EXPECT_EQ(Asked(), (std::vector<std::string>{"icon.png", "popup.png"})) << "no banner";
    EXPECT_TRUE(first.GetTexture(KXXPMSource::Icon));
    EXPECT_TRUE(first.GetTexture(KXXPMSource::Popup));
    EXPECT_FALSE(first.GetTexture(KXXPMSource::Banner));
    EXPECT_TRUE(Cached("icon.png") && Cached("popup.png"));
    EXPECT_EQ(Kept()["listIcon"], nlohmann::json::array({"icon.png"}));

    // Only the file goes; the stored list still names popup.png. The second run must therefore
    // look at the folder and not trust the list.
    fs::remove(KXCrossPromotion::ImageFolder() / "popup.png");
    KXCrossPromotion& second = Run();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"popup.png"})) << "the cached icon is read from its file";
    EXPECT_TRUE(second.GetTexture(KXXPMSource::Icon));
    // A source outside the known ones is an error, unlike the banner above, which merely has no
    // texture.
    EXPECT_THROW(second.GetTexture(static_cast<KXXPMSource>(7)), std::invalid_argument);
}

TEST_F(CrossPromotion, TheEleventhIconPushesOutTheOldest)
{
    // Starts with a full icon list, old0.png to old9.png, each with its file. The popup picture is
    // already kept as well, so new.png is the sole newcomer.
    nlohmann::json kept{{"listIcon", nlohmann::json::array()}, {"listPopup", {"popup.png"}}};
    for (int i = 0; i < 10; ++i) {
        const std::string name = "old" + std::to_string(i) + ".png";
        kept["listIcon"].push_back(name);
        Files::Write(KXCrossPromotion::ImageFolder() / name, kPicture);
    }
    Files::Write(KXCrossPromotion::ImageFolder() / "popup.png", kPicture);
    Preferences::Plain().SetString(KXCrossPromotion::kLocalImageFilesKey, kept.dump());
    reply = Reply(1, "new.png", "popup.png");
    Run();
    // Dropping a name from the list also deletes its file.
    EXPECT_FALSE(Cached("old0.png"));
    EXPECT_TRUE(Cached("old1.png") && Cached("new.png"));
    const nlohmann::json icons = Kept()["listIcon"];
    // Ten kept plus one new makes eleven; old0.png leaves, and old1.png to old9.png followed by
    // new.png make ten again.
    ASSERT_EQ(icons.size(), 10U);
    EXPECT_EQ(icons.front(), "old1.png");
    EXPECT_EQ(icons.back(), "new.png");
}

TEST_F(CrossPromotion, RepliesThatNameOtherPlacesOrCarryJunkChangeNothing)
{
    // The file the climbing names aim at. It is rewritten before each case, so an overwrite by one
    // case cannot hide behind another.
    const fs::path outside = Folders::Data() / "outside.png";
    struct Case {
        const char* what;
        std::string reply;
        std::string picture;
        bool enabled;
    };
    // The enabled flag is judged apart from the pictures: the first four replies are valid records
    // with show_on 1, so the promotion is on although no picture is accepted.
    for (const Case& c : {
             Case{"a way up", Reply(1, "../outside.png", "../../outside.png"), kPicture, true},
             Case{"a folder", Reply(1, "sub/icon.png", "/popup.png"), kPicture, true},
             Case{"a file address", Reply(1, "icon.png", "popup.png", "file://" + Folders::Data().string() + "/"),
                  kPicture, true},
             Case{"a picture that is no picture", Reply(1, "icon.png", "popup.png"), "<html>junk</html>", true},
             Case{"a reply that is no record", "{not json", kPicture, false},
             Case{"a promotion that is off", Reply(0, "icon.png", "popup.png"), kPicture, false},
         }) {
        // Both answers are replaced between runs, before the next load sends its first request.
        reply = c.reply;
        picture = c.picture;
        Files::Write(outside, "kept");
        const KXCrossPromotion& run = Run();
        EXPECT_EQ(run.IsEnable, c.enabled) << c.what;
        // Completion is expected even for unusable replies, so whoever waits for the load is not
        // left waiting.
        EXPECT_TRUE(run.IsCompleted) << c.what;
        EXPECT_FALSE(run.GetTexture(KXXPMSource::Icon)) << c.what;
        EXPECT_FALSE(run.GetTexture(KXXPMSource::Popup)) << c.what;
        EXPECT_EQ(Files::Read(outside), "kept") << c.what;
        // The constructor removed the folder and no case yields a picture worth keeping, so it
        // must not even have been created.
        EXPECT_FALSE(fs::exists(KXCrossPromotion::ImageFolder())) << c.what;
        EXPECT_EQ(Preferences::Plain().GetString(KXCrossPromotion::kLocalImageFilesKey), "") << c.what;
    }
}

TEST_F(CrossPromotion, PressingAPictureOpensOnlyAWebPage)
{
    reply = Reply(1, "icon.png", "popup.png");
    KXCrossPromotion& run = Run();
    run.OnPressBanner(KXXPMSource::Icon);
    // The promotion address already has a query, ?id=7, so the tracking fields are joined on with
    // an ampersand. The source decides the last three values.
    EXPECT_EQ(Desktop::LastOpenedUrl(),
              "https://games.example/promo?id=7&psid=QR-ZN&psn=QR-ZN&pssid=icon&pssn=icon&kw=icon");
    run.OnPressBanner(KXXPMSource::Popup);
    EXPECT_TRUE(Desktop::LastOpenedUrl().ends_with("&kw=front_popup"));

    // The address is changed after loading, so the press itself has to check it. A refusal shows
    // as the popup's address still being the last one opened.
    run.data.xpm_url = "file:///etc/passwd?";
    run.OnPressBanner(KXXPMSource::Icon);
    EXPECT_TRUE(Desktop::LastOpenedUrl().ends_with("&kw=front_popup")) << "refused";
}

TEST_F(CrossPromotion, WaitingPicturesAreServedOnceTheLoadingIsOver)
{
    reply = Reply(1, "icon.png", "popup.png");
    // ObjShow and TargetImage are paths below the Icon object that carries the component.
    const Ref<GameObject> screen = Build(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "Icon", "components": {"RectTransform": {},
            "KXCrossPromotionImage": {"Source": "Icon", "ObjShow": "Shown", "TargetImage": "Shown/Picture"}},
         "children": [{"name": "Shown", "children": [
            {"name": "Picture", "components": {"RectTransform": {}, "RawImage": {}}}]}]}]})");
    // The service exists but has not loaded when the first frame runs, so the picture component
    // has to wait for it.
    promotion = KXCrossPromotion::Instance();
    RunFrames(1);
    const Ref<GameObject> shown = screen->GetTransform().Find("Icon/Shown")->GetObject();
    EXPECT_FALSE(shown->IsActiveSelf()) << "hidden until the promotion is on";
    promotion->LoadData();
    Settle();
    EXPECT_TRUE(shown->IsActiveSelf());
    EXPECT_TRUE(shown->GetTransform().Find("Picture")->GetObject().GetComponent<RawImage>()->GetTexture());
    // Served observers are taken off the list, so none is left waiting after the load.
    EXPECT_TRUE(promotion->listObserver.empty());
}

// The older client asks the banner list for the first game and downloads its two pictures, which stay in memory.
TEST_F(CrossPromotion, TheOlderClientTakesTheFirstGameOfTheBannerList)
{
    // Only the icon address varies; the wide picture is always a valid one on the peer.
    const auto entry = [this](const std::string& icon) {
        return nlohmann::json{{"destination_app", "Other Game"},
                              {"store_url", "https://store.example/other"},
                              {"icon_url", icon},
                              {"image_url", host + "/images/wide.png"}};
    };
    // named tells whether a game should be taken from the list, and downloads gives the expected
    // picture requests in order.
    struct Case {
        const char* what;
        std::string list;
        bool named;
        std::vector<std::string> downloads;
    };
    for (const Case& c : {
             Case{"two games",
                  nlohmann::json::array({entry(host + "/images/icon.png"), entry("")}).dump(),
                  true,
                  {"icon.png", "wide.png"}},
             Case{"a file address", nlohmann::json::array({entry("file:///etc/hostname")}).dump(), true, {"wide.png"}},
             Case{"an empty list", "[]", false, {}},
             Case{"junk", "<html>", false, {}},
         }) {
        {
            // The lock ends with this block. The list handler takes the same mutex, so holding it
            // through AwaitAll below would leave both sides waiting for each other.
            const std::lock_guard lock{mutex};
            list = c.list;
        }
        // Existing finds the client of the previous case; once that is destroyed, Instance has to
        // make a fresh one.
        if (ZJ_main* const old = ZJ_main::Existing())
            DestroyNow(Ref<GameObject>{old->GetObject()});
        ZJ_main& client = *ZJ_main::Instance();
        EXPECT_EQ(client.GetObject().Name(), "CallBannerInofo");
        client.CallBannerInfo();
        // The same bounded wait as Settle, which watches the promotion handle and not this client.
        for (int i = 0; i < 20 && !client.IsCompleted; ++i) {
            Http::AwaitAll();
            Platform::BeginFrame();
            RunFrames(1);
        }
        ASSERT_TRUE(client.IsCompleted) << c.what;
        EXPECT_EQ(client.info.destination_app, c.named ? "Other Game" : "") << c.what;
        // Asked locks the mutex itself and std::mutex is not recursive, so this must stay ahead of
        // the lock taken below.
        EXPECT_EQ(Asked(), c.downloads) << c.what;
        // Two downloads mean that the icon arrived along with the wide picture.
        EXPECT_EQ(static_cast<bool>(client.textureIcon), c.downloads.size() == 2) << c.what;
        EXPECT_EQ(static_cast<bool>(client.textureImage), c.named) << c.what;
        const std::lock_guard lock{mutex};
        EXPECT_EQ(listForm, (std::vector<std::string>{"QR-ZN", "aos", "json"})) << c.what;
    }
}

} // namespace
