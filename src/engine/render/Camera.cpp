/*
 * Maps between world, screen and viewport points and keeps the list of enabled cameras. The world
 * maps rest on WorldToPixels, which is worked out anew from the transform and the sizes at each
 * call, so nothing needs refreshing when those change. Cameras enter and leave one shared list as
 * they are enabled and disabled; All sorts it in place at each request, since depths may change at
 * any time, and Main picks from the sorted list.
 */
#include "engine/render/Camera.h"

#include "engine/render/Compositor.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(Camera);

namespace {

constexpr float kSmallestSize = 1e-3f;

// Never destroyed, so that cameras may die at any point of the program's exit.
std::vector<Camera*>& EnabledList()
{
    static auto* const list = new std::vector<Camera*>;
    return *list;
}

} // namespace

void Camera::Describe(Fields<Camera>& f)
{
    f.Field("orthographicSize", &Camera::orthographicSize);
    f.Field("depth", &Camera::depth);
    f.Field("main", &Camera::main);
    f.Field("fitLayout", &Camera::fitLayout);
    f.Field("cullingMask", &Camera::cullingMask);
    f.Field("backgroundColor", &Camera::backgroundColor);
}

Camera::~Camera()
{
    // For a camera that dies while still enabled; erasing one that is not in the list does
    // nothing.
    std::erase(EnabledList(), this);
}

void Camera::OnEnable()
{
    EnabledList().push_back(this);
}

void Camera::OnDisable()
{
    std::erase(EnabledList(), this);
}

Camera* Camera::Main()
{
    for (Camera* camera : All()) {
        if (camera->main)
            return camera;
    }
    return nullptr;
}

std::span<Camera* const> Camera::All()
{
    // An insertion sort: it keeps equal depths in order and, unlike the library's stable sort, does not allocate.
    std::vector<Camera*>& list = EnabledList();
    const auto isBehind = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
    // Each camera moves ahead of the first one with a greater depth: 0, 2, 1 becomes 0, 1, 2.
    for (auto next = list.begin(); next != list.end(); ++next)
        std::rotate(std::upper_bound(list.begin(), next, *next, isBehind), next, next + 1);
    return list;
}

Vector2 Camera::PixelSize() const
{
    return targetTexture ? targetTexture.Size() : Screen::Size();
}

Vector2 Camera::VisibleSize() const
{
    // The axis is as long as one world unit in pixels, however the camera is turned.
    return PixelSize() / WorldToScreen().xAxis.Length();
}

float Camera::Aspect() const
{
    return PixelSize().x / PixelSize().y;
}

bool Camera::Sees(const GameObject& object) const
{
    return cullingMask.Contains(object.GetLayer());
}

Affine Camera::WorldToPixels(Vector2 size) const
{
    const float layoutAspect = Screen::kLayoutSize.x / Screen::kLayoutSize.y;
    // If the layout's aspect were 2, a picture of 800 by 600 would count as 400 high. A size of
    // 100 then gives 400 / 200 = 2 pixels a unit, so 400 by 300 units are in view.
    const float height = fitLayout ? std::min(size.y, size.x / layoutAspect) : size.y;
    // The lower bound keeps a zero or negative size from dividing by zero or mirroring the view.
    const float scale = height / (2.f * std::max(orthographicSize, kSmallestSize));
    const float turn = Radians(GetTransform().Rotation());
    // The picture turns against the camera, hence the negative sine.
    const Vector2 xAxis = Vector2{std::cos(turn), -std::sin(turn)} * scale;
    Affine map{xAxis, {-xAxis.y, xAxis.x}};
    // Puts the camera's own position in the middle of the picture.
    map.origin = size / 2.f - map.Direction(GetTransform().Position().XY());
    return map;
}

Affine Camera::WorldToScreen() const
{
    return WorldToPixels(PixelSize());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return {WorldToScreen().Point(world.XY()), world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return {WorldToScreen().InversePoint(screen.XY()), screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    return {screen.x / PixelSize().x, screen.y / PixelSize().y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    return {viewport.XY() * PixelSize(), viewport.z};
}

Texture Camera::RenderToTexture(int width, int height, float blurRadius) const
{
    Bitmap picture = Compositor::Photograph(*this, width, height);
    if (blurRadius <= 0.f || picture.Empty())
        return Texture::FromBitmap(std::move(picture));
    // The blur takes longer than the photograph, and goes on on another thread while the frames do.
    const int shotWidth = picture.width;
    const int shotHeight = picture.height;
    // The task holds only the pixels and the radius, so the camera may change or die meanwhile.
    // The sizes were read beforehand because the capture empties `picture`.
    return Texture::FromFuture(shotWidth, shotHeight,
                               std::async(std::launch::async, [shot = std::move(picture), blurRadius]() mutable {
                                   shot.Blur(blurRadius);
                                   // A plain return would copy a captured bitmap instead of moving
                                   // it.
                                   return std::move(shot);
                               }));
}
