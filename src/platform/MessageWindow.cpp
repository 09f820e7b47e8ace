#include "platform/MessageWindow.h"

#include "engine/render/Display.h"
#include "engine/render/text/ShapedText.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kWidth = 560;
constexpr int kMargin = 28;
constexpr int kButtonWidth = 140;
constexpr int kButtonHeight = 48;
constexpr int kMaxTextHeight = 360;
constexpr Color kCream = Color::Bytes(0xFF, 0xF4, 0xE0);
constexpr Color kPlum = Color::Bytes(0x5B, 0x2A, 0x6E);
constexpr Color kHoney = Color::Bytes(0xFF, 0xC2, 0x47);
constexpr Color kLeaf = Color::Bytes(0x5C, 0xC2, 0x3D);

TextStyle Style(float size, Color color)
{
    TextStyle style;
    style.fontSize = size;
    style.minFontSize = 10.f;
    style.richText = false;
    style.alignment = TextAnchor::UpperCenter;
    style.color = color;
    return style;
}

// Lays `picture` over `target` with its text-space origin at (x, y).
void DrawText(Bitmap& target, const ShapedText::Picture& picture, float x, float y)
{
    const int left = static_cast<int>(std::lround(x + picture.area.x));
    const int top = static_cast<int>(std::lround(y + picture.area.y));
    for (int row = 0; row < picture.bitmap.height; ++row) {
        for (int column = 0; column < picture.bitmap.width; ++column) {
            const int tx = left + column;
            const int ty = top + row;
            if (tx >= 0 && ty >= 0 && tx < target.width && ty < target.height)
                target.At(tx, ty) = Overlay(target.At(tx, ty), picture.bitmap.At(column, row));
        }
    }
}

// A rectangle with rounded corners, its edge smoothed over a pixel.
void FillRounded(Bitmap& target, const Rect& box, float radius, Color color)
{
    const std::uint32_t packed = PackColor(color) & 0x00FFFFFFu;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(std::ceil(box.y + box.height)); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(std::ceil(box.x + box.width)); ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({box.x + radius - px, px - (box.x + box.width - radius), 0.f});
            const float dy = std::max({box.y + radius - py, py - (box.y + box.height - radius), 0.f});
            const float coverage = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.f, 1.f);
            if (coverage > 0.f && x >= 0 && y >= 0 && x < target.width && y < target.height) {
                const auto alpha = static_cast<std::uint32_t>(coverage * 255.f + 0.5f);
                target.At(x, y) = Overlay(target.At(x, y), packed | alpha << 24);
            }
        }
    }
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;

    ~Window()
    {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
    }
};

bool IsClosing(const SDL_Event& event, const Rect& button)
{
    switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
    }
    case SDL_MOUSEBUTTONUP:
        return event.button.button == SDL_BUTTON_LEFT &&
               button.Contains({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    default: return false;
    }
}

} // namespace

MessageWindow::Picture MessageWindow::Paint(const std::string& text)
{
    constexpr float kTextWidth = kWidth - 2 * kMargin;
    ShapedText message{text, Style(20.f, kPlum), "en"};
    message.Fit({kTextWidth, kMaxTextHeight});
    const Rect extents = message.Extents();
    const int textHeight = static_cast<int>(std::ceil(std::min(extents.height, static_cast<float>(kMaxTextHeight))));
    const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

    Picture picture{{kWidth, height, PackColor(kCream)}, {}};
    Bitmap& bitmap = picture.bitmap;
    FillRounded(bitmap, {0.f, 0.f, kWidth, 6.f}, 0.f, kHoney);
    DrawText(bitmap, message.Rasterise(1.f), kMargin, kMargin);

    picture.button = {(kWidth - kButtonWidth) / 2.f, static_cast<float>(height - kMargin - kButtonHeight), kButtonWidth,
                      kButtonHeight};
    FillRounded(bitmap, picture.button, 14.f, kPlum);
    const Rect inner{picture.button.x + 3.f, picture.button.y + 3.f, kButtonWidth - 6.f, kButtonHeight - 6.f};
    FillRounded(bitmap, inner, 11.f, kLeaf);
    ShapedText label{"OK", Style(24.f, Color::White()), "en"};
    label.Fit({inner.width, 0.f});
    const Rect labelExtents = label.Extents();
    DrawText(bitmap, label.Rasterise(1.f), inner.x, inner.Center().y - labelExtents.height / 2.f - labelExtents.y);
    return picture;
}

bool MessageWindow::Show(const std::string& title, const std::string& text)
{
    // A window on a driver that shows nothing would wait for ever.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, Display::DesktopVideoDrivers().c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    bool shown = false;
    {
        const Picture picture = Paint(text);
        Window box;
        box.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      picture.bitmap.width, picture.bitmap.height, 0);
        if (box.window)
            box.renderer = SDL_CreateRenderer(box.window, -1, SDL_RENDERER_SOFTWARE);
        if (box.renderer) {
            box.texture = SDL_CreateTexture(box.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                            picture.bitmap.width, picture.bitmap.height);
        }
        if (box.texture) {
            SDL_UpdateTexture(box.texture, nullptr, picture.bitmap.pixels.data(), picture.bitmap.Pitch());
            shown = true;
            SDL_RaiseWindow(box.window);
            SDL_Event event{};
            do {
                SDL_RenderCopy(box.renderer, box.texture, nullptr, nullptr);
                SDL_RenderPresent(box.renderer);
            } while (SDL_WaitEvent(&event) == 1 && !IsClosing(event, picture.button));
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}
