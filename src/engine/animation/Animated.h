#pragma once

#include "engine/animation/ClipSet.h"
#include "engine/scene/Component.h"

// The name of one of an object's own clips, checked when content is read.
struct ClipName {
    std::string text;
};

void ReadField(const ContentNode& node, ClipName& value);

// The base of the components that play keyframe clips on the objects below them, one clip at a time.
// The pose at creation is the rest pose: what the last clip moved and the next does not goes back to it. Values that
// the playing clip has no track for, and all values once it has ended, are left to other code.
class Animated : public Component {
public:
    static void Describe(Fields<Animated>& f);

    bool HasClip(std::string_view name) const { return clips && clips->Find(name); }
    // In seconds; 0 for an unknown clip.
    float ClipLength(std::string_view name) const;

    float speed = 1.f;
    bool unscaled = false;

protected:
    void OnCreate() override;

    // Null, with a warning, when there is none.
    const Clip* FindClip(std::string_view name) const;
    const Clip* StartClip() const { return clips ? clips->Find(start.text) : nullptr; }
    const Clip* Current() const { return current; }
    std::string_view CurrentName() const { return current ? std::string_view{current->name} : std::string_view{}; }
    // Whether the clip has been played through once; a looping one goes on after that.
    bool HasReachedEnd() const { return !current || reachedEnd; }
    bool IsMoving() const { return current && (looping || !reachedEnd); }

    // A null clip leads back to the rest pose. The pose follows in Advance or Pose.
    void Switch(const Clip* clip, bool loop, float fadeSeconds);
    void Advance();
    void Pose(float seconds);
    // Stops, and leaves the pose as it is.
    void Freeze();
    // Stops, and goes back to the rest pose.
    void Relax();

private:
    struct Binding {
        Ref<Component> component;
        // Null for a sprite.
        const Property* property = nullptr;
        Channels rest;
        Channels fadeFrom;
        Sprite restSprite;
        // `moved`: a clip has taken it away from rest. `driven`: the current clip has a track for it.
        bool moved = false;
        bool driven = false;
    };

    void BindChannels();
    bool IsActiveChannel(std::size_t index) const { return clips->channels[index].kind == ClipChannel::Kind::Active; }
    void Write(std::size_t index, Channels value, const Sprite& sprite, float weight);

    std::shared_ptr<const ClipSet> clips;
    ClipName start;

    std::vector<Binding> bindings;
    const Clip* current = nullptr;
    float time = 0.f;
    float fadeLength = 0.f;
    float fadeLeft = 0.f;
    bool looping = false;
    bool reachedEnd = false;
    bool settled = true;
};
