/*
 * Drives the lobby's building steps as a player would, from opening a build button and dropping
 * its icon to choosing a variant, paying and hearing the story that follows. The fixture clears
 * saved data and shared state, loads the real lobby and hands the tests its BuildUpManager,
 * through which they reach buttons, menu and room sprites. Enter has to come before those helpers,
 * and CleanUp before anything that uses the second button. Waits in seconds let animations and
 * popups settle between actions. A few tests need no lobby and check dialog text and episode
 * rewards directly.
 */
#include "app/Application.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "meta/build/BuildButton.h"
#include "meta/build/EpisodePrefab.h"
#include "meta/build/EpisodeSelectObjectMenu.h"
#include "meta/build/EpisodeShows.h"
#include "meta/lobby/BuildUpManager.h"
#include "meta/lobby/SceneLobby.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "popups/episode/PopupDialog.h"
#include "popups/shops/ShopRecords.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/ui/UIManager.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace KXBuildUp;

// The shown text and the commands come from two separate functions, which may disagree about a
// line: with a single character in the braces the text stays whole, yet a command is found.
struct CommandCase {
    const char* line;
    const char* shown;
    // Each command as "name@index" with its values after colons, in order.
    std::vector<std::string> commands;
};

TEST(DialogLines, CommandsAreTakenOutAndAnUnclosedBraceIsPlainText)
{
    // The indexes count characters, not bytes. In the accented line the brace is at character 5
    // but byte 6, because one letter takes two bytes.
    const std::vector<CommandCase> cases{
        {"Hello there", "Hello there", {}},
        {"{sound:intro}Hello", "Hello", {"sound:intro@0"}},
        {"Wait{pause:1:2} now", "Wait now", {"pause:1:2@4"}},
        // The stripping pattern needs two characters inside the braces.
        {"a{b}c", "a{b}c", {"b@1"}},
        {"Look {up", "Look {up", {}},
        {"Caf\xC3\xA9 {wow} ok", "Caf\xC3\xA9  ok", {"wow@5"}},
        {"\xEC\x95\x88\xEB\x85\x95{x:1}!", "\xEC\x95\x88\xEB\x85\x95!", {"x:1@2"}},
    };
    for (const CommandCase& row : cases) {
        EXPECT_EQ(PopupDialog::StripAllCommands(row.line), row.shown) << row.line;
        // A new dialog for each row keeps the commands of one line out of the next.
        PopupDialog dialog;
        dialog.BuildSpecialCommandList(row.line);
        std::vector<std::string> found;
        for (const SpecialCommand& command : dialog.specialCommands) {
            // Name, values and index are joined into one string, so a failure prints the whole
            // command in the form the table uses.
            std::string text = command.Name;
            for (const std::string& value : command.Values)
                text += ":" + value;
            found.push_back(text + "@" + std::to_string(command.Index));
        }
        EXPECT_EQ(found, row.commands) << row.line;
    }
}

TEST(DialogLines, TypingCountsCharactersNotBytes)
{
    // Two characters of three bytes, a space, three plain letters and one letter of two bytes make
    // 7 characters in 12 bytes.
    const std::string line = "\xEC\x95\x88\xEB\x85\x95 Caf\xC3\xA9";
    EXPECT_EQ(PopupDialog::CharacterCount(line), 7);
    EXPECT_EQ(PopupDialog::FirstCharacters(line, 1), "\xEC\x95\x88");
    EXPECT_EQ(PopupDialog::FirstCharacters(line, 7), line);
    // Asking for more characters than the line has gives the whole line.
    EXPECT_EQ(PopupDialog::FirstCharacters(line, 40), line);
    // A cut sequence at the end is not read past.
    EXPECT_EQ(PopupDialog::FirstCharacters("ab\xEC", 3), "ab\xEC");
}

// The lobby as it ships, with the window manager of the first scene, for a player of episode 1 who has seen its
// opening unless a test says otherwise.
class BuildStepsTest : public EngineTest {
protected:
    // Preferences, singletons and static fields outlive a single test, so they are reset here. The
    // saved data is cleared before the managers are asked for, so they cannot pick up what an
    // earlier test stored.
    BuildStepsTest()
    {
        Clock::UseVirtual({2026, 3, 10, 12, 0, 0});
        Input::Reset();
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        PlayerDataSeams::Instance() = {};
        SceneLobby::firstLobby = false;
        BuildUpManager::cachedAssetbundle.reset();
        BuildUpManager::isFirstSession = false;
        Templates::Instantiate("PopupManager");
        PlayerDataManager::Instance();
        UIManager::Instance();
        SceneControlManager::Instance()->CurrentSceneType = SceneType::Lobby;
        RunFrames(2);
        // The price checks count down from these 5000 coins.
        Player().SoftCoin(5000);
    }

