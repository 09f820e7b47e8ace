/*
 * Parses one SVG drawing and works out which sprites it holds, refusing whatever could not be
 * drawn or placed later. The constructor does it all in order: parse, check the folder, check ids
 * and references, then read the sprites. A root without data-sheet is one sprite; otherwise each
 * svg element directly below the root is one. Sizes stay in the drawing's units until PixelWidth
 * and PixelHeight turn them into pixels.
 */
#include "pack/art/ArtFile.h"

#include "pack/Step.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <span>
#include <sstream>

namespace {

// In pixels, after scaling: 3000 units at the default scale of 2 give 6000 and pass, while 5000
// give 10000 and are refused.
constexpr double kLongestSide = 8192;

// Leaves the numbers as they are when the attribute is absent.
void ReadNumbers(const ArtFile& file, pugi::xml_node element, const char* attribute, std::span<double> numbers)
{
    if (!element.attribute(attribute))
        return;
    std::istringstream stream{element.attribute(attribute).value()};
    for (double& number : numbers)
        stream >> number;
    // Too few numbers put the stream in a failed state, and anything left over is caught by
    // reading on: a width of "12 34" yields 12 and then finds "34".
    if (std::string rest; !stream || stream >> rest)
        throw PackError{file.path, element.attribute("id").value(),
                        fmt::format("{} must be {} plain number(s)", attribute, numbers.size())};
}

ArtSprite ReadSprite(const ArtFile& file, pugi::xml_node element, const std::string& name)
{
    ArtSprite sprite{.name = file.Folder() + "/" + name};
    ReadNumbers(file, element, "x", {&sprite.x, 1});
    ReadNumbers(file, element, "y", {&sprite.y, 1});
    ReadNumbers(file, element, "width", {&sprite.width, 1});
    ReadNumbers(file, element, "height", {&sprite.height, 1});
    ReadNumbers(file, element, "data-scale", {&sprite.scale, 1});
    ReadNumbers(file, element, "data-pivot", sprite.pivot);
    ReadNumbers(file, element, "data-border", sprite.border);

    // An absent width or height is still 0 here, so this also catches a sprite that never states
    // its size.
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.scale <= 0)
        throw PackError{file.path, name, "needs a width, a height and a data-scale above 0"};
    if (std::max(sprite.width, sprite.height) * sprite.scale > kLongestSide)
        throw PackError{file.path, name, "is too large for a texture; lower its data-scale"};
    // The order is left, bottom, right, top. A sprite 40 wide with 25 at the left and 20 at the
    // right fails, since 45 exceeds 40.
    const auto [left, bottom, right, top] = sprite.border;
    if (std::ranges::min(sprite.border) < 0 || left + right > sprite.width || bottom + top > sprite.height)
        throw PackError{file.path, name, "data-border does not fit inside the sprite"};
    return sprite;
}

// The renderer silently draws nothing for a reference that leads nowhere.
void CheckReferences(const ArtFile& file, const pugi::xml_document& document)
{
    // The views point into the document's own strings, so they are good only while it lives.
    std::set<std::string_view> ids;
    std::vector<std::string_view> references;
    for (const pugi::xpath_node& found : document.select_nodes("//@*")) {
        const std::string_view name = found.attribute().name();
        const std::string_view value = found.attribute().value();
        if (name == "id" && !ids.insert(value).second)
            throw PackError{file.path, value, "the id is repeated"};
        // An href counts as an id with or without its '#', so one that names another file is
        // refused below. From "url(#glow)" the other branch takes "glow".
        if (name == "href" || name == "xlink:href")
            references.push_back(value.starts_with('#') ? value.substr(1) : value);
        else if (value.starts_with("url(#"))
            references.push_back(value.substr(5, value.find(')') - 5));
    }
    // Looked up only now, because a reference may stand before the element it names.
    for (const std::string_view reference : references)
        if (!ids.contains(reference))
            throw PackError{file.path, reference, "no element of this file has that id"};
}

} // namespace

int ArtSprite::PixelWidth() const
{
    // Rounded up so that no part is cut off: 10.3 units at scale 2 are 20.6, hence 21 pixels.
    return static_cast<int>(std::ceil(width * scale));
}

int ArtSprite::PixelHeight() const
{
    return static_cast<int>(std::ceil(height * scale));
}

// The parameters are moved from and hide the members of the same name, so the body has to reach
// those through this->.
ArtFile::ArtFile(std::filesystem::path path, std::string text) : path{std::move(path)}, text{std::move(text)}
{
    pugi::xml_document document;
    if (const auto result = document.load_buffer(this->text.data(), this->text.size()); !result) {
        const auto line = std::ranges::count(this->text.substr(0, result.offset), '\n') + 1;
        throw PackError{this->path, fmt::format("line {}", line), result.description()};
    }
    if (Folder() == ".")
        throw PackError{this->path, "", "belongs in a folder below art/"};
    CheckReferences(*this, document);

    const pugi::xml_node root = document.child("svg");
    // Read before the sprites, which are measured against it: a sheet that lacks a size stays at 0
    // and no sprite fits.
    ReadNumbers(*this, root, "width", {&width, 1});
    ReadNumbers(*this, root, "height", {&height, 1});
    if (!root.attribute("data-sheet")) {
        sprites.push_back(ReadSprite(*this, root, this->path.stem().string()));
        return;
    }
    for (const pugi::xml_node element : root.children("svg")) {
        const std::string id = element.attribute("id").value();
        if (id.empty())
            throw PackError{this->path, "", "every sprite of a sheet needs an id"};
        ArtSprite& sprite = sprites.emplace_back(ReadSprite(*this, element, id));
        sprite.id = id;
        if (sprite.x < 0 || sprite.y < 0 || sprite.x + sprite.width > width || sprite.y + sprite.height > height)
            throw PackError{this->path, id, "lies outside the sheet's width and height"};
    }
}

std::string ArtFile::Folder() const
{
    // "art/ui/icons/a.svg" gives "ui/icons", and a file directly in art/ gives ".", which the
    // constructor refuses.
    return path.parent_path().lexically_relative("art").generic_string();
}
