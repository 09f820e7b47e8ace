/*
 * Turns the tunes in the .abc files into sound files and lists them in sounds.json. All tunes are
 * first read and checked into a map of jobs; the jobs are then produced, each filling in its own
 * length, and the catalogue is built from the finished map. Settings for instruments and groups
 * are read once and shared by all files.
 */
#include "pack/Step.h"
#include "pack/Steps.h"
#include "pack/sound/Studio.h"
#include "pack/sound/Tune.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace {

using Path = Pack::Path;

constexpr const char* kInstrumentsFile = "sounds/instruments.json";
constexpr const char* kGroupsFile = "sounds/groups.json";

struct Job {
    Tune tune;
    double seconds = 0.;
};

// Keyed by "file: title", which is how a job's problem is to be reported.
using Jobs = std::map<Path, Job>;

std::string OutputOf(const Tune& tune)
{
    return tune.finish.isMusic ? fmt::format("music/{}/{}.ogg", tune.group, tune.title)
                               : fmt::format("sounds/{}.ogg", tune.title);
}

nlohmann::ordered_json ReadCaps(const Pack& pack)
{
    auto caps = pack.ReadJson(kGroupsFile);
    for (const auto& [group, cap] : caps.items())
        if (!cap.is_number_integer() || cap < 1)
            throw PackError{kGroupsFile, group, "a cap is a whole number from 1 up"};
    return caps;
}

// Checks one tune and makes a job of it. A tune that is not music defines its title as a clip and
// needs a group listed in the caps. Music defines its group as a music set, and the result is
// ignored because many tunes may share a set.
void AddJob(Pack& pack, const Path& file, Tune tune, const nlohmann::ordered_json& caps, Jobs& jobs)
{
    const Path key = fmt::format("{}: {}", file.string(), tune.title);
    const bool isNew = tune.finish.isMusic ? !jobs.contains(key) : pack.Define(NameKind::Clip, tune.title);
    if (tune.finish.isMusic)
        pack.Define(NameKind::MusicSet, tune.group);

    if (!isNew)
        pack.Fail(file, tune.title, "another tune has this title");
    else if (!tune.finish.isMusic && !caps.contains(tune.group))
        pack.Fail(file, tune.title, fmt::format("unknown group \"{}\"", tune.group));
    else
        jobs[key] = {std::move(tune)};
}

std::string Catalogue(const Jobs& jobs, const nlohmann::ordered_json& caps)
{
    nlohmann::json catalogue{{"caps", caps}, {"clips", nlohmann::json::object()}, {"music", nlohmann::json::object()}};
    // The map is sorted by key, so the catalogue does not depend on the order in which jobs
    // finish.
    for (const auto& [key, job] : jobs) {
        if (job.tune.finish.isMusic)
            catalogue["music"][job.tune.group].push_back(OutputOf(job.tune));
        else
            catalogue["clips"][job.tune.title] = {
                {"file", OutputOf(job.tune)}, {"group", job.tune.group}, {"seconds", job.seconds}};
    }
    return catalogue.dump(1);
}

} // namespace

void PackSounds(Pack& pack)
{
    const std::vector<Path> files = pack.List("sounds", ".abc");
    // Without tunes neither settings file is read, and no sounds.json is written.
    if (files.empty())
        return;
    const auto instruments = pack.ReadJson(kInstrumentsFile);
    const auto caps = ReadCaps(pack);

    Jobs jobs;
    for (const Path& file : files)
        pack.Run([&](Pack&) {
            for (Tune& tune : ReadTunes(file, pack.Read(file), instruments))
                AddJob(pack, file, std::move(tune), caps, jobs);
        });

    // Music takes longest, so it starts first.
    std::vector<Path> order;
    // Inserting at the front reverses the music: a clip a and then music b and c give c, b, a.
    for (const auto& [key, job] : jobs)
        order.insert(job.tune.finish.isMusic ? order.begin() : order.end(), key);
    pack.ForEach(order, [&](const Path& key) {
        // No job is added or removed any more, and each call writes only to its own.
        Job& job = jobs.at(key);
        const EncodedSound sound = Produce(pack, job.tune);
        job.seconds = sound.seconds;
        pack.Write(OutputOf(job.tune), sound.ogg);
    });
    // Has to wait for the loop above, which fills in the seconds.
    pack.Write("sounds.json", Catalogue(jobs, caps));
}
