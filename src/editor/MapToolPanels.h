#pragma once

#include "editor/MapToolMenuType.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "leveldata/GoalTarget.h"

#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Button;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class Text;
class Toggle;

namespace velmora::vq::maptool {

class MapToolSlot;
class MapToolGeneratorMenu;
class MapToolGeneratorSpecialMenu;

// Hands the pointer on a board cell to the editor: a press paints it, and so does entering it with the button held.
class MapToolSlotInput final : public Component, public PointerHandler {
public:
    static void Describe(Fields<MapToolSlotInput>& f);

    bool Handles(Gesture gesture) const override { return gesture == Gesture::Press || gesture == Gesture::Hover; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
};

// A number typed into a field: none when the text is not a whole number.
std::optional<int> ParseCount(const std::string& text);

// The row of tabs: each tab's toggle opens its panel through the editor.
class MapToolMainMenu final : public Component {
public:
    static void Describe(Fields<MapToolMainMenu>& f);

    void OnStart() override;
    void OnSelectTab(int index);

    MenuType CurrentMenuType = MenuType::Drop;
    std::vector<Ref<GameObject>> panels;
    std::vector<Ref<Toggle>> tabs;
    // The tab that is open when the editor starts.
    Ref<Toggle> firstOnTabMenu;
};

// A palette: its items, each an object named with its palette key, are made from a template when it starts. A click
// makes the item the editor's selection; with Shift or Control held it opens the block-search page instead, when
// that page is set. The tabs' palettes derive from it and open their own sub-lists.
class MapToolSelectObject : public Component {
public:
    static void Describe(Fields<MapToolSelectObject>& f);

    // The start hook.
    void OnStart() override;
    // The show hook: the marker stays only over the editor's selection.
    void OnEnable() override;
    void OnPointerClick(Ref<GameObject> item);
    virtual void SelectItem(Ref<GameObject> item);
    // Selects an item again, so that a changed lock toggle beside it applies.
    void OnValueChangedDropLock(bool on);
    // The item made for a key, once the palette has started.
    Ref<GameObject> Item(std::string_view key) const;

    Ref<RectTransform> layoutGroup;
    MenuType menuType = MenuType::Slot;
    Ref<GameObject> ObjSelectedObject;
    Ref<GameObject> selectedItem;
    std::vector<std::string> items;
    // Pictures for items that are not palette keys, such as the buttons that open a sub-list.
    std::map<std::string, Sprite> icons;
    std::map<std::string, std::string> captions;
    Ref<GameObject> itemTemplate;

private:
    bool madeItems = false;
};

// Shows one list and hides the others; `toggle` lets a second click on the same key close its list.
void ShowOneList(std::initializer_list<std::pair<std::string_view, Ref<GameObject>>> lists, std::string_view key,
                 bool toggle);

// The blockers, with the pastry bag's two numbers and the cement, number-chocolate and drink lists.
class MapToolSelectObjectObstacle final : public MapToolSelectObject {
public:
    static void Describe(Fields<MapToolSelectObjectObstacle>& f);

    static constexpr std::string_view kParamsKey = "O6";
    static constexpr std::string_view kCementKey = "ImgDigging";
    static constexpr std::string_view kNumberChocolateKey = "ImgNumberChocolate";
    static constexpr std::string_view kSpriteDrinkKey = "ImgDrink";

    void OnStart() override;
    void OnEnable() override;
    void SelectItem(Ref<GameObject> item) override;
    void SetSubList(std::string_view key, bool toggle);

    std::vector<Ref<InputField>> InputFieldParams;
    Ref<GameObject> ListCement;
    Ref<GameObject> ListNumberChocolate;
    Ref<GameObject> ListSpriteDrink;
    Ref<GameObject> MapToolSubParamList;
    std::vector<Ref<Text>> TextTitleParams;
};

// The rescue figures by size: the editor shows the figure's picture and paints the full size key.
class MapToolSelectObjectRescueBear final : public MapToolSelectObject {
public:
    static void Describe(Fields<MapToolSelectObjectRescueBear>& f);

    void SelectItem(Ref<GameObject> item) override;
};

// The cell's directions and markers, with the generator panels and the rail, tunnel, ribbon and yarn lists.
class MapToolSelectObjectTabDirection final : public MapToolSelectObject {
public:
    static void Describe(Fields<MapToolSelectObjectTabDirection>& f);

