/*
 * Draw lists are built here from cameras and enabled renderers, then handed to the painter.
 * Cameras with a target texture are painted before the screen, and in the screen's list overlay
 * renderers follow the cameras, so they lie on top. The sort queue and the frame list are shared
 * at file level, so one pass must end before the next begins.
 */
#include "engine/render/Compositor.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Transform.h"

#include <tuple>

namespace {

// Shows wherever nothing is drawn.
constexpr Color kBackdrop = Color::Bytes(0x2E, 0x15, 0x38);

struct Queued {
    // Compared from left to right; creation order settles what the rest leave equal, since
    // std::sort does not keep the order of equals.
    std::tuple<SortingLayer, int, float, std::uint64_t> key;
    Renderer* renderer;
};

std::vector<Queued> queue;
DrawList frameList;

template <class IsWanted>
void AddRenderers(DrawList& list, const Affine& worldToPixels, Vector2 size, IsWanted isWanted)
{
    queue.clear();
    for (Renderer* renderer : Renderer::Enabled()) {
        if (!isWanted(*renderer))
            continue;
        const float z = renderer->GetTransform().Position().z;
        // Greater z is drawn first: z 5 gives -5 and sorts before z 1, which gives -1. A NaN in
        // the key would break the ordering that std::sort relies on.
        const float nearness = std::isnan(z) ? 0.f : -z;
        queue.push_back(
            {{renderer->sortingLayer, renderer->sortingOrder, nearness, renderer->CreationOrder()}, renderer});
    }
    std::sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) { return a.key < b.key; });

    // Flips y: at a height of 720, y 0 becomes 720 and y 720 becomes 0.
    const Affine topDown{{1.f, 0.f}, {0.f, -1.f}, {0.f, size.y}};
    const Affine view = topDown * worldToPixels;
    for (const auto& [key, renderer] : queue) {
        // This also drops the masks of the renderer before, which is why nothing here pops them.
        list.SetView(view);
        Log::Guard("Draw", [&] {
            if (renderer->mask && renderer->mask->IsActiveAndEnabled())
                renderer->mask->PushOnto(list);
            list.SetTransform(renderer->GetTransform().LocalToWorld());
            renderer->Draw(list);
        });
    }
}

void AddCamera(DrawList& list, const Camera& camera, Vector2 size)
{
    // Back to plain target pixels, free of the last renderer's transform and masks. An opaque
    // background lets the list discard what earlier cameras added; a translucent one leaves it
    // beneath.
    list.SetView({});
    list.AddRect({0.f, 0.f, size.x, size.y}, camera.backgroundColor);
    AddRenderers(list, camera.WorldToPixels(size), size,
                 [&](const Renderer& renderer) { return !renderer.IsOverlay() && renderer.IsSeenBy(camera); });
}

void PaintCamera(Painter& painter, const Camera& camera, const Texture& target, Color backdrop)
{
    frameList.Begin(target.Size());
    AddCamera(frameList, camera, target.Size());
    painter.Paint(frameList, target, backdrop);
}

} // namespace

void Compositor::Compose(DrawList& list)
{
    list.Begin(Screen::Size());
    for (const Camera* camera : Camera::All()) {
        if (!camera->targetTexture)
            AddCamera(list, *camera, Screen::Size());
    }
    AddRenderers(list, Screen::LayoutToScreen(), Screen::Size(),
                 [](const Renderer& renderer) { return renderer.IsOverlay(); });
}

void Compositor::PaintScene()
{
    Painter& painter = *Painter::Current();
    for (const Camera* camera : Camera::All()) {
        if (camera->targetTexture)
            PaintCamera(painter, *camera, camera->targetTexture, Color::Clear());
    }
    Compose(frameList);
    painter.Paint(frameList, {}, kBackdrop);
}

Bitmap Compositor::Photograph(const Camera& camera, int width, int height)
{
    const Texture target = Texture::CreateTarget(width, height);
    Painter* const painter = Painter::Current();
    // Without a painter the background is mixed over the backdrop by its own alpha, so an alpha of
    // 0 gives the plain backdrop.
    if (!painter)
        return {width, height,
                PackColor(Lerp(kBackdrop, camera.backgroundColor, camera.backgroundColor.a).WithAlpha(1.f))};
    PaintCamera(*painter, camera, target, kBackdrop);
    return painter->Read(target);
}
