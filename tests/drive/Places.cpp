/*
 * Turns the names of places into points on the screen for simulated input. A place is an object's
 * path, a path with a fraction of its rectangle, or a bare point in layout coordinates. Objects
 * are found among the active ones by the end of their path, and their points go through the canvas
 * to the screen. Board cells take another way, through a camera.
 */
#include "drive/Places.h"

#include "board/Slot.h"
#include "drive/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match/ControlAssistant.h"

#include <fmt/core.h>

namespace {

Vector2 ToPair(const std::string& text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        throw std::runtime_error(fmt::format("\"{}\" is not a pair like 10,20", text));
    return {ToNumber(text.substr(0, comma)), ToNumber(text.substr(comma + 1))};
}

// A fraction of {0.5, 0.5} in a rectangle from (-50, -20) sized 100 by 40 gives the local point
// (0, 0). An object without a RectTransform has no extent, so every fraction gives its origin.
Vector2 PointOf(const GameObject& object, Vector2 fraction)
{
    const RectTransform* const rectTransform = object.TryGet<RectTransform>();
    const Rect rect = rectTransform ? rectTransform->GetRect() : Rect{};
    const Affine toScreen = Canvas::WorldToScreenOf(object) * object.GetTransform().LocalToWorld();
    return toScreen.Point(rect.Min() + rect.Size() * fraction);
}

Vector2 PointOfObject(const std::string& path, Vector2 fraction)
{
    const Ref<GameObject> object = FindActive(path);
    if (!object)
        throw std::runtime_error(fmt::format("no {} is shown", path));
    return PointOf(*object, fraction);
}

Vector2 Locate(const std::string& place)
{
    const std::size_t at = place.rfind('@');
    if (at == std::string::npos)
        return PointOfObject(place, {0.5f, 0.5f});
    const Vector2 pair = ToPair(place.substr(at + 1));
    return at == 0 ? Screen::LayoutToScreen().Point(pair) : PointOfObject(place.substr(0, at), pair);
}

} // namespace

Ref<GameObject> FindActive(const std::string& path)
{
    Ref<GameObject> found;
    const auto consider = [&](const Transform& transform) {
        GameObject& object = transform.GetObject();
        // The added slashes make only whole names match: \"Bar/Ok\" fits \"Hud/Bar/Ok\" but not
        // \"Hud/SideBar/Ok\".
        if (object.IsActiveInHierarchy() && ("/" + object.Path()).ends_with("/" + path)) {
            // The walk goes on after a match so that a second one is reported instead of being
            // passed over.
            if (found)
                throw std::runtime_error(fmt::format("{} is both {} and {}", path, found->Path(), object.Path()));
            found = object;
        }
        return true;
    };
    for (const Transform* root : GameObject::Roots())
        root->GetObject().VisitInChildren<Transform>(consider);
    return found;
}

Vector2 CentreOnScreen(const GameObject& object)
{
    return PointOf(object, {0.5f, 0.5f});
}

Rect RectOnScreen(const GameObject& object)
{
    Vector2 low = PointOf(object, {0.f, 0.f});
    Vector2 high = low;
    // All four corners count, since a rotated or mirrored object may have any of them as its
    // extreme.
    for (const Vector2 corner : {Vector2{1.f, 0.f}, Vector2{0.f, 1.f}, Vector2{1.f, 1.f}}) {
        const Vector2 point = PointOf(object, corner);
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vector2 ScreenPointOf(const std::string& place)
{
    const Vector2 point = Locate(place);
    if (!Rect{0.f, 0.f, Screen::Size().x, Screen::Size().y}.Contains(point))
        throw std::runtime_error(fmt::format("{} is off the screen", place));
    return point;
}

std::optional<Vector2> CellOnScreen(const Slot& cell)
{
    // The camera that the game's controls use comes first, so that a touch lands on the cell that
    // the game itself would find there.
    const Camera* camera = ControlAssistant::main && ControlAssistant::main->controlCamera
                               ? ControlAssistant::main->controlCamera.Get()
                               : Camera::Main();
    if (!camera)
        return std::nullopt;
    const Vector3 point = camera->WorldToScreenPoint(cell.GetTransform().Position());
    // The far edges are excluded: on a screen 1080 wide, x may be 0 but not 1080.
    if (point.x < 0.f || point.y < 0.f || point.x >= Screen::Size().x || point.y >= Screen::Size().y)
        return std::nullopt;
    return Vector2{point.x, point.y};
}
