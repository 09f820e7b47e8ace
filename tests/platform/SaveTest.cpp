/*
 * Runs the platform's start, frame and stop cycle on a real folder and checks what survives bad
 * files, a second copy, a full disk and a killed process. The fixture wipes the folder and
 * collects toasts, but leaves starting to each test, because some must prepare options or files
 * first. Changes go into the two preference stores, Platform::EndFrame marks the end of a frame,
 * and Restart shows what was kept.
 */
#include "engine/core/Random.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Toast.h"
#include "shell/localization/LocalizingStringManager.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SaveTest : public testing::Test {
protected:
    SaveTest()
    {
        std::filesystem::remove_all(options.dataDir);
        Toast::SetListener([this](const std::string& text, Toast::Length) { toasts.push_back(text); });
        Toast::SetTexts([](std::string_view key) { return LocalizingStringManager::Instance()->GetLangValue(key); });
    }

    ~SaveTest() override
    {
        // Stopping comes before the listener is removed, so a toast raised while stopping still
        // has a listener. The listener holds this fixture's address and must not outlive it.
        Platform::Stop();
        Toast::SetListener({});
        Toast::SetTexts({});
    }

    void Restart()
    {
        Platform::Stop();
        Platform::Start(options);
    }

    // Turns the exception into a value. A start that succeeds gives exit status 0, so a test that
    // expects 1 or 2 fails on the comparison.
    StartError FailedStart()
    {
        try {
            Platform::Start(options);
        } catch (const StartError& error) {
            return error;
        }
        return {"started", 0};
    }

    PlatformOptions options{.dataDir = Folders::Data() / "save", .useDesktop = false};
    // Built from options, so it must stay declared after it: members are initialised in the order
    // of declaration.
    const std::filesystem::path file = options.dataDir / "preferences.db";
    Preferences& plain = Preferences::Plain();
    Preferences& obscured = Preferences::Obscured();
    std::vector<std::string> toasts;
};

