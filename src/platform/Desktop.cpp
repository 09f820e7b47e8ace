/*
 * Passes links, clipboard text and error messages to the desktop through SDL, keeping the last of
 * each in file-wide variables. SetConnected decides whether requests go beyond that memory.
 */
#include "platform/Desktop.h"

#include "platform/MessageWindow.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace {

bool isConnected = false;
std::string lastOpenedUrl;
std::string lastCopiedText;
std::string lastError;

// Without SDL's video system the clipboard falls back to the remembered text.
bool HasClipboard()
{
    return isConnected && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

void Desktop::SetConnected(bool connected)
{
    isConnected = connected;
}

bool Desktop::IsConnected()
{
    return isConnected;
}

bool Desktop::OpenUrl(const std::string& url)
{
    // Some addresses come from servers, and the desktop's opener would also run files and other schemes' handlers.
    const bool isWeb = url.starts_with("https://") || url.starts_with("http://");
    // The prefix match is case-sensitive, and control characters such as line breaks are refused.
    // A refused address does not replace the last opened one.
    if (!isWeb || std::ranges::any_of(url, [](unsigned char c) { return c < ' '; }))
        return false;
    lastOpenedUrl = url;
    // While unconnected, an accepted address counts as opened.
    return !isConnected || SDL_OpenURL(url.c_str()) == 0;
}

const std::string& Desktop::LastOpenedUrl()
{
    return lastOpenedUrl;
}

void Desktop::SetClipboard(const std::string& text)
{
    lastCopiedText = text;
    if (HasClipboard())
        SDL_SetClipboardText(text.c_str());
}

std::string Desktop::Clipboard()
{
    if (!HasClipboard())
        return lastCopiedText;
    // SDL allocates this text, so SDL_free must release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text{SDL_GetClipboardText(), SDL_free};
    return text ? text.get() : "";
}

void Desktop::ShowError(const std::string& title, const std::string& text)
{
    lastError = text;
    if (isConnected && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        MessageWindow::Show(title, text);
}

const std::string& Desktop::LastError()
{
    return lastError;
}
