#include "engine/render/Painter.h"

#include "engine/core/Log.h"
#include "engine/render/TextureData.h"
#include "engine/render/TurnedPicture.h"

#include <SDL.h>

#include <chrono>

namespace {

constexpr float kUprightTolerance = 0.01f;
constexpr int kLargestTurnedSide = 640;
constexpr float kLargestPieceSide = 256.f;
constexpr float kMostPiecesAlongASide = 256.f;
// Smaller pictures scale quickly enough; the copies of larger ones are kept within a budget, and while they are drawn.
constexpr int kSmallestCopiedArea = 64 * 64;
constexpr std::size_t kMostCopyBytes = std::size_t{16} << 20;
constexpr int kCopyFrames = 30;
// The leading batches of a frame are kept as one picture once they have been the same for this many frames, so that
// what moves or fades is not kept.
constexpr int kSteadyFramesBeforeACopy = 10;
constexpr int kRowsReadAtOnce = 64;
// What turned pictures are drawn into is as large as the window, and is made again quickly: it goes, with the texels
// read back for them, as soon as no turned picture is drawn.
constexpr int kTurnedFrames = 2;
// What an opaque picture hides, and what is expected to be drawn soon, is uploaded ahead for about this long a frame,
// so that the frame in which a scene comes out from behind its cover uploads little. One texture goes up however long.
constexpr std::chrono::milliseconds kUploadAheadBudget{16};
// Smaller textures are not looked through for clear cells.
constexpr int kSmallestTrimmedTexture = 128 * 128;

Painter* current = nullptr;
int painterCount = 0;

SDL_Color ToBytes(Color color)
{
    const std::uint32_t packed = PackColor(color);
    const auto byte = [packed](int shift) { return static_cast<Uint8>(packed >> shift); };
    return {byte(16), byte(8), byte(0), byte(24)};
}

// Rounds the edges and not the size, so that rectangles which touch leave no seam.
SDL_Rect PixelsBetween(Vector2 a, Vector2 b)
{
    constexpr float kFar = 1e6f;
    // Slightly off one half, where two ways of working out one edge would round apart.
    const auto round = [&](float v) { return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar) + 0.49f)); };
    const int left = round(std::min(a.x, b.x));
    const int top = round(std::min(a.y, b.y));
    return {left, top, round(std::max(a.x, b.x)) - left, round(std::max(a.y, b.y)) - top};
}

// Whether the corners, in this order, go along x and then along y round an upright rectangle.
bool IsUpright(std::span<const Vertex, 4> quad, Vector2 Vertex::* point, float tolerance)
{
    const auto same = [&](int a, int b, float Vector2::* axis) {
        return std::abs(quad[a].*point.*axis - quad[b].*point.*axis) <= tolerance;
    };
    return same(0, 1, &Vector2::y) && same(1, 2, &Vector2::x) && same(2, 3, &Vector2::y) && same(3, 0, &Vector2::x);
}

// Turns the quad about its centre until its first side is level, and gives the degrees clockwise that turn it back.
float TurnUpright(std::array<Vertex, 4>& quad)
{
    const Vector2 along = (quad[1].position - quad[0].position).Normalized();
    const Affine turned{along, {-along.y, along.x}, (quad[0].position + quad[2].position) / 2.f};
    for (Vertex& corner : quad)
        corner.position = turned.origin + turned.InversePoint(corner.position);
    return Degrees(std::atan2(along.y, along.x));
}

Vertex Between(const Vertex& a, const Vertex& b, float t)
{
    return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

} // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer(renderer), serial(++painterCount)
{
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    isSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    current = this;
}

Painter::~Painter()
{
    current = nullptr;
    for (const ScaledCopy& entry : copies)
        if (entry.copy)
            SDL_DestroyTexture(entry.copy);
    if (turnedScratch)
        SDL_DestroyTexture(turnedScratch);
    DropLeadingCopy();
    SDL_DestroyRenderer(renderer);
}

Painter* Painter::Current()
{
    return current;
}

void Painter::Release(TextureData& texture)
{
    if (texture.uploaded && current && texture.painterSerial == current->serial) {
        current->DropCopies(texture.uploaded);
        current->clearCells.erase(texture.uploaded);
        SDL_DestroyTexture(texture.uploaded);
    }
    texture.uploaded = nullptr;
    texture.painterSerial = 0;
}