TEST_F(SaveTest, ValuesSurviveARestartAndObscuredOnesCannotBeReadOffTheDisk)
{
    Platform::Start(options);
    const std::string deviceId = Device::UniqueIdentifier();
    // 0.1 has no exact binary form, and the value is compared exactly after the restart, so
    // storing it must not round it.
    plain.SetFloat("Volume", 0.1f);
    plain.SetString("Empty", "");
    plain.SetInt("Gone", 1);
    obscured.SetInt("CoinCount", -1234567);
    // The key exists in both stores, with a float in one and text in the other, so a mix-up would
    // show. The quote and the SQL in the value must be stored as plain data.
    obscured.SetString("Volume", "'); DROP TABLE plain; --");
    // Ends a frame between setting and deleting "Gone", so the deletion has to undo a value from
    // an earlier frame. The changes after this line get no EndFrame of their own and depend on the
    // stop in Restart.
    Platform::EndFrame();
    plain.DeleteKey("Gone");
    obscured.SetBool("Seen", true);
    Restart();

    EXPECT_EQ(Device::UniqueIdentifier(), deviceId);
    EXPECT_EQ(plain.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(plain.GetString("Empty", "missing"), "");
    EXPECT_FALSE(plain.HasKey("Gone"));
    EXPECT_EQ(obscured.GetInt("CoinCount"), -1234567);
    // The stored value is text, so reading it as a number gives the default 9.
    EXPECT_EQ(obscured.GetInt("Volume", 9), 9);
    EXPECT_TRUE(obscured.GetBool("Seen"));
    EXPECT_THAT(Files::Read(file).value(), testing::Not(testing::AnyOf(HasSubstr("CoinCount"), HasSubstr("1234567"))));

    obscured.DeleteAll();
    Restart();
    EXPECT_FALSE(obscured.HasKey("CoinCount"));
    EXPECT_TRUE(plain.HasKey("Volume"));
    EXPECT_THAT(toasts, ElementsAre());
}

TEST_F(SaveTest, UnreadableFilesAreSetAsideAndThePlayerIsTold)
{
    // Rubbish, and a save emptied of all it held, which SQLite alone would take for a new one.
    const std::string unreadable[] = {std::string(5000, 'x') + "1", std::string(5000, 'x') + "2", ""};
    // The numbers must go on from 1 to 3, since the files set aside earlier are still there. The
    // last character makes the first two texts differ, so one overwriting the other would be
    // noticed.
    for (int number = 1; const std::string& garbage : unreadable) {
        Platform::Stop();
        Files::Write(file, garbage);
        Platform::Start(options);
        EXPECT_EQ(Files::Read(fmt::format("{}.unreadable-{}", file.string(), number++)), garbage);
    }
    EXPECT_THAT(toasts, ElementsAre(HasSubstr("unreadable-1"), HasSubstr("unreadable-2"), HasSubstr("unreadable-3")));
    obscured.SetInt("Coins", 5);
    Restart();
    EXPECT_EQ(obscured.GetInt("Coins"), 5);
}

TEST_F(SaveTest, SecondCopyIsTurnedAwayAndTheFirstGoesOn)
{
    Platform::Start(options);
    obscured.SetInt("Coins", 5);
    // Starts again in the same process while the first start still holds the folder. This refusal
    // has status 1, whereas bad input gives 2.
    const StartError error = FailedStart();
    EXPECT_THAT(error.what(), HasSubstr("already running"));
    EXPECT_EQ(error.exitStatus, 1);
    Restart();
    EXPECT_EQ(obscured.GetInt("Coins"), 5);
}

TEST_F(SaveTest, BadInputStopsTheStartBeforeAnythingIsWritten)
{
    options.language = "tlh";
    EXPECT_EQ(FailedStart().exitStatus, 2);
    options.language = "kr";
    options.settingsFile = Folders::Data() / "settings.json";
    EXPECT_EQ(FailedStart().exitStatus, 2);
    // Neither failed start may even create the data folder.
    EXPECT_FALSE(Files::Exists(options.dataDir));

    Files::Write(options.settingsFile, R"({"language": "de"})");
    Platform::Start(options);
    // The option "kr" wins over the "de" in the settings file.
    EXPECT_EQ(Device::Language(), SystemLanguage::Korean);
}

TEST_F(SaveTest, FullDiskIsReportedOnceAndNothingIsLostWhenItClears)
{
    Platform::Start(options);
    const auto note = options.dataDir / "note.txt";
    Files::Write(note, "old");
    const auto runFrames = [] {
        for (int frame = 0; frame < 120; ++frame)
            Platform::EndFrame();
    };
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    // Lowers only the soft limit, to one byte. The hard limit stays as it was, because a process
    // without privileges could not raise it again afterwards.
    const rlimit full{1, roomy.rlim_max};
    // A write beyond the file size limit raises SIGXFSZ, which ends the process by default. With
    // the signal ignored the write fails with an error, much as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &full);
    obscured.SetInt("Coins", 5);
    runFrames();
    const bool wroteNote = Files::Write(note, "new");
    setrlimit(RLIMIT_FSIZE, &roomy);
    runFrames();

    EXPECT_FALSE(wroteNote);
    EXPECT_EQ(Files::Read(note), "old");
    // Each phase runs 120 frames, yet only one toast for the failure and one for the recovery may
    // appear.
    EXPECT_THAT(toasts, ElementsAre(HasSubstr("cannot be saved"), HasSubstr("saved again")));
    Restart();
    EXPECT_EQ(obscured.GetInt("Coins"), 5);
}

// The price and the goods lie in different stores but change in the same frame, so a kill must
// leave both or neither. Three hammers, for example, must go with -21 coins, as both counts start
// from 0.
TEST_F(SaveTest, KilledProcessKeepsPricesAndGoodsTogether)
{
    constexpr int kPrice = 7;
    constexpr int kKills = 20;
    Random moments{1};
    for (int kills = 1; kills <= kKills; ++kills) {
        const int microseconds = moments.Range(1, 3000);
        const pid_t child = fork();
        if (child == 0) {
            Platform::Start(options);
            // The first purchase runs without an alarm, so each child completes at least one
            // frame, and after n kills there are at least n hammers. The alarm is set just once,
            // since setting it every frame would keep postponing it. SIGALRM then ends the child,
            // which never leaves this loop.
            for (bool isArmed = false;; isArmed = true) {
                obscured.SetInt("Coins", obscured.GetInt("Coins") - kPrice);
                plain.SetInt("Hammers", plain.GetInt("Hammers") + 1);
                Platform::EndFrame();
                if (!isArmed)
                    ualarm(microseconds, 0);
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Platform::Start(options);
        EXPECT_GE(plain.GetInt("Hammers"), kills);
        EXPECT_EQ(obscured.GetInt("Coins"), -kPrice * plain.GetInt("Hammers"));
        // The folder must be released before the next child starts, or that child would be turned
        // away as a second copy.
        Platform::Stop();
    }
    EXPECT_THAT(toasts, ElementsAre());
}

} // namespace
