/*
 * Runs the pack steps on small sources in a temporary folder and looks at what comes out: sprite
 * pages, texts, scenes and reported problems. PackSources writes the files, runs the steps and
 * returns the problems. Calls within one test share the folder, so a second call packs over the
 * first one's results and cache. The tests with parameters plant one mistake at a time and expect
 * one problem that names its file and key.
 */
#include "engine/resources/Resources.h"
#include "pack/Step.h"
#include "pack/Steps.h"
#include "shell/localization/LanguageSheet.h"

#include <SDL_image.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Sources = std::map<std::string, std::string>;

class Packer : public testing::Test {
protected:
    // Tests in one process use the same folder name, so it has to be gone before the next test
    // starts.
    ~Packer() override { fs::remove_all(folder); }

    // Sources from an earlier call stay unless the test removes them; this call adds files or
    // writes over them.
    std::vector<std::string> PackSources(const Sources& sources) const
    {
        for (const auto& [name, text] : sources) {
            fs::create_directories((source / name).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the text is on
            // disk before a step reads it.
            std::ofstream{source / name} << text;
        }
        Pack pack = NewPack();
        for (const auto step : {PackSprites, PackTexts, PackBuildTexts, PackTrees})
            pack.Run(step);
        return pack.Problems();
    }

    Pack NewPack() const { return Pack{source, output, folder / "cache"}; }
    nlohmann::json Sprites() const { return nlohmann::json::parse(NewPack().Read(output / "sprites.json")); }

    // Red, green, blue and alpha, counted from the sprite's top left.
    std::array<int, 4> PixelOf(const std::string& name, int x, int y) const
    {
        const nlohmann::json sprite = Sprites().at(name);
        SDL_Surface* page = IMG_Load((output / sprite["page"].get<std::string>()).c_str());
        // Rows lie `pitch` bytes apart and a pixel takes 4. For a sprite at (10, 20), the pixel
        // (-2, 21) is in row 41 at byte 32. Coordinates outside the sprite are allowed and read
        // the margin around it.
        const int offset = (sprite["rect"][1].get<int>() + y) * page->pitch + (sprite["rect"][0].get<int>() + x) * 4;
        const auto* bytes = static_cast<const unsigned char*>(page->pixels) + offset;
        const std::array<int, 4> pixel{bytes[0], bytes[1], bytes[2], bytes[3]};
        SDL_FreeSurface(page);
        return pixel;
    }

    // The process id keeps test runs side by side out of each other's files. `source` and `output`
    // are built from this member and must be declared after it.
    const fs::path folder = fs::temp_directory_path() / fmt::format("plumvista-packer-{}", getpid());
    const fs::path source = folder / "content";
    const fs::path output = folder / "packed";
};

std::string Svg(std::string_view attributes, std::string_view body = "")
{
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" {}>{}</svg>)", attributes, body);
}

TEST_F(Packer, DrawsASheetsSpritesWithStraightAlphaAndNoDarkFringe)
{
    const std::string sheet = Svg(R"(data-sheet="" width="30" height="20")", R"(
        <svg id="solid" width="10" height="10" data-border="1 2 3 4"><rect width="99" height="99" fill="#f00"/></svg>
        <svg id="glass" x="10" y="5" width="20" height="10" viewBox="0 0 2 1" data-pivot="0 1">
          <rect width="1" height="1" fill="#0f0" opacity="0.2"/></svg>)");
    ASSERT_THAT(PackSources({{"art/ui/sheet.svg", sheet}}), IsEmpty());

    EXPECT_EQ(Sprites()["ui/solid"]["border"], nlohmann::json({1, 2, 3, 4}));
    EXPECT_EQ(Sprites()["ui/glass"]["pivot"], nlohmann::json({0, 1}));
    // Sprites are drawn at twice their size in the sheet: 20 wide becomes 40.
    EXPECT_EQ(Sprites()["ui/glass"]["rect"][2], 40);
    // "ui/solid" is 20 by 20 pixels, so this one lies two to the left and two below its last row.
    EXPECT_THAT(PixelOf("ui/solid", -2, 21), ElementsAre(255, 0, 0, 255)) << "the margin repeats the edge";
    // Opacity 0.2 gives alpha 51 of 255, and green stays at 255 where premultiplied colour would
    // read 51. The rectangle covers the left half, pixels 0 to 19, and pixel 20 is clear but keeps
    // the green, so that smoothing at the edge mixes in no black.
    EXPECT_THAT(PixelOf("ui/glass", 19, 0), ElementsAre(0, 255, 0, 51));
    EXPECT_THAT(PixelOf("ui/glass", 20, 0), ElementsAre(0, 255, 0, 0));
}

