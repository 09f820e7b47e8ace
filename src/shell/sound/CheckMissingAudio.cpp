/*
 * Its only act is to call SoundSFX::CheckMissingAudioFile, whose body is empty.
 */
#include "shell/sound/CheckMissingAudio.h"

#include "engine/scene/Fields.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(CheckMissingAudio);

void CheckMissingAudio::OnStart()
{
    SoundSFX::CheckMissingAudioFile();
}
