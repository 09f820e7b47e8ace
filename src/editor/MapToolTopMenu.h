#pragma once

#include "engine/scene/Component.h"
#include "leveldata/GoalTarget.h"
#include "shell/scenes/SceneClass.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class Button;
class Dropdown;
class Image;
class InputField;
class Text;
class ResPacketLoadGameData;
class ResPacketLoadMapData;

namespace velmora::vq::maptool {

// The editor's top bar: it chooses the level (episode and level lists, previous and next), edits the level's header
// (goal kind, moves, star scores), shows its goals, and runs the server flows: loading the tables of the set being
// edited, saving the current level, making a new episode, and the test play. A flow that fails stops where it is,
// hides the veil, shows "Error" and keeps the edited level as it was.
class MapToolTopMenu final : public Component {
public:
    static void Describe(Fields<MapToolTopMenu>& f);

    static constexpr int kLevelEntries = 45;
    static constexpr int kMoveEntries = 50;

    void OnStart() override;

    void InitUI();
    void ResetEpisodeList(int maxSize);
    void ResetLevelList(int episode, int startLevel);
    void OnSelectDropDownEpisode(int index);
    void OnSelectDropDownLevel(int index);
    void OnPressButtonPrevLevel();
    void OnPressButtonNextLevel();
    void ChangeLevel(int gid);
    void Reset();
    void RefreshCollect();
    void RefreshSaveAndPlayButtonInteractive();
    void OnSelectDropDownGameMode(int index);
    void OnSelectDropDownMoveCount(int index);
    void OnEndEditScore0(const std::string& text) { OnValueChangedInputScore(0, text); }
    void OnEndEditScore1(const std::string& text) { OnValueChangedInputScore(1, text); }
    void OnEndEditScore2(const std::string& text) { OnValueChangedInputScore(2, text); }
    void OnValueChangedInputScore(int index, const std::string& text);
    void SetOneColor(bool value) { IsOneColor = value; }
    // Hides every goal kind's panel, then shows the one of this kind when it has one.
    void ShowModeSubMenu(GoalTarget target);
    void ToggleScoreDetailPanel(bool show);

    void OnPressButtonSaveMobile();
    void OnPopupSaveYes() { OnPressButtonSave(); }
    void OnPressButtonSave();
    void OnPressButtonNewEpisode();
    void OnPressNewEpisodeYes();
    void OnPressButtonGamePlay();
    bool CheckTestPlay();

    // The level and board tables of the set being edited, then the remembered level.
    void LoadTables();
    bool IsBusy() const { return busy; }
    // The gid of an entry of the level list.
    int GidOfEntry(int index) const;

    Ref<Button> ButtonSaveMobile;
    Ref<Button> ButtonPlay;
    Ref<Button> ButtonNewEpisode;
    bool clearAllMap = false;
    std::map<GoalTarget, Ref<GameObject>> dicModeSubMenu;
    Ref<Dropdown> DropDownEpisode;
    Ref<Dropdown> DropDownGameMode;
    Ref<Dropdown> DropDownLevel;
    Ref<Dropdown> DropDownMoveCount;
    std::vector<Ref<Image>> ImageCollectBlock;
    std::vector<Ref<GameObject>> ObjCollectInfos;
    std::vector<Ref<Text>> TextCollectCount;
    std::vector<Ref<InputField>> InputTextScore;
    Ref<GameObject> ModeSubMenuBonus;
    Ref<GameObject> ModeSubMenuBringDown;
    Ref<GameObject> ModeSubMenuDigging;
    Ref<GameObject> ModeSubMenuRescueVS;
    Ref<GameObject> ModeSubMenuToffeeway;
    bool IsOneColor = true;
    int newEpisodeSubLevelIndex = 0;
    int newEpisodeSubMapIndex = 0;
    Ref<GameObject> ObjScorePanel;
    int reqSaveMapIndex = 0;
    Ref<Text> TextEditorLogPrev;
    Ref<Text> TextEditorLogLast;

private:
    void RecvGameData(const ResPacketLoadGameData* res);
    void RecvMapData(const ResPacketLoadMapData* res);
    void RecvSaveGameData(bool ok);
    void RequestSaveMapData(int index);
    void RecvSaveMapData(bool ok);
    void RecvReloadCurrentGameData(const ResPacketLoadGameData* res);
    void RecvReloadCurrentMapData(const ResPacketLoadMapData* res);
    void SendNewEpisode();
    // Ends a flow: the veil goes and the edited level stays.
    void Fail(const std::string& message);
    void Log(const std::string& line);
    std::string AbTestType() const;
    bool Offline() const;

    bool busy = false;
    // After a failed load, nothing can be saved over the set.
    bool loadFailed = false;
    int savingGid = 0;
    int newEpisodeFirstGid = 0;
    int levelBeforeNewEpisode = 0;
};

// The editor scene's root: it makes itself the current scene, and takes the level back from a test play.
class SceneMapTool final : public SceneClass {
public:
    static void Describe(Fields<SceneMapTool>& f);

    void OnCreate() override;
    void OnStart() override;
    Routine OnSceneShow() override;
};

} // namespace velmora::vq::maptool