    ~BuildStepsTest() override
    {
        // Input, the seams and the clock are shared beyond this fixture, so they are put back for
        // whatever runs next.
        Input::Reset();
        PlayerDataSeams::Instance() = {};
        Clock::UseReal();
    }

    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }
    static PopupType Current() { return PopupManager::Instance()->CurrentPopupType; }

    void Enter(bool seenOpening = true)
    {
        // A stored false means the opening has been seen, while a missing key means it has not. It
        // must be written before the lobby loads and decides what to play.
        if (seenOpening)
            Preferences::Obscured().SetBool(BuildUpManager::StartedKey(1), false);
        lobbyRoot = Scenes::LoadNow("Lobby");
        const Ref<SceneLobby> lobby = lobbyRoot->GetComponent<SceneLobby>();
        // Loading the scene here does not show it, so the show routine is started by hand and
        // given a second to run.
        lobby->StartRoutine(lobby->OnSceneShow());
        RunSeconds(1.f);
        manager = BuildUpManager::Instance();
        ASSERT_TRUE(manager->episodePrefab) << "episode 1's room ships with the game";
    }

    Ref<BuildButtonEvent> Button(int index) const
    {
        return manager->dicBuildButtons.at(index)->GetComponent<BuildButtonEvent>();
    }

    UIEpisodeSelectObjectMenu& Menu() const { return *manager->episodeSelectObjectMenu; }

    // Reads the sprite that the room is really drawing, so a preview is seen even though nothing
    // has been saved for it.
    Sprite Shown(int index) const
    {
        return manager->episodePrefab->GetData(index)->target->GetComponent<SpriteRenderer>()->GetSprite();
    }

    const EpisodePrefabData& Data(int index) const { return *manager->episodePrefab->GetData(index); }

    // Lets a story dialog that the step opened play out through its skip button.
    void SkipDialog()
    {
        // The wait gives the dialog time to appear. If the popup on top is not a dialog the cast
        // gives null, and the helper only lets time pass.
        RunSeconds(0.6f);
        if (auto* const dialog = dynamic_cast<PopupDialog*>(PopupManager::Instance()->Current()))
            dialog->OnPressSkipButton();
        RunSeconds(1.2f);
    }

    void CleanUp()
    {
        // The first episode's clean-up shows the drag hand once the opened button settles.
        Button(0)->OnPressBuildButton();
        RunSeconds(0.7f);
        Button(0)->OnDropIcon();
        RunSeconds(1.6f);
        ASSERT_EQ(BuildUpManager::GetSavedBuildIndex(1, 0), 1);
        SkipDialog();
    }

    static void PressBack()
    {
        // Press and release fall in separate frames, so the key is seen going down and is up again
        // before the next press.
        Input::QueueKey(KeyCode::Escape, true);
        RunFrames();
        Input::QueueKey(KeyCode::Escape, false);
        RunFrames();
    }

    Ref<GameObject> lobbyRoot;
    // Null until Enter has run; the button, menu and sprite helpers all go through it.
    BuildUpManager* manager = nullptr;
};

TEST_F(BuildStepsTest, TooFewCoinsKeepTheButtonOpenAndACancelledFirstBuildOffersItAgain)
{
    Enter();
    CleanUp();
    ASSERT_TRUE(manager->dicBuildButtons.at(1)->IsActiveSelf());

    // 100 coins are fewer than the 490 this object costs.
    Player().SoftCoin(100);
    Button(1)->OnPressBuildButton();
    RunSeconds(0.5f);
    Button(1)->OnDropIcon();
    RunSeconds(0.3f);
    EXPECT_TRUE(Button(1)->IsOpened()) << "the button stays open";
    EXPECT_FALSE(Menu().IsShow());
    EXPECT_EQ(Player().SoftCoin(), 100);
    // The note is there 0.3 s after the drop and gone by 1.5 s.
    EXPECT_EQ(manager->PanelMessage->ChildCount(), 1) << "the not-enough note floats up";
    RunSeconds(1.2f);
    EXPECT_EQ(manager->PanelMessage->ChildCount(), 0) << "and goes";

    Player().SoftCoin(5000);
    // The button is still open from the failed try, so dropping again is enough once there are
    // coins.
    Button(1)->OnDropIcon();
    RunSeconds(0.5f);
    ASSERT_TRUE(Menu().IsShow());
    EXPECT_EQ(Shown(1), Data(1).images[0]) << "a first build previews variant 1";
    // Toggles and images count from 0, but the chosen variant counts from 1: toggle 2 shows
    // images[2] and gives index 3. That leaves 0 free to mean not built.
    Menu().listToggleObject[2]->SetIsOn(true);
    EXPECT_EQ(Shown(1), Data(1).images[2]);
    EXPECT_EQ(Menu().lastSelectIndex, 3);

    // Until Apply the choice is only a preview, so cancelling has no coins to give back and
    // returns the object to its unbuilt image.
    Menu().OnPressCancel();
    RunSeconds(0.5f);
    EXPECT_EQ(Shown(1), Data(1).baseImage);
    EXPECT_EQ(Player().SoftCoin(), 5000);
    EXPECT_EQ(BuildUpManager::GetSavedBuildIndex(1, 1), 0);
    EXPECT_TRUE(manager->dicBuildButtons.at(1)->IsActiveSelf()) << "its button is offered again";
}

