/*
 * Draws a flickering line between two transforms until one of them goes. CreateLightning fills in
 * the fields of a spawned object, OnStart sizes the bend list and the line from them, and OnFrame
 * moves the points and rolls new bends at a set rate. Remove starts the fade-out, at the end of
 * which the object is destroyed.
 */
#include "ingame/effects/Lightning.h"

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(Lightning);

namespace {

constexpr float kBendReach = 0.1f;
constexpr std::string_view kFadeOutClip = "LightningFadeOut";

// An end that is merely switched off, itself or through a parent, counts as gone too.
bool IsGone(const Ref<Transform>& end)
{
    return !end || !end->GetObject().IsActiveInHierarchy();
}

} // namespace

void Lightning::Describe(Fields<Lightning>& f)
{
    f.Field("bend", &Lightning::bend);
    f.Field("color", &Lightning::color);
    f.Field("frequency", &Lightning::frequency);
    f.Field("line", &Lightning::line);
    f.Field("sortingLayer", &Lightning::sortingLayer);
    f.Field("sortingOrder", &Lightning::sortingOrder);
}

Ref<Lightning> Lightning::CreateLightning(int bend, Ref<Transform> start, Ref<Transform> end, Color color)
{
    const Ref<GameObject> made = ContentAssistant::main->GetItem("Lightning");
    if (BoardManager::main && BoardManager::main->slotGroup)
        made->GetTransform().SetParent(BoardManager::main->slotGroup->GetTransform(), false);
    Transform& placed = made->GetTransform();
    placed.SetLocalPosition(placed.LocalPosition() + Vector3{0.f, 0.f, -1.f});
    const Ref<Lightning> lightning = made->GetComponent<Lightning>();
    // OnStart reads bend and color, so they must be set before it runs.
    lightning->bend = bend;
    lightning->start = start;
    lightning->end = end;
    lightning->color = color;
    return lightning;
}

void Lightning::OnStart()
{
    if (!line)
        line = GetComponent<LineRenderer>();
    bendPoint.assign(static_cast<std::size_t>(std::max(bend, 0)), Vector3{});
    if (!line)
        return;
    line->startColor = color;
    line->endColor = color;
    // The bends plus both ends: a bend of 2 makes 4 points, and a negative one counts as 0.
    line->SetPositionCount(std::max(bend, 0) + 2);
    line->sortingLayer = sortingLayer;
    line->sortingOrder = sortingOrder;
}

void Lightning::OnFrame()
{
    if (IsGone(end) || IsGone(start)) {
        Remove();
        return;
    }
    // Once removal has begun, a and b keep their last places while the line goes on flickering.
    if (!destroing) {
        a = start->Position();
        b = end->Position();
    }
    distance = (a - b).Length();
    const auto now = static_cast<float>(Time::Now());
    // At a frequency of 20 the bends change at most every 0.05 s; lastTime starts at -100, so the
    // first frame rolls them at once.
    if (now > lastTime + 1.f / frequency) {
        lastTime = now;
        Random& looks = Random::Looks();
        // Offsets grow with the distance: at 5 units a Value of 0.75 gives 5 * 0.5 * 0.1 = 0.25.
        for (Vector3& point : bendPoint)
            point = {distance * (2.f * looks.Value() - 1.f) * kBendReach,
                     distance * (2.f * looks.Value() - 1.f) * kBendReach, 0.f};
    }
    if (!line)
        return;
    const int bends = static_cast<int>(bendPoint.size());
    line->SetPositionCount(bends + 2);
    line->SetPosition(0, a);
    for (int i = 1; i <= bends; ++i) {
        // Spreads the bends evenly between the ends: two of them stand at 1/3 and 2/3.
        const float along = static_cast<float>(i) / static_cast<float>(bends + 1);
        line->SetPosition(i, a + (b - a) * along + bendPoint[static_cast<std::size_t>(i - 1)]);
    }
    line->SetPosition(bends + 1, b);
}

void Lightning::Remove()
{
    // OnFrame calls this on each frame while an end is gone; the flag lets only the first call
    // start a fade.
    if (destroing)
        return;
    destroing = true;
    StartRoutine(FadeOut());
}

Routine Lightning::FadeOut()
{
    const Ref<ClipPlayer> clips = GetComponent<ClipPlayer>();
    // A clip still running plays out before the fade; without a player or a fade clip the object
    // goes without one.
    while (clips && clips->IsPlaying())
        co_await NextFrame{};
    if (clips && clips->HasClip(kFadeOutClip)) {
        clips->Play(kFadeOutClip);
        while (clips->IsPlaying())
            co_await NextFrame{};
    }
    Destroy(Ref<GameObject>{GetObject()});
}
