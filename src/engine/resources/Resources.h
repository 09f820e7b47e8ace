#pragma once

#include <optional>
#include <string>
#include <string_view>

// The packed content that the build lays beside the program.
class Resources final {
public:
    // The folder "content" beside the executable, unless set.
    static const std::string& Root();
    static void SetRoot(std::string folder);

    // The bytes of a file below the root, such as "sprites.json".
    static std::optional<std::string> ReadFile(std::string_view path);
    // A built-in resource, such as "Table/LangCommon".
    static std::optional<std::string> ReadText(std::string_view path);
};