SDL_Texture* Painter::Upload(const Texture& texture)
{
    if (!texture)
        return nullptr;
    TextureData& data = *texture.Data();
    if (data.painterSerial != serial) {
        data.painterSerial = serial;
        const Bitmap& bitmap = data.Pixels();
        const int access = data.isTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        data.uploaded = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, data.width, data.height);
        if (!data.uploaded) {
            Log::Error(std::string{"Cannot make a texture: "} + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(data.uploaded, SDL_BLENDMODE_BLEND);
        if (!data.isTarget)
            SDL_UpdateTexture(data.uploaded, nullptr, bitmap.pixels.data(), bitmap.Pitch());
        // Learnt while the pixels are here: they may be given up next.
        if (!isSoftware && !data.isTarget && data.width * data.height >= kSmallestTrimmedTexture) {
            ClearCells cells{bitmap};
            if (cells.HasClear())
                clearCells.insert_or_assign(data.uploaded, std::move(cells));
        }
        if (data.CanGiveUpPixels()) {
            // What is opaque is asked of large pictures as they are drawn, and would need the pixels again.
            if (data.translucentBits.empty() && !data.isTarget)
                data.LearnOpacity(bitmap);
            data.bitmap = {};
        }
    }
    if (data.uploaded) {
        const SDL_ScaleMode wanted = data.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode mode{};
        if (SDL_GetTextureScaleMode(data.uploaded, &mode) == 0 && mode != wanted)
            SDL_SetTextureScaleMode(data.uploaded, wanted);
    }
    return data.uploaded;
}

void Painter::Paint(const DrawList& list, const Texture& target, Color backdrop)
{
    canvas = Upload(target);
    if ((target && !canvas) || SDL_SetRenderTarget(renderer, canvas) != 0)
        return;
    const bool isSoftwareWay = isSoftware && !shaderWays;
    const bool keepsLeading = !isSoftwareWay && !target;
    // Where this frame's screen is read to be kept, if it is.
    std::size_t readAt = list.Batches().size() + 1;
    if (keepsLeading) {
        // While what a cover hides is still being uploaded, the memory goes to its pictures; the cover draws quickly.
        const bool isLoading = isBehind;
        const std::size_t same = isLoading ? 0 : SameLeadingBatches(list, backdrop);
        if (leadingCopy && same < leadingBatches)
            DropLeadingCopy();
        steadyBatches = steadyFrames == 0 ? same : std::min(steadyBatches, same);
        steadyFrames = same > 0 ? steadyFrames + 1 : 0;
        // Counted afresh each time, so that the copy comes to hold more once what changed is still.
        if (steadyFrames >= kSteadyFramesBeforeACopy) {
            if (steadyBatches > leadingBatches)
                readAt = steadyBatches;
            else
                steadyFrames = 0;
        }
    }
    const std::size_t first = leadingCopy ? leadingBatches : 0;
    const bool isHidden = HidesTarget(list, canvas);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const SDL_Rect kept{leadingArea[0], leadingArea[1], leadingArea[2], leadingArea[3]};
    const bool isCopyOverAll =
        leadingCopy && kept.x == 0 && kept.y == 0 && kept.w == outputWidth && kept.h == outputHeight;
    if (!isCopyOverAll && (leadingCopy || !isHidden)) {
        const SDL_Color clear = ToBytes(backdrop);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer);
    }
    // Beyond where the batches that it holds drew, the copy holds the clear colour.
    if (leadingCopy && !SDL_RectEmpty(&kept)) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, leadingCopy, &kept, &kept);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    for (std::size_t index = first; index <= list.Batches().size(); ++index) {
        if (index == readAt)
            ReadLeadingCopy(list, index);
        if (index == list.Batches().size())
            break;
        const DrawList::Batch& batch = list.Batches()[index];
        SDL_Texture* const texture = Upload(batch.texture);
        const SDL_Rect clip = PixelsBetween(batch.clip.Min(), batch.clip.Max());
        this->clip = {clip.x, clip.y, clip.w, clip.h};
        if (SDL_RectEmpty(&clip) || (batch.texture && (!texture || texture == canvas)))
            continue;
        SDL_RenderSetClipRect(renderer, &clip);
        auto quads = list.Vertices().subspan(batch.firstVertex, batch.vertexCount);
        // The list's first quad is then the opaque picture over the whole target, which blending would only slow.
        if (index == 0 && isHidden && texture && quads.size() >= 4) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            if (isSoftwareWay) {
                if (!PaintRectangle(batch.texture, texture, quads.first<4>()))
                    PaintInPieces(texture, quads.first<4>());
            } else {
                PaintGeometry(texture, quads.first(4));
            }
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            quads = quads.subspan(4);
        }
        if (!isSoftwareWay) {
            if (!quads.empty())
                PaintTrimmed(texture, quads);
            continue;
        }
        for (std::size_t i = 0; i < quads.size(); i += 4) {
            const auto quad = quads.subspan(i).first<4>();
            if (!PaintRectangle(batch.texture, texture, quad))
                PaintInPieces(texture, quad);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    canvas = nullptr;
    if (keepsLeading)
        KeepAsLastFrame(list, backdrop);

    const auto start = std::chrono::steady_clock::now();
    const bool isOutOfTime = UploadAhead(list.Hidden(), start);
    if (target)
        return;
    if (!isOutOfTime)
        UploadAhead(expected, start);
    const auto isUp = [this](const Texture& texture) {
        return texture.Data()->painterSerial == serial || texture.Data()->isTarget;
    };
    std::erase_if(expected, isUp);
    isBehind = !expected.empty() || !std::ranges::all_of(list.Hidden(), isUp);
}

