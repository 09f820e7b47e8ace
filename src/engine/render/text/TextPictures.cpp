/*
 * Keeps finished text pictures in a list ordered by last use. A hit moves to the front; a miss is
 * rasterised, put in front and paid for by dropping entries from the back until both budgets hold.
 * The newest entry stays even if it alone is over budget, since it is the one returned.
 */
#include "engine/render/text/TextPictures.h"

#include "engine/render/text/ShapedText.h"

#include <list>

namespace {

constexpr std::size_t kMaxPictures = 256;
constexpr int kMaxPixels = 4 << 20;

struct Entry {
    TextPictures::Key key;
    TextPictures::Picture picture;

    int Pixels() const { return picture.texture.Width() * picture.texture.Height(); }
};

// The most recently used comes first.
std::list<Entry> entries;
// Must equal the sum of Pixels() over `entries`, so it changes with every insertion and removal.
int pixelCount = 0;

} // namespace

TextPictures::Picture TextPictures::Get(Key key, const ShapedText& shaped)
{
    if (const auto found = std::ranges::find(entries, key, &Entry::key); found != entries.end()) {
        // Splicing relinks the node, so `found` stays valid.
        entries.splice(entries.begin(), entries, found);
        return found->picture;
    }
    ShapedText::Picture made = shaped.Rasterise(key.pixelsPerUnit);
    entries.push_front({std::move(key), {Texture::FromBitmap(std::move(made.bitmap)), made.area}});
    pixelCount += entries.front().Pixels();
    while (entries.size() > 1 && (entries.size() > kMaxPictures || pixelCount > kMaxPixels)) {
        pixelCount -= entries.back().Pixels();
        entries.pop_back();
    }
    return entries.front().picture;
}
