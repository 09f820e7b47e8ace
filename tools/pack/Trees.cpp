/*
 * Packs the templates, merged into one JSON object, and the scenes, one output for each, then
 * checks them all with the game's own Templates code. Both writers add what they read to a shared
 * list, because checking starts only after everything has been written. The checks ask the pack
 * which text keys and music sets are defined, so those must have been defined by then.
 */
#include "engine/audio/MusicPlayer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "pack/Step.h"
#include "pack/Steps.h"
#include "shell/localization/TextKey.h"

#include <nlohmann/json.hpp>

namespace {

struct Tree {
    Pack::Path file;
    std::string name;
    nlohmann::json json;
};

void WriteTemplates(Pack& pack, std::vector<Tree>& trees)
{
    auto merged = nlohmann::ordered_json::object();
    std::map<std::string, Pack::Path> origins;
    for (const Pack::Path& file : pack.List("templates", ".json"))
        pack.ForEachEntry(file, [&](const std::string& name, const nlohmann::ordered_json& tree) {
            // On a duplicate, emplace keeps the older entry, so first->second is the file that had
            // the name before.
            if (const auto [first, isNew] = origins.emplace(name, file); !isNew)
                throw PackError{file, name, "is also in " + first->second.string()};
            merged[name] = tree;
            trees.push_back({file, name, tree});
        });
    pack.Write("templates.json", merged.dump());
}

void WriteScenes(Pack& pack, std::vector<Tree>& trees)
{
    for (const Pack::Path& file : pack.List("scenes", ".json"))
        pack.Run([&](Pack&) {
            const auto tree = pack.ReadJson(file);
            pack.Write("scenes" / file.filename(), tree.dump());
            trees.push_back({file, file.stem().string(), tree});
        });
}

} // namespace

void PackTrees(Pack& pack)
{
    std::vector<Tree> trees;
    WriteTemplates(pack, trees);
    WriteScenes(pack, trees);

    // The game's own loader does the checking, against what has just been packed and nothing older.
    pack.RemoveStaleOutputs();
    Resources::SetRoot(pack.Output().string());
    Templates::Clear();
    // Both hooks outlive this call and hold a reference to the pack, so they are emptied again
    // below.
    TextKey::isKnown = [&pack](const std::string& key) { return pack.IsDefined(NameKind::Text, key); };
    MusicSetName::isKnown = [&pack](const std::string& set) { return pack.IsDefined(NameKind::MusicSet, set); };
    for (const Tree& tree : trees) {
        // Caught for each tree, so that one failure neither hides the problems of the rest nor
        // skips the resetting of the hooks.
        try {
            for (const std::string& problem : Templates::Check(tree.json, tree.name))
                pack.Fail(tree.file, "", problem);
        } catch (const std::exception& error) {
            pack.Fail(tree.file, tree.name, error.what());
        }
    }
    TextKey::isKnown = {};
    MusicSetName::isKnown = {};
    Templates::Clear();
}
