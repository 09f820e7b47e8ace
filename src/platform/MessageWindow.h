#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

#include <string>

// A message window that the game draws itself, for desktops where the system's own cannot show: there is no dialog
// program, or the X server lacks the fonts that it asks for.
class MessageWindow final {
public:
    struct Picture {
        Bitmap bitmap;
        // In pixels from the upper left corner.
        Rect button;
    };

    // The text wrapped in a cream panel, with an OK button below it.
    static Picture Paint(const std::string& text);
    // Waits until the player presses OK, Enter or Escape, or closes the window. False if no window can be opened.
    static bool Show(const std::string& title, const std::string& text);
};