bool Painter::IsUploadingAhead()
{
    return current && current->isBehind;
}

void Painter::Expect(const Texture& texture)
{
    if (current && texture && texture.Data()->painterSerial != current->serial &&
        std::ranges::find(current->expected, texture) == current->expected.end())
        current->expected.push_back(texture);
}

bool Painter::UploadAhead(std::span<const Texture> textures, std::chrono::steady_clock::time_point start)
{
    for (const Texture& texture : textures) {
        TextureData& data = *texture.Data();
        if (data.painterSerial == serial || data.isTarget)
            continue;
        // Pixels that are still being made wait for a later frame, and a file not yet begun is read on another thread.
        if (data.bitmap.Empty() && !data.file.empty() && !data.decoding.valid()) {
            data.DecodeAhead();
            continue;
        }
        if (data.bitmap.Empty() && data.decoding.valid() &&
            data.decoding.wait_for(std::chrono::seconds{0}) != std::future_status::ready)
            continue;
        Upload(texture);
        if (std::chrono::steady_clock::now() - start >= kUploadAheadBudget)
            return true;
    }
    return false;
}

// Whether the list's first batch paints over all of the target, as it does unless its texture cannot be drawn there.
bool Painter::HidesTarget(const DrawList& list, SDL_Texture* canvas)
{
    if (!list.CoversTarget())
        return false;
    const Texture& first = list.Batches().front().texture;
    SDL_Texture* const texture = Upload(first);
    return !first || (texture && texture != canvas);
}

void Painter::PaintGeometry(SDL_Texture* texture, std::span<const Vertex> quads)
{
    vertices.clear();
    for (const auto& [position, uv, color] : quads)
        vertices.push_back({{position.x, position.y}, ToBytes(color), {Clamp01(uv.x), Clamp01(uv.y)}});
    const int count = static_cast<int>(quads.size());
    for (int i = static_cast<int>(indices.size()) / 6 * 4; i < count; i += 4)
        indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    SDL_RenderGeometry(renderer, texture, vertices.data(), count, indices.data(), count / 4 * 6);
}

// Filling is what costs most with a renderer that fills on the processor, and a large sprite is often mostly clear.
void Painter::PaintTrimmed(SDL_Texture* texture, std::span<const Vertex> quads)
{
    const auto found = texture ? clearCells.find(texture) : clearCells.end();
    if (found == clearCells.end()) {
        PaintGeometry(texture, quads);
        return;
    }
    trimmed.clear();
    trimmedIndices.clear();
    for (std::size_t i = 0; i + 4 <= quads.size(); i += 4) {
        const auto quad = quads.subspan(i).first<4>();
        if (found->second.Trim(quad, trimmed, trimmedIndices))
            continue;
        const auto base = static_cast<int>(trimmed.size());
        trimmed.insert(trimmed.end(), quad.begin(), quad.end());
        trimmedIndices.insert(trimmedIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (trimmedIndices.empty())
        return;
    vertices.clear();
    for (const auto& [position, uv, color] : trimmed)
        vertices.push_back({{position.x, position.y}, ToBytes(color), {Clamp01(uv.x), Clamp01(uv.y)}});
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), trimmedIndices.data(),
                       static_cast<int>(trimmedIndices.size()));
}

