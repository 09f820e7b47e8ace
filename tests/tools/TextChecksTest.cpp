/*
 * Packs a one-file text sheet and checks which cells the text step lets through and how it words
 * its complaints. Good cells must give no problem at all, and each bad cell exactly one, naming
 * the file, key and language.
 */
#include "pack/Step.h"
#include "pack/Steps.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TextChecks : public testing::Test {
protected:
    ~TextChecks() override { fs::remove_all(folder); }

    // The problems that packing one file of the product's sheet finds.
    std::vector<std::string> PackSheet(std::string_view text) const
    {
        fs::create_directories(source / "texts/product");
        std::ofstream{source / "texts/product/sheet.json"} << text;
        Pack pack{source, folder / "packed", folder / "cache"};
        pack.Run(PackTexts);
        return pack.Problems();
    }

    // Stands above source because source is built from it, and members are initialised in that
    // order.
    const fs::path folder = fs::temp_directory_path() / fmt::format("plumvista-text-checks-{}", getpid());
    const fs::path source = folder / "content";
};

// The Polish cell uses another tag than the English one and still passes, so translations must
// agree on placeholders but not on tags. LOADING is a plain string instead of a set of languages,
// which is allowed too.
TEST_F(TextChecks, PassTheScriptsOfEveryLanguageAndTheirTags)
{
    EXPECT_THAT(PackSheet(R"({
        "COINS": {"en": "<color=#FFC247>{0}</color> coins", "ru": "<color=#FFC247>{0}</color> монет",
                  "ar": "<color=#FFC247>{0}</color> عملة", "th": "<color=#FFC247>{0}</color> เหรียญ",
                  "jp": "コイン<color=#FFC247>{0}</color>枚", "kr": "코인 <color=#FFC247>{0}</color>개",
                  "tw": "<color=#FFC247>{0}</color> 枚金幣", "vi": "<color=#FFC247>{0}</color> xu",
                  "tr": "<color=#FFC247>{0}</color> jeton", "pl": "<i>{0}</i> żetonów"},
        "LOADING": "Loading…"})"),
                IsEmpty());
}

// The cells are the inside of a JSON object. The language is the one to be blamed, which in a
// mismatch is the translation and not the English text.
struct BadCell {
    const char* name;
    std::string cells;
    std::string language;
    std::string message;
};

class TextChecksRefuse : public TextChecks, public testing::WithParamInterface<BadCell> {};

TEST_P(TextChecksRefuse, NamingFileKeyAndLanguage)
{
    const BadCell& bad = GetParam();
    // After fmt has halved the doubled braces, the cells stand inside the object of BAD. FINE is
    // there to show that a good neighbour is not reported.
    EXPECT_THAT(PackSheet(fmt::format(R"({{"FINE": "Fine", "BAD": {{{}}}}})", bad.cells)),
                ElementsAre(AllOf(HasSubstr("texts/product/sheet.json"), HasSubstr("BAD"),
                                  HasSubstr(fmt::format("\"{}\" has", bad.language)), HasSubstr(bad.message))));
}

// In the last case U+0378 occurs twice in the cell but once in the message, so each character is
// listed a single time, in order of appearance.
INSTANTIATE_TEST_SUITE_P(
    Sheets, TextChecksRefuse,
    testing::Values(BadCell{"LostPlaceholder", R"("en": "{0} coins", "de": "Münzen")", "de", "other placeholders"},
                    BadCell{"RenamedPlaceholder", R"("en": "{EVENTCOIN}", "ru": "{EVENT_COIN}")", "ru",
                            "other placeholders"},
                    BadCell{"ExtraPlaceholder", R"("en": "Coins", "fi": "{0} kolikkoa")", "fi", "other placeholders"},
                    // U+0378 is a code point that Unicode leaves unassigned, so no font has it.
                    BadCell{"NoGlyph", R"("en": "Stars", "th": "ดาว \u0378")", "th", "U+0378"},
                    BadCell{"NoGlyphInEnglish", R"("en": "Star \u0378 \u0379 \u0378")", "en",
                            "\"\u0378\" (U+0378), \"\u0379\" (U+0379), which no installed font can draw"}),
    [](const auto& info) { return info.param.name; });

} // namespace
