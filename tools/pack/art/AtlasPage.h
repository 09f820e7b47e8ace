#pragma once

#include "pack/art/ArtFile.h"

#include <filesystem>
#include <string>
#include <vector>

// A sprite and the top left of its pixels on a page. It points into an ArtFile, which must outlive it.
struct PlacedSprite {
    const ArtFile* file = nullptr;
    const ArtSprite* sprite = nullptr;
    int x = 0;
    int y = 0;
};

// One texture of an atlas. Each sprite has a margin that repeats its edge, so that filtering never reads a neighbour.
struct AtlasPage {
    static constexpr int kSide = 2048;
    static constexpr int kMargin = 2;

    // Lays sprites out on shelves, tallest first. A sprite larger than a page gets a page of its own size.
    static std::vector<AtlasPage> Arrange(std::vector<PlacedSprite> sprites);

    // Everything that the page's pixels depend on.
    std::string Fingerprint() const;
    // Draws the page with straight alpha.
    void SavePng(const std::filesystem::path& path) const;

    int width = 0;
    int height = 0;
    std::vector<PlacedSprite> sprites;
};
