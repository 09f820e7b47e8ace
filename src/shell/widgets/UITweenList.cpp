/*
 * Prepares and starts groups of interface tweens. On creation each list is sorted by delay,
 * rewound and switched off, so its tweens wait until an open or close call plays them from the
 * beginning. UITweenListPlayer passes the same calls on to several lists, and empty references are
 * skipped throughout.
 */
#include "shell/widgets/UITweenList.h"

#include "engine/scene/Fields.h"
#include "engine/tween/UITweener.h"

#include <algorithm>

REGISTER_COMPONENT(UITweenList);
REGISTER_COMPONENT(UITweenListPlayer);

namespace {

void SortByDelayLongestFirst(std::vector<Ref<UITweener>>& list)
{
    // Delays of 0.1, an empty reference and 0.3 become 0.3, 0.1, empty, since an empty reference
    // counts as 0. The stable sort keeps tweens of equal delay in their listed order.
    std::ranges::stable_sort(list, [](const Ref<UITweener>& a, const Ref<UITweener>& b) {
        const float left = a ? a->delay : 0.f;
        const float right = b ? b->delay : 0.f;
        return left > right;
    });
}

void RewindAndStop(const std::vector<Ref<UITweener>>& list)
{
    for (const Ref<UITweener>& tween : list)
        if (tween) {
            tween->ResetToBeginning();
            tween->SetEnabled(false);
        }
}

void Play(const std::vector<Ref<UITweener>>& list)
{
    // Every tween is started within this one call; none waits for the one before it to finish.
    for (const Ref<UITweener>& tween : list)
        if (tween)
            tween->PlayFromBeginning();
}

} // namespace

void UITweenList::Describe(Fields<UITweenList>& f)
{
    f.Field("m_listTweenClose", &UITweenList::m_listTweenClose);
    f.Field("m_listTweenOpen", &UITweenList::m_listTweenOpen);
    f.Operation("PlayTweenListOpen", &UITweenList::PlayTweenListOpen);
    f.Operation("PlayTweenListClose", &UITweenList::PlayTweenListClose);
}

void UITweenList::OnCreate()
{
    SortByDelayLongestFirst(m_listTweenOpen);
    SortByDelayLongestFirst(m_listTweenClose);
    // The open list is rewound last, so where both lists drive the same property the object is
    // left at the start of its opening.
    RewindAndStop(m_listTweenClose);
    RewindAndStop(m_listTweenOpen);
}

void UITweenList::PlayTweenListOpen()
{
    Play(m_listTweenOpen);
}

void UITweenList::PlayTweenListClose()
{
    Play(m_listTweenClose);
}

void UITweenListPlayer::Describe(Fields<UITweenListPlayer>& f)
{
    f.Field("arrUITweenList", &UITweenListPlayer::arrUITweenList);
    f.Operation("PlayTweenListOpen", &UITweenListPlayer::PlayTweenListOpen);
    f.Operation("PlayTweenListClose", &UITweenListPlayer::PlayTweenListClose);
}

void UITweenListPlayer::PlayTweenListOpen()
{
    // Lists are started in array order within the same call.
    for (const Ref<UITweenList>& list : arrUITweenList)
        if (list)
            list->PlayTweenListOpen();
}

void UITweenListPlayer::PlayTweenListClose()
{
    for (const Ref<UITweenList>& list : arrUITweenList)
        if (list)
            list->PlayTweenListClose();
}

void TweeningPopupObject::Describe(Fields<TweeningPopupObject>& f)
{
    f.Field("delay", &TweeningPopupObject::delay);
    f.Field("duration", &TweeningPopupObject::duration);
    f.Field("obj", &TweeningPopupObject::obj);
}
