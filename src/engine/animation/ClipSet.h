#pragma once

#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Property.h"

#include <memory>
#include <string>
#include <vector>

class ContentNode;

// One value of one object below the animated one, which any number of clips may drive.
struct ClipChannel {
    enum class Kind { X, Y, ScaleX, ScaleY, Rotation, Color, Alpha, Sprite, Active };

    // Empty when the object has no such value.
    BoundProperty Bind(Component& root) const;
    bool operator==(const ClipChannel&) const = default;

    std::string path;
    Kind kind;
};

// The keys of one channel, in the order of their times. There is at least one.
struct ClipTrack {
    struct Key {
        float time;
        Channels value;
        // Of the way from the key before to this one.
        Ease ease;
        Sprite sprite;
    };

    Channels ValueAt(float time) const;
    const Key& KeyAt(float time) const;

    std::size_t channel = 0;
    // Its values are added to the rest pose.
    bool isOffset = false;
    std::vector<Key> keys;
};

struct Clip {
    std::string name;
    float length = 0.f;
    bool loops = false;
    std::vector<ClipTrack> tracks;
};

// The named keyframe clips of one component, as docs/content.md describes them. They are read once for a template and
// shared by all its copies.
struct ClipSet {
    const Clip* Find(std::string_view name) const;

    std::vector<ClipChannel> channels;
    std::vector<Clip> clips;
};

void ReadField(const ContentNode& node, std::shared_ptr<const ClipSet>& value);
