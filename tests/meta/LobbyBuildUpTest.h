/*
 * Prepares a lobby's build manager for the tests that derive from the fixture. The constructor
 * wipes what can outlive a test (files, preferences, seams, static members), then builds the
 * objects, runs two frames and edits the player last. The destructor puts the episode limit back
 * and clears the statics, seams and files again, because all of them are shared by the tests of
 * one process.
 */
#pragma once

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Folders.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/bundles/AssetBundleManager.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <utility>

// The decoration manager of a lobby, with build buttons and the window manager, on clean saves, and a player of story
// episode 4 with soft coins to spare. Rooms come from wherever the test serves them.
class LobbyBuildUpTest : public EngineTest {
protected:
    LobbyBuildUpTest()
    {
        std::filesystem::remove_all(Folders::Data() / AssetBundleManager::kPlatformFolder);
        std::filesystem::remove_all(Folders::Data() / "Android.versions");
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        PlayerDataSeams::Instance() = {};
        KXBuildUp::BuildUpManager::cachedAssetbundle.reset();
        KXBuildUp::BuildUpManager::Abm.reset();
        KXBuildUp::BuildUpManager::isFirstSession = false;
        Templates::Instantiate("PopupManager");
        PlayerDataManager::Instance();

        const Ref<GameObject> holder = GameObject::Create("BuildUp");
        const Ref<GameObject> button = GameObject::Create("BuildButton", holder->GetTransform());
        const Ref<GameObject> buttons = GameObject::Create("Buttons", holder->GetTransform());
        manager = holder->AddComponent<KXBuildUp::BuildUpManager>();
        // Both references are set before the frames below run, so whatever the manager does in its
        // first frames finds them filled.
        manager->ObjBuildButton = button;
        manager->ObjViewBuildButtons = buttons;
        RunFrames(2);
        Player().CurrentEpisodeNo = 4;
        Player().PlayingEpisodeNo = 4;
        Player().SoftCoin(100000);
        // Stores the old limit and sets 10 in one step; episode 4 then lies well inside the range.
        previousMaxEpisode = std::exchange(ServerDataTable::MAX_EPISODE, 10);
    }

    ~LobbyBuildUpTest() override
    {
        ServerDataTable::MAX_EPISODE = previousMaxEpisode;
        // The table is a shared instance, so a path that a test put there would otherwise reach
        // the next one.
        ServerDataTable::Instance()->EpisodeBundleFilePath.clear();
        KXBuildUp::BuildUpManager::Abm.reset();
        KXBuildUp::BuildUpManager::cachedAssetbundle.reset();
        PlayerDataSeams::Instance() = {};
        std::filesystem::remove_all(Folders::Data() / AssetBundleManager::kPlatformFolder);
        std::filesystem::remove_all(Folders::Data() / "Android.versions");
    }

    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    Ref<KXBuildUp::BuildUpManager> manager;

private:
    int previousMaxEpisode = 0;
};
