/*
 * Ticks the scroll sound from an endless routine that the first drag starts and each later drag
 * replaces, reading the list's vertical speed as it goes.
 */
#include "shell/widgets/PlayScrollSound.h"

#include "engine/scene/Fields.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "shell/sound/SoundSFX.h"

#include <cmath>

REGISTER_COMPONENT(PlayScrollSound);

void PlayScrollSound::Describe(Fields<PlayScrollSound>& f)
{
    f.Field("speed", &PlayScrollSound::speed);
}

void PlayScrollSound::OnStart()
{
    scrollRect = GetComponent<ScrollRect>();
}

void PlayScrollSound::OnBeginDrag(const PointerEvent& /*event*/)
{
    // Without this stop every drag would add another loop, and their ticks would overlap.
    curCoroutine.Stop();
    curCoroutine = StartRoutine(PlaySound());
}

Routine PlayScrollSound::PlaySound()
{
    for (;;) {
        const float velocity = scrollRect ? std::abs(scrollRect->Velocity().y) : 0.f;
        if (velocity == 0.f) {
            co_await NextFrame{};
            continue;
        }
        SoundSFX::Play(SFXIndex::Scroll);
        // With `speed` 100, a velocity of 500 gives a tick every 0.2 seconds. Zero velocity never
        // gets here, so the division holds.
        co_await Seconds(static_cast<float>(speed) / velocity);
    }
}
