#pragma once

#include "drive/Script.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

// A row in a table of what a script can say. `usage` is the verb and one word for each argument; a last word that ends
// in "..." stands for one or more.
template <class Function>
struct Verb {
    std::string_view usage;
    std::string_view help;
    Function* run;
};

// The function of the row that the first word names. Throws when there is none, or the arguments do not fit it.
template <class Function, std::size_t N>
Function* FindVerb(const Verb<Function> (&table)[N], Words words)
{
    for (const Verb<Function>& verb : table) {
        if (verb.usage.substr(0, verb.usage.find(' ')) != words.front())
            continue;
        const auto wanted = std::ranges::count(verb.usage, ' ') + 1;
        if (verb.usage.ends_with("...") ? std::ssize(words) < wanted : std::ssize(words) != wanted)
            throw std::runtime_error(fmt::format("write it as: {}", verb.usage));
        return verb.run;
    }
    throw std::runtime_error(fmt::format("\"{}\" is unknown; see script --help", words.front()));
}

template <class Function, std::size_t N>
std::string DescribeVerbs(const Verb<Function> (&table)[N])
{
    std::string text;
    for (const Verb<Function>& verb : table)
        text += fmt::format("  {:<34}{}\n", verb.usage, verb.help);
    return text;
}
