#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

#include <vector>

class LineRenderer;

// A flickering line between two objects, drawn while a chip passes through a teleport. It follows its ends until one
// of them goes, then fades out and destroys itself.
class Lightning final : public Component {
public:
    static void Describe(Fields<Lightning>& f);

    // From the board's template "Lightning", under the board's cells.
    static Ref<Lightning> CreateLightning(int bend, Ref<Transform> start, Ref<Transform> end, Color color);

    void Remove();

    void OnStart() override;
    void OnFrame() override;

    Vector3 a;
    Vector3 b;
    int bend = 2;
    std::vector<Vector3> bendPoint;
    Color color = Color::White();
    bool destroing = false;
    float distance = 0.f;
    Ref<Transform> end;
    Ref<Transform> start;
    float frequency = 20.f;
    float lastTime = -100.f;
    Ref<LineRenderer> line;
    SortingLayer sortingLayer = SortingLayer::GameEffect;
    int sortingOrder = 0;

private:
    Routine FadeOut();
};