    void OnStart() override;
    void OnEnable() override;
    void SelectItem(Ref<GameObject> item) override;

    Ref<MapToolGeneratorMenu> generatorMenu;
    Ref<MapToolGeneratorSpecialMenu> generatorSpecialMenu;
    // The palette of the four drop directions, with the lock toggle beside it.
    Ref<MapToolSelectObject> ImageDropIcons;
    Ref<GameObject> ObjListRail;
    Ref<GameObject> ObjListRibbon;
    Ref<GameObject> ObjListTunnel;
    Ref<GameObject> ObjListYarn;

private:
    void ShowSubLists(std::string_view key, bool toggle);
};

// The cell itself and its tiles, with the sub-menus of the moving and rotating areas.
class MapToolSelectObjectTabSlot final : public MapToolSelectObject {
public:
    enum class SubMenuType { None = 0, Rotation = 1, Moving = 2 };

    static void Describe(Fields<MapToolSelectObjectTabSlot>& f);

    void OnStart() override;
    void OnEnable() override;
    void SelectItem(Ref<GameObject> item) override;
    void SetSubMenu(SubMenuType type);

    SubMenuType CurrentSubMenuType = SubMenuType::None;
    std::vector<Ref<GameObject>> listSubMenuPanels;
    Ref<GameObject> ObjSubMenuItemMoving;
    Ref<GameObject> ObjSubMenuItemRotation;
    Ref<GameObject> ObjSubMenuPanelMoving;
    Ref<GameObject> ObjSubMenuPanelRotation;
};

// The sub-lists: each is a palette of its own keys.
class MapToolSelectObjectSubMenuCement final : public MapToolSelectObject {
public:
    static void Describe(Fields<MapToolSelectObjectSubMenuCement>& f);
};

class MapToolSelectObjectSubMenuNumberChocolate final : public MapToolSelectObject {
public:
    static void Describe(Fields<MapToolSelectObjectSubMenuNumberChocolate>& f);
};

class MapToolSelectObjectSubMenuRail final : public MapToolSelectObject {
public:
    static void Describe(Fields<MapToolSelectObjectSubMenuRail>& f);
};

class MapToolSelectObjectSubMenuRibbon final : public MapToolSelectObject {
public:
    static void Describe(Fields<MapToolSelectObjectSubMenuRibbon>& f);
};

class MapToolSelectObjectSubMenuSpriteDrink final : public MapToolSelectObject {
public:
    static void Describe(Fields<MapToolSelectObjectSubMenuSpriteDrink>& f);
};

class MapToolSelectObjectSubMenuTunnel final : public MapToolSelectObject {
public:
    static void Describe(Fields<MapToolSelectObjectSubMenuTunnel>& f);
};

// The weight in percent of each candy colour among the board's random chips.
class MapToolMainMenuDrop final : public Component {
public:
    static void Describe(Fields<MapToolMainMenuDrop>& f);

    void OnStart() override;
    void Refresh();
    void OnChangedInputText(int index, const std::string& text);
    void OnPressControlProbButton(const std::string& buttonName);

    std::vector<Ref<Image>> ImageBlocks;
    std::vector<Ref<Image>> ImageGraphs;
    std::vector<Ref<InputField>> InputBlockProb;
    std::vector<Ref<Button>> Buttons;
    Ref<Text> TextTotalProb;
    Ref<GameObject> groupGraph;
};

// One generator's row in the generator panel: its number and its seven drop entries.
class GeneratorDropList final : public Component {
public:
    static void Describe(Fields<GeneratorDropList>& f);

    void OnCreate() override;
    int GeneratorNo() const { return generatorNo; }
    void SetGeneratorNo(int value);
    // The click on a drop entry.
    void OnPressSelectDropBlockButton(int dropIndex);
    // The entry shows the chip of a block code; "RA" (any colour) shows no picture.
    void SetBlock(int dropIndex, const std::string& name);
    // The frame of the chosen entry is red, the others plain.
    void MarkEntry(int dropIndex);

