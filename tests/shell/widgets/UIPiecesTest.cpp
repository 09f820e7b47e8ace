/*
 * Checks two pieces of window plumbing: an overlay that counts its running effects and stays
 * active until the last has ended, and a page server that switches panels on and off by page name.
 * The overlay is driven by time, the server by calls to ShowPage, whose current and previous page
 * names are checked along with the panels.
 */
#include "engine/scene/Scenes.h"
#include "ingame/display/CPanel.h"
#include "shell/widgets/UIOverlayEffectManager.h"
#include "shell/widgets/UIServer.h"
#include "support/EngineTest.h"

namespace {

using UIPiecesTest = EngineTest;

TEST_F(UIPiecesTest, OverlayStaysOnUntilTheLastFireworksEnd)
{
    Build(R"({"children": [{"name": "Overlay", "components": {
        "UIOverlayEffectManager": {"posParent": "/Overlay", "PrefabEffectRibbonFireworks": "/Fireworks"}}},
        {"name": "Fireworks", "active": false}]})");
    RunFrames();
    UIOverlayEffectManager& overlay = *UIOverlayEffectManager::Instance();
    const GameObject& object = overlay.GetObject();
    ASSERT_FALSE(object.IsActiveSelf());
    ASSERT_EQ(overlay.showObjCount, 0);

    overlay.ShowEffectRibbonFireworks();
    RunSeconds(1.f);
    overlay.ShowEffectRibbonFireworks();
    EXPECT_EQ(overlay.showObjCount, 2);
    EXPECT_EQ(overlay.posParent->ChildCount(), 2);
    // The clock is now at 3.3 seconds and the first effect, started at 0, has ended. The second
    // started at 1.0; it still plays at 4.1 and is gone at 4.25, so one effect lasts between 3.1
    // and 3.25 seconds.
    RunSeconds(2.3f);
    EXPECT_EQ(overlay.showObjCount, 1);
    EXPECT_TRUE(object.IsActiveSelf()) << "the second one still plays";
    RunSeconds(0.8f);
    EXPECT_TRUE(object.IsActiveSelf());
    RunSeconds(0.15f);
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_EQ(overlay.showObjCount, 0);
    EXPECT_EQ(overlay.posParent->ChildCount(), 0);
}

// Builds three panels and three pages, with "Play" opened by default. A question mark before a
// panel's name means that the page leaves that panel as it is.
class UIServerTest : public EngineTest {
protected:
    UIServerTest()
    {
        Build(R"({"name": "Pages", "components": {"UIServer": {"defaultPage": "Play", "pages": [
            {"name": "Play", "panels": ["Goals", "Boosters"]},
            {"name": "Booster", "panels": ["Guide", "?Goals"]},
            {"name": "Empty", "panels": []}]}},
          "children": [{"name": "Goals", "components": {"CPanel": {}}},
                       {"name": "Boosters", "components": {"CPanel": {}}},
                       {"name": "Guide", "active": false, "components": {"CPanel": {}}}]})");
        RunFrames();
        server = UIServer::main;
    }

    // Using at() makes a mistyped panel name throw instead of adding an empty entry to the map.
    bool Shown(const std::string& name) const { return server->dPanels.at(name)->GetObject().IsActiveSelf(); }

    Ref<UIServer> server;
};

TEST_F(UIServerTest, PagesShowTheirPanelsAndLeaveMarkedOnesAlone)
{
    ASSERT_TRUE(server);
    EXPECT_EQ(server->dPanels.size(), 3u);
    EXPECT_EQ(server->currentPage, "Play");
    EXPECT_TRUE(Shown("Goals") && Shown("Boosters") && !Shown("Guide"));

    server->ShowPage("Booster");
    EXPECT_TRUE(Shown("Guide"));
    EXPECT_FALSE(Shown("Boosters"));
    EXPECT_TRUE(Shown("Goals")) << "marked with a question mark, it stays as it was";

    // A page without panels hides them all, which sets up the other half of the question mark
    // rule.
    server->ShowPage("Empty");
    EXPECT_FALSE(Shown("Goals"));
    server->ShowPage("Booster");
    EXPECT_FALSE(Shown("Goals")) << "and hidden it stays hidden";

    // Going back swaps the two names and does not walk down a history, so a second call would lead
    // to "Booster" again.
    server->ShowPreviousPage();
    EXPECT_EQ(server->currentPage, "Empty");
    EXPECT_EQ(server->previousPage, "Booster");
}

TEST_F(UIServerTest, ThePageShownAndUnknownPagesChangeNothing)
{
    server->ShowPage("Booster");
    // Showing the current page again must not count as a change, or previousPage would become
    // "Booster" and the way back to "Play" would be lost.
    for (const std::string page : {"Booster", "Nowhere"}) {
        server->ShowPage(page);
        EXPECT_EQ(server->currentPage, "Booster");
        EXPECT_EQ(server->previousPage, "Play");
        EXPECT_TRUE(Shown("Guide"));
    }
    // This hides "Goals" too, although the current page leaves it alone.
    server->HideAll();
    EXPECT_FALSE(Shown("Goals") || Shown("Boosters") || Shown("Guide"));
}

} // namespace
