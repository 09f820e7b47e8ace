#pragma once

#include <functional>
#include <string>

class ContentNode;

// The key of a text in the language sheets. A field of this type is a string that the packer checks.
struct TextKey : std::string {
    using std::string::string;
    using std::string::operator=;

    // Set by the packer alone: the running game accepts any key, and has the empty text for an unknown one.
    static inline std::function<bool(const std::string& key)> isKnown;
};

void ReadField(const ContentNode& node, TextKey& value);
