/*
 * Works out a mask's rectangle and pushes it on the draw list, as a sprite's shape if that is
 * asked for and the object's image has one, and as a plain rectangle otherwise.
 */
#include "engine/ui/Mask.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(Mask);

void Mask::Describe(Fields<Mask>& f)
{
    f.Field("useSprite", &Mask::useSprite);
    f.Field("showGraphic", &Mask::showGraphic);
}

Rect Mask::LocalRect() const
{
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>())
        return rect->GetRect();
    // Without a RectTransform the graphic's rectangle serves; with neither, the result is an empty
    // one.
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    return graphic ? graphic->LocalRect() : Rect{};
}

void Mask::Push(DrawList& list) const
{
    const Ref<Image> image = GetComponent<Image>();
    if (useSprite && image && image->GetSprite())
        list.PushMask(image->GetSprite(), LocalRect(), image->IsSliced());
    else
        list.PushMask(LocalRect());
}
