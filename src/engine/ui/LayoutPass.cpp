#include "engine/scene/Frame.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// Each step builds on the sizes that the one before it settled.
void LayOutInterface()
{
    ActiveList<Canvas>::ForEach([](Canvas& canvas) { canvas.FitScreen(); });
    ActiveList<RectTransform>::ForEach([](RectTransform& rect) { rect.Place(); });
}

[[maybe_unused]] const bool kAttached = [] {
    Frame::Attach(FramePhase::Layout, LayOutInterface);
    return true;
}();

} // namespace
