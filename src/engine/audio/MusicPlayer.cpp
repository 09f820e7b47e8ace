/*
 * Reads a music set's name from content and asks the sound manager for that set on start.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/SoundManager.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(MusicPlayer);

void ReadField(const ContentNode& node, MusicSetName& value)
{
    value.name = node.AsString();
    // Without a check installed, any name is accepted.
    if (MusicSetName::isKnown && !MusicSetName::isKnown(value.name))
        node.Fail("unknown music set \"" + value.name + "\"");
}

void MusicPlayer::Describe(Fields<MusicPlayer>& fields)
{
    fields.Field("set", &MusicPlayer::set);
}

void MusicPlayer::OnStart()
{
    SoundManager::PlayMusic(set.name);
}
