#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"

enum class PlayStyle { Once, Loop, PingPong };

constexpr std::string_view EnumNames(PlayStyle)
{
    return "Once Loop PingPong";
}

// The base of the tween components of the interface. While it is enabled it waits out its delay, then runs a factor
// from 0 to 1 and hands it, eased, to OnUpdate in each frame. Played once, it disables itself at the end; rewinding
// and enabling it plays it again.
class UITweener : public Component {
public:
    static void Describe(Fields<UITweener>& f);

    // Adds a T to the object or reuses its own, rewound and enabled to play once. The caller sets what it tweens.
    template <std::derived_from<UITweener> T>
    static Ref<T> Begin(GameObject& object, float duration)
    {
        Ref<T> tweener = object.GetComponent<T>();
        if (!tweener)
            tweener = object.AddComponent<T>();
        static_cast<UITweener&>(*tweener).BeginOnce(duration);
        return tweener;
    }

    // Shows factor 0. The delay will be waited again.
    void ResetToBeginning();
    void PlayFromBeginning();
    void Sample(float factor, bool isFinished);

    virtual void OnUpdate(float factor, bool isFinished) = 0;
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    void OnAnimate() override;

    float duration = 1.f;
    float delay = 0.f;
    Ease ease = Ease::Linear;
    PlayStyle style = PlayStyle::Once;
    bool unscaled = false;

private:
    void BeginOnce(float seconds);

    double elapsed = 0.;
};
