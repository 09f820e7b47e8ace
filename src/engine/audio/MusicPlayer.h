#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

class ContentNode;

// A field that names a music set.
struct MusicSetName {
    // Set while content is checked, so that an unknown name fails the build.
    static inline std::function<bool(const std::string&)> isKnown;

    std::string name;
};

void ReadField(const ContentNode& node, MusicSetName& value);

// Starts a music set when its object comes into play. The music outlives it, and plays on until the game stops it or
// asks for another set.
class MusicPlayer final : public Component {
public:
    static void Describe(Fields<MusicPlayer>& fields);

    void OnStart() override;

private:
    MusicSetName set;
};
