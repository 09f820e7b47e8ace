#pragma once

#include <string>

// The user's browser, clipboard and message windows. Until it is connected, as in tests, requests are only remembered.
class Desktop final {
public:
    static void SetConnected(bool connected);
    static bool IsConnected();

    // Hands an http or https address to the browser, without a shell. Anything else is refused with false.
    static bool OpenUrl(const std::string& url);
    static const std::string& LastOpenedUrl();

    static void SetClipboard(const std::string& text);
    static std::string Clipboard();

    // Tells of an error in a window of its own, for a player who started the game from a menu and has no terminal to
    // read; it waits until they close it. The desktop's own message window comes first, else one that the game draws.
    // With no display, it does nothing more.
    static void ShowError(const std::string& title, const std::string& text);
    static const std::string& LastError();
};
