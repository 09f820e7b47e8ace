/*
 * Registers one function with the frame's layout phase, which sizes and places the active
 * interface: canvases first, then fitters, layout groups and scroll areas, and at the end the
 * rectangles themselves.
 */
#include "engine/scene/Frame.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace {

// Each step builds on the sizes that the one before it settled.
void LayOutInterface()
{
    ActiveList<Canvas>::ForEach([](Canvas& canvas) { canvas.FitScreen(); });
    // A fitter that shares its object with a layout group is passed over here.
    ActiveList<ContentSizeFitter>::ForEach([](ContentSizeFitter& fitter) {
        if (!fitter.GetComponent<LayoutGroup>())
            fitter.Fit();
    });
    // Rebuild is called only on groups that are not nested.
    ActiveList<LayoutGroup>::ForEach([](LayoutGroup& group) {
        if (!group.IsNested())
            group.Rebuild();
    });
    ActiveList<ScrollRect>::ForEach([](ScrollRect& scroll) { scroll.Advance(); });
    ActiveList<RectTransform>::ForEach([](RectTransform& rect) { rect.Place(); });
}

// Initialising this constant attaches the pass before any frame asks for it; its value is not
// used.
[[maybe_unused]] const bool kAttached = [] {
    Frame::Attach(FramePhase::Layout, LayOutInterface);
    return true;
}();

} // namespace
