/*
 * Follows localised texts from sheet to screen: the fixture writes two small sheets to a temporary
 * folder, a manager built for one language reads its column, and labels fetch their text by key. A
 * label is not handed the manager, so the tests of its own lookup build one first. The last test
 * covers the XML table alone, without the engine.
 */
#include "engine/resources/Resources.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/scene/Frame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/localization/LocalizingText.h"
#include "shell/localization/StringDataTable.h"
#include "support/EngineTest.h"

#include <fmt/core.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Takes the reference by value because the coroutine outlives the call that starts it, and checks
// it after the wait since the object may be destroyed meanwhile.
Routine Show(Ref<GameObject> object)
{
    co_await NextFrame{};
    if (object)
        object->SetActive(true);
}

class Localization : public EngineTest {
protected:
    Localization()
    {
        fs::create_directories(folder / "resources/Table");
        // BOTH stands in both sheets with different texts, which shows which sheet wins; HI has no
        // German column.
        std::ofstream{folder / "resources/Table/LangCommon"} << R"({"dataArray": [
            {"key": "HI", "en": "Hello", "pt": "Olá", "kr": "안녕", "cn": "你好", "tw": "妳好"},
            {"key": "BOTH", "en": "common"}, {"key": "COINS", "en": "Win {EVENTCOINCOUNT}{EVENTCOIN}!"}]})";
        std::ofstream{folder / "resources/Table/LangVelvetine"} << R"({"dataArray": [{"key": "BOTH", "en": "own"}]})";
        Resources::SetRoot(folder.string());
    }
    ~Localization() override { fs::remove_all(folder); }

    static Ref<LocalizingStringManager> StartIn(const std::string& language)
    {
        Settings::Current().language = language;
        return Build(R"({"components": {"LocalizingStringManager": {"FontJapanese": "J", "FontKorean": "K"}}})")
            ->GetComponent<LocalizingStringManager>();
    }

    static Ref<Text> Label(std::string_view key)
    {
        return Build(fmt::format(R"({{"components": {{"RectTransform": {{}}, "Text": {{"text": "authored"}},
            "LocalizingText": {{"StringKey": "{}"}}}}}})",
                                 key))
            ->GetComponent<Text>();
    }

    // The process id keeps test programs running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / fmt::format("plumvista-texts-{}", getpid());
};

TEST_F(Localization, TakesTheLanguagesColumnAndFont)
{
    // The region is ignored for pt_BR but decides for zh_TW. Plain zh gets the English text yet
    // the Japanese font, and German, absent from the row, gives an empty string.
    const std::array<std::string, 3> cases[] = {{"en", "Hello", ""},    {"pt_BR", "Olá", ""}, {"ko", "안녕", "K"},
                                                {"zh_TW", "妳好", "J"}, {"zh", "Hello", "J"}, {"de", "", ""}};
    for (const auto& [language, text, font] : cases) {
        const Ref<Text> label = Label("");
        StartIn(language)->SetLangValue(label, "HI");
        EXPECT_EQ(label->GetText(), text) << language;
        EXPECT_EQ(label->Font(), font) << language;
    }
}

TEST_F(Localization, PrefersTheProductSheetAndFillsSeasonTexts)
{
    const auto texts = StartIn("en");
    EXPECT_EQ(texts->GetLangValue("BOTH"), "own");
    // The count placeholder becomes 3 and the one after it becomes nothing.
    EXPECT_EQ(texts->GetLangValue("COINS", LocalizingConvertType::SeasonEvent), "Win 3!");
    EXPECT_EQ(texts->GetLangValue("MISSING", LocalizingConvertType::SeasonEvent), "");
}

TEST_F(Localization, ALabelKeepsItsTextForAMissingKeyAndRisesOnceInKorean)
{
    StartIn("ko");
    const Ref<Text> known = Label("HI");
    const Ref<Text> unknown = Label("MISSING");
    RunFrames();
    // Applies the text a second time: the Korean lift of 4 must not add up to 8.
    known->GetComponent<LocalizingText>()->Refresh();
    RunFrames();
    EXPECT_EQ(known->GetText(), "안녕");
    EXPECT_EQ(unknown->GetText(), "authored");
    EXPECT_EQ(known->GetTransform().LocalPosition().y, 4.f);
}

TEST_F(Localization, ALabelThatARoutineShowsIsDrawnWithItsTextInThatFrame)
{
    // As the clear window's sequence shows its title and buttons: after the frame's start hooks have run.
    StartIn("en");
    const Ref<Text> label = Label("HI");
    label->GetObject().SetActive(false);
    RunFrames();
    // Shared with the draw hook, which may outlive this function.
    const auto drawn = std::make_shared<std::vector<std::string>>();
    Frame::Attach(FramePhase::Draw, [label, drawn] {
        if (label && label->IsActiveAndEnabled())
            drawn->push_back(label->GetText());
    });
    FreeRoutines::Start(Show(label->GetObject()));
    RunFrames(2);
    // Two frames give two entries; a label filled a frame late would put "authored" first.
    EXPECT_EQ(*drawn, (std::vector<std::string>{"Hello", "Hello"}));
}

TEST(StringDataTable, KeepsTheFirstRowOfAnIndex)
{
    StringDataTable table;
    EXPECT_FALSE(table.LoadXML("", LanguageCode::de));
    // The second row repeats the index a, so its zwei is dropped and eins stays.
    ASSERT_TRUE(table.LoadXML("<table><StrIndex><Index>a</Index><en>one</en><de>eins</de></StrIndex>"
                              "<StrIndex><Index>a</Index><de>zwei</de></StrIndex></table>",
                              LanguageCode::de));
    StringData row;
    ASSERT_TRUE(table.LookupData("a", row));
    EXPECT_EQ(row.m_strData, "eins");
    EXPECT_FALSE(table.LookupData("b", row));
}

} // namespace
