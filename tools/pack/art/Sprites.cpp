/*
 * Gathers the sprites of all drawings, groups them by folder, and packs each folder into its own
 * atlas pages. Layout comes first and yields sprites.json, which tells where each sprite lies;
 * only then are the pages drawn. Sprites are passed around as pointers into the ArtFile objects,
 * which therefore stay put until the end.
 */
#include "pack/Step.h"
#include "pack/Steps.h"
#include "pack/art/AtlasPage.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <deque>

namespace {

nlohmann::json DescribeSprite(const PlacedSprite& placed, const Pack::Path& page)
{
    const ArtSprite& sprite = *placed.sprite;
    // The rect covers the sprite alone, without the margin around it.
    return {{"page", page.generic_string()},
            {"rect", {placed.x, placed.y, sprite.PixelWidth(), sprite.PixelHeight()}},
            {"scale", sprite.scale},
            {"pivot", sprite.pivot},
            {"border", sprite.border}};
}

} // namespace

void PackSprites(Pack& pack)
{
    // A deque, because adding a file leaves references to the earlier ones valid.
    std::deque<ArtFile> files;
    for (const Pack::Path& path : pack.List("art", ".svg"))
        pack.Run([&](Pack&) { files.emplace_back(path, pack.Read(path)); });

    std::map<std::string, std::vector<PlacedSprite>> folders;
    for (const ArtFile& file : files)
        for (const ArtSprite& sprite : file.sprites) {
            // Only the first sprite of a name is laid out, so an index entry is never overwritten
            // by another sprite.
            if (pack.Define(NameKind::Sprite, sprite.name))
                folders[file.Folder()].push_back({&file, &sprite});
            else
                pack.Fail(file.path, sprite.name, "another sprite has this name");
        }

    auto index = nlohmann::json::object();
    std::map<Pack::Path, AtlasPage> pages;
    std::vector<Pack::Path> pagePaths;
    for (const auto& [folder, sprites] : folders)
        for (int number = 0; AtlasPage & page : AtlasPage::Arrange(sprites)) {
            // Numbers restart for each folder: "ui" gives atlases/ui-0.png, then ui-1.png. The
            // reference holds only until the next emplace_back, which may move the paths.
            const Pack::Path& path = pagePaths.emplace_back(fmt::format("atlases/{}-{}.png", folder, number++));
            for (const PlacedSprite& placed : page.sprites)
                index[placed.sprite->name] = DescribeSprite(placed, path);
            // Comes last, since the loop above still reads the page's sprites.
            pages[path] = std::move(page);
        }
    pack.Write("sprites.json", index.dump());

    pack.ForEach(pagePaths, [&](const Pack::Path& path) {
        const AtlasPage& page = pages.at(path);
        pack.Write(path, pack.Cached({"atlas 1", page.Fingerprint()}, [&](const Pack::Path& scratch) {
            page.SavePng(scratch / "page.png");
            return pack.Read(scratch / "page.png");
        }));
    });
}
