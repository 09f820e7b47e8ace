/*
 * Registers the component and names its two text fields; there is no behaviour here beyond that.
 */
#include "shell/sound/SoundSFXEnumberGenerator.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(SoundSFXEnumberGenerator);

void SoundSFXEnumberGenerator::Describe(Fields<SoundSFXEnumberGenerator>& fields)
{
    fields.Field("SoundType", &SoundSFXEnumberGenerator::SoundType);
    fields.Field("SoundFileName", &SoundSFXEnumberGenerator::SoundFileName);
}
