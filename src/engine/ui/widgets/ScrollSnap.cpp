/*
 * Replaces the free glide of ScrollRect with an easing move to one chosen panel. Dragging, the
 * wheel and the panel methods only change currentPanel, through GoToPanel; Coast then moves the
 * content there over the following frames. Panel indexes count active children only, so they shift
 * when a child is switched on or off.
 */
#include "engine/ui/widgets/ScrollSnap.h"

#include <ranges>
#include <utility>

REGISTER_COMPONENT(ScrollSnap);

namespace {

// A flick lands where its speed would carry it in this time.
constexpr float kFlickSeconds = 0.2f;

auto PanelsOf(const RectTransform& content)
{
    return content.GetTransform().Children() |
           std::views::filter([](const Transform* child) { return child->GetObject().IsActiveSelf(); });
}

} // namespace

void ScrollSnap::Describe(Fields<ScrollSnap>& f)
{
    f.Base<ScrollRect>();
    f.Field("startingPanel", &ScrollSnap::startingPanel);
    f.Field("onPanelChanged", &ScrollSnap::onPanelChanged);
    f.Operation("GoToPanel", &ScrollSnap::GoToPanel);
    f.Operation("GoToNextPanel", &ScrollSnap::GoToNextPanel);
    f.Operation("GoToPreviousPanel", &ScrollSnap::GoToPreviousPanel);
}

void ScrollSnap::SetStartingPanel(int index)
{
    // The index is stored unchecked and without an event; Coast brings it into range once there
    // are panels.
    currentPanel = startingPanel = index;
    jumpPending = true;
}

void ScrollSnap::GoToPanel(int index)
{
    // With no panels this gives 0, where std::clamp would be handed an upper bound of -1.
    const int panel = std::max(0, std::min(index, PanelCount() - 1));
    if (std::exchange(currentPanel, panel) != panel)
        onPanelChanged.Invoke(panel);
}

void ScrollSnap::OnEndDrag(const PointerEvent& event)
{
    ScrollRect::OnEndDrag(event);
    // The velocity has to be read now, since Coast clears it. Released at -150 with a speed of
    // -500, the content would land at -250, so a panel resting at -400 beats one at 0.
    const Vector2 landing = content->AnchoredPosition() + velocity * kFlickSeconds;
    const auto missBy = [&](int panel) { return (RestOf(panel) - landing).Length(); };
    int nearest = currentPanel;
    for (int panel = 0; panel < PanelCount(); ++panel)
        if (missBy(panel) < missBy(nearest))
            nearest = panel;
    GoToPanel(nearest);
}

void ScrollSnap::OnScroll(const PointerEvent& event)
{
    Turn(event.scrollDelta.x > event.scrollDelta.y ? 1 : -1);
}

void ScrollSnap::OnEnable()
{
    ScrollRect::OnEnable();
    SetStartingPanel(startingPanel);
}

void ScrollSnap::Coast(float seconds)
{
    velocity = {};
    // Returning before the exchange below keeps a pending jump until the first panel exists.
    if (PanelCount() == 0)
        return;
    currentPanel = std::clamp(currentPanel, 0, PanelCount() - 1);
    const Vector2 rest = RestOf(currentPanel);
    MoveTo(std::exchange(jumpPending, false) ? rest : Approach(content->AnchoredPosition(), rest, seconds));
}

void ScrollSnap::Turn(int direction)
{
    int panel = currentPanel + direction;
    // Panels near an end can share one clamped rest position. If panels 0 and 1 do, going forward
    // from 0 selects 2, as selecting 1 would move nothing.
    while (panel > 0 && panel < PanelCount() - 1 && RestOf(panel) == RestOf(currentPanel))
        panel += direction;
    GoToPanel(panel);
}

int ScrollSnap::PanelCount() const
{
    return static_cast<int>(std::ranges::distance(PanelsOf(*content)));
}

Vector2 ScrollSnap::RestOf(int index) const
{
    for (const Transform* panel : PanelsOf(*content))
        if (index-- == 0)
            return PositionCentering(*panel);
    // An index without a panel rests where the content already is.
    return content->AnchoredPosition();
}
