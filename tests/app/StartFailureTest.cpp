#include "app/Application.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"
#include "support/SmallDisk.h"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;

// A game started from a menu, whose data folder it cannot use. The window itself needs a display, so these tests see
// the text that it was given.
class StartFailure : public EngineTest {
protected:
    StartFailure()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    ~StartFailure() override { Platform::Stop(); }

    const fs::path folder = Folders::Data() / "unusable";
    const ApplicationOptions options{.platform = {.dataDir = folder, .useDesktop = false}};
};

TEST_F(StartFailure, AFullDiskIsToldInAWindowAndLeavesNoEmptySave)
{
    const SmallDisk full{0};
    EXPECT_EQ(Application::Play(options), 1);
    EXPECT_THAT(Desktop::LastError(), AllOf(HasSubstr("Cannot use the data folder"), HasSubstr("full")));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(StartFailure, AFolderInUseIsToldInAWindowAndItsSaveIsLeftAlone)
{
    Platform::Start(options.platform);
    Platform::Stop();
    const std::optional<std::string> save = Files::Read(folder / "preferences.db");
    Platform::Start(options.platform);

    EXPECT_EQ(Application::Play(options), 1);
    EXPECT_THAT(Desktop::LastError(), HasSubstr("already running"));
    EXPECT_EQ(Files::Read(folder / "preferences.db"), save);
}

} // namespace
