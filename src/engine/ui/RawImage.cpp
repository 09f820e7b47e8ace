#include "engine/ui/RawImage.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(RawImage);

void RawImage::Describe(Fields<RawImage>& f)
{
    f.Base<Graphic>();
    f.Field("placeholder", &RawImage::placeholder);
    f.Field("uvRect", &RawImage::uvRect);
}

void RawImage::Draw(DrawList& list, Color tint)
{
    if (texture)
        list.AddTexture(texture, LocalRect(), color * tint, uvRect);
    else
        list.AddSprite(placeholder, LocalRect(), color * tint);
}
