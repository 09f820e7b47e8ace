/*
 * Checks how settings are read from JSON text and from files, how the locale decides the language,
 * and which addresses the desktop agrees to open. Mistakes surface as a SettingsError whose
 * message is a single line. The language test changes state of the whole process: the current
 * settings, the connected flag and environment variables.
 */
#include "platform/Settings.h"

#include "platform/Desktop.h"
#include "platform/Device.h"

#include <gmock/gmock.h>

namespace {

TEST(Settings, ReadsWhatIsGivenAndKeepsTheRest)
{
    const Settings settings = Settings::Parse(
        R"({"gameServerHost": "example.org/", "supportHost": "http://127.0.0.1:9", "store": "absent", "offline": true})");
    // A host without a scheme gets https, and the slash that ends the host and the one that starts
    // the path become one. A host that was not given yields an empty address, not a bare path.
    EXPECT_EQ(Settings::Url(settings.gameServerHost, "/a"), "https://example.org/a");
    EXPECT_EQ(Settings::Url(settings.supportHost, "/a"), "http://127.0.0.1:9/a");
    EXPECT_EQ(Settings::Url(settings.appEventHost, "/a"), "");
    EXPECT_EQ(settings.store, ServiceMode::Absent);
    EXPECT_EQ(settings.social, ServiceMode::Simulated);
    EXPECT_TRUE(settings.offline);
}

TEST(Settings, MistakeGivesOneLineThatNamesTheKeyButNoValue)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"gameServer": "secret"})", "\"gameServer\""},
        {R"({"gameServerHost": "http://secret.org"})", "\"gameServerHost\""},
        {R"({"gameServerHost": "/etc/secret"})", "\"gameServerHost\""},
        {R"({"supportHost": "https:///secret"})", "\"supportHost\""},
        {R"({"fanPageUrl": "https:///secret"})", "\"fanPageUrl\""},
        {R"({"tableKey": "secret"})", "\"tableKey\""},
        {R"({"pushAppId": ["secret"]})", "\"pushAppId\""},
        {R"({"push": "secret"})", "\"push\""},
        {R"({"offline": 1})", "\"offline\""},
        {R"({"language": "secret"})", "\"language\""},
        {"{\n\"appEventToken\": \"secret\n}", "line 2"},
        {"", "line 1"},
        {"[]", "object"},
    };
    for (const auto& [json, named] : cases) {
        using namespace testing;
        // Where a case has a text value, it contains the word secret, so finding that word in the
        // message would mean that the value had leaked.
        const auto line = AllOf(HasSubstr(named), Not(HasSubstr("secret")), Not(HasSubstr("\n")));
        EXPECT_THAT([&] { Settings::Parse(json); }, ThrowsMessage<SettingsError>(line)) << json;
    }
}

// The line names the file; one that never ends, or that cannot be read at all, is refused without being held.
TEST(Settings, AFileThatIsNoSettingsFileGivesOneLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/zero", "longer than"},
        {"/", "cannot be read"},
        {"/nonexistent/settings.json", "cannot be read"},
    };
    for (const auto& [file, named] : cases) {
        using namespace testing;
        const auto line = AllOf(StartsWith(std::string{file} + ": "), HasSubstr(named), Not(HasSubstr("\n")));
        EXPECT_THAT([&] { Settings::Load(file); }, ThrowsMessage<SettingsError>(line)) << file;
    }
}

TEST(Device, LanguageFollowsTheLocale)
{
    using enum SystemLanguage;
    // The encoding after a dot and the modifier after an @ do not matter. For Chinese the region
    // or script decides, so zh_HK is traditional, while zh alone stays general. A language without
    // an entry gives Unknown.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"pt_BR.UTF-8", Portuguese},
        {"de_DE@euro", German},
        {"zh_CN.UTF-8", ChineseSimplified},
        {"zh_HK", ChineseTraditional},
        {"zh-Hant-TW", ChineseTraditional},
        {"zh", Chinese},
        {"uk_UA", Ukrainian},
        {"sv_SE", Unknown},
        {"C.UTF-8", Unknown},
    };
    // Clears a language in the settings, which could decide ahead of the locale. LANGUAGE is
    // removed below for the same reason, as gettext ranks it above LC_ALL.
    Settings::Current() = {};
    Desktop::SetConnected(true);
    unsetenv("LANGUAGE");
    for (const auto& [locale, language] : cases) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(Device::Language(), language) << locale;
    }
    Desktop::SetConnected(false);
}

TEST(Desktop, OpensWebAddressesOnly)
{
    // The & and $(x) mean something to a shell, so the address must come through unchanged, as the
    // last check confirms.
    EXPECT_TRUE(Desktop::OpenUrl("https://example.org/?a=1&b=$(x)"));
    for (const char* url : {"", "file:///etc/passwd", "--help", "/bin/sh", "https://example.org/\nx"})
        EXPECT_FALSE(Desktop::OpenUrl(url)) << url;
    // The refused addresses have not replaced the last one opened.
    EXPECT_EQ(Desktop::LastOpenedUrl(), "https://example.org/?a=1&b=$(x)");
}

} // namespace