    Ref<MapToolGeneratorMenu> menu;
    std::vector<Ref<Image>> ImageDropBlocks;
    Ref<Text> TextGeneratorIndex;

private:
    int generatorNo = 0;
};

// The drop lists of the board's generators, one row each, in generator order, and the chips to put into them.
class MapToolGeneratorMenu final : public Component {
public:
    static void Describe(Fields<MapToolGeneratorMenu>& f);

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnEnable() override;
    void Reset();
    void AddGenerator();
    void RemoveGenerator(int no);
    void RefreshGenerator();
    // Rows for every generator of the editor's list, filled from the level data.
    void RefreshFromBoard();
    void RefreshFromMapData(int x, int y, int row);
    void OnPressSelectGeneratorDropList(GeneratorDropList& row, int dropIndex);
    void OnPressSelectBlock(const std::string& name);
    void OnKeyPressSelectBlock(int color);

    std::vector<Ref<GeneratorDropList>> listGeneratorDropList;
    Ref<RectTransform> ObjGeneratorListContent;
    Ref<RectTransform> ObjBlockListContent;
    Ref<GameObject> PrefabGeneratorList;
    Ref<GameObject> blockTemplate;
    std::vector<std::string> blocks;
    Ref<Text> TextEmpty;
    Ref<GeneratorDropList> SelectedGeneratorDropList;
    int SelectedGeneratorDropListIndex = -1;

private:
    void MakeBlockButtons();
    int SelectedNo() const { return SelectedGeneratorDropList ? SelectedGeneratorDropList->GeneratorNo() : 0; }

    bool madeBlocks = false;
};

// One block's weight in a weighted generator's row; its object is named with the block's name.
class GeneratorSpecialDropItems final : public Component {
public:
    static void Describe(Fields<GeneratorSpecialDropItems>& f);

    void OnCreate() override;
    // Hands the typed weight to the row.
    void OnEndEdit(const std::string& text);

    Ref<InputField> InputFieldProb;
    Ref<Image> ImageBlock;
};

// One weighted generator's row: a weight for each block name and their total.
class GeneratorSpecialDropList final : public Component {
public:
    static void Describe(Fields<GeneratorSpecialDropList>& f);

    void OnCreate() override;
    int GeneratorNo() const { return generatorNo; }
    void SetGeneratorNo(int value);
    void OnChangeItemsProb(const std::string& name, const std::string& text);
    void RefreshTotalProb();
    void SetBlock(const std::string& name, int prob);

    Ref<MapToolGeneratorSpecialMenu> menu;
    std::map<std::string, Ref<GeneratorSpecialDropItems>> dicItems;
    Ref<Text> TextGeneratorIndex;
    Ref<Text> TextTotalProb;

private:
    void CollectItems();

    int generatorNo = 0;
};

// The weighted tables of the board's special generators, one row each, in generator order.
class MapToolGeneratorSpecialMenu final : public Component {
public:
    static void Describe(Fields<MapToolGeneratorSpecialMenu>& f);

    static constexpr std::array<std::string_view, 29> blockListNames{
        "N1",  "N2",  "N3",  "N4",  "N5",  "N6",  "N1H", "N2H", "N3H", "N4H", "N5H", "N6H", "N1V", "N2V", "N3V",
        "N4V", "N5V", "N6V", "N1B", "N2B", "N3B", "N4B", "N5B", "N6B", "N0W", "N0L", "N0R", "N0C", "N0D"};
    static int GetGeneratorSpecialBlockIndex(std::string_view name);

    void OnStart() override;
    void Reset();
    void AddGenerator();
    void RemoveGenerator(int no);
    void RefreshGenerator();
    // Rows for every special generator of the editor's list, filled from the level data.
    void RefreshFromBoard();
    void RefreshFromMapData(int x, int y, int row);
    void SetProb(int generatorNo, const std::string& blockName, int prob);

    std::vector<Ref<GeneratorSpecialDropList>> listGeneratorSpecialDropList;
    Ref<RectTransform> ObjGeneratorListContent;
    Ref<GameObject> PrefabGeneratorList;
    Ref<Text> TextEmpty;
};

// The goal kinds' own values: bring-down chances, the boss's throws, the digging direction, and the boards of a
// level with several (one list for a toffee-way level, its twin for a digging level).
class MapToolMainMenuMode final : public Component {
public:
    static void Describe(Fields<MapToolMainMenuMode>& f);

    static constexpr int MaxBossThrowBlockCount = 6;

