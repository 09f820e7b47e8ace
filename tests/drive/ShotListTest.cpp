/*
 * Checks AllShots against the content itself: each scene and each registry window must appear
 * under its own name with the right scene and window type. The shots are first gathered in a map
 * by name, which exposes duplicates and serves the later lookups.
 */
#include "drive/ShotList.h"

#include "engine/resources/Templates.h"
#include "engine/scene/Scenes.h"
#include "popups/PopupManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <map>

using ShotList = EngineTest;

TEST_F(ShotList, TakesEverySceneAndEveryWindowOfTheRegistryOnce)
{
    std::map<std::string, Shot> byName;
    for (const Shot& shot : AllShots())
        EXPECT_TRUE(byName.emplace(shot.name, shot).second) << shot.name << " is taken twice";

    for (const std::string& scene : Scenes::Names()) {
        const auto found = byName.find("scene-" + scene);
        ASSERT_NE(found, byName.end()) << scene;
        EXPECT_EQ(found->second.scene, scene);
        EXPECT_FALSE(found->second.window);
    }
    const PopupList& registry = *Templates::Get("PopupRegistry")->TryGet<PopupList>();
    // AllShots stops at the shorter list, so unequal lengths would drop windows unnoticed; empty
    // lists would let the loop below pass without checking anything.
    ASSERT_THAT(registry.listPopupType, testing::SizeIs(registry.listPopupObject.size()));
    ASSERT_THAT(registry.listPopupType, testing::Not(testing::IsEmpty()));
    for (std::size_t index = 0; index < registry.listPopupType.size(); ++index) {
        const std::string name = "window-" + registry.listPopupObject[index]->Name();
        const auto found = byName.find(name);
        ASSERT_NE(found, byName.end()) << name;
        EXPECT_EQ(found->second.window, registry.listPopupType[index]) << name;
        // The window manager lives in the first scene.
        EXPECT_EQ(found->second.scene, "FirstLoad") << name;
    }
    // Rules out extra shots: with 5 scenes and 40 windows, exactly 45 names may exist.
    EXPECT_EQ(byName.size(), Scenes::Names().size() + registry.listPopupType.size());
}
