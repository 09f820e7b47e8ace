#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

// Draws the graphics below it: parents first, siblings in their order. Its rectangle is the whole screen. With a camera
// it follows that camera and is sorted among the camera's sprites; with none it lies over all that cameras draw.
// A canvas inside another keeps its own rectangle, is sorted by its own order, and escapes the masks above it.
class Canvas final : public Renderer {
public:
    static void Describe(Fields<Canvas>& f);

    // The outermost canvas at or above this one.
    const Canvas& Root() const;
    Ref<Camera> WorldCamera() const { return Root().camera; }
    void SetWorldCamera(Ref<Camera> value);
    // Pixels per unit of the canvas.
    float ScaleFactor() const;
    Affine WorldToScreen() const;
    // The map from the world to the screen for any object: its canvas's, or that of the last camera that sees it.
    static Affine WorldToScreenOf(const GameObject& object);

    // Makes an outermost canvas cover the screen. The layout pass of each frame does so.
    void FitScreen();
    // Appends the objects whose graphics lie at a screen point, bottom one first.
    void Raycast(Vector2 screenPoint, std::vector<Ref<GameObject>>& hits) const;

    void Draw(DrawList& list) override;
    bool IsSeenBy(const Camera& viewer) const override { return WorldCamera().Get() == &viewer; }
    bool IsOverlay() const override { return !WorldCamera(); }

    void OnCreate() override { FitScreen(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> camera;
};
