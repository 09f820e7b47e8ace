/*
 * Passes messages to a single listener, or keeps them in order until there is one. Deliver makes
 * that choice, and TextOf turns a key into text only at the moment of delivery.
 */
#include "platform/Toast.h"

#include <utility>
#include <vector>

namespace {

struct Message {
    std::string text;
    Toast::Length length;
    // A message of the text sheets has its key in `text`.
    bool isKey = false;
    std::string argument;
};

Toast::Listener currentListener;
Toast::Texts currentTexts;
std::vector<Message> waiting;

std::string TextOf(const Message& message)
{
    if (!message.isKey)
        return message.text;
    // With no lookup set, or an empty result, the key itself is shown and the argument is left
    // out.
    std::string text = currentTexts ? currentTexts(message.text) : std::string{};
    if (text.empty())
        return message.text;
    // Only the first "{0}" is replaced.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, message.argument);
    return text;
}

void Deliver(Message message)
{
    if (currentListener)
        currentListener(TextOf(message), message.length);
    else
        waiting.push_back(std::move(message));
}

} // namespace

void Toast::Show(std::string text, Length length)
{
    Deliver({std::move(text), length});
}

void Toast::ShowText(std::string key, std::string argument, Length length)
{
    Deliver({std::move(key), length, true, std::move(argument)});
}

void Toast::SetListener(Listener listener)
{
    currentListener = std::move(listener);
    // The queue is emptied before the loop because Deliver puts messages back into it when the new
    // listener is empty; their order is kept.
    for (Message& message : std::exchange(waiting, {}))
        Deliver(std::move(message));
}

void Toast::SetTexts(Texts texts)
{
    currentTexts = std::move(texts);
}