// The software renderer multiplies a triangle's area by its texture coordinates in 32 bits. For a large triangle far
// into an atlas that overflows, and it reads other sprites, or memory outside the page.
void Painter::PaintInPieces(SDL_Texture* texture, std::span<const Vertex, 4> quad)
{
    const auto piecesAlong = [&](int a, int b, int c, int d) {
        const float side =
            std::max(Distance(quad[a].position, quad[b].position), Distance(quad[c].position, quad[d].position));
        return static_cast<int>(std::fmin(std::ceil(side / kLargestPieceSide), kMostPiecesAlongASide));
    };
    const int columns = texture ? piecesAlong(0, 1, 3, 2) : 1;
    const int rows = texture ? piecesAlong(0, 3, 1, 2) : 1;
    const auto at = [&](int column, int row) {
        const float across = static_cast<float>(column) / static_cast<float>(columns);
        return Between(Between(quad[0], quad[1], across), Between(quad[3], quad[2], across),
                       static_cast<float>(row) / static_cast<float>(rows));
    };
    vertices.clear();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            for (const Vertex& corner : {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)})
                vertices.push_back({{corner.position.x, corner.position.y},
                                    ToBytes(corner.color),
                                    {Clamp01(corner.uv.x), Clamp01(corner.uv.y)}});
    // Given two triangles of a quad in a row, the software renderer takes a quad that is turned by a quarter for an
    // upright one. The pieces do not overlap, so one call draws the first halves of them all and another the second.
    const int count = static_cast<int>(vertices.size());
    for (int half = 0; half < 2; ++half) {
        pieceIndices.clear();
        for (int i = 0; i < count; i += 4)
            pieceIndices.insert(pieceIndices.end(), {i, i + 1 + half, i + 2 + half});
        SDL_RenderGeometry(renderer, texture, vertices.data(), count, pieceIndices.data(),
                           static_cast<int>(pieceIndices.size()));
    }
}

