#include "engine/ui/RawImage.h"

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureData.h"
#include "engine/scene/Fields.h"

#include <cmath>

namespace {

// The texels that `part` (0..1 from the lower left) reads, with one more on each side for filtering, from the top left.
struct Texels {
    Texels(Vector2 size, Rect part)
    {
        const auto clamp = [](float v, float length) { return static_cast<int>(std::clamp(v, 0.f, length)); };
        left = clamp(std::floor(std::min(part.x, part.Max().x) * size.x) - 1.f, size.x);
        right = clamp(std::ceil(std::max(part.x, part.Max().x) * size.x) + 1.f, size.x);
        top = clamp(std::floor((1.f - std::max(part.y, part.Max().y)) * size.y) - 1.f, size.y);
        bottom = clamp(std::ceil((1.f - std::min(part.y, part.Max().y)) * size.y) + 1.f, size.y);
    }

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The colour laid over each pixel, with straight alpha.
Bitmap DimmedCopy(const Bitmap& source, const Texels& area, Color dim)
{
    const std::uint32_t over = PackColor(dim);
    Bitmap copy{area.right - area.left, area.bottom - area.top};
    for (int y = 0; y < copy.height; ++y)
        for (int x = 0; x < copy.width; ++x)
            copy.At(x, y) = Overlay(source.At(area.left + x, area.top + y), over);
    return copy;
}

// The middle of `part`, of a picture `source` texels large, in the shape of `rect`.
Rect CoverOf(Rect part, Vector2 source, Rect rect)
{
    const float shown = std::abs(part.width * source.x) * std::abs(rect.height);
    const float wanted = std::abs(part.height * source.y) * std::abs(rect.width);
    if (shown <= 0.f || wanted <= 0.f)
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

} // namespace

REGISTER_COMPONENT(RawImage);

void RawImage::Describe(Fields<RawImage>& f)
{
    f.Base<Graphic>();
    f.Field("placeholder", &RawImage::placeholder);
    f.Field("uvRect", &RawImage::uvRect);
    f.Field("dim", &RawImage::dim);
    f.Field("cover", &RawImage::cover);
}

Rect RawImage::ShownPart()
{
    const Rect part = texture ? uvRect : Rect{0.f, 0.f, 1.f, 1.f};
    return cover ? CoverOf(part, texture ? texture.Size() : placeholder.Size(), LocalRect()) : part;
}

const RawImage::Dimmed& RawImage::Dim(const Texture& source, Rect part)
{
    if (dimmed.source == source && dimmed.sourcePart == part && dimmed.dim == dim)
        return dimmed;
    dimmed = {source, part, dim};
    if (!source || source.Data()->isTarget)
        return dimmed;
    const Vector2 size = source.Size();
    const Texels area{size, part};
    if (area.right <= area.left || area.bottom <= area.top)
        return dimmed;
    // Made again from the source when it is needed after its upload, so that it is not held twice.
    const auto make = [source, area, dim = dim] {
        return source.Data()->Inspect([&](const Bitmap& pixels) { return DimmedCopy(pixels, area, dim); });
    };
    dimmed.texture = Texture::FromBitmap(make(), make);
    dimmed.texture.SetFilterMode(source.Data()->filter);
    const Vector2 areaSize{static_cast<float>(area.right - area.left), static_cast<float>(area.bottom - area.top)};
    dimmed.part = {(part.x * size.x - static_cast<float>(area.left)) / areaSize.x,
                   (part.y * size.y - (size.y - static_cast<float>(area.bottom))) / areaSize.y,
                   part.width * size.x / areaSize.x, part.height * size.y / areaSize.y};
    return dimmed;
}

void RawImage::Draw(DrawList& list, Color tint)
{
    if (dim.a > 0.f) {
        const Texture& source = texture ? texture : placeholder.Page();
        const Vector2 low = placeholder.UV({0.f, 0.f});
        const Vector2 high = placeholder.UV({1.f, 1.f});
        const Rect part = texture ? uvRect : Rect{low.x, 1.f - low.y, high.x - low.x, low.y - high.y};
        if (const Dimmed& made = Dim(source, part); made.texture) {
            const Rect shown = cover ? CoverOf(made.part, made.texture.Size(), LocalRect()) : made.part;
            list.AddTexture(made.texture, LocalRect(), color * tint, shown);
            return;
        }
    }
    if (texture)
        list.AddTexture(texture, LocalRect(), color * tint, ShownPart());
    else
        list.AddSpritePart(placeholder, LocalRect(), ShownPart(), color * tint);
    // What cannot be copied, such as a camera's target, is dimmed by a fill over it.
    if (dim.a > 0.f)
        list.AddRect(LocalRect(), dim * tint);
}