TEST_F(BuildStepsTest, ApplyChargesTheFirstBuildOnlyAndAChangeCancelledRestoresTheSavedVariant)
{
    Enter();
    CleanUp();
    Button(1)->OnPressBuildButton();
    RunSeconds(0.5f);
    Button(1)->OnDropIcon();
    RunSeconds(0.5f);
    Menu().listToggleObject[1]->SetIsOn(true);
    Menu().OnPressApply();
    // The 490 coins are taken as soon as Apply is pressed, and toggle 1 is saved as variant 2.
    EXPECT_EQ(Player().SoftCoin(), 5000 - 490);
    EXPECT_EQ(BuildUpManager::GetSavedBuildIndex(1, 1), 2);
    SkipDialog();
    EXPECT_FALSE(manager->dicBuildButtons.at(1)->IsActiveSelf());

    // A touch on the built object opens the menu on its variant; another variant, then cancel, restores it.
    manager->OnPressObject(1);
    RunSeconds(0.5f);
    ASSERT_TRUE(Menu().IsShow());
    EXPECT_TRUE(Menu().listToggleObject[1]->IsOn());
    Menu().listToggleObject[0]->SetIsOn(true);
    EXPECT_EQ(Shown(1), Data(1).images[0]);
    Menu().OnPressCancel();
    // The saved variant is back at once, with no wait for the menu to close.
    EXPECT_EQ(Shown(1), Data(1).images[1]);

    manager->OnPressObject(1);
    RunSeconds(0.5f);
    // The object is already built, so applying its variant again neither charges nor opens the
    // story.
    Menu().OnPressApply();
    RunSeconds(0.5f);
    EXPECT_EQ(Player().SoftCoin(), 5000 - 490) << "applying again is free";
    EXPECT_EQ(Current(), PopupType::PopupNone) << "the object's story is told once";
}

TEST_F(BuildStepsTest, EachBackKeyHasOneConsumerAndTutorialsHoldIt)
{
    Enter();
    CleanUp();

    Button(1)->OnPressBuildButton();
    RunSeconds(0.5f);
    PressBack();
    EXPECT_FALSE(Button(1)->IsOpened()) << "the back key closes the opened button";
    EXPECT_TRUE(manager->dicBuildButtons.at(1)->IsActiveSelf());
    EXPECT_FALSE(Application::IsQuitRequested()) << "and nothing else";

    // The drop works on the closed button too, since there are coins enough for the menu to open.
    Button(1)->OnDropIcon();
    RunSeconds(0.5f);
    ASSERT_TRUE(Menu().IsShow());
    // The flag alone holds the back key. With it cleared, the same key press closes the menu.
    manager->isActiveTutorial = true;
    PressBack();
    EXPECT_TRUE(Menu().IsShow()) << "a tutorial keeps the menu open";
    manager->isActiveTutorial = false;
    PressBack();
    EXPECT_FALSE(Menu().IsShow());
    EXPECT_EQ(Shown(1), Data(1).baseImage) << "the back key cancels the menu";
    EXPECT_FALSE(Application::IsQuitRequested());

    // The hand on the start button holds nothing: a button opened without the coins to build still closes.
    manager->SetActiveTutorial(1, true);
    // Without coins the drop leaves the button open instead of moving on to the menu, which is the
    // state this step needs.
    Player().SoftCoin(0);
    Button(1)->OnPressBuildButton();
    RunSeconds(0.5f);
    Button(1)->OnDropIcon();
    ASSERT_TRUE(Button(1)->IsOpened());
    // The leading colons pick the engine's Button class, because the fixture's own Button function
    // hides that name here.
    Button(1)->ObjBlocker->GetComponent<::Button>()->onClick.Invoke();
    EXPECT_FALSE(Button(1)->IsOpened());
    manager->SetActiveTutorial(1, false);

    // Started directly, without a callback, so the show is running after 1 s and over by 6 s.
    manager->StartAnimateEpisodeBlueprintEffect(nullptr);
    RunSeconds(1.f);
    ASSERT_TRUE(manager->IsShowRunning());
    PressBack();
    EXPECT_FALSE(Application::IsQuitRequested()) << "no back key during a show";
    RunSeconds(5.f);
    EXPECT_FALSE(manager->IsShowRunning());
    // Comes last because a quit is expected only when no button, menu, tutorial or show is left to
    // take the key.
    PressBack();
    EXPECT_TRUE(Application::IsQuitRequested()) << "with nothing open, the app quits";
}

