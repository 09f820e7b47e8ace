#pragma once

#include "engine/scene/Component.h"

#include <vector>

class UITweener;

// The interface tweens that open a window and those that close it, each list played in order of delay, the longest
// first. A window that carries one plays its open list when it opens.
class UITweenList final : public Component {
public:
    static void Describe(Fields<UITweenList>& f);

    void OnCreate() override;

    void PlayTweenListOpen();
    void PlayTweenListClose();
    const std::vector<Ref<UITweener>>& listTweenOpen() const { return m_listTweenOpen; }

    std::vector<Ref<UITweener>> m_listTweenClose;
    std::vector<Ref<UITweener>> m_listTweenOpen;
};

// Plays several tween lists at once, from interface events.
class UITweenListPlayer final : public Component {
public:
    static void Describe(Fields<UITweenListPlayer>& f);

    void PlayTweenListOpen();
    void PlayTweenListClose();

    std::vector<Ref<UITweenList>> arrUITweenList;
};

// One object that a window pops in, after its own delay and over its own time.
struct TweeningPopupObject {
    static void Describe(Fields<TweeningPopupObject>& f);

    float delay = 0.25f;
    float duration = 0.26f;
    Ref<GameObject> obj;
};
