#include "engine/render/Painter.h"

#include "engine/core/Log.h"
#include "engine/render/TextureData.h"

#include <SDL.h>

namespace {

constexpr float kUprightTolerance = 0.01f;
constexpr int kLargestTurnedSide = 640;
constexpr float kLargestPieceSide = 256.f;
constexpr float kMostPiecesAlongASide = 256.f;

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
    SDL_DestroyRenderer(renderer);
}

Painter* Painter::Current()
{
    return current;
}

void Painter::Release(TextureData& texture)
{
    if (texture.uploaded && current && texture.painterSerial == current->serial)
        SDL_DestroyTexture(texture.uploaded);
    texture.uploaded = nullptr;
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
        if (data.CanGiveUpPixels())
            data.bitmap = {};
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
    SDL_Texture* const canvas = Upload(target);
    if ((target && !canvas) || SDL_SetRenderTarget(renderer, canvas) != 0)
        return;
    if (!HidesTarget(list, canvas)) {
        const SDL_Color clear = ToBytes(backdrop);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    for (const DrawList::Batch& batch : list.Batches()) {
        SDL_Texture* const texture = Upload(batch.texture);
        const SDL_Rect clip = PixelsBetween(batch.clip.Min(), batch.clip.Max());
        if (SDL_RectEmpty(&clip) || (batch.texture && (!texture || texture == canvas)))
            continue;
        SDL_RenderSetClipRect(renderer, &clip);
        const auto quads = list.Vertices().subspan(batch.firstVertex, batch.vertexCount);
        if (!isSoftware) {
            PaintGeometry(texture, quads);
            continue;
        }
        for (std::size_t i = 0; i < quads.size(); i += 4) {
            const auto quad = quads.subspan(i).first<4>();
            if (!PaintRectangle(texture, batch.texture.Size(), quad))
                PaintInPieces(texture, quad);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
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
bool Painter::PaintRectangle(SDL_Texture* texture, Vector2 textureSize, std::span<const Vertex, 4> given)
{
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
    // SDL scales and turns into scratch surfaces of the whole destination's size.
    if (std::max(to.w, to.h) > (isTurned ? kLargestTurnedSide : Bitmap::kMaxSide))
        return false;

    SDL_Rect from = PixelsBetween(quad[0].uv * textureSize, quad[2].uv * textureSize);
    from = {std::min(from.x, static_cast<int>(textureSize.x) - 1),
            std::min(from.y, static_cast<int>(textureSize.y) - 1), std::max(from.w, 1), std::max(from.h, 1)};
    const Vector2 direction = (quad[2].position - quad[0].position) * (quad[2].uv - quad[0].uv);
    const int flip = (direction.x < 0.f ? SDL_FLIP_HORIZONTAL : 0) | (direction.y < 0.f ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyEx(renderer, texture, &from, &to, turn, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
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
}
