/*
 * Checks a message window in two ways: by painting it into a bitmap and inspecting pixels, and by
 * showing it on SDL's dummy video driver with input queued beforehand. The painted picture carries
 * the button's rectangle, so the input test aims its clicks with the layout that Paint returns
 * instead of fixed coordinates. The SDL event queue is shared state: the fixture empties it before
 * and after each test, and what Show leaves in it tells which event closed the window.
 */
#include "platform/MessageWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::uint32_t kCream = 0xFFFFF4E0;

// Judges by an upper bound on each channel, so dark text pixels count, while the cream background
// (red 0xFF) and the button's green 0xFF5CC23D (green 0xC2) do not. Blended edge pixels count only
// when they are dark enough. The shift binds tighter than the mask, and alpha is ignored.
bool IsPlum(std::uint32_t pixel)
{
    const int red = pixel >> 16 & 0xFF;
    const int green = pixel >> 8 & 0xFF;
    const int blue = pixel & 0xFF;
    return red < 0x80 && green < 0x50 && blue < 0x90;
}

int PlumPixelsAbove(const MessageWindow::Picture& picture)
{
    int count = 0;
    // Rows stop at the button's top edge, so nothing painted on the button is counted as text.
    for (int y = 0; y < static_cast<int>(picture.button.y); ++y) {
        for (int x = 0; x < picture.bitmap.width; ++x)
            count += IsPlum(picture.bitmap.At(x, y));
    }
    return count;
}

TEST(MessageWindowTest, TheTextIsWrappedAboveAnOkButton)
{
    const MessageWindow::Picture brief = MessageWindow::Paint("Cannot use the data folder");
    const MessageWindow::Picture longer = MessageWindow::Paint(
        "Cannot use the data folder /home/someone/.local/share/plumvista: Plum Vista is already running on it, so "
        "close the other copy first and start again");

    for (const MessageWindow::Picture* picture : {&brief, &longer}) {
        const Bitmap& bitmap = picture->bitmap;
        ASSERT_FALSE(bitmap.Empty());
        // Both texts give the same width, so a longer one can only make the picture taller, which
        // the height check after the loop relies on.
        EXPECT_EQ(bitmap.width, brief.bitmap.width);
        EXPECT_GT(PlumPixelsAbove(*picture), 200);
        EXPECT_EQ(bitmap.At(2, bitmap.height - 2), kCream);
        EXPECT_LE(picture->button.y + picture->button.height, static_cast<float>(bitmap.height));
        EXPECT_NEAR(picture->button.Center().x, bitmap.width / 2.f, 1.f);
        // The button is green with a white label.
        const auto inside = [&](float fx, float fy) {
            // Takes fractions of the button's size: (0.1, 0.5) is a tenth in from the left edge at
            // half height, beside the label and not on it.
            return bitmap.At(static_cast<int>(picture->button.x + fx * picture->button.width),
                             static_cast<int>(picture->button.y + fy * picture->button.height));
        };
        EXPECT_EQ(inside(0.1f, 0.5f), 0xFF5CC23Du);
        int white = 0;
        // Scans one row through the button's middle and counts fully white pixels only, so blended
        // edges of the label do not help to pass.
        for (int x = static_cast<int>(picture->button.x); x < picture->button.x + picture->button.width; ++x)
            white += bitmap.At(x, static_cast<int>(picture->button.Center().y)) == 0xFFFFFFFFu;
        EXPECT_GT(white, 3);
    }
    EXPECT_GT(longer.bitmap.height, brief.bitmap.height + 20);
    EXPECT_GT(PlumPixelsAbove(longer), 2 * PlumPixelsAbove(brief));
}

// The window on a display that shows nothing, with the player's input queued ahead of it.
class MessageWindowInput : public testing::Test {
protected:
    MessageWindowInput()
    {
        // The driver is chosen when the video subsystem starts, so the hint has to come first. The
        // override priority makes it win over an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // Starting video can queue events of its own, which would otherwise stand ahead of the
        // test's input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    ~MessageWindowInput() override
    {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    // SDL_PushEvent returns 0 when a filter drops the event and a negative number on an error, so
    // only 1 means that it was queued.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    static SDL_Event Key(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        return event;
    }

    static SDL_Event Click(Vector2 at)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
        return event;
    }

    // How many of the marks pushed after the input are still queued when the window has closed.
    static int MarksLeft()
    {
        SDL_Event left[8];
        // Takes the marks out of the queue and leaves events of other types there, which is why
        // the test flushes after each round.
        return SDL_PeepEvents(left, 8, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT);
    }

    static SDL_Event Mark()
    {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        return event;
    }

    bool started = false;
};

// Each round queues input that must be ignored, a mark, the closing event and a second mark. One
// mark left means that Show read past the first mark and stopped at the closing event. Two would
// mean that an ignored input closed it, and none that it read on too far.
TEST_F(MessageWindowInput, ClosesOnOkEnterEscapeOrTheWindowsCloseAndNothingElse)
{
    ASSERT_TRUE(started);
    const std::string text = "The data folder is full";
    const Rect button = MessageWindow::Paint(text).button;
    SDL_Event closeWindow{};
    closeWindow.type = SDL_WINDOWEVENT;
    closeWindow.window.event = SDL_WINDOWEVENT_CLOSE;

    for (const SDL_Event closing : {Click(button.Center()), Key(SDLK_RETURN), Key(SDLK_ESCAPE), closeWindow}) {
        // What must not close it comes first: a click beside the button, another key, a click of another button.
        Push(Click({button.x - 10.f, button.Center().y}));
        Push(Key(SDLK_a));
        SDL_Event right = Click(button.Center());
        right.button.button = SDL_BUTTON_RIGHT;
        Push(right);
        Push(Mark());
        Push(closing);
        Push(Mark());
        EXPECT_TRUE(MessageWindow::Show("Plum Vista", text));
        EXPECT_EQ(MarksLeft(), 1) << "closed by event " << closing.type;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

} // namespace