// The software renderer's triangles are slow and unfiltered, and its own search for rectangles among them leaves seams.
bool Painter::PaintRectangle(const Texture& from, SDL_Texture* texture, std::span<const Vertex, 4> given)
{
    const Vector2 textureSize = from.Size();
    std::array quad{given[0], given[1], given[2], given[3]};
    const bool isOneColor = std::ranges::all_of(quad, [&](const Vertex& v) { return v.color == quad[0].color; });
    if (!isOneColor || !IsUpright(quad, &Vertex::uv, 1e-5f))
        return false;
    const bool isTurned = texture && !IsUpright(quad, &Vertex::position, kUprightTolerance);
    const float turn = isTurned ? TurnUpright(quad) : 0.f;
    if (!IsUpright(quad, &Vertex::position, kUprightTolerance))
        return false;
    const SDL_Rect to = PixelsBetween(quad[0].position, quad[2].position);
    const SDL_Color color = ToBytes(quad[0].color);
    if (SDL_RectEmpty(&to))
        return !isTurned;
    if (!texture) {
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer, &to);
        return true;
    }
    // SDL scales and turns into scratch surfaces of the whole destination's size, made anew in each frame, and filters
    // twice, as it scales and as it turns. Turned pictures are drawn here instead, in one step through their texels:
    // larger ones as SDL's triangles would draw them, the others filtered as SDL would turn them.
    const bool isLarge = std::max(to.w, to.h) > (isTurned ? kLargestTurnedSide : Bitmap::kMaxSide);
    if (isTurned && !(isLarge ? turnedAsTriangles : turnedByRenderer)) {
        SDL_ScaleMode mode{};
        const bool isSmooth = !isLarge && SDL_GetTextureScaleMode(texture, &mode) == 0 && mode != SDL_ScaleModeNearest;
        if (PaintTurned(from, texture, given, isSmooth))
            return true;
    }
    if (isLarge)
        return false;

    SDL_Rect part = PixelsBetween(quad[0].uv * textureSize, quad[2].uv * textureSize);
    part = {std::min(part.x, static_cast<int>(textureSize.x) - 1),
            std::min(part.y, static_cast<int>(textureSize.y) - 1), std::max(part.w, 1), std::max(part.h, 1)};
    const Vector2 direction = (quad[2].position - quad[0].position) * (quad[2].uv - quad[0].uv);
    const int flip = (direction.x < 0.f ? SDL_FLIP_HORIZONTAL : 0) | (direction.y < 0.f ? SDL_FLIP_VERTICAL : 0);
    bool isOpaque = false;
    SDL_Texture* const copy = isTurned || flip != 0 ? nullptr : CopyAtSize(from, texture, part, to, isOpaque);
    SDL_Texture* const drawn = copy ? copy : texture;
    SDL_SetTextureColorMod(drawn, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(drawn, color.a);
    if (copy) {
        // Blending an opaque picture gives its own pixels, which are copied faster.
        SDL_SetTextureBlendMode(copy, isOpaque && color.a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect whole{0, 0, to.w, to.h};
        SDL_RenderCopy(renderer, copy, &whole, &to);
        return true;
    }
    SDL_RenderCopyEx(renderer, texture, &part, &to, turn, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

// The software renderer's triangles find the texel of each pixel by a division, and blend it by the slowest of its
// ways. Here the texels are stepped along each row, tinted, and blended into the target in one unscaled copy.
bool Painter::PaintTurned(const Texture& from, SDL_Texture* texture, std::span<const Vertex, 4> quad, bool isSmooth)
{
    if (from.Data()->isTarget)
        return false;
    const Vector2 size = from.Size();
    SDL_Rect part = PixelsBetween(quad[0].uv * size, quad[2].uv * size);
    const SDL_Rect whole{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    if (SDL_IntersectRect(&part, &whole, &part) != SDL_TRUE)
        return true;

    // The texel under a point of the target, from the two sides of the quad that leave its first corner.
    const Vector2 offset{static_cast<float>(part.x), static_cast<float>(part.y)};
    const auto texel = [&](int corner) { return quad[corner].uv * size - offset; };
    const Vector2 across = quad[1].position - quad[0].position;
    const Vector2 down = quad[3].position - quad[0].position;
    const double sides = static_cast<double>(across.x) * down.y - static_cast<double>(across.y) * down.x;
    constexpr double kLeastArea = 1e-6;
    if (std::abs(sides) < kLeastArea)
        return true;
    const Vector2 alongAcross = texel(1) - texel(0);
    const Vector2 alongDown = texel(3) - texel(0);
    const auto per = [&](double fromAcross, double fromDown) {
        return Vector2{static_cast<float>((alongAcross.x * fromAcross + alongDown.x * fromDown) / sides),
                       static_cast<float>((alongAcross.y * fromAcross + alongDown.y * fromDown) / sides)};
    };
    TurnedPicture picture;
    picture.perX = per(down.y, -across.y);
    picture.perY = per(-down.x, across.x);
    picture.origin = texel(0) - picture.perX * quad[0].position.x - picture.perY * quad[0].position.y;
    picture.low = {std::min(texel(0).x, texel(2).x), std::min(texel(0).y, texel(2).y)};
    picture.high = {std::max(texel(0).x, texel(2).x), std::max(texel(0).y, texel(2).y)};
    picture.tint = PackColor(quad[0].color);
    picture.isSmooth = isSmooth;

    // What of the target the quad may cover.
    Vector2 low = quad[0].position;
    Vector2 high = quad[0].position;
    for (const Vertex& corner : quad) {
        low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
        high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
    }
    constexpr float kFar = 1e6f;
    const auto pixel = [&](float v, auto rounding) { return static_cast<int>(rounding(std::clamp(v, -kFar, kFar))); };
    SDL_Rect area{pixel(low.x, [](float v) { return std::floor(v); }),
                  pixel(low.y, [](float v) { return std::floor(v); }), 0, 0};
    area.w = pixel(high.x, [](float v) { return std::ceil(v); }) - area.x;
    area.h = pixel(high.y, [](float v) { return std::ceil(v); }) - area.y;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const SDL_Rect output{0, 0, outputWidth, outputHeight};
    const SDL_Rect clipped{clip[0], clip[1], clip[2], clip[3]};
    if (SDL_IntersectRect(&area, &output, &area) != SDL_TRUE || SDL_IntersectRect(&area, &clipped, &area) != SDL_TRUE)
        return true;

    const TurnedTexels* const texels = TexelsOf(texture, part);
    if (!texels)
        return false;
    picture.texels = texels->texels;
    picture.width = texels->width;
    picture.height = texels->height;

    if (!turnedScratch || scratchWidth < area.w || scratchHeight < area.h) {
        if (turnedScratch)
            SDL_DestroyTexture(turnedScratch);
        scratchWidth = std::max(scratchWidth, area.w);
        scratchHeight = std::max(scratchHeight, area.h);
        turnedScratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchWidth,
                                          scratchHeight);
        if (!turnedScratch) {
            scratchWidth = scratchHeight = 0;
            return false;
        }
        SDL_SetTextureScaleMode(turnedScratch, SDL_ScaleModeNearest);
    }
    scratchLastFrame = frame;
    const SDL_Rect drawn{0, 0, area.w, area.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(turnedScratch, &drawn, &pixels, &pitch) != 0)
        return false;
    const std::size_t count = static_cast<std::size_t>(pitch / 4) * static_cast<std::size_t>(area.h - 1) + area.w;
    DrawTurned(picture, area.x, area.y, area.w, area.h, {static_cast<std::uint32_t*>(pixels), count}, pitch / 4);
    SDL_UnlockTexture(turnedScratch);
    SDL_BlendMode blend{};
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(turnedScratch, blend);
    SDL_RenderCopy(renderer, turnedScratch, &drawn, &area);
    return true;
}

// Read back through a target, as the texture may no longer hold its pixels; kept while the part is drawn.
const Painter::TurnedTexels* Painter::TexelsOf(SDL_Texture* source, const SDL_Rect& part)
{
    const auto found = std::ranges::find_if(turnedTexels, [&](const TurnedTexels& entry) {
        return entry.source == source && entry.x == part.x && entry.y == part.y && entry.width == part.w &&
               entry.height == part.h;
    });
    if (found != turnedTexels.end()) {
        found->lastFrame = frame;
        return &*found;
    }
    SDL_Texture* const copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!copy)
        return nullptr;
    TurnedTexels entry{source, part.x, part.y, part.w, part.h, {}, frame};
    entry.texels.resize(static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h));
    SDL_BlendMode blend{};
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 0xFF, 0xFF, 0xFF);
    SDL_SetTextureAlphaMod(source, 0xFF);
    SDL_SetRenderTarget(renderer, copy);
    const SDL_Rect whole{0, 0, part.w, part.h};
    SDL_RenderCopy(renderer, source, &part, &whole);
    const bool isRead =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, entry.texels.data(), part.w * 4) == 0;
    SDL_SetRenderTarget(renderer, canvas);
    const SDL_Rect clipped{clip[0], clip[1], clip[2], clip[3]};
    SDL_RenderSetClipRect(renderer, &clipped);
    SDL_SetTextureBlendMode(source, blend);
    SDL_DestroyTexture(copy);
    if (!isRead)
        return nullptr;
    return &turnedTexels.emplace_back(std::move(entry));
}

