/*
 * Checks that a vertical list of many entries is served by a handful of item objects, which are
 * given new indices and positions as the content scrolls. Init sets the number of entries, and the
 * list then reports each item and its index through IDynamicScrollRectEvent.
 */
#include "shell/widgets/DynamicScrollRect.h"

#include "support/EngineTest.h"

#include <map>

namespace {

// Keeps the last index given to each item, by object name. The list calls it again from later
// frames, so it has to outlive them.
class Filler final : public IDynamicScrollRectEvent {
public:
    void OnUpdateItem(RectTransform& item, int index) override { shown[item.GetObject().Name()] = index; }

    std::map<std::string, int> shown;
};

using DynamicScrollRectTest = EngineTest;

TEST_F(DynamicScrollRectTest, FewItemsStandForTheEntriesInView)
{
    const Ref<GameObject> list = Build(R"({"components": {"Canvas": {}}, "children": [{"name": "List",
        "components": {"RectTransform": {"sizeDelta": [300, 200]},
          "VerticalDynamicScrollRect": {"content": "Content", "itemSize": 40, "spacing": 10}},
        "children": [{"name": "Content", "components": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "sizeDelta": [300, 0]}},
          "children": [{"name": "A", "components": {"RectTransform": {"sizeDelta": [300, 40]}}},
                       {"name": "B", "components": {"RectTransform": {"sizeDelta": [300, 40]}}},
                       {"name": "C", "components": {"RectTransform": {"sizeDelta": [300, 40]}}},
                       {"name": "D", "components": {"RectTransform": {"sizeDelta": [300, 40]}}},
                       {"name": "E", "components": {"RectTransform": {"sizeDelta": [300, 40]}}}]}]}]})");
    RunFrames();
    auto& scroll = *list->GetTransform().Find("List")->GetObject().GetComponent<VerticalDynamicScrollRect>();
    Filler filler;
    // An entry takes 40 + 10 = 50 units, with no gap after the last: 100 * 50 - 10 = 4990. The
    // view of 200 holds four entries, and the fifth item covers the one that is partly in view.
    scroll.Init(&filler, 100);
    EXPECT_FLOAT_EQ(scroll.Content()->SizeDelta().y, 100 * 50.f - 10.f);
    EXPECT_EQ(filler.shown, (std::map<std::string, int>{{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}}));

    // Scrolled by 2520, the first entry in view is 2520 / 50 = 50, with 20 units of it already
    // past the top.
    scroll.Content()->SetAnchoredPosition({0.f, 50 * 50.f + 20.f});
    RunFrames();
    EXPECT_EQ(filler.shown, (std::map<std::string, int>{{"A", 50}, {"B", 51}, {"C", 52}, {"D", 53}, {"E", 54}}));
    const RectTransform& a = *scroll.Content()->GetTransform().Find("A")->GetObject().GetComponent<RectTransform>();
    EXPECT_EQ(scroll.IndexOf(a), 50);
    EXPECT_FLOAT_EQ(a.AnchoredPosition().y, -50 * 50.f);

    // Past the end the last five stay.
    scroll.Content()->SetAnchoredPosition({0.f, 1e6f});
    RunFrames();
    // The first index stops at 100 - 5 = 95, so no item is given an entry that does not exist.
    EXPECT_EQ(filler.shown.at("A"), 95);
    EXPECT_EQ(filler.shown.at("E"), 99);

    Filler few;
    // With fewer entries than items, the spare items are switched off.
    scroll.Init(&few, 3);
    EXPECT_EQ(few.shown.size(), 3u);
    EXPECT_FALSE(scroll.Content()->GetTransform().Find("E")->GetObject().IsActiveSelf());
}

} // namespace
