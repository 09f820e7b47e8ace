/*
 * Packs a small ABC file of tunes with the sound step and checks the clip lengths and the problems
 * it reports, then tests the sample buffer on its own.
 */
#include "pack/Step.h"
#include "pack/Steps.h"
#include "pack/sound/Recording.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fstream>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class SoundStep : public testing::Test {
protected:
    ~SoundStep() override { std::filesystem::remove_all(root); }

    // Puts the given tunes under a shared header with one known instrument and one known group.
    // Each call overwrites the same a.abc, so one test can try many tunes.
    std::vector<std::string> PackTunes(std::string_view tunes)
    {
        create_directories(root / "source/sounds");
        std::ofstream{root / "source/sounds/instruments.json"} << R"({"marimba": {"program": 12}})";
        std::ofstream{root / "source/sounds/groups.json"} << R"({"pops": 2})";
        std::ofstream{root / "source/sounds/a.abc"} << "M:4/4\nL:1/4\nQ:1/4=120\nK:C\nG:pops\n" << tunes;
        Pack pack{root / "source", root / "output", root / "cache"};
        pack.Run(PackSounds);
        return pack.Problems();
    }

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("plumvista-sounds-" + std::to_string(getpid()));
};

TEST_F(SoundStep, ALoopIsExactlyAsLongAsItsScoreAndAClipIsTrimmed)
{
    EXPECT_THAT(PackTunes("X:1\nT:round\n%%pack loop\n[V:marimba] |: C E G z :|\n"
                          "X:2\nT:late\n[V:marimba] z4 | c z3 | z4 |\n"),
                testing::IsEmpty());
    // At 120 quarter notes a minute a beat lasts half a second. The loop has four beats played
    // twice, so 8 x 0.5 = 4 seconds, its final rest included. The other tune is 12 beats or 6
    // seconds long, nearly all of it rests that must be trimmed.
    const auto clips = nlohmann::json::parse(std::ifstream{root / "output/sounds.json"})["clips"];
    EXPECT_EQ(clips["round"]["seconds"], 4.);
    EXPECT_LT(clips["late"]["seconds"], 2.);
}

TEST_F(SoundStep, NamesTheFileAndTheTuneThatIsWrong)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[V:marimba] z4 |", "the sound is silent"},    {"[V:kazoo] C4 |", "unknown instrument"},
        {"G:bangs\n[V:marimba] C4 |", "unknown group"}, {"%%pack louder\n[V:marimba] C4 |", "cannot understand"},
        {"[V:marimba] C4 | C5 | C4 |", "abc2midi"},
    };
    for (const auto& [body, problem] : cases)
        EXPECT_THAT(PackTunes(std::string{"X:1\nT:pop\n"} + body),
                    ElementsAre(HasSubstr(std::string{"sounds/a.abc: pop: "} + problem)));
}

TEST(Recording, FoldsItsTailOntoItsStartAndRefusesToClip)
{
    // The end beyond the loop is added to its beginning: 0.25 + 0.25 = 0.5, and four of the six
    // values remain.
    Recording loop{{0.25f, 0.f, 0.f, 0.f, 0.25f, 0.f}};
    loop.FoldIntoLoop(2. / Recording::kRate);
    EXPECT_EQ(loop.Bytes(), Recording({0.5f, 0.f, 0.f, 0.f}).Bytes());
    EXPECT_NO_THROW(loop.RefuseSilentOrClipped());
    loop.Amplify(7.f);
    EXPECT_THROW(loop.RefuseSilentOrClipped(), std::runtime_error);
}

} // namespace
