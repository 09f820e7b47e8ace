#pragma once

#include <functional>
#include <string>

// A short message for the player, drawn by whoever listens. Messages shown while nobody does, such as those of
// start-up, wait for the next listener.
class Toast final {
public:
    enum class Length { Short, Long };
    using Listener = std::function<void(const std::string& text, Length length)>;

    static void Show(std::string text, Length length = Length::Short);
    // An empty listener stops listening.
    static void SetListener(Listener listener);
};
