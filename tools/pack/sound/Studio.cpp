#include "pack/sound/Studio.h"

#include "pack/Step.h"
#include "pack/sound/Midi.h"
#include "pack/sound/Recording.h"
#include "pack/sound/Tune.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using Path = std::filesystem::path;

// Part of the cache's key: change it along with anything that changes how a tune comes out.
constexpr std::string_view kRecipe = "sound 2";
constexpr const char* kSoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";

// Effects are levelled by their loudest moment, about as long as the ear takes to judge one; music by its whole length.
constexpr double kEffectWindowSeconds = 0.15;
constexpr float kEffectLoudness = -17.f;
constexpr float kMusicLoudness = -30.f;
// Leaves room for the overshoot of lossy encoding.
constexpr float kPeakCeiling = -2.5f;
constexpr float kLongestEffectSeconds = 15.f;

void Save(const Path& path, std::string_view bytes)
{
    if (!std::ofstream{path, std::ios::binary}.write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error{fmt::format("cannot write {}", path.string())};
}

// abc2midi ends with status 0 whatever it thinks of a score. Only in a loop need the voices be equally long.
void RefuseComplaints(const std::string& printed, bool loop)
{
    std::istringstream lines{printed};
    for (std::string line; std::getline(lines, line);) {
        const bool isUnequalLength = line.find("quarter notes long") != std::string::npos;
        if (line.starts_with("Error") || (line.starts_with("Warning") && (loop || !isUnequalLength)))
            throw std::runtime_error{fmt::format("abc2midi: {}", line)};
    }
}

Recording Perform(const Pack& pack, const Tune& tune, const Path& scratch)
{
    const Path score = scratch / "score.abc";
    const Path midi = scratch / "score.mid";
    const Path performance = scratch / "performance.f32";
    Save(score, tune.score);
    RefuseComplaints(Pack::RunTool({"abc2midi", score, "-o", midi}), tune.finish.loop);
    if (!exists(Path{kSoundFont}))
        throw std::runtime_error{fmt::format("{} is missing (package fluidr3mono-gm-soundfont)", kSoundFont)};

    // The empty command file keeps the builder's own FluidSynth settings out of the game's sound.
    Pack::RunTool({"fluidsynth", "-niq",
                   "-f",         "/dev/null",
                   "-o",         "synth.dynamic-sample-loading=1",
                   "-o",         "synth.lock-memory=0",
                   "-o",         "synth.chorus.active=0",
                   "-o",         "synth.reverb.room-size=0.5",
                   "-o",         "synth.reverb.damp=0.4",
                   "-o",         "synth.reverb.width=1",
                   "-g",         "0.2",
                   "-r",         std::to_string(Recording::kRate),
                   "-O",         "float",
                   "-T",         "raw",
                   "-F",         performance,
                   kSoundFont,   midi});
    Recording recording = Recording::FromBytes(pack.Read(performance));
    recording.RefuseSilentOrClipped();
    if (tune.finish.loop)
        recording.FoldIntoLoop(MidiLoopSeconds(pack.Read(midi)));
    else
        recording.Trim(tune.finish.seconds.value_or(kLongestEffectSeconds));
    return recording;
}

void Level(Recording& recording, const Finish& finish)
{
    const float shortfall = finish.isMusic ? kMusicLoudness - recording.Loudness(recording.Seconds())
                                           : kEffectLoudness - recording.Loudness(kEffectWindowSeconds);
    recording.Amplify(std::min(shortfall + finish.level, kPeakCeiling - recording.Peak()));
}

std::string Encode(const Pack& pack, const Recording& recording, const Path& scratch)
{
    const Path finished = scratch / "finished.f32";
    const Path ogg = scratch / "finished.ogg";
    const Path decoded = scratch / "decoded.f32";
    Save(finished, recording.Bytes());
    Pack::RunTool({"sox", "-R", "-r", std::to_string(Recording::kRate), "-c", std::to_string(Recording::kChannels),
                   finished, "-C", "4", "--comment", "", ogg});

    // What counts is what the player will hear.
    Pack::RunTool({"sox", ogg, decoded});
    Recording::FromBytes(pack.Read(decoded)).RefuseSilentOrClipped();
    return pack.Read(ogg);
}

} // namespace

EncodedSound Produce(const Pack& pack, const Tune& tune)
{
    const Finish& finish = tune.finish;
    const std::string settings =
        fmt::format("{} {} {} {}", finish.isMusic, finish.loop, finish.level, finish.seconds.value_or(0.f));
    const std::string entry = pack.Cached({kRecipe, settings, tune.score}, [&](const Path& scratch) {
        Recording recording = Perform(pack, tune, scratch);
        Level(recording, finish);
        return fmt::format("{:.4f}\n{}", recording.Seconds(), Encode(pack, recording, scratch));
    });
    const std::size_t lineEnd = entry.find('\n');
    return {entry.substr(lineEnd + 1), std::stod(entry.substr(0, lineEnd))};
}
