#pragma once

#include "engine/animation/Animated.h"

// A character or a curtain: a tree of sprites or UI images with named animations, which blend into one another over
// `mix` seconds. It plays its `start` animation until told otherwise, and keeps its animation while it is hidden.
class Figure final : public Animated {
public:
    static void Describe(Fields<Figure>& f);

    // From its beginning; drops what is queued. An unknown name changes nothing.
    void SetAnimation(std::string_view name, bool loop);
    // When the animation before it has been played through.
    void QueueAnimation(std::string_view name, bool loop);
    std::string_view CurrentAnimation() const { return CurrentName(); }
    bool IsPlaying() const { return IsMoving() || !queue.empty(); }

    // Multiplies the colour of every part.
    Color Tint() const { return tint; }
    void SetTint(Color value);

    float mix = 0.15f;

    void OnCreate() override;
    void OnAnimate() override;

private:
    struct Queued {
        const Clip* clip;
        bool loop;
    };

    struct TintedPart {
        Ref<Component> component;
        const Property* color;
        Channels untinted;
    };

    void Begin(Queued animation);
    void ApplyTint();
    void RemoveTint();

    Color tint;
    std::vector<Queued> queue;
    // Empty while the tint is white.
    std::vector<TintedPart> parts;
    bool hasPosed = false;
};
