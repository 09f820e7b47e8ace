#pragma once

#include "engine/scene/Component.h"

#include <span>

class Camera;
class DrawList;
class SpriteMask;

// From back to front.
enum class SortingLayer { Background, Default, GameEffect, UI, Popup, Top };

constexpr std::string_view EnumNames(SortingLayer)
{
    return "Background Default GameEffect UI Popup Top";
}

// The base of every component that draws. Each camera draws the enabled renderers that it sees by sorting layer, then
// sorting order, then from far (high z) to near, then in the order of their creation.
class Renderer : public Component {
public:
    static void Describe(Fields<Renderer>& f);

    // The list's transform is this object's. Drawing must not create, destroy, enable or disable anything.
    virtual void Draw(DrawList& list) = 0;
    // By default, whether the camera's culling mask holds this object's layer.
    virtual bool IsSeenBy(const Camera& camera) const;
    // An overlay is seen by no camera: it is drawn after them all, in the space of Screen::LayoutToScreen.
    virtual bool IsOverlay() const { return false; }

    // The enabled renderers, in no particular order.
    static std::span<Renderer* const> Enabled();
    std::uint64_t CreationOrder() const { return creationOrder; }

    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    // While it is set and enabled, only what lies inside it is drawn.
    Ref<SpriteMask> mask;

    Renderer();
    ~Renderer() override;

    // A class that overrides either must call it.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Delist();

    std::uint64_t creationOrder;
    int listIndex = -1;
};