TEST_F(Packer, SpillsOntoFurtherPagesWithoutOverlap)
{
    // Doubled, this is 2560 wide, more than a page of 2048, and needs a page of its own. The seven
    // others are 900 wide and 600 to 840 high. Two fit side by side, but their heights add up to
    // 5040 against two columns of 2048, so they take two pages: three in all.
    Sources sources{{"art/a/wide.svg", Svg(R"(width="1280" height="2")")}};
    for (int i = 0; i < 7; ++i)
        sources[fmt::format("art/a/s{}.svg", i)] = Svg(fmt::format(R"(width="450" height="{}")", 300 + 20 * i));
    ASSERT_THAT(PackSources(sources), IsEmpty());

    std::map<std::string, std::vector<SDL_Rect>> pages;
    for (const nlohmann::json& sprite : Sprites()) {
        const SDL_Rect rect{sprite["rect"][0], sprite["rect"][1], sprite["rect"][2], sprite["rect"][3]};
        EXPECT_TRUE(rect.w == 2560 || (rect.x + rect.w <= 2048 && rect.y + rect.h <= 2048));
        for (const SDL_Rect& other : pages[sprite["page"]])
            EXPECT_FALSE(SDL_HasIntersection(&rect, &other));
        pages[sprite["page"]].push_back(rect);
    }
    EXPECT_EQ(pages.size(), 3U);
}

TEST_F(Packer, RedoesWhatChangedAndRemovesWhatLostItsSource)
{
    const auto square = [](std::string_view fill) {
        return Svg(R"(width="4" height="4")", fmt::format(R"(<rect width="4" height="4" fill="{}"/>)", fill));
    };
    PackSources({{"art/a/x.svg", square("red")}, {"art/b/x.svg", square("red")}, {"scenes/Old.json", "{}"}});
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours{1};
    // Set an hour back, the page's time shows whether the next run writes it again.
    fs::last_write_time(output / "atlases/a-0.png", longAgo);
    fs::remove(source / "scenes/Old.json");

    // "art/a/x.svg" is still in the source folder, unchanged, so its page must be left as it is
    // while "b" is drawn anew.
    ASSERT_THAT(PackSources({{"art/b/x.svg", square("blue")}}), IsEmpty());
    EXPECT_LE(fs::last_write_time(output / "atlases/a-0.png"), longAgo);
    EXPECT_THAT(PixelOf("b/x", 0, 0), ElementsAre(0, 0, 255, 255));
    EXPECT_FALSE(fs::exists(output / "scenes/Old.json"));
}

TEST_F(Packer, CachesResultsButNotFailures)
{
    // The tool gets its argument without a shell: "$HOME; x" comes back letter for letter.
    const auto cached = [&](std::string_view first, std::string_view second, const std::string& tool) {
        return NewPack().Cached({first, second}, [&](const fs::path&) { return Pack::RunTool({tool, "$HOME; x"}); });
    };
    // The failure must leave nothing in the cache, or "echo" would not run next. After that
    // "false" is not run at all, as the result is there. "ab" and "c" join to the same letters as
    // "a" and "bc" but must count as another key, so the missing tool is called and throws.
    EXPECT_THROW(cached("a", "bc", "false"), std::runtime_error);
    EXPECT_EQ(cached("a", "bc", "echo"), "$HOME; x\n");
    EXPECT_EQ(cached("a", "bc", "false"), "$HOME; x\n");
    EXPECT_THROW(cached("ab", "c", "no-such-tool"), std::runtime_error);
}

