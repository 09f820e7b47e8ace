/*
 * Pins down the results of the static helpers in Utils and the velmora classes: sides, number and
 * time texts, versions, form fields, archives, and a few routines and scene helpers. Many tests
 * walk a table of inputs and expected values. Some change state that outlasts a single call, such
 * as the language or the time scale, and put it back at their end.
 */
#include "shell/Utils.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "shell/velmora/ConvertFormat.h"
#include "shell/velmora/TransformExtension.h"
#include "shell/velmora/Util.h"
#include "support/EngineTest.h"

#include <set>

namespace {

using namespace std::string_literals;
using UtilsTest = EngineTest;

TEST_F(UtilsTest, StepsMirrorsAndComponentsOfSidesAgree)
{
    for (const Side side : Utils::allSides) {
        EXPECT_EQ(Utils::SideOffsetX(Utils::MirrorSide(side)), -Utils::SideOffsetX(side));
        EXPECT_EQ(Utils::SideOffsetY(Utils::MirrorSide(side)), -Utils::SideOffsetY(side));
        EXPECT_EQ(Utils::IsDiagonalSide(side), std::ranges::count(Utils::slantedSides, side) == 1);
    }
    EXPECT_EQ(Utils::SideHorizontal(Side::TopLeft), Side::Left);
    EXPECT_EQ(Utils::SideVertical(Side::TopLeft), Side::Top);
    EXPECT_EQ(Utils::MirrorSide(static_cast<Side>(9)), Side::Null);
}

TEST_F(UtilsTest, FormatsNumbersAndTimes)
{
    // Currency is rounded first, so -0.2 loses its sign. With the flag set, hours show only when
    // there are some: 3599 gives 59:59 and 3600 gives 01:00:00. 90061 is 86400 + 3600 + 60 + 1,
    // which one function writes with a day and another as 25 hours. The replace index counts
    // characters, not bytes, and one past the end changes nothing.
    const std::pair<std::string, const char*> cases[] = {
        {Utils::GetCurrencyNumberString(0), "0"},
        {Utils::GetCurrencyNumberString(-123456), "-123,456"},
        {Utils::GetCurrencyNumberString(4294967295U), "4,294,967,295"},
        {Utils::GetCurrencyNumberString(999.5), "1,000"},
        {Utils::GetCurrencyNumberString(-0.2), "0"},
        {Utils::ConvertToTimeFormatString(0, false), "00:00:00"},
        {Utils::ConvertToTimeFormatString(-5, true), "00:-05"},
        {Utils::ConvertToTimeFormatString(3599, true), "59:59"},
        {Utils::ConvertToTimeFormatString(3600, true), "01:00:00"},
        {Utils::ConvertToTimeFormatString(90061, true), "1d:01:01:01"},
        {Utils::ConvertToTimeFormatString2(-3), "00:00:00"},
        {Utils::ConvertToTimeFormatString2(86399), "23:59:59"},
        {Utils::ConvertToTimeFormatString2(86400), "1D 00H"},
        {velmora::ConvertFormat::ConvertTimeToHMS(90061), "25:01:01"},
        {Utils::StringReplaceAt("자두🍑!", 1, u'é'), "자é🍑!"},
        {Utils::StringReplaceAt("abc", 3, 'x'), "abc"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST_F(UtilsTest, GroupsDigitsAsThePlayersLanguageDoes)
{
    struct Case {
        const char* language;
        const char* million;
        const char* thousands;
    };
    // The settings are shared, so the language is restored at the end.
    const std::string before = Settings::Current().language;
    for (const Case& row :
         {Case{"en_GB", "1,234,567", "-3,520"}, Case{"de", "1.234.567", "-3.520"},
          Case{"fr_FR", "1\u00A0234\u00A0567", "-3\u00A0520"}, Case{"ru", "1\u00A0234\u00A0567", "-3\u00A0520"},
          Case{"pl", "1\u00A0234\u00A0567", "-3\u00A0520"}, Case{"es", "1.234.567", "-3.520"},
          Case{"pt_BR", "1.234.567", "-3.520"}, Case{"tr", "1.234.567", "-3.520"}, Case{"ja", "1,234,567", "-3,520"},
          Case{"zh_TW", "1,234,567", "-3,520"}, Case{"ar", "1,234,567", "-3,520"}, Case{"th", "1,234,567", "-3,520"}}) {
        Settings::Current().language = row.language;
        EXPECT_EQ(Utils::GetCurrencyNumberString(1234567), row.million) << row.language;
        // Rounds to -3520 before grouping, and parsing gives back the rounded value.
        EXPECT_EQ(Utils::GetCurrencyNumberString(-3519.6), row.thousands) << row.language;
        EXPECT_EQ(Utils::GetCurrencyNumberString(999U), "999") << row.language;
        EXPECT_EQ(Utils::ParseCurrencyNumberString(row.million), 1234567) << row.language;
        EXPECT_EQ(Utils::ParseCurrencyNumberString(row.thousands), -3520) << row.language;
    }
    // One stray letter voids the whole text: the result is 0, not 12.
    EXPECT_EQ(Utils::ParseCurrencyNumberString("1,2x"), 0);
    Settings::Current().language = before;
}

TEST_F(UtilsTest, TimestampsIgnoreTheZoneAndDaysCountFromMidnight)
{
    // The clock starts at midnight UTC in a zone one hour ahead, so local time reads 01:00 on 2
    // January. Taken as it stands that is 86400 + 3600 = 90000 seconds, while the stamp 86400
    // converts to the same local time.
    Clock::UseVirtual({1970, 1, 2}, TimeSpan::FromHours(1));
    EXPECT_EQ(Utils::ConvertToTimestamp(Clock::Now()), 90000);
    // Too far ahead for an int, so the result stops at the largest one.
    EXPECT_EQ(Utils::ConvertToTimestamp({2100, 1, 1}), std::numeric_limits<int>::max());
    EXPECT_EQ(velmora::ConvertFormat::UnixTimeStampToDateTime(86400), Clock::Now());
    // The result depends on the clock, not on the 48 hours between the two dates; a start that
    // cannot be read gives zero.
    EXPECT_EQ(velmora::ConvertFormat::GetRemainTime("1970-01-01", "1970-01-03").TotalHours(), 24);
    EXPECT_EQ(velmora::ConvertFormat::GetRemainTime("soon", "1970-01-03"), TimeSpan{});
    // Only two minutes apart, but midnight lies between.
    EXPECT_EQ(Utils::GetDurationDay({2026, 5, 1, 23, 59}, {2026, 5, 2, 0, 1}), 1);
}

TEST_F(UtilsTest, WaitForNeedsAnUnbrokenStretchOfUnscaledTime)
{
    bool isIdle = true;
    // With scaled time stopped, the wait can only finish on unscaled time.
    Time::SetScale(0.f);
    RunFrames();
    const RoutineHandle wait =
        GameObject::Create()->GetTransform().StartRoutine(Utils::WaitFor([&] { return isIdle; }, 0.09f));
    RunFrames(3);
    isIdle = false;
    RunFrames();
    isIdle = true;
    // The idle frames before the break no longer count: five new ones fall short of 0.09 s, and
    // the sixth completes it.
    RunFrames(5);
    EXPECT_TRUE(wait.IsRunning());
    RunFrames();
    EXPECT_FALSE(wait.IsRunning());
    Time::SetScale(1.f);
}

TEST_F(UtilsTest, ThrownItemPointsAlongItsFlightAndMayDieOnTheWay)
{
    const Ref<GameObject> item = GameObject::Create();
    const RoutineHandle look = GameObject::Create()->GetTransform().StartRoutine(Utils::LookAtTarget(item, 1.f));
    for (int frame = 0; frame < 3; ++frame) {
        velmora::TransformExtension::AddPositionX(item->GetTransform(), 10.f);
        RunFrames();
    }
    // Without movement in this frame the item must keep its direction.
    RunFrames();
    EXPECT_NEAR(Angle(item->GetTransform().LocalToWorld().yAxis, {1.f, 0.f}), 0.f, 0.01f);
    DestroyNow(item);
    RunFrames();
    EXPECT_FALSE(look.IsRunning());
}

TEST_F(UtilsTest, OnlyEnablingSpritesReachesInactiveChildren)
{
    const Ref<GameObject> chip = Build(R"({"name": "Chip", "components": {"SpriteRenderer": {}},
        "children": [{"name": "Glow", "active": false, "components": {"SpriteRenderer": {}}}]})");
    // True includes inactive objects, so index 0 is Chip and index 1 the inactive Glow.
    const auto sprites = chip->GetComponentsInChildren<SpriteRenderer>(true);
    Utils::DisableAllSpriteRenderer(chip);
    EXPECT_FALSE(sprites.at(0)->IsEnabled());
    EXPECT_TRUE(sprites.at(1)->IsEnabled());
    sprites.at(1)->SetEnabled(false);
    Utils::EnableAllSpriteRenderer(chip);
    EXPECT_TRUE(sprites.at(1)->IsEnabled());
    Utils::EnableAllSpriteRenderer({});
}

TEST_F(UtilsTest, WorldPointIsCarriedOntoTheCanvasAboveIt)
{
    Build(
        R"({"name": "Camera", "position": [500, 0], "components": {"Camera": {"main": true, "orthographicSize": 180}}})");
    const Ref<Canvas> canvas = Build(R"({"name": "Canvas", "components": {"Canvas": {}}})")->GetComponent<Canvas>();
    // The point lies (10, 20) from the camera and lands (20, 40) from the canvas, so one world
    // unit spans two canvas units here. Subtracting the canvas position keeps the check
    // independent of where the canvas stands.
    const Vector3 offset = Utils::WorldToUISpace(canvas, {510.f, 20.f}) - canvas->GetTransform().Position();
    EXPECT_EQ(offset, Vector3(20.f, 40.f));
}

TEST_F(UtilsTest, ShuffleReachesEveryOrderAndRandomRangeStopsShort)
{
    std::set<std::string> orders;
    std::set<int> draws;
    // Three letters have six orders; with a fair shuffle, 200 rounds are practically certain to
    // show them all.
    for (int i = 0; i < 200; ++i) {
        std::string list = "abc";
        Utils::Shuffle(list);
        orders.insert(list);
        draws.insert(velmora::Util::RandomRange(0, 4));
    }
    EXPECT_EQ(orders.size(), 6U);
    // A range of 0 to 4 yields neither 4 nor 3.
    EXPECT_EQ(draws, (std::set{0, 1, 2}));
}

TEST_F(UtilsTest, FormSkipsNullsAndIsNeverEmpty)
{
    EXPECT_EQ(Utils::JsonToWWWForm(R"({"a": "x", "b": null, "zip": 0})"), (HttpFields{{"a", "x"}, {"zip", "0"}}));
    // An empty object, an array and text that is not JSON all give a placeholder field, so the
    // form still has one.
    for (const char* json : {"{}", "[1]", "<html>"})
        EXPECT_EQ(Utils::JsonToWWWForm(json), (HttpFields{{"this post is null", "0"}})) << json;
}

TEST_F(UtilsTest, VersionsCompareByNumber)
{
    // The required version comes first. As numbers 10 is above 9, though as text "10.0" sorts
    // below "9.3.5".
    EXPECT_TRUE(Utils::IsEqualOrHighlIOSVersion("9.3.5", "iOS 10.0"));
    EXPECT_TRUE(Utils::IsEqualOrHighlIOSVersion("9.3.0", "iPhone OS 9.3"));
    // 2b is not read as 2, which would have been enough.
    EXPECT_FALSE(Utils::IsEqualOrHighlIOSVersion("9.3.1", "iOS 9.3.2b"));
}

TEST_F(UtilsTest, ArchiveCarriesTheSlicesOfAFolder)
{
    const auto root = Folders::Data();
    // The s suffix keeps the zero byte, so the contents are three bytes long.
    Files::Write(root / "in/자두/a.vBugSlice", "a\0b"s);
    Files::Write(root / "in/other.txt", "no");
    // Longer than the file that replaces it, so leftover bytes would show.
    Files::Write(root / "out/자두/a.vBugSlice", "older and longer");
    ASSERT_TRUE(Utils::CompressDirectory(root / "in/", root / "archive.gz"));
    ASSERT_TRUE(Utils::DecompressToDirectory(root / "archive.gz", root / "out"));
    EXPECT_EQ(Files::Read(root / "out/자두/a.vBugSlice"), "a\0b"s);
    EXPECT_FALSE(Files::Exists(root / "out/other.txt"));
}

// Builds one archive record: the path length in four bytes, low byte first, the path at two bytes
// per character, then the contents behind their own four-byte length. "a/x" gives 3 0 0 0, a 0 / 0
// x 0, then 2 0 0 0 h i. The path must be ASCII and shorter than 256 characters, as only the
// lowest length byte is filled.
std::string Record(std::string_view path, const std::string& lengthAndContents = "\2\0\0\0hi"s)
{
    std::string record = static_cast<char>(path.size()) + "\0\0\0"s;
    for (const char c : path)
        record += {c, '\0'};
    return record + lengthAndContents;
}

TEST_F(UtilsTest, ArchiveRefusesRecordsThatEscapeOrLieAboutTheirLength)
{
    const auto root = Folders::Data() / "hostile";
    // In turn: two paths that climb out of the folder, an absolute one, an empty one, one that
    // ends at the folder itself and one with a zero byte; then contents shorter than stated, a
    // length of all ones, a cut-off length, and two path lengths beyond the data.
    for (const std::string& record :
         {Record("../x"), Record("a/../../x"), Record((root / "x").string()), Record(""), Record("a/.."),
          Record("x\0y"s), Record("x", "\3\0\0\0hi"s), Record("x", "\xff\xff\xff\xffhi"), Record("x", "\2"),
          "\xff\xff\xff\xff" + Record("x"), "\x7f\0\0\0"s + Record("x")}) {
        std::string_view stream = record;
        EXPECT_FALSE(Utils::DecompressFile(root / "out", stream)) << testing::PrintToString(record);
    }
    // From root/out the path ../x leads to root/x, so a file written outside the target would show
    // up here.
    EXPECT_FALSE(Files::Exists(root));

    const std::string sound = Record("a/x");
    std::string_view stream = sound;
    EXPECT_TRUE(Utils::DecompressFile(root, stream));
    EXPECT_EQ(Files::Read(root / "a/x"), "hi");
}

} // namespace