TEST_F(BuildStepsTest, TheFirstEntryOpensTheStoryThenTheBlueprintThenTheFirstHand)
{
    // With the started key left unset, the lobby treats this as the player's first entry.
    Enter(false);
    RunSeconds(0.5f);
    ASSERT_EQ(Current(), PopupType::PopupEpisodeDialog);
    auto* const dialog = dynamic_cast<PopupDialog*>(PopupManager::Instance()->Current());
    ASSERT_TRUE(dialog);
    // The first row tells the two stories apart: object_idx is -2 for the opening and -1 for the
    // talk after the blueprint.
    EXPECT_EQ(dialog->listDialogData.front().object_idx, -2);
    SkipDialog();
    EXPECT_TRUE(manager->IsShowRunning()) << "the blueprint follows the opening";
    RunSeconds(5.f);
    ASSERT_EQ(Current(), PopupType::PopupEpisodeDialog);
    EXPECT_EQ(dynamic_cast<PopupDialog*>(PopupManager::Instance()->Current())->listDialogData.front().object_idx, -1);
    SkipDialog();
    EXPECT_TRUE(manager->isActiveTutorial);
    EXPECT_TRUE(manager->ObjTutorials[0]->IsActiveSelf()) << "the hand points at the clean-up";

    // Opening the button moves the tutorial on from hand 0 to hand 2, and the drop then ends that
    // one.
    Button(0)->OnPressBuildButton();
    RunSeconds(1.f);
    EXPECT_FALSE(manager->ObjTutorials[0]->IsActiveSelf());
    EXPECT_TRUE(manager->ObjTutorials[2]->IsActiveSelf()) << "then shows the drag";
    PressBack();
    EXPECT_TRUE(Button(0)->IsOpened()) << "the tutorial holds the opened button";
    Button(0)->OnDropIcon();
    EXPECT_FALSE(manager->ObjTutorials[2]->IsActiveSelf());
}

TEST_F(BuildStepsTest, ADialogPlaysInOrderAndASkipStopsOnlyItsOwnMotion)
{
    Enter();
    // The rows are handed over in the wrong order, so only sorting by sequence can put the second
    // one first.
    std::vector<PacketDataSpecDialog> rows(2);
    rows[0].sequence = 2;
    rows[0].talker = "MAIN_2";
    rows[0].en = "Second";
    rows[1].sequence = 1;
    rows[1].talker = "CLIENT_2";
    rows[1].position = "RIGHT";
    // The brace is never closed, so it must be typed out as plain text and not taken for a
    // command.
    rows[1].en = "A {brace and a long first line";
    for (PacketDataSpecDialog& row : rows)
        row.object_idx = 5;

    auto* const dialog = PopupManager::Instance()->Create<PopupDialog>(PopupType::PopupEpisodeDialog);
    ASSERT_TRUE(dialog);
    dialog->Open(rows);
    EXPECT_EQ(dialog->currentDialogData.en, rows[1].en) << "sorted by sequence";
    // At 0.2 s the dialog is still in the half second during which it ignores taps.
    RunSeconds(0.2f);
    dialog->OnTouchThis();
    EXPECT_EQ(dialog->currentSequence, 0) << "a tap in the first half second does nothing";

    RunSeconds(1.7f);
    // These two checks make sure the line is partly typed. On a finished line the tap would move
    // to the next one instead.
    ASSERT_GT(dialog->currentStriptTextPos, 0);
    ASSERT_LT(dialog->currentStriptTextPos, PopupDialog::CharacterCount(dialog->stripText));
    dialog->OnTouchThis();
    EXPECT_EQ(dialog->currentSequence, 0) << "a tap while typing completes the line";
    EXPECT_EQ(dialog->dialogueText->GetText(), "A {brace and a long first line");
    EXPECT_TRUE(dialog->ObjClient) << "a second client without a picture falls back to the main one";

    // The line is now complete, so the same tap moves on to the second row.
    dialog->OnTouchThis();
    EXPECT_EQ(dialog->currentSequence, 1);
    RunSeconds(0.7f);
    ASSERT_LT(dialog->currentStriptTextPos, PopupDialog::CharacterCount(dialog->stripText)) << "still typing";

    // The room's camera is in the middle of a pan when the player skips.
    Camera* const camera = Camera::Main();
    ASSERT_TRUE(camera);
    // This tween does not belong to the dialog. If the skip stopped every tween, the camera would
    // halt short of y = 100.
    Tweens::MoveYTo(camera->GetObject(), 100.f, 1.f);
    dialog->OnPressSkipButton();
    RunSeconds(1.5f);
    EXPECT_EQ(Current(), PopupType::PopupNone);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, 100.f) << "the camera's own tween went on";
    RunSeconds(1.f);
}

