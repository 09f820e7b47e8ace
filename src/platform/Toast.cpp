#include "platform/Toast.h"

#include <utility>
#include <vector>

namespace {

Toast::Listener currentListener;
std::vector<std::pair<std::string, Toast::Length>> waiting;

} // namespace

void Toast::Show(std::string text, Length length)
{
    if (currentListener)
        currentListener(text, length);
    else
        waiting.emplace_back(std::move(text), length);
}

void Toast::SetListener(Listener listener)
{
    currentListener = std::move(listener);
    for (auto& [text, length] : std::exchange(waiting, {}))
        Show(std::move(text), length);
}
