#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

// A test that looks at what the offscreen renderer drew through one camera with a black background.
class PixelTest : public EngineTest {
protected:
    static constexpr std::uint32_t kBlack = 0xFF000000;
    static constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    static constexpr std::uint32_t kRed = 0xFFFF0000;
    static constexpr std::uint32_t kGreen = 0xFF00FF00;
    static constexpr std::uint32_t kBlue = 0xFF0000FF;

    PixelTest()
    {
        Display::Open({.mode = DisplayMode::Offscreen});
        camera = Make<Camera>();
        camera->backgroundColor = {0.f, 0.f, 0.f};
    }
    ~PixelTest() override { Display::Close(); }

    static Ref<SpriteRenderer> Show(Bitmap bitmap, SpriteBorder border = {})
    {
        const auto renderer = Make<SpriteRenderer>();
        renderer->sprite = Sprite::FromTexture(Texture::FromBitmap(std::move(bitmap)), {0.5f, 0.5f}, 1.f, border);
        return renderer;
    }

    void Shoot() { picture = Display::Capture(); }

    // The pixel of the last picture under a point of the layout.
    std::uint32_t At(float x, float y) const
    {
        const Vector2 pixel = Screen::LayoutToScreen().Point({x, y});
        return PackColor(picture.Pixel(static_cast<int>(pixel.x), Screen::Height() - 1 - static_cast<int>(pixel.y)));
    }

    // Blending may be off by a step or two, so channels count as on or off.
    static bool Resembles(std::uint32_t a, std::uint32_t b) { return ((a ^ b) & 0xE0E0E0) == 0; }
    bool Shows(float x, float y, std::uint32_t color) const { return Resembles(At(x, y), color); }

    int Count(std::uint32_t color) const
    {
        int count = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x)
                count += Resembles(PackColor(picture.Pixel(x, y)), color);
        }
        return count;
    }

    Ref<Camera> camera;
    Texture picture;
};