    void OnStart() override;
    void Reset();
    void ModeBringDownRefresh();
    void RefreshBossThrowObs();
    void OnChangedBossThrowProbInputText(int index, const std::string& text);
    void SetDiggingDirection(int direction);
    // index 1..4: the direction whose toggle changed.
    void OnValueChangedDiggingDirection(int index);
    void SetBringDownKeepShowObject(int count);
    void OnValueChangeBringDownKeepShowObject(const std::string& value);
    void ResetSubLevelList(int count);
    void OnSelectDropDownSubLevel(int index);
    void OnPressButtonNewSubLevel();
    void OnPressButtonRemoveSubLevel();
    void OnPressButtonPrevSubLevel();
    void OnPressButtonNextSubLevel();
    void ResetSubLevelListDiggingMode(int count);
    void OnSelectDropDownSubLevelDigging(int index) { OnSelectDropDownSubLevel(index); }
    void OnPressButtonNewSubLevelDigging();
    void OnPressButtonRemoveSubLevelDigging();
    void OnPressButtonPrevSubLevelDigging();
    void OnPressButtonNextSubLevelDigging();

    Ref<Dropdown> DropDownSubLevel;
    Ref<Dropdown> DropDownSubLevelDigging;
    std::vector<Ref<InputField>> InputBringDownProb;
    std::vector<Ref<Image>> ImageBringDownObjs;
    Ref<Text> TextTotalProb;
    Ref<InputField> InputFieldBringDownKeepShowObject;
    std::vector<Ref<InputField>> InputBossThrowObsProb;
    std::vector<Ref<Image>> ImageBossThrowObsBlocks;
    Ref<Text> TextBossThrowObsTotalProb;
    std::vector<Ref<Toggle>> ToggleDiggingDirections;
    Ref<Text> TextMode;

private:
    void FillSubLevels(const Ref<Dropdown>& list, int count);
    void NewSubLevel(const Ref<Dropdown>& list);
    void RemoveSubLevel(const Ref<Dropdown>& list);
    static void StepSubLevel(const Ref<Dropdown>& list, int step);
};

// The level's four goals: a goal kind from the list and its count, typed, stepped or counted on the board.
class MapToolMainMenuCollect final : public Component {
public:
    static void Describe(Fields<MapToolMainMenuCollect>& f);

    void OnStart() override;
    void Refresh();
    void Reset();
    void OnChangedToggleBlocks(int index, bool on);
    void OnPressSelectBlock(const std::string& name);
    void OnChangedInputText(int index, const std::string& text);
    void OnPressControlCountButton(int index, bool lower);
    void OnPressCollectAutoSet(int index);

    std::vector<Ref<Image>> ImageBlocks;
    std::vector<Ref<InputField>> InputCollectCount;
    std::vector<Ref<Toggle>> ToggleCollectBlocks;
    std::vector<Ref<Button>> ButtonsLower;
    std::vector<Ref<Button>> ButtonsRaise;
    std::vector<Ref<Button>> ButtonsAuto;
    Ref<RectTransform> ObjListSelectCollectBlock;
    Ref<GameObject> ObjListSelectRescueBear;
    Ref<GameObject> blockTemplate;
    std::vector<std::string> goalCodes;
    int selectedBlockIndex = -1;

private:
    bool madeButtons = false;
};

// The set being edited, the first load, the build's revision, and copying one level into another.
class MapToolOptionMenu final : public Component {
public:
    static void Describe(Fields<MapToolOptionMenu>& f);

    // Where the sliding panel rests, shown and put aside.
    static constexpr float kShownX = -159.f;
    static constexpr float kAsideX = 34.f;

    void OnStart() override;
    void OnPressTypeA();
    void OnPressTypeB();
    void OnPressShowButton(bool shown);
    void OnPressLevelCopy();
    void OnPressLevelPaste();

    Ref<GameObject> objLoadOption;
    Ref<Button> ButtonLevelPaste;
    Ref<Text> TextBuildNumber;
    Ref<Toggle> ToggleShowButton;
    Ref<RectTransform> ViewPanel;
    Ref<Text> TextSet;
    Ref<Button> ButtonTypeA;
    Ref<Button> ButtonTypeB;
    int clipBoardCopyLevel = 0;

private:
    void Load(bool typeA);
};

} // namespace velmora::vq::maptool