// The software renderer scales a picture into a scratch surface of the drawn size in every frame that draws it, and
// blends from there. A copy of that scaled picture gives the same pixels, and spares the scaling. The copy is made by
// the same scaling, and cropped where the clip cuts it. Inside the window, SDL scales only the part of a picture that
// the clip leaves, from where that part begins; the copy of such a picture is made under the same clip, moved with it,
// and so holds the same pixels there.
SDL_Texture* Painter::CopyAtSize(const Texture& texture, SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to,
                                 bool& isOpaque)
{
    if (!isSoftware || texture.Data()->isTarget || (from.w == to.w && from.h == to.h) ||
        to.w * to.h < kSmallestCopiedArea)
        return nullptr;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const SDL_Rect output{0, 0, outputWidth, outputHeight};
    const SDL_Rect clipped{clip[0], clip[1], clip[2], clip[3]};
    SDL_Rect inside{};
    const bool isInsideOutput =
        SDL_IntersectRect(&to, &output, &inside) == SDL_TRUE && SDL_RectEquals(&inside, &to) == SDL_TRUE;
    const bool isInsideClip =
        SDL_IntersectRect(&to, &clipped, &inside) == SDL_TRUE && SDL_RectEquals(&inside, &to) == SDL_TRUE;
    const bool isClippedInside = isInsideOutput && !isInsideClip;
    const SDL_Rect whole{0, 0, to.w, to.h};
    SDL_Rect cut = whole;
    if (isClippedInside) {
        const SDL_Rect moved{clip[0] - to.x, clip[1] - to.y, clip[2], clip[3]};
        if (SDL_IntersectRect(&moved, &whole, &cut) != SDL_TRUE)
            return nullptr;
    }
    SDL_ScaleMode mode{};
    SDL_GetTextureScaleMode(source, &mode);
    const auto found = std::ranges::find_if(copies, [&](const ScaledCopy& entry) {
        return entry.source == source && entry.x == from.x && entry.y == from.y && entry.width == from.w &&
               entry.height == from.h && entry.drawnWidth == to.w && entry.drawnHeight == to.h && entry.cutX == cut.x &&
               entry.cutY == cut.y && entry.cutWidth == cut.w && entry.cutHeight == cut.h &&
               entry.scaleMode == static_cast<int>(mode);
    });
    if (found == copies.end()) {
        // A picture that moves under a clip is cut anew in every frame, and is never copied; one such cut is kept.
        if (isClippedInside)
            std::erase_if(copies, [&](const ScaledCopy& entry) {
                return !entry.copy && entry.lastFrame < frame && entry.source == source && entry.x == from.x &&
                       entry.y == from.y && entry.width == from.w && entry.height == from.h &&
                       entry.drawnWidth == to.w && entry.drawnHeight == to.h &&
                       (entry.cutX != 0 || entry.cutY != 0 || entry.cutWidth != to.w || entry.cutHeight != to.h);
            });
        copies.push_back({source, from.x, from.y, from.w, from.h, to.w, to.h, cut.x, cut.y, cut.w, cut.h,
                          static_cast<int>(mode), nullptr, false, frame});
        return nullptr;
    }
    const bool wasDrawnLastFrame = found->lastFrame >= frame - 1;
    found->lastFrame = frame;
    const std::size_t bytes = static_cast<std::size_t>(to.w) * static_cast<std::size_t>(to.h) * 4;
    if (!found->copy && wasDrawnLastFrame && copyBytes + bytes <= kMostCopyBytes) {
        SDL_Texture* const copy =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, to.w, to.h);
        if (!copy)
            return nullptr;
        SDL_BlendMode blend{};
        SDL_GetTextureBlendMode(source, &blend);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 0xFF, 0xFF, 0xFF);
        SDL_SetTextureAlphaMod(source, 0xFF);
        SDL_SetRenderTarget(renderer, copy);
        SDL_RenderSetClipRect(renderer, isClippedInside ? &cut : nullptr);
        SDL_RenderCopy(renderer, source, &from, &whole);
        // Read back rather than asked of the texture, which may have to read its file again for it. Only what the clip
        // leaves is ever drawn of it.
        std::vector<std::uint32_t> copyPixels(static_cast<std::size_t>(cut.w) * static_cast<std::size_t>(cut.h));
        found->isOpaque =
            SDL_RenderReadPixels(renderer, &cut, SDL_PIXELFORMAT_ARGB8888, copyPixels.data(), cut.w * 4) == 0 &&
            std::ranges::all_of(copyPixels, [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
        SDL_SetRenderTarget(renderer, canvas);
        SDL_RenderSetClipRect(renderer, &clipped);
        SDL_SetTextureBlendMode(source, blend);
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
        found->copy = copy;
        copyBytes += bytes;
    }
    isOpaque = found->isOpaque;
    return found->copy;
}

