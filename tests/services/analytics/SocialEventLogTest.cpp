/*
 * Checks the event log that Social keeps on disk: when it starts to accept events, what a line
 * holds and how its size is bounded. Each test begins with the service reset and the log files
 * removed, then logs through Social or AppEventManager. Readiness comes only once frames have run,
 * so the place of RunFrames among the logging calls decides which events are kept.
 */
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/Social.h"
#include "services/analytics/AppEventManager.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

class SocialEventLogTest : public EngineTest {
protected:
    SocialEventLogTest()
    {
        Social::Reset();
        for (const auto& file : Social::EventLogFiles())
            Files::Remove(file);
    }

    // The social mode outlives the fixture, and one test switches it to Absent, so it is put back
    // here for whatever runs next.
    ~SocialEventLogTest() override
    {
        Social::Reset();
        Settings::Current().social = ServiceMode::Simulated;
    }

    // A missing file reads as empty text and gives no lines; a line that is not valid JSON throws
    // and fails the test.
    static std::vector<nlohmann::json> Lines(const std::filesystem::path& file)
    {
        std::vector<nlohmann::json> lines;
        std::istringstream text{Files::Read(file).value_or("")};
        for (std::string line; std::getline(text, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // The note's length sets the length of the logged line, which the cap test uses to fill the
    // files quickly.
    static SocialEvent Event(int number, std::string note = "Mobile Android")
    {
        return {"LEVEL_CLEARED_M", 3.f, {{"LEVEL_NUMBER", number}, {"PLATFORM", std::move(note)}}};
    }
};

TEST_F(SocialEventLogTest, SimulatedLogKeepsEventsOnlyOnceReady)
{
    Social::Initialize();
    Social::LogAppEvent(Event(1));
    EXPECT_FALSE(Social::IsInitialized());
    RunFrames();
    ASSERT_TRUE(Social::IsInitialized());
    Social::LogAppEvent(Event(2));

    const auto lines = Lines(Social::EventLogFiles()[0]);
    ASSERT_EQ(lines.size(), 1u) << "the event before the log was ready is lost";
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"name": "LEVEL_CLEARED_M", "value": 3.0,
        "parameters": {"LEVEL_NUMBER": 2, "PLATFORM": "Mobile Android"}})"));
}

// Nothing here calls Initialize: the first analytics call starts the log itself, but its own event
// comes too early to be kept. Only the popup answer, sent after the frames, is written.
TEST_F(SocialEventLogTest, AnalyticsStartTheLogAndLoseWhatComesBeforeItIsReady)
{
    AppEventManager::SendAppEventMISCTryToQuitByBackButton();
    RunFrames();
    AppEventManager::SendAppEventMISCPlayerRespondToQuitPopup("Stay");

    const auto lines = Lines(Social::EventLogFiles()[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "MISC_PLAYER_RESPOND_TO_QUIT_POPUP_M");
    EXPECT_EQ(lines[0]["parameters"]["PLAYER_RESPONSE"], "Stay");
}

TEST_F(SocialEventLogTest, AbsentLogDropsEverything)
{
    Settings::Current().social = ServiceMode::Absent;
    Social::Initialize();
    // Frames run so that the service has had its chance to come up, and the false below comes from
    // the mode.
    RunFrames(3);
    Social::LogAppEvent(Event(1));
    EXPECT_FALSE(Social::IsInitialized());
    EXPECT_FALSE(Files::Exists(Social::EventLogFiles()[0]));
}

TEST_F(SocialEventLogTest, LogStaysWithinItsCapAndKeepsTheNewest)
{
    Social::Initialize();
    RunFrames();
    // Each line is about a kilobyte, so that these fill the current file three times over.
    constexpr int kEvents = 800;
    for (int number = 1; number <= kEvents; ++number)
        Social::LogAppEvent(Event(number, std::string(1000, 'x')));

    const auto files = Social::EventLogFiles();
    for (const auto& file : files)
        EXPECT_LE(std::filesystem::file_size(file), Social::kEventLogCapBytes) << file;
    const auto newer = Lines(files[0]);
    const auto older = Lines(files[1]);
    ASSERT_FALSE(newer.empty());
    ASSERT_FALSE(older.empty());
    // The current file must end with event 800. The older file must stop right before the current
    // one starts: if it ended at 600, the current one would begin at 601. Event 1 is not looked
    // for, since the oldest lines may be dropped.
    EXPECT_EQ(newer.back()["parameters"]["LEVEL_NUMBER"], kEvents);
    EXPECT_EQ(older.back()["parameters"]["LEVEL_NUMBER"].get<int>() + 1,
              newer.front()["parameters"]["LEVEL_NUMBER"].get<int>())
        << "nothing is lost between the two files";
}

} // namespace
