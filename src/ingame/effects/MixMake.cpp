/*
 * Looks up a chip type's sprite in a list and puts it on one sprite renderer.
 */
#include "ingame/effects/MixMake.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(MixMake);

void MixMake::MixMakeItem::Describe(Fields<MixMakeItem>& f)
{
    f.Field("type", &MixMakeItem::type);
    f.Field("sprite", &MixMakeItem::sprite);
}

void MixMake::Describe(Fields<MixMake>& f)
{
    f.Field("_image", &MixMake::_image);
    f.Field("_items", &MixMake::_items);
}

void MixMake::SetImage(ChipType type)
{
    const MixMakeItem* chosen = nullptr;
    // The loop runs on past a match; stopping early would change which duplicate is shown.
    for (const MixMakeItem& item : _items)
        if (item.type == type)
            chosen = &item;
    if (chosen && _image)
        _image->SetSprite(chosen->sprite);
}
