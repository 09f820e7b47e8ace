/*
 * Turns a list of recipes into tweens that run side by side. The first Restart saves the value
 * each recipe is about to change, and later ones write those values back first, so that every play
 * sets out from the same pose. OnEnable, the queue before layout and OnStart can all ask for the
 * first play; saved values in startValues show that it has already happened.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"

REGISTER_COMPONENT(TweenAnimation);

namespace {

bool IsAnchored(Transform& target)
{
    return static_cast<bool>(FindProperty(target, PropertyKind::AnchoredPosition));
}

// Names the value that Restart saves for a recipe, so it has to agree with what Create animates.
// Move, PunchPosition and Shake fall to the default.
PropertyKind KindOf(TweenType type, Transform& target)
{
    switch (type) {
    case TweenType::Scale:
    case TweenType::PunchScale: return PropertyKind::Scale;
    case TweenType::Rotate:
    case TweenType::PunchRotation: return PropertyKind::LocalRotation;
    case TweenType::Color: return PropertyKind::Color;
    case TweenType::Fade: return PropertyKind::Alpha;
    default: return IsAnchored(target) ? PropertyKind::AnchoredPosition : PropertyKind::LocalPosition;
    }
}

Tween Create(const TweenRecipe& recipe, Transform& target)
{
    // Content gives two axes only. A target of (3, 4) on an object at z 5 becomes (3, 4, 5); as an
    // offset it becomes (3, 4, 0), which leaves z alone.
    const auto keepingZ = [&](Vector3 now) { return Vector3{recipe.to, recipe.relative ? 0.f : now.z}; };
    switch (recipe.type) {
    case TweenType::Move:
        return IsAnchored(target) ? Tweens::AnchoredMoveTo(target, recipe.to, recipe.duration)
                                  : Tweens::LocalMoveTo(target, keepingZ(target.LocalPosition()), recipe.duration);
    case TweenType::Scale: return Tweens::ScaleTo(target, keepingZ(target.LocalScale()), recipe.duration);
    case TweenType::Rotate: return Tweens::LocalRotateTo(target, recipe.to.x, recipe.duration);
    case TweenType::Color: return Tweens::ColorTo(target, recipe.color, recipe.duration);
    case TweenType::Fade: return Tweens::FadeTo(target, recipe.to.x, recipe.duration);
    case TweenType::PunchPosition: return Tweens::PunchPosition(target, recipe.to, recipe.duration, recipe.vibrato);
    case TweenType::PunchScale: return Tweens::PunchScale(target, recipe.to, recipe.duration, recipe.vibrato);
    case TweenType::PunchRotation: return Tweens::PunchRotation(target, recipe.to.x, recipe.duration, recipe.vibrato);
    case TweenType::Shake: return Tweens::ShakePosition(target, recipe.duration, recipe.to.x, recipe.vibrato);
    }
    // An empty handle, on which the options chained in Restart have no effect.
    return {};
}

} // namespace

void TweenRecipe::Describe(Fields<TweenRecipe>& f)
{
    f.Field("type", &TweenRecipe::type);
    f.Field("target", &TweenRecipe::target);
    f.Field("to", &TweenRecipe::to);
    f.Field("color", &TweenRecipe::color);
    f.Field("duration", &TweenRecipe::duration);
    f.Field("delay", &TweenRecipe::delay);
    f.Field("ease", &TweenRecipe::ease);
    f.Field("loops", &TweenRecipe::loops);
    f.Field("loopType", &TweenRecipe::loopType);
    f.Field("from", &TweenRecipe::from);
    f.Field("relative", &TweenRecipe::relative);
    f.Field("unscaled", &TweenRecipe::unscaled);
    f.Field("vibrato", &TweenRecipe::vibrato);
}

void TweenAnimation::Describe(Fields<TweenAnimation>& f)
{
    f.Field("tweens", &TweenAnimation::tweens);
    f.Field("autoPlay", &TweenAnimation::autoPlay);
    f.Operation("Restart", &TweenAnimation::Restart);
    f.Operation("Stop", &TweenAnimation::Stop);
}

// OnStart may have played the animation between its queueing and this call, so startValues is
// checked again.
ReadyBeforeLayout<TweenAnimation> TweenAnimation::unplayed{-2, [](TweenAnimation& animation) {
                                                               if (animation.autoPlay && animation.startValues.empty())
                                                                   animation.Restart();
                                                           }};

// The first play waits for the start hook, or for the layout of the frame that enabled it, whichever comes first, so
// that whoever made the object has placed it.
void TweenAnimation::OnStart()
{
    if (autoPlay && startValues.empty())
        Restart();
}

void TweenAnimation::OnEnable()
{
    if (!autoPlay)
        return;
    // Once it has played, its start values are known and it need not wait for anyone to place the
    // object.
    if (!startValues.empty())
        Restart();
    else
        unplayed.Add(*this);
}

void TweenAnimation::Restart()
{
    // Comes first because killing a punch or shake in mid-swing writes its rest value, which must
    // neither overwrite the restored values nor be missing from the saved ones.
    Stop();
    for (const StartValue& start : startValues)
        if (start.component)
            start.property->set(*start.component, start.value);
    // All values are saved before any tween is made, because From moves its target at once. Two
    // recipes on one property thus save the same untouched value. A recipe whose target lacks the
    // property saves nothing.
    if (startValues.empty())
        for (const TweenRecipe& recipe : tweens)
            if (const BoundProperty bound = FindProperty(TargetOf(recipe), KindOf(recipe.type, TargetOf(recipe))))
                startValues.push_back({bound.component, bound.property, bound.Get()});

    for (const TweenRecipe& recipe : tweens) {
        const Tween tween = playing.emplace_back(Create(recipe, TargetOf(recipe)));
        tween.SetEase(recipe.ease).SetDelay(recipe.delay).SetUnscaled(recipe.unscaled);
        tween.SetLoops(recipe.loops, recipe.loopType);
        if (recipe.relative)
            tween.SetRelative();
        // Has to follow SetRelative: From turns the offset into a full value right away and clears
        // the flag.
        if (recipe.from)
            tween.From();
    }
}

// Targets stay where they are, apart from swinging ones, and startValues is kept for the next
// Restart.
void TweenAnimation::Stop()
{
    for (const Tween tween : playing)
        tween.Kill();
    playing.clear();
}

// An endless recipe keeps this true until Stop or the loss of its target.
bool TweenAnimation::IsPlaying() const
{
    return std::ranges::any_of(playing, &Tween::IsPlaying);
}
