/*
 * Drives a canvas the way a player would: input events are queued, then frames run so that the
 * engine has reacted before a test looks. Points pass through Screen::LayoutToScreen, so gestures
 * stay in layout units whatever the screen size is. The larger gestures are built from the smaller
 * ones. Show must come before any lookup, because paths start at the canvas it builds.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

// A test on one canvas, worked through real input events. Points are layout units from the middle of the screen.
class InterfaceTest : public EngineTest {
protected:
    InterfaceTest()
    {
        Input::Reset();
        EventSystem::Reset();
        Screen::SetSize(1280, 720);
    }

    // `children` are JSON trees with commas between them.
    void Show(const std::string& children)
    {
        canvas = Build(R"({"name": "Canvas", "components": {"Canvas": {}}, "children": [)" + children + "]}");
        RunFrames();
    }

    // The path must lead to an object, since what Find returns is used at once; "." names the
    // canvas itself.
    template <class T>
    Ref<T> Get(std::string_view path) const
    {
        return canvas->GetTransform().Find(path)->GetComponent<T>();
    }

    Vector2 CenterOf(std::string_view path) const { return Get<RectTransform>(path)->WorldRect().Center(); }

    static void MoveTo(Vector2 point)
    {
        Input::QueueMouseMove(Screen::LayoutToScreen().Point(point));
        RunFrames();
    }
    static void Press(Vector2 point)
    {
        MoveTo(point);
        Input::QueueMouseButton(MouseButton::Left, true);
        RunFrames();
    }
    static void Release()
    {
        Input::QueueMouseButton(MouseButton::Left, false);
        RunFrames();
    }
    static void Click(Vector2 point)
    {
        Press(point);
        Release();
    }
    static void Drag(Vector2 from, Vector2 to, int frames = 5)
    {
        Press(from);
        // Starts at 1 because Press already stands at `from`; the last step has a factor of 1, so
        // the release happens on `to`. Five frames from 0 to 400 stop at 80, 160, 240, 320 and
        // 400.
        for (int i = 1; i <= frames; ++i)
            MoveTo(Lerp(from, to, static_cast<float>(i) / frames));
        Release();
    }
    static void Tap(KeyCode key)
    {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        RunFrames(2);
    }
    static void Type(std::string_view text)
    {
        Input::QueueText(text);
        RunFrames();
    }

    Ref<GameObject> canvas;
};
