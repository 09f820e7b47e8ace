#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ReadyBeforeLayout.h"
#include "engine/tween/Property.h"
#include "engine/tween/Tween.h"

enum class TweenType { Move, Scale, Rotate, Color, Fade, PunchPosition, PunchScale, PunchRotation, Shake };

constexpr std::string_view EnumNames(TweenType)
{
    return "Move Scale Rotate Color Fade PunchPosition PunchScale PunchRotation Shake";
}

// One tween as content gives it. Positions and angles are local; Move is anchored on an object with a RectTransform.
struct TweenRecipe {
    static void Describe(Fields<TweenRecipe>& f);

    TweenType type = TweenType::Move;
    // The animation's own object when empty.
    Ref<Transform> target;
    // One number stands for both axes, and is the angle, the alpha or the strength of a shake.
    Vector2 to;
    Color color;
    float duration = 1.f;
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool from = false;
    bool relative = false;
    bool unscaled = false;
    int vibrato = 10;
};

// Plays a list of tweens that content sets up, side by side, from its start and from each enabling after that.
// Disabling it stops them.
class TweenAnimation final : public Component {
public:
    static void Describe(Fields<TweenAnimation>& f);

    // Puts back the values that the first play found, and plays from the beginning.
    void Restart();
    void Stop();
    bool IsPlaying() const;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    struct StartValue {
        Ref<Component> component;
        const Property* property;
        Channels value;
    };

    Transform& TargetOf(const TweenRecipe& recipe) const { return recipe.target ? *recipe.target : GetTransform(); }

    std::vector<TweenRecipe> tweens;
    bool autoPlay = true;

    // Those enabled that have not played yet start before the layout, so that a routine's object is drawn in its
    // first pose and not at rest for a frame.
    static ReadyBeforeLayout<TweenAnimation> unplayed;

    std::vector<StartValue> startValues;
    std::vector<Tween> playing;
};
