/*
 * Plays a panel's show and hide clips one frame at a time and counts them in a number shared by
 * all panels. SetActive starts a clip through Play, and OnFrame advances it; an object with a hide
 * clip stays active until that clip ends.
 */
#include "ingame/display/CPanel.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>

REGISTER_COMPONENT(CPanel);

void CPanel::Describe(Fields<CPanel>& f)
{
    f.Field("hide", &CPanel::hide);
    f.Field("show", &CPanel::show);
}

void CPanel::SetActive(bool a)
{
    GameObject& object = GetObject();
    if (object.IsActiveSelf() == a)
        return;
    if (a) {
        object.SetActive(true);
        if (!show.empty())
            Play(show);
    } else if (hide.empty()) {
        object.SetActive(false);
    } else {
        Play(hide);
    }
}

void CPanel::Play(const std::string& clip)
{
    if (!clipPlayer)
        clipPlayer = GetComponent<ClipPlayer>();
    // A clip cut short gives back its count, so each panel adds at most one.
    if (!currentClip.empty())
        --uiAnimation;
    currentClip = clip;
    clipTime = 0.f;
    ++uiAnimation;
    if (clipPlayer)
        clipPlayer->Sample(currentClip, 0.f);
}

void CPanel::OnFrame()
{
    if (currentClip.empty())
        return;
    clipTime += std::min(Time::UnscaledDelta(), Time::kMaxDelta);
    const float length = clipPlayer ? clipPlayer->ClipLength(currentClip) : 0.f;
    if (clipPlayer)
        clipPlayer->Sample(currentClip, std::min(clipTime, length));
    if (clipTime < length)
        return;
    // Read before the name is cleared, or the panel would not be switched off.
    const bool hiding = currentClip == hide;
    currentClip.clear();
    --uiAnimation;
    if (hiding)
        GetObject().SetActive(false);
}
