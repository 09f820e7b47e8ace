/*
 * Draws a canvas and finds what lies under a pointer by two matching walks down the transform
 * tree. DrawBranch carries a pen of tint and shift down to each object, while RaycastBranch
 * carries a world point. Both stop at inner canvases, which do their own walks and so must first
 * look at the effects and groups above them. FitScreen sizes and places the outermost canvas so
 * that both walks agree with the screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/effects/Effect.h"
#include "engine/scene/Fields.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

REGISTER_COMPONENT(Canvas);

namespace {

template <class T>
T* EnabledOn(const GameObject& object)
{
    T* const component = object.TryGet<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

// Testing the object's own flag is enough, since the walk never goes below an inactive child. A
// child with a canvas is left out even if that canvas is disabled.
bool BelongsToParentCanvas(const GameObject& child)
{
    return child.IsActiveSelf() && !child.TryGet<Canvas>();
}

void ApplyEffects(const GameObject& object, CanvasPen& pen)
{
    for (const auto& component : object.Components())
        if (const auto* const effect = dynamic_cast<CanvasEffect*>(component.get()); effect && component->IsEnabled())
            effect->Apply(pen);
}

// Recurses to the top first, so effects apply from the outermost object inwards. The node's own
// effects are left out, because DrawBranch applies them.
CanvasPen PenAbove(const Transform& node)
{
    if (!node.Parent())
        return {};
    CanvasPen pen = PenAbove(*node.Parent());
    ApplyEffects(node.Parent()->GetObject(), pen);
    return pen;
}

// The pen is taken by value, so what one child's effects do to it never reaches its siblings.
void DrawBranch(const GameObject& object, CanvasPen pen, DrawList& list)
{
    ApplyEffects(object, pen);
    // Skips the whole branch, and returns before a mask is pushed, so pushes and pops stay paired.
    if (pen.tint.a <= 0.f)
        return;
    // The shift is on the left and so applies after the object's own transform, in world space.
    list.SetTransform(pen.shift * object.GetTransform().LocalToWorld());
    const Mask* const mask = EnabledOn<Mask>(object);
    if (Graphic* const graphic = EnabledOn<Graphic>(object); graphic && (!mask || mask->ShowsGraphic()))
        graphic->Draw(list, pen.tint);
    // Pushed after the object's own graphic, which is therefore not clipped by it; the effect and
    // the children are.
    if (mask)
        mask->Push(list);
    if (Effect* const effect = EnabledOn<Effect>(object))
        effect->DrawTinted(list, pen.tint);
    for (const Transform* child : object.GetTransform().Children())
        if (BelongsToParentCanvas(child->GetObject()))
            DrawBranch(child->GetObject(), pen, list);
    if (mask)
        list.PopMask();
}

// An object with no enabled group blocks pointers as usual.
bool LetsPointersThrough(const GameObject& object)
{
    const CanvasGroup* const group = EnabledOn<CanvasGroup>(object);
    return group && !group->BlocksRaycasts();
}

// Adds a parent before its children, so the last hit is the one drawn on top.
void RaycastBranch(GameObject& object, Vector2 worldPoint, std::vector<Ref<GameObject>>& hits)
{
    const Affine& toWorld = object.GetTransform().LocalToWorld();
    // A scale of 0 on an axis gives a determinant of 0, and such a transform cannot be inverted.
    // The children are skipped along with the object.
    if (toWorld.Determinant() == 0.f || LetsPointersThrough(object))
        return;
    const Vector2 local = toWorld.InversePoint(worldPoint);
    // Outside the mask nothing is hit, children included, just as nothing of them is drawn there.
    if (const Mask* const mask = EnabledOn<Mask>(object); mask && !mask->LocalRect().Contains(local))
        return;
    Graphic* const graphic = EnabledOn<Graphic>(object);
    if (graphic && graphic->RaycastTarget() && graphic->LocalRect().Contains(local))
        hits.emplace_back(object);
    for (const Transform* child : object.GetTransform().Children())
        if (BelongsToParentCanvas(child->GetObject()))
            RaycastBranch(child->GetObject(), worldPoint, hits);
}

} // namespace

void Canvas::Describe(Fields<Canvas>& f)
{
    f.Base<Renderer>();
    f.Field("camera", &Canvas::camera);
}

const Canvas& Canvas::Root() const
{
    // Searching from the parent keeps this canvas from finding itself and recursing without end.
    const Transform* const parent = GetTransform().Parent();
    const Ref<Canvas> outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return outer ? outer->Root() : *this;
}

void Canvas::SetWorldCamera(Ref<Camera> value)
{
    camera = value;
    FitScreen();
}

float Canvas::ScaleFactor() const
{
    const CanvasScaler* const scaler = EnabledOn<CanvasScaler>(Root().GetObject());
    return scaler ? scaler->ScaleFactor() : Screen::Scale();
}

Affine Canvas::WorldToScreen() const
{
    const Ref<Camera> viewer = WorldCamera();
    return viewer ? viewer->WorldToScreen() : Screen::LayoutToScreen();
}

Affine Canvas::WorldToScreenOf(const GameObject& object)
{
    if (const Ref<Canvas> canvas = object.GetComponentInParent<Canvas>())
        return canvas->WorldToScreen();
    Affine map = Screen::LayoutToScreen();
    // There is no early exit, so a later camera in the list replaces an earlier one.
    for (const Camera* viewer : Camera::All())
        if (viewer->Sees(object) && !viewer->targetTexture)
            map = viewer->WorldToScreen();
    return map;
}

void Canvas::FitScreen()
{
    if (&Root() != this)
        return;
    const float factor = ScaleFactor();
    const Affine toScreen = WorldToScreen();
    // At 1920 by 1080 pixels and a factor of 1.5 the canvas measures 1280 by 720 units.
    RectTransform::Of(GetObject()).SetSize(Screen::Size() / factor);

    Transform& own = GetTransform();
    // The axis length is the pixels in one world unit. With 100 of them and a factor of 1.5 the
    // scale is 0.015, which makes one canvas unit 1.5 pixels.
    const float scale = factor / toScreen.xAxis.Length();
    const Vector3 centre{toScreen.InversePoint(Screen::Size() / 2.f), own.Position().z};
    // Compared first, because this runs in each frame and an unchanged screen should not touch the
    // transform.
    if (own.LocalScale().x != scale)
        own.SetLocalScale({scale, scale, 1.f});
    if (own.Position() != centre)
        own.SetPosition(centre);
}

void Canvas::Raycast(Vector2 screenPoint, std::vector<Ref<GameObject>>& hits) const
{
    if (const Ref<Camera> viewer = WorldCamera(); viewer && !viewer->IsActiveAndEnabled())
        return;
    // The walk below starts at this canvas, so groups above an inner canvas have to be asked here.
    for (const Transform* above = GetTransform().Parent(); above; above = above->Parent())
        if (LetsPointersThrough(above->GetObject()))
            return;
    RaycastBranch(GetObject(), WorldToScreen().InversePoint(screenPoint), hits);
}

void Canvas::Draw(DrawList& list)
{
    // A list that a widget opens fades with the window, but is not darkened by the press that opened it.
    CanvasPen pen = PenAbove(GetTransform());
    // Only the alpha and the shift from above are kept.
    pen.tint = Color::White().WithAlpha(pen.tint.a);
    DrawBranch(GetObject(), pen, list);
}

void Canvas::OnEnable()
{
    Renderer::OnEnable();
    ActiveList<Canvas>::Join(*this);
}

void Canvas::OnDisable()
{
    Renderer::OnDisable();
    ActiveList<Canvas>::Leave(*this);
}