// A renderer that fills on the processor through shaders spends most of a frame filling pixels that are often the same
// as the frame before's. The leading batches of a frame, when they are the same as the frame before's, leave the same
// screen; once they have stayed so for some frames, that screen is read back and drawn from then on in their place, as
// one picture copied unscaled. What changes in them, or the size of the screen, drops the copy.
std::size_t Painter::SameLeadingBatches(const DrawList& list, Color backdrop) const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (PackColor(backdrop) != lastBackdrop || width != lastWidth || height != lastHeight)
        return 0;
    const auto isSame = [](const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color;
    };
    const std::span<const DrawList::Batch> batches = list.Batches();
    std::size_t same = 0;
    for (; same < std::min(batches.size(), lastBatches.size()); ++same) {
        const DrawList::Batch& now = batches[same];
        const DrawList::Batch& before = lastBatches[same];
        // A target is drawn into anew in each frame.
        if (now.texture != before.texture || now.clip != before.clip || now.vertexCount != before.vertexCount ||
            (now.texture && now.texture.Data()->isTarget) ||
            !std::ranges::equal(list.Vertices().subspan(now.firstVertex, now.vertexCount),
                                std::span{lastVertices}.subspan(before.firstVertex, before.vertexCount), isSame))
            break;
    }
    return same;
}

void Painter::KeepAsLastFrame(const DrawList& list, Color backdrop)
{
    lastBatches.assign(list.Batches().begin(), list.Batches().end());
    lastVertices.assign(list.Vertices().begin(), list.Vertices().end());
    lastBackdrop = PackColor(backdrop);
    SDL_GetRendererOutputSize(renderer, &lastWidth, &lastHeight);
}

