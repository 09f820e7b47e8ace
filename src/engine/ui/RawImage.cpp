#include "engine/ui/RawImage.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

#include <cmath>

REGISTER_COMPONENT(RawImage);

void RawImage::Describe(Fields<RawImage>& f)
{
    f.Base<Graphic>();
    f.Field("placeholder", &RawImage::placeholder);
    f.Field("uvRect", &RawImage::uvRect);
    f.Field("cover", &RawImage::cover);
}

Rect RawImage::ShownPart()
{
    Rect part = texture ? uvRect : Rect{0.f, 0.f, 1.f, 1.f};
    const Vector2 source = texture ? texture.Size() : placeholder.Size();
    const Rect rect = LocalRect();
    const float shown = std::abs(part.width * source.x) * std::abs(rect.height);
    const float wanted = std::abs(part.height * source.y) * std::abs(rect.width);
    if (!cover || shown <= 0.f || wanted <= 0.f)
        return part;
    // Cross-multiplied shapes: the picture's width against the rectangle's, each over its own height.
    if (shown > wanted) {
        const float width = part.width * wanted / shown;
        part.x += (part.width - width) / 2.f;
        part.width = width;
    } else {
        const float height = part.height * shown / wanted;
        part.y += (part.height - height) / 2.f;
        part.height = height;
    }
    return part;
}

void RawImage::Draw(DrawList& list, Color tint)
{
    if (texture)
        list.AddTexture(texture, LocalRect(), color * tint, ShownPart());
    else
        list.AddSpritePart(placeholder, LocalRect(), ShownPart(), color * tint);
}
