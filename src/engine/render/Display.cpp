/*
 * SDL's video subsystem, one window and its painter are held here as file-level state. Open builds
 * them in that order and Close takes them down in reverse; Open also calls Close first, and again
 * when no window or renderer can be made. Without a window or painter the other methods do nothing
 * or give an empty result, except that Resize still sets Screen. DrawFrame presents what it
 * paints, while Capture and SaveScreenshot read the picture back without presenting it.
 */
#include "engine/render/Display.h"

#include "engine/render/Compositor.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureData.h"

#include <SDL.h>

#include <utility>

namespace {

constexpr int kMinWidth = 480;
constexpr int kMinHeight = 270;
constexpr std::string_view kNoDisplay = "There is no display to open a window on; start the game from a desktop.";

DisplayMode mode = DisplayMode::None;
bool videoStarted = false;
SDL_Window* window = nullptr;
std::unique_ptr<Painter> painter;

// A variable that is set but empty counts as unset.
bool IsSet(const char* variable)
{
    const char* const value = SDL_getenv(variable);
    return value && *value;
}

void StartVideo(bool offscreen)
{
    const std::string drivers = offscreen ? "dummy" : Display::DesktopVideoDrivers();
    // Override priority beats the environment, so offscreen stays on the dummy driver even with
    // SDL_VIDEODRIVER=x11.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    // Offscreen, SDL leaves the interrupt and terminate signals alone, so they keep their usual
    // effect; with a window it turns them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The software renderer's frame goes straight to the window, not through a texture of a second, hardware renderer
    // that would load a whole graphics driver to show it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Stays false on failure, so that a later Close does not quit a subsystem that never started.
    videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted)
        throw DisplayError{std::string{kNoDisplay}};
}

SDL_Renderer* CreateRenderer(bool offscreen)
{
    constexpr Uint32 kBest = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    // A desktop without a fitting accelerated renderer still gets the software one, perhaps
    // without vertical sync.
    SDL_Renderer* const accelerated = offscreen ? nullptr : SDL_CreateRenderer(window, -1, kBest);
    return accelerated ? accelerated : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

Bitmap PaintAndRead()
{
    if (!painter)
        return {};
    // The window may have changed size since the last event, and PaintScene lays the picture out
    // by Screen.
    Display::SyncSize();
    Compositor::PaintScene();
    return painter->Read({});
}

} // namespace

// Left to itself, SDL falls back on a driver that shows nothing, and the drivers that it tries print complaints.
std::string Display::DesktopVideoDrivers()
{
    if (IsSet("SDL_VIDEODRIVER"))
        return SDL_getenv("SDL_VIDEODRIVER");
    // With both variables set, X11 is tried first and Wayland is the fallback.
    if (IsSet("WAYLAND_DISPLAY"))
        return IsSet("DISPLAY") ? "x11,wayland" : "wayland";
    return "x11";
}

void Display::Open(const DisplayOptions& options)
{
    Close();
    // Set before the mode is looked at, so Screen has a size even when nothing is drawn.
    Screen::SetSize(options.width, options.height);
    if (options.mode == DisplayMode::None)
        return;
    const bool offscreen = options.mode == DisplayMode::Offscreen;
    StartVideo(offscreen);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* const renderer = window ? CreateRenderer(offscreen) : nullptr;
    if (!renderer) {
        // Copied before Close, whose own SDL calls may replace the message.
        const std::string reason = SDL_GetError();
        Close();
        throw DisplayError{"Cannot open a window: " + reason};
    }
    if (!offscreen)
        SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    painter = std::make_unique<Painter>(renderer);
    // Set only once all else has succeeded, so a failed Open leaves the mode at None.
    mode = options.mode;
    SyncSize();
}

void Display::Close()
{
    // The painter draws through a renderer tied to the window, so it must go first.
    painter.reset();
    if (window)
        SDL_DestroyWindow(std::exchange(window, nullptr));
    // The exchange clears the flag as it is read, so a second Close does not quit the subsystem
    // twice.
    if (std::exchange(videoStarted, false))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mode = DisplayMode::None;
}

DisplayMode Display::Mode()
{
    return mode;
}

void Display::Resize(int width, int height)
{
    if (!window) {
        Screen::SetSize(width, height);
        return;
    }
    SDL_SetWindowSize(window, width, height);
    SyncSize();
}

void Display::SyncSize()
{
    if (!window)
        return;
    int points = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    SDL_GetWindowSizeInPixels(window, &width, &height);
    // Pixels per desktop point: 2560 pixels over 1280 points give 2. The lower bound of 1 avoids
    // dividing by zero.
    Screen::SetSize(width, height, static_cast<float>(width) / static_cast<float>(std::max(points, 1)));
}

bool Display::IsMinimised()
{
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Display::HasVerticalSync()
{
    SDL_RendererInfo info{};
    // Asks the renderer that was really made, since the software fallback need not have the flag.
    return painter && SDL_GetRendererInfo(painter->Native(), &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void Display::SetIcon(const Texture& icon)
{
    if (!window || !icon)
        return;
    Bitmap bitmap = icon.Data()->Pixels();
    // The surface borrows the bitmap's pixels, so the bitmap must outlive it; SDL keeps its own
    // copy for the icon.
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height,
                                                                    32, bitmap.Pitch(), SDL_PIXELFORMAT_ARGB8888);
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void Display::DrawFrame()
{
    // PaintScene uses the current painter unchecked, so this test must come first.
    if (!painter || IsMinimised())
        return;
    Compositor::PaintScene();
    painter->Present();
}

Texture Display::Capture(float blurRadius)
{
    Bitmap picture = PaintAndRead();
    // Layout units become pixels here: a radius of 4 at a scale of 2 blurs over 8.
    picture.Blur(blurRadius * Screen::Scale());
    return Texture::FromBitmap(std::move(picture));
}

bool Display::SaveScreenshot(const std::filesystem::path& file)
{
    const Bitmap picture = PaintAndRead();
    // An empty picture ends the test early, so no file is touched.
    return !picture.Empty() && picture.SavePng(file);
}
