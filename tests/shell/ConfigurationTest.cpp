/*
 * Writes small resource files under the data folder and checks what the configuration loader and
 * the build number getters make of them. Both keep results in static state, so the order of writes
 * and reads matters.
 */
#include "engine/resources/Resources.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "shell/BuildNumber.h"
#include "shell/GlobalSetting.h"

#include <gtest/gtest.h>

namespace {

void PutResource(const std::string& name, const std::string& text)
{
    Resources::SetRoot(Folders::Data());
    Files::Write(Folders::Data() / "resources" / name, text);
}

TEST(Configuration, VersionIsDerivedFromTheResourceUnlessMalformed)
{
    const ConfigJson& config = GlobalSetting::ConfigData;
    for (const std::string version : {R"("2.13")", R"("2.x.7")", R"("2.1.7.1")", R"("99999.0.0")", "2", ""}) {
        PutResource("config.json.android", R"({"AppVersion": )" + version + "}");
        GlobalSetting::LoadConfigData();
        EXPECT_EQ(config.AppVersion, "1.0.0");
        EXPECT_EQ(config.AppVersionNumber, 100000);
    }
    // 2.13.7 gives 2 * 100000 + 13 * 100 + 7 = 201307; the code comes out as 200000, not the 5 in
    // the file.
    PutResource("config.json.android", R"({"AppVersion": "2.13.7", "AppVersionCode": 5})");
    GlobalSetting::LoadConfigData();
    EXPECT_EQ(config.AppVersionNumber, 201307);
    EXPECT_EQ(config.AppVersionCode, 200000);
    EXPECT_EQ(config.AppContentVersion, "2.13");
}

TEST(Configuration, BuildTextsAreCleanedAndKeptOnceFound)
{
    PutResource("revision", "Last Changed Rev: 812\r\nLast Changed Date: today\n");
    EXPECT_EQ(BuildNumber::GetSVNRevision(), "812");
    // A missing file is not remembered as empty, so the text written next is still found.
    EXPECT_EQ(BuildNumber::GetJenkinsBuildVersion(), "");
    // Backslash and n are two characters here and are dropped with the carriage return; the real
    // newline stays.
    PutResource("buildversion", "12\\n34\r\n");
    EXPECT_EQ(BuildNumber::GetJenkinsBuildVersion(), "1234\n");
    PutResource("buildversion", "5");
    EXPECT_EQ(BuildNumber::GetJenkinsBuildVersion(), "1234\n");
}

} // namespace
