#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>

// Fills a table of template names by kind number. Most kinds come in runs of the six chip colours, named with a
// colour letter or word after a common stem; a run of specials may end in a colourless "NC" piece.
class SpawnNames final {
public:
    static constexpr std::array<std::string_view, 6> kLetters{"R", "O", "Y", "G", "B", "P"};
    static constexpr std::array<std::string_view, 6> kWords{"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
    static constexpr std::array<std::string_view, 6> kLowerWords{"red", "orange", "yellow", "green", "blue", "purple"};

    template <class Kind>
    void Set(Kind kind, std::string name)
    {
        table[static_cast<int>(kind)] = std::move(name);
    }

    // `stem` + colour letter for six kinds from `first`, then `stem` + "NC" when asked.
    template <class Kind>
    void Run(Kind first, std::string_view stem, bool colourless = false)
    {
        const int at = static_cast<int>(first);
        for (int colour = 0; colour < 6; ++colour)
            table[at + colour] = std::string{stem}.append(kLetters[colour]);
        if (colourless)
            table[at + 6] = std::string{stem}.append("NC");
    }

    // `stem` + colour word + `tail` for six kinds from `first`.
    template <class Kind>
    void RunWords(Kind first, std::string_view stem, const std::array<std::string_view, 6>& words,
                  std::string_view tail = {})
    {
        const int at = static_cast<int>(first);
        for (int colour = 0; colour < 6; ++colour)
            table[at + colour] = std::string{stem}.append(words[colour]).append(tail);
    }

    // Gives each kind still without a name its member's name, from a list of the names in order.
    std::map<int, std::string> Finish(std::string_view memberNames)
    {
        for (int kind = 0; !memberNames.empty(); ++kind) {
            const std::size_t space = memberNames.find(' ');
            table.try_emplace(kind, memberNames.substr(0, space));
            memberNames.remove_prefix(space == std::string_view::npos ? memberNames.size() : space + 1);
        }
        return std::move(table);
    }

    static constexpr std::size_t CountOf(std::string_view memberNames)
    {
        return memberNames.empty() ? 0 : static_cast<std::size_t>(std::ranges::count(memberNames, ' ')) + 1;
    }

    // The empty name for a number outside the table.
    static const std::string& Lookup(const std::map<int, std::string>& names, int kind)
    {
        static const std::string none;
        const auto found = names.find(kind);
        return found == names.end() ? none : found->second;
    }

private:
    std::map<int, std::string> table;
};
