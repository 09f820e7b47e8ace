/*
 * Answers the operation "PlayAnimation", registered here by name, with a cross-fade on the
 * object's own clip player, which is looked up on first use and then kept.
 */
#include "chips/ChipAnimationEvent.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(ChipAnimationEvent);

namespace {

constexpr float kCrossFadeSeconds = 0.2f;

} // namespace

void ChipAnimationEvent::Describe(Fields<ChipAnimationEvent>& fields)
{
    fields.Operation("PlayAnimation", &ChipAnimationEvent::PlayAnimation);
}

void ChipAnimationEvent::PlayAnimation(std::string name)
{
    if (!aniComponent)
        aniComponent = GetComponent<ClipPlayer>();
    if (aniComponent)
        aniComponent->CrossFade(name, kCrossFadeSeconds);
}
