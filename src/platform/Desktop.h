#pragma once

#include <string>

// The user's browser and clipboard. Until it is connected, as in tests, requests are only remembered.
class Desktop final {
public:
    static void SetConnected(bool connected);
    static bool IsConnected();

    // Hands an http or https address to the browser, without a shell. Anything else is refused with false.
    static bool OpenUrl(const std::string& url);
    static const std::string& LastOpenedUrl();

    static void SetClipboard(const std::string& text);
    static std::string Clipboard();
};