void Painter::ReadLeadingCopy(const DrawList& list, std::size_t batches)
{
    SDL_RenderSetClipRect(renderer, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // Where the batches can have drawn: inside their clips, and inside the box round their corners.
    SDL_Rect area{};
    for (const DrawList::Batch& batch : list.Batches().first(batches)) {
        if (batch.vertexCount == 0)
            continue;
        Vector2 low = list.Vertices()[static_cast<std::size_t>(batch.firstVertex)].position;
        Vector2 high = low;
        for (const Vertex& corner : list.Vertices().subspan(batch.firstVertex, batch.vertexCount)) {
            low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
            high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
        }
        constexpr float kFar = 1e6f;
        const auto outward = [&](float v, bool isHigh) {
            const float clamped = std::clamp(v, -kFar, kFar);
            return static_cast<int>(isHigh ? std::ceil(clamped) + 1.f : std::floor(clamped) - 1.f);
        };
        SDL_Rect drawn{outward(low.x, false), outward(low.y, false), 0, 0};
        drawn.w = outward(high.x, true) - drawn.x;
        drawn.h = outward(high.y, true) - drawn.y;
        const SDL_Rect clip = PixelsBetween(batch.clip.Min(), batch.clip.Max());
        if (SDL_IntersectRect(&drawn, &clip, &drawn) == SDL_TRUE)
            SDL_UnionRect(&area, &drawn, &area);
    }
    const SDL_Rect output{0, 0, width, height};
    if (SDL_IntersectRect(&area, &output, &area) != SDL_TRUE)
        area = {};
    steadyFrames = 0;
    DropLeadingCopy();
    if (SDL_RectEmpty(&area))
        return;
    leadingCopy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!leadingCopy)
        return;
    // A band of rows at a time, so that the screen is never held twice over besides its copy.
    std::vector<std::uint32_t> band(static_cast<std::size_t>(area.w) * kRowsReadAtOnce);
    for (int y = area.y; y < area.y + area.h; y += kRowsReadAtOnce) {
        const SDL_Rect rows{area.x, y, area.w, std::min(kRowsReadAtOnce, area.y + area.h - y)};
        if (SDL_RenderReadPixels(renderer, &rows, SDL_PIXELFORMAT_ARGB8888, band.data(), area.w * 4) != 0) {
            DropLeadingCopy();
            return;
        }
        for (std::uint32_t& pixel : band)
            pixel |= 0xFF000000;
        SDL_UpdateTexture(leadingCopy, &rows, band.data(), area.w * 4);
    }
    SDL_SetTextureBlendMode(leadingCopy, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(leadingCopy, SDL_ScaleModeNearest);
    leadingBatches = batches;
    leadingArea = {area.x, area.y, area.w, area.h};
}

void Painter::DropLeadingCopy()
{
    if (leadingCopy)
        SDL_DestroyTexture(leadingCopy);
    leadingCopy = nullptr;
    leadingBatches = 0;
}

std::size_t Painter::CopyCount() const
{
    return static_cast<std::size_t>(std::ranges::count_if(copies, [](const ScaledCopy& entry) { return entry.copy; }));
}

void Painter::DropCopies(SDL_Texture* source)
{
    std::erase_if(turnedTexels, [&](const TurnedTexels& entry) { return entry.source == source; });
    std::erase_if(copies, [&](const ScaledCopy& entry) {
        if (entry.source != source)
            return false;
        if (entry.copy) {
            SDL_DestroyTexture(entry.copy);
            copyBytes -= static_cast<std::size_t>(entry.drawnWidth) * static_cast<std::size_t>(entry.drawnHeight) * 4;
        }
        return true;
    });
}

void Painter::DropStaleCopies()
{
    std::erase_if(turnedTexels, [&](const TurnedTexels& entry) { return entry.lastFrame < frame - kTurnedFrames; });
    if (turnedScratch && scratchLastFrame < frame - kTurnedFrames) {
        SDL_DestroyTexture(turnedScratch);
        turnedScratch = nullptr;
        scratchWidth = scratchHeight = 0;
    }
    std::erase_if(copies, [&](const ScaledCopy& entry) {
        if (entry.lastFrame >= frame - kCopyFrames)
            return false;
        if (entry.copy) {
            SDL_DestroyTexture(entry.copy);
            copyBytes -= static_cast<std::size_t>(entry.drawnWidth) * static_cast<std::size_t>(entry.drawnHeight) * 4;
        }
        return true;
    });
}

Bitmap Painter::Read(const Texture& target)
{
    SDL_SetRenderTarget(renderer, Upload(target));
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Bitmap picture{width, height};
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), picture.Pitch()) != 0)
        picture = {};
    SDL_SetRenderTarget(renderer, nullptr);
    for (std::uint32_t& pixel : picture.pixels)
        pixel |= 0xFF000000;
    return picture;
}

void Painter::Present()
{
    SDL_RenderPresent(renderer);
    ++frame;
    DropStaleCopies();
}
