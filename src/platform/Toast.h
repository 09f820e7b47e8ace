#pragma once

#include <functional>
#include <string>
#include <string_view>

// A short message for the player, drawn by whoever listens. Messages shown while nobody does, such as those of
// start-up, wait for the next listener.
class Toast final {
public:
    enum class Length { Short, Long };
    using Listener = std::function<void(const std::string& text, Length length)>;
    // The text of a key of the text sheets, in the player's language.
    using Texts = std::function<std::string(std::string_view key)>;

    static void Show(std::string text, Length length = Length::Short);
    // A message of the text sheets, with "{0}" in it replaced by `argument`. It is looked up as it reaches the
    // listener, so that one shown at start-up, before the sheets are read, is in the player's language too.
    static void ShowText(std::string key, std::string argument = {}, Length length = Length::Short);
    // An empty listener stops listening.
    static void SetListener(Listener listener);
    // Set by whoever reads the text sheets; without it a message of the sheets shows as its key.
    static void SetTexts(Texts texts);
};
