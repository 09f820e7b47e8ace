#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/ClearCells.h"
#include "engine/render/DrawList.h"

#include <chrono>
#include <unordered_map>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

// Hands draw lists to an SDL renderer, which it owns, and uploads the textures that they use. The display owns the one
// painter; textures may outlive it, and are uploaded again for the next.
class Painter final {
public:
    explicit Painter(SDL_Renderer* renderer);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    // Null with no renderer.
    static Painter* Current();
    // Takes a texture off the graphics card; it goes up again when it is next drawn.
    static void Release(TextureData& texture);
    // A texture that is about to be drawn, such as a picture read ahead: it goes up in a coming frame once its pixels
    // are there, as what an opaque picture hides does. Nothing with no painter.
    static void Expect(const Texture& texture);
    // Whether the last frame on the screen left pictures that it hid or expected still to be uploaded, as a cover that
    // is about to open asks. False with no painter.
    static bool IsUploadingAhead();

    // An empty target is the screen.
    void Paint(const DrawList& list, const Texture& target, Color backdrop);
    // What was painted there last, made opaque. The screen must be read before it is presented.
    Bitmap Read(const Texture& target);
    void Present();

    SDL_Renderer* Native() const { return renderer; }
    // The copies of scaled pictures that the software renderer keeps at the size they are drawn at.
    std::size_t CopyCount() const;
    // With the software renderer, large turned pictures go as its own triangles, as other shapes do, instead of being
    // drawn by the painter; the two are meant to show the same pixels.
    void SetTurnedAsTriangles(bool isOn) { turnedAsTriangles = isOn; }
    // With the software renderer, smaller turned pictures go through its own turning, which filters them, instead of
    // being drawn by the painter; the two are meant to show nearly the same pixels.
    void SetTurnedByRenderer(bool isOn) { turnedByRenderer = isOn; }
    // With the software renderer, draws as with the renderers that fill through shaders, so that the two ways can be
    // compared.
    void SetShaderWays(bool isOn) { shaderWays = isOn; }
    // How many of the leading batches of the frames on the screen are drawn as one picture kept of them.
    std::size_t LeadingBatchesKept() const { return leadingCopy ? leadingBatches : 0; }

private:
    // A part of a texture scaled to the size it is drawn at, made once it has been drawn so in two frames running.
    struct ScaledCopy {
        SDL_Texture* source = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
        int drawnWidth = 0, drawnHeight = 0;
        // What of it the clip leaves, in its own pixels.
        int cutX = 0, cutY = 0, cutWidth = 0, cutHeight = 0;
        int scaleMode = 0;
        SDL_Texture* copy = nullptr;
        bool isOpaque = false;
        int lastFrame = 0;
    };
    // The texels of a part of a texture, read back to draw it turned.
    struct TurnedTexels {
        SDL_Texture* source = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint32_t> texels;
        int lastFrame = 0;
    };

    SDL_Texture* CopyAtSize(const Texture& texture, SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to,
                            bool& isOpaque);
    void DropCopies(SDL_Texture* source);
    void DropStaleCopies();
    SDL_Texture* Upload(const Texture& texture);
    // Uploads, in turn, those whose pixels are there, until the frame's share of time is spent; then gives true.
    bool UploadAhead(std::span<const Texture> textures, std::chrono::steady_clock::time_point start);
    bool HidesTarget(const DrawList& list, SDL_Texture* canvas);
    void PaintGeometry(SDL_Texture* texture, std::span<const Vertex> quads);
    // The quads, less what is clear in the texture where it is known.
    void PaintTrimmed(SDL_Texture* texture, std::span<const Vertex> quads);
    void PaintInPieces(SDL_Texture* texture, std::span<const Vertex, 4> quad);
    bool PaintRectangle(const Texture& from, SDL_Texture* texture, std::span<const Vertex, 4> given);
    std::size_t SameLeadingBatches(const DrawList& list, Color backdrop) const;
    void KeepAsLastFrame(const DrawList& list, Color backdrop);
    // Keeps the screen as the frame's first `batches` batches left it.
    void ReadLeadingCopy(const DrawList& list, std::size_t batches);
    void DropLeadingCopy();
    bool PaintTurned(const Texture& from, SDL_Texture* texture, std::span<const Vertex, 4> quad, bool isSmooth);
    const TurnedTexels* TexelsOf(SDL_Texture* source, const SDL_Rect& part);

    SDL_Renderer* renderer;
    int serial;
    bool isSoftware = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<int> pieceIndices;
    std::vector<ScaledCopy> copies;
    std::size_t copyBytes = 0;
    int frame = 0;
    SDL_Texture* canvas = nullptr;
    // The batch's clip, in pixels: left, top, width, height.
    std::array<int, 4> clip{};
    std::vector<Texture> expected;
    bool isBehind = false;
    bool turnedAsTriangles = false;
    bool turnedByRenderer = false;
    bool shaderWays = false;
    // With the renderers that fill through shaders: the last frame on the screen, and the screen as its leading batches
    // left it once they had stayed the same.
    std::vector<DrawList::Batch> lastBatches;
    std::vector<Vertex> lastVertices;
    std::uint32_t lastBackdrop = 0;
    int lastWidth = 0;
    int lastHeight = 0;
    SDL_Texture* leadingCopy = nullptr;
    std::size_t leadingBatches = 0;
    // Left, top, width and height of where the batches it holds drew.
    std::array<int, 4> leadingArea{};
    // The fewest leading batches that were the same as the frame before's, over the frames counted since the last copy.
    std::size_t steadyBatches = 0;
    int steadyFrames = 0;
    std::vector<TurnedTexels> turnedTexels;
    // What turned pictures are drawn into before they are blended into the target, as large as the largest yet.
    SDL_Texture* turnedScratch = nullptr;
    int scratchWidth = 0;
    int scratchHeight = 0;
    int scratchLastFrame = 0;
    // Where the large textures uploaded here are clear, when it has been learnt; for the renderers other than software.
    std::unordered_map<SDL_Texture*, ClearCells> clearCells;
    std::vector<Vertex> trimmed;
    std::vector<int> trimmedIndices;
};
