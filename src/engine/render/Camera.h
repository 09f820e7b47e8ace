#pragma once

#include "engine/render/LayerMask.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <span>

// Looks at the plane around its object's position. Enabled cameras draw one over the other, lowest depth first.
// Screen points are pixels from the lower left; viewport points run from (0, 0) there to (1, 1). z passes through.
class Camera final : public Component {
public:
    static void Describe(Fields<Camera>& f);

    // The first enabled camera marked `main`, or nothing.
    static Camera* Main();
    // The enabled cameras, lowest depth first. Valid until one is enabled or disabled.
    static std::span<Camera* const> All();

    // Half the height that it shows, in world units: 360 shows the layout.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    // The world units that the whole screen really spans.
    Vector2 VisibleSize() const;
    float Aspect() const;
    bool Sees(const GameObject& object) const;

    Affine WorldToScreen() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The map to a picture of any size, in pixels from its lower left.
    Affine WorldToPixels(Vector2 size) const;
    // Draws its view once into a new picture, blurred over `blurRadius` of that picture's pixels. With no renderer the
    // picture is of the background colour. The view is taken now; the blur is made on another thread, and waited for
    // when the picture is first drawn or read.
    Texture RenderToTexture(int width, int height, float blurRadius = 0.f) const;

    float depth = 0.f;
    bool main = false;
    // On a screen narrower than the layout, shows more height so that the layout's width stays in view. Switch it off
    // for a camera whose size the game works out from the screen's shape.
    bool fitLayout = true;
    LayerMask cullingMask;
    // Painted over what earlier cameras drew, so clear by default.
    Color backgroundColor = Color::Clear();
    // From Texture::CreateTarget. While it is set, the camera draws there each frame and not on the screen.
    Texture targetTexture;

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 PixelSize() const;

    float orthographicSize = 360.f;
};
