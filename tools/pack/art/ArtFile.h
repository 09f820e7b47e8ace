#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// Where a sprite lies in its drawing, in the drawing's units, and how the game is to use it.
struct ArtSprite {
    std::string name;
    // The sprite's element in a sheet; empty when the sprite is the whole drawing.
    std::string id;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double scale = 2;
    std::array<double, 2> pivot{0.5, 0.5};
    std::array<double, 4> border{};

    int PixelWidth() const;
    int PixelHeight() const;
};

// One SVG file below art/: a single sprite, or a sheet of them. Construction checks it and throws PackError.
struct ArtFile {
    ArtFile(std::filesystem::path path, std::string text);

    // The folder below art/, which names the atlas and begins the name of each sprite.
    std::string Folder() const;

    std::filesystem::path path;
    std::string text;
    double width = 0;
    double height = 0;
    std::vector<ArtSprite> sprites;
};