TEST_F(Packer, FillsEmptyCellsWithEnglishAndNeedsNoHistory)
{
    ASSERT_THAT(PackSources({{"texts/common/a.json", R"({"HI": {"en": "Hello", "de": "Hallo", "fr": ""}})"}}),
                IsEmpty());
    // French is empty and Polish is not given; both take the English text, while German keeps its
    // own.
    const LanguageRow row = LanguageSheet::Load("Table/LangCommon").dataArray.at(0);
    EXPECT_THAT((std::array{row.Key, row.De, row.Fr, row.Pl}), ElementsAre("HI", "Hallo", "Hello", "Hello"));
    EXPECT_EQ(Resources::ReadText("gitlasthash"), "local");
    EXPECT_EQ(Resources::ReadText("revision"), "Last Changed Rev: 0\n");
}

// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
// `key` is the text that the problem must contain besides the file.
struct Mistake {
    const char* name;
    std::string file;
    std::string text;
    std::string key;
};

Mistake InTemplate(const char* name, std::string_view components, std::string key)
{
    // Doubled braces stand for single ones in the format text; `components` goes in as raw JSON.
    return {name, "templates/t.json", fmt::format(R"({{"T": {{"components": {}}}}})", components), std::move(key)};
}

class PackerRefuses : public Packer, public testing::WithParamInterface<Mistake> {};

TEST_P(PackerRefuses, NamingFileAndKey)
{
    const Mistake& mistake = GetParam();
    // Exactly one problem may come back, so a mistake must not set off others. The good template
    // is there every time, and "TemplateTwice" needs it as the first owner of the name.
    EXPECT_THAT(PackSources({{"templates/good.json", R"({"Good": {}})"}, {mistake.file, mistake.text}}),
                ElementsAre(AllOf(HasSubstr(mistake.file), HasSubstr(mistake.key))));
}

INSTANTIATE_TEST_SUITE_P(
    Content, PackerRefuses,
    testing::Values(
        InTemplate("Component", R"({"Gizmo": {}})", "Gizmo"),
        InTemplate("Field", R"({"SpriteRenderer": {"wobble": 1}})", "wobble"),
        InTemplate("Sprite", R"({"SpriteRenderer": {"sprite": "ui/nothing"}})", "ui/nothing"),
        InTemplate("Music", R"({"MusicPlayer": {"set": "Silence"}})", "Silence"),
        InTemplate("Operation", R"({"Button": {"onClick": [{"target": "/", "call": "Button.Fly"}]}})", "Fly"),
        InTemplate("TextKey", R"({"LocalizingText": {"StringKey": "NO_KEY"}})", "NO_KEY"),
        Mistake{"Template", "scenes/S.json", R"({"children": [{"base": "Nobody"}]})", "Nobody"},
        Mistake{"TemplateTwice", "templates/t.json", R"({"Good": {}})", "good.json"},
        Mistake{"RepeatedKey", "scenes/S.json", R"({"name": "a", "name": "b"})", "name"},
        Mistake{"BrokenJson", "templates/t.json", "{\n,", "line 2"},
        Mistake{"Language", "texts/common/a.json", R"({"HI": {"en": "a", "xx": "b"}})", "HI"},
        Mistake{"NoEnglish", "texts/product/a.json", R"({"HI": {"de": "a"}})", "HI"},
        Mistake{"LostPlaceholder", "texts/common/a.json", R"({"HI": {"en": "{0} coins", "de": "Taler"}})", "HI"},
        Mistake{"BrokenSvg", "art/a/x.svg", "<svg>\n<g></svg>", "line 2"},
        Mistake{"NoSize", "art/a/x.svg", Svg(""), "width"},
        Mistake{"Border", "art/a/x.svg", Svg(R"(width="9" height="9" data-border="5 0 5 0")"), "data-border"},
        Mistake{"DanglingId", "art/a/x.svg", Svg(R"(width="9" height="9")", R"(<use href="#leaf"/>)"), "leaf"}),
    [](const auto& info) { return info.param.name; });

} // namespace