TEST_F(BuildStepsTest, AFinishedEpisodeEndsWithItsRewardThenTheRatingOnce)
{
    Enter();
    CleanUp();
    Player().CurrentEpisodeNo = 1;
    // Taken after CleanUp, so the sum further down sees only the price of the last object and the
    // reward.
    const int before = Player().SoftCoin();
    // Both the saved keys and the manager's own map are filled in. Object 0 is left out because
    // CleanUp has already built it.
    for (const EpisodePrefabData& data : manager->episodePrefab->listDatas)
        if (data.index != 0)
            Preferences::Obscured().SetInt(BuildUpManager::ObjectKey(1, data.index), 1);
    for (const EpisodePrefabData& data : manager->episodePrefab->listDatas)
        if (data.index != 0)
            manager->dicUserEpisodeData[data.index] = 1;
    // Object 11 goes back to unbuilt in the map, so the update that follows is a first build, is
    // charged, and completes the episode.
    manager->dicUserEpisodeData[11] = 0;
    manager->UpdateUserEpisodeData(11, 3);
    // The episode number moves on at once, before the ending has played.
    EXPECT_EQ(Player().CurrentEpisodeNo, 2);
    RunSeconds(0.6f);
    ASSERT_EQ(Current(), PopupType::PopupEpisodeDialog);
    SkipDialog();
    PressBack();
    EXPECT_FALSE(Application::IsQuitRequested()) << "the ending holds the back key";

    // Looks once a second for at most 12 s, so an ending that never brings the reward fails the
    // check below instead of looping forever.
    for (int second = 0; second < 12 && Current() != PopupType::PopupRewardItems; ++second)
        RunSeconds(1.f);
    ASSERT_EQ(Current(), PopupType::PopupRewardItems);
    // Once the coins have flown to the bar, the reward is for the player to take.
    RunSeconds(3.f);
    EXPECT_TRUE(EventSystem::IsEnabled());
    // The last object's price goes out and the 100 soft coins of an ordinary episode come in.
    EXPECT_EQ(Player().SoftCoin(), before - EpisodePrefab::GetProbPrice(1, 11) + 100);
    EXPECT_TRUE(Player().IsUnlimitHeart());
    // The rating follows only when the reward popup is closed.
    PopupManager::Instance()->Current()->OnEventClose();
    RunSeconds(1.f);
    EXPECT_EQ(Current(), PopupType::PopupRating) << "the first episode asks for a rating";
}

TEST(EpisodeRewards, AnEventEpisodePaysMore)
{
    // Values are added up by item, so the order of the rewards, or one item split over several
    // entries, makes no difference.
    const auto total = [](int episode) {
        std::map<ServerItemIndex, int> items;
        for (const RewardItemData& item : AnimateEpisodeEnding::Rewards(episode))
            items[item.item_index] += item.value;
        return items;
    };
    EXPECT_EQ(total(3), (std::map<ServerItemIndex, int>{{ServerItemIndex::SoftCoin, 100},
                                                        {ServerItemIndex::UnlimitHeartHour, 1}}));
    // Episode 10002 counts as an event episode: soft coins rise from 100 to 1000 and 100 coins are
    // added, while the hour of unlimited hearts stays the same.
    EXPECT_EQ(total(10002), (std::map<ServerItemIndex, int>{{ServerItemIndex::Coin, 100},
                                                            {ServerItemIndex::SoftCoin, 1000},
                                                            {ServerItemIndex::UnlimitHeartHour, 1}}));
}

} // namespace
