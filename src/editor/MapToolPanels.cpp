/*
 * Builds and drives the level editor's palettes and side panels. Clicking a palette item sends its
 * object name to MapToolManager as the key to paint with, and some palettes then open a sub-list
 * for that item. The generator, drop, mode, goal and option panels read the level through
 * MapData::main or MapToolManager::Data(), write edits straight back and redraw from the stored
 * values. The generator rows mirror the manager's generator lists by position, so a row's number
 * is its index plus one. Redraws use the quiet setters so that showing a value is not taken for an
 * edit.
 */
#include "editor/MapToolPanels.h"

#include "editor/MapToolManager.h"
#include "editor/MapToolTopMenu.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"
#include "leveldata/MapData.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/BuildNumber.h"

#include <fmt/core.h>

#include <charconv>
#include <numeric>

namespace velmora::vq::maptool {

// A class is registered here and lists its scene fields and callable operations in its own
// Describe below.
REGISTER_COMPONENT(MapToolSlotInput);
REGISTER_COMPONENT(MapToolMainMenu);
REGISTER_COMPONENT(MapToolSelectObject);
REGISTER_COMPONENT(MapToolSelectObjectObstacle);
REGISTER_COMPONENT(MapToolSelectObjectRescueBear);
REGISTER_COMPONENT(MapToolSelectObjectTabDirection);
REGISTER_COMPONENT(MapToolSelectObjectTabSlot);
REGISTER_COMPONENT(MapToolSelectObjectSubMenuCement);
REGISTER_COMPONENT(MapToolSelectObjectSubMenuNumberChocolate);
REGISTER_COMPONENT(MapToolSelectObjectSubMenuRail);
REGISTER_COMPONENT(MapToolSelectObjectSubMenuRibbon);
REGISTER_COMPONENT(MapToolSelectObjectSubMenuSpriteDrink);
REGISTER_COMPONENT(MapToolSelectObjectSubMenuTunnel);
REGISTER_COMPONENT(MapToolMainMenuDrop);
REGISTER_COMPONENT(GeneratorDropList);
REGISTER_COMPONENT(MapToolGeneratorMenu);
REGISTER_COMPONENT(GeneratorSpecialDropItems);
REGISTER_COMPONENT(GeneratorSpecialDropList);
REGISTER_COMPONENT(MapToolGeneratorSpecialMenu);
REGISTER_COMPONENT(MapToolMainMenuMode);
REGISTER_COMPONENT(MapToolMainMenuCollect);
REGISTER_COMPONENT(MapToolOptionMenu);

namespace {

constexpr Color kRed{1.f, 0.3f, 0.3f};
// White at a fifth of full opacity, used for the picture of an entry whose weight or count is 0.
constexpr Color kFaded{1.f, 1.f, 1.f, 0.2f};
constexpr Color kEntryColor = Color::Bytes(0x5E, 0x4B, 0x78);
// Serves both as the upper limit of a single weight and as the total that a complete row of
// weights must reach.
constexpr int kMostPercent = 100;

// Dereferences the instance without a check, so the caller needs a manager to be there. Several
// handlers below test MapToolManager::Existing() before they come here.
MapToolManager& Manager()
{
    return *MapToolManager::Instance();
}

// Creates an empty level when none is loaded, so callers can use the reference at once. The
// refresh methods that should not bring a level into being test MapData::main themselves before
// calling this.
MapData& Level()
{
    if (!MapData::main)
        MapData::main = std::make_shared<MapData>();
    return *MapData::main;
}

// Gives a plain pointer that owns nothing, or null when the index is past the end or the slot in
// the list is unset. A negative int cast to size_t becomes a huge index and so also gives null,
// which lets callers pass unchecked indices.
template <class T>
T* At(const std::vector<Ref<T>>& list, std::size_t index)
{
    return index < list.size() && list[index] ? list[index].operator->() : nullptr;
}

// A copy of an item template under a parent, named and showing a picture and a caption.
Ref<GameObject> MakeItem(const Ref<GameObject>& itemTemplate, const Ref<RectTransform>& parent, const std::string& name,
                         const Sprite& sprite, const std::string& caption)
{
    // The object's name matters beyond display: palettes look items up by it, and the click
    // handlers send it on as the key.
    const Ref<GameObject> item = Instantiate(itemTemplate, Ref<Transform>{parent->GetTransform()});
    item->SetName(name);
    item->SetActive(true);
    // Both children are optional, but an "Icon" child must carry an Image and a "Caption" child a
    // Text, because the components are used without a test. With no sprite the icon is made fully
    // transparent.
    if (const Ref<Transform> icon = item->GetTransform().Find("Icon")) {
        const Ref<Image> image = icon->GetObject().GetComponent<Image>();
        image->SetSprite(sprite);
        image->SetColor(sprite ? Color::White() : Color::Clear());
    }
    if (const Ref<Transform> label = item->GetTransform().Find("Caption"))
        label->GetObject().GetComponent<Text>()->SetText(caption);
    return item;
}

// The block-search page, when its address is set; nothing otherwise.
void OpenBlockSearch(std::string_view searchType, std::string_view name)
{
    const std::string& host = Settings::Current().blockSearchHost;
    if (host.empty())
        return;
    // Keeps the part before the first dot, so "AB.2" is searched as "AB". Without a dot, find
    // gives npos and substr keeps the whole name.
    const std::string code{name.substr(0, name.find('.'))};
    Desktop::OpenUrl(Settings::Url(
        host,
        fmt::format("/Publish/Toffeeway/MapToolSearcher/blockTypeSearch.php?searchType={}&blockType={}&isMobile=1",
                    searchType, code)));
}

// Just the left-hand Shift and Control keys count; the right-hand ones leave a click as a plain
// selection.
bool ModifierHeld()
{
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::LeftControl);
}

// Shows a row of percentages and their total: white and whole at 100, red and faded otherwise.
void ShowPercentages(std::span<const int> values, const std::vector<Ref<InputField>>& inputs,
                     const std::vector<Ref<Image>>& pictures, const std::vector<Ref<Image>>& bars,
                     const Ref<Text>& total, const Ref<GameObject>& group)
{
    int sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // This often runs from the fields' own edit handlers, so the text is set quietly to keep
        // it from coming back in as a new edit.
        if (InputField* input = At(inputs, i))
            input->SetTextWithoutNotify(std::to_string(values[i]));
        if (Image* picture = At(pictures, i))
            picture->SetColor(values[i] > 0 ? Color::White() : kFaded);
        sum += values[i];
    }
    if (total) {
        total->SetText(fmt::format("{}%", sum));
        total->SetColor(sum == kMostPercent ? Color::White() : kRed);
    }
    // A total other than 100 dims the whole graph, while the numbers stay editable. Nothing here
    // corrects the weights; the fading and the red total are the only signs that the row is
    // incomplete.
    if (group)
        if (const Ref<CanvasGroup> fade = group->GetComponent<CanvasGroup>())
            fade->SetAlpha(sum == kMostPercent ? 1.f : 0.2f);
    // The bars are left untouched until the total is 100 again, so the dimmed graph keeps the last
    // complete split while weights are being moved from one entry to another.
    if (sum != kMostPercent)
        return;
    // Each bar is filled to the running total, not to its own share, so the bars are meant to lie
    // over one another. Weights 20, 30 and 50 give fills of 0.2, 0.5 and 1.0. An entry with weight
    // 0 has its bar hidden, since its fill would equal that of the entry before it.
    int running = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        running += values[i];
        if (Image* bar = At(bars, i)) {
            bar->GetObject().SetActive(values[i] > 0);
            bar->SetFillAmount(static_cast<float>(running) / kMostPercent);
        }
    }
}

// Steps a percentage by a button named by its index and "L" (lower) or "R" (raise).
void StepPercentage(std::span<int> values, const std::string& buttonName)
{
    if (buttonName.size() < 2)
        return;
    // Only the first character is read as the index, so a row can have at most ten stepped
    // entries. "2R" raises the third weight by 1. A character below '0' wraps to a huge value and
    // fails the range test that follows, as a letter does for rows of this size.
    const std::size_t index = static_cast<std::size_t>(buttonName[0] - '0');
    if (index >= values.size())
        return;
    // Each step stays within 0 to 100, but the other weights are not adjusted, so one step away
    // from a complete row makes the total 99 or 101.
    values[index] = std::clamp(values[index] + (buttonName[1] == 'L' ? -1 : 1), 0, kMostPercent);
}

} // namespace

// Accepts the text only if the whole of it is one decimal int. "12" gives 12 and "-3" gives -3,
// while "12a", " 12", "+5", an empty text and a number too large for int give nullopt. Callers
// must apply their own limits, as negative values get through.
std::optional<int> ParseCount(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void MapToolSlotInput::Describe(Fields<MapToolSlotInput>&) {}

// The second argument says that this is not the right button. The manager works out right-button
// painting and drags from the cell reported by the enter and exit handlers below.
void MapToolSlotInput::OnPointerDown(const PointerEvent&)
{
    Manager().OnSelectSlot(Ref<GameObject>{GetObject()}, false);
}

void MapToolSlotInput::OnPointerEnter(const PointerEvent&)
{
    Manager().OnEnterSlot(Ref<GameObject>{GetObject()});
}

void MapToolSlotInput::OnPointerExit(const PointerEvent&)
{
    Manager().OnExitSlot(Ref<GameObject>{GetObject()});
}

void MapToolMainMenu::Describe(Fields<MapToolMainMenu>& f)
{
    f.Field("panels", &MapToolMainMenu::panels);
    f.Field("tabs", &MapToolMainMenu::tabs);
    f.Field("firstOnTabMenu", &MapToolMainMenu::firstOnTabMenu);
    f.Operation("OnSelectTab", &MapToolMainMenu::OnSelectTab);
}

// Hides the panels first, then connects the tabs, then opens the starting tab. The listener reacts
// to a tab being switched on and ignores the matching switch-off of the old one, so a change of
// tab is handled once.
void MapToolMainMenu::OnStart()
{
    for (const Ref<GameObject>& panel : panels)
        if (panel)
            panel->SetActive(false);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i])
            tabs[i]->onValueChanged.AddListener(this, [this, i](bool on) {
                if (on)
                    OnSelectTab(static_cast<int>(i));
            });
    const auto first = std::ranges::find(tabs, firstOnTabMenu);
    if (!firstOnTabMenu || first == tabs.end())
        return;
    // The toggle is set quietly and OnSelectTab is called by hand, so the starting panel opens
    // exactly once, even if the toggle was already on in the scene.
    firstOnTabMenu->SetIsOnWithoutNotify(true);
    OnSelectTab(static_cast<int>(first - tabs.begin()));
}

// The tab's index is also the MenuType value, so panels and tabs must stand in the enum's order:
// index 3 is Block, index 6 is Collect. Showing the chosen panel and hiding the previous one is
// left to the manager.
void MapToolMainMenu::OnSelectTab(int index)
{
    if (index < 0 || index >= static_cast<int>(panels.size()))
        return;
    CurrentMenuType = static_cast<MenuType>(index);
    Manager().OnSelectMainMenuTab(panels[static_cast<std::size_t>(index)]);
}

void MapToolSelectObject::Describe(Fields<MapToolSelectObject>& f)
{
    f.Field("layoutGroup", &MapToolSelectObject::layoutGroup);
    f.Field("menuType", &MapToolSelectObject::menuType);
    f.Field("ObjSelectedObject", &MapToolSelectObject::ObjSelectedObject);
    f.Field("items", &MapToolSelectObject::items);
    f.Field("icons", &MapToolSelectObject::icons);
    f.Field("captions", &MapToolSelectObject::captions);
    f.Field("itemTemplate", &MapToolSelectObject::itemTemplate);
    f.Operation("OnValueChangedDropLock", &MapToolSelectObject::OnValueChangedDropLock);
}

// Makes one button for each key in items, a single time. The flag is set only after the layout and
// template are known to exist, so a call that finds them missing does not use up the one chance.
// An entry in icons takes precedence over the manager's block sprite, and a key without a caption
// shows itself.
void MapToolSelectObject::OnStart()
{
    if (madeItems || !layoutGroup || !itemTemplate)
        return;
    madeItems = true;
    for (const std::string& key : items) {
        const auto icon = icons.find(key);
        const Sprite sprite = icon != icons.end() ? icon->second : Manager().GetBlockSprite(key);
        const auto caption = captions.find(key);
        const Ref<GameObject> item =
            MakeItem(itemTemplate, layoutGroup, key, sprite, caption != captions.end() ? caption->second : key);
        // The item is captured by value, so the handler keeps its own reference to the button's
        // object after the loop has moved on.
        item->GetComponent<Button>()->onClick.AddListener(this, [this, item] { OnPointerClick(item); });
    }
    if (ObjSelectedObject)
        ObjSelectedObject->SetActive(false);
}

// The selection belongs to the manager and is shared by the palettes, so it may have changed while
// this one was hidden. The marker stays visible only if the item last clicked here still matches
// the manager's key and menu type.
void MapToolSelectObject::OnEnable()
{
    const std::string& selected = Manager().SelectedSpriteKey;
    // A locked drop direction is its item's key with "L" after it.
    const bool same = selectedItem && (selectedItem->Name() == selected || selectedItem->Name() + "L" == selected) &&
                      Manager().SelectedMenuType == menuType;
    if (ObjSelectedObject && !same)
        ObjSelectedObject->SetActive(false);
}

// Finds an item by its key, which works because MakeItem names the object after it. Before OnStart
// has made the items, or for an unknown key, the result is empty.
Ref<GameObject> MapToolSelectObject::Item(std::string_view key) const
{
    if (!layoutGroup)
        return {};
    const Ref<Transform> found = layoutGroup->GetTransform().Find(key);
    return found ? Ref<GameObject>{found->GetObject()} : Ref<GameObject>{};
}

// With a modifier held, the click opens the search page and leaves the selection alone; if Shift
// and Control are both down, Shift decides. Otherwise the marker moves onto the item before the
// virtual SelectItem runs, where the derived palettes add their sub-lists.
void MapToolSelectObject::OnPointerClick(Ref<GameObject> item)
{
    if (!item)
        return;
    if (ModifierHeld()) {
        OpenBlockSearch(Input::GetKey(KeyCode::LeftShift) ? "obs" : "drop", item->Name());
        return;
    }
    selectedItem = item;
    if (ObjSelectedObject) {
        ObjSelectedObject->SetActive(true);
        // The marker becomes a child of the item and so follows it in the layout. Its local and
        // anchored positions are then cleared, because it would otherwise keep the offset it had
        // under the previous item.
        ObjSelectedObject->GetTransform().SetParent(Ref<Transform>{item->GetTransform()}, false);
        ObjSelectedObject->GetTransform().SetLocalPosition({});
        if (const Ref<RectTransform> rect = ObjSelectedObject->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({});
    }
    SelectItem(item);
}

void MapToolSelectObject::SelectItem(Ref<GameObject> item)
{
    Manager().OnSelectItemObject(menuType, item);
}

// The lock's new value is not used here; the selected item is sent again so that the manager can
// form its key anew. This calls the manager directly rather than SelectItem, since the derived
// versions toggle their sub-list and would close the one that is open.
void MapToolSelectObject::OnValueChangedDropLock(bool)
{
    if (selectedItem && Manager().SelectedMenuType == menuType && !Manager().SelectedSpriteKey.empty())
        Manager().OnSelectItemObject(menuType, selectedItem);
}

// Shows the list whose name equals the key and hides the others, so at most one stays open when
// the names differ. With toggle set, a matching list that is already open is closed, which makes a
// second click on an item fold its list away. A key that matches no name hides them all, and unset
// lists are skipped.
void ShowOneList(std::initializer_list<std::pair<std::string_view, Ref<GameObject>>> lists, std::string_view key,
                 bool toggle)
{
    for (const auto& [name, list] : lists) {
        if (!list)
            continue;
        if (name == key)
            list->SetActive(toggle ? !list->IsActiveSelf() : true);
        else
            list->SetActive(false);
    }
}

void MapToolSelectObjectObstacle::Describe(Fields<MapToolSelectObjectObstacle>& f)
{
    // Registers the inherited palette fields too; without this the derived palette would not
    // describe its layout, template and items.
    f.Base<MapToolSelectObject>();
    f.Field("InputFieldParams", &MapToolSelectObjectObstacle::InputFieldParams);
    f.Field("ListCement", &MapToolSelectObjectObstacle::ListCement);
    f.Field("ListNumberChocolate", &MapToolSelectObjectObstacle::ListNumberChocolate);
    f.Field("ListSpriteDrink", &MapToolSelectObjectObstacle::ListSpriteDrink);
    f.Field("MapToolSubParamList", &MapToolSelectObjectObstacle::MapToolSubParamList);
    f.Field("TextTitleParams", &MapToolSelectObjectObstacle::TextTitleParams);
}

void MapToolSelectObjectObstacle::OnStart()
{
    MapToolSelectObject::OnStart();
    SetSubList("", false);
}

// Opens the sub-list for the key that is still selected when the tab comes back. Toggling is off,
// so a list that was left open stays open. A key from another palette matches nothing here and
// hides the lists.
void MapToolSelectObjectObstacle::OnEnable()
{
    MapToolSelectObject::OnEnable();
    SetSubList(Manager().SelectedSpriteKey, false);
}

void MapToolSelectObjectObstacle::SelectItem(Ref<GameObject> item)
{
    MapToolSelectObject::SelectItem(item);
    SetSubList(item->Name(), true);
}

// The parameter list gets its two titles when it is chosen, before it is shown. The loop stops at
// the shorter of the scene's texts and the titles, so a layout with fewer texts is accepted.
void MapToolSelectObjectObstacle::SetSubList(std::string_view key, bool toggle)
{
    if (key == kParamsKey) {
        static constexpr std::array<std::string_view, 2> kTitles{"Turn Count", "Num Count"};
        for (std::size_t i = 0; i < TextTitleParams.size() && i < kTitles.size(); ++i)
            if (TextTitleParams[i])
                TextTitleParams[i]->SetText(std::string{kTitles[i]});
    }
    ShowOneList({{kParamsKey, MapToolSubParamList},
                 {kCementKey, ListCement},
                 {kNumberChocolateKey, ListNumberChocolate},
                 {kSpriteDrinkKey, ListSpriteDrink}},
                key, toggle);
}

void MapToolSelectObjectRescueBear::Describe(Fields<MapToolSelectObjectRescueBear>& f)
{
    f.Base<MapToolSelectObject>();
}

void MapToolSelectObjectRescueBear::SelectItem(Ref<GameObject> item)
{
    const std::string& name = item->Name();
    // Every size shares the figure's picture; the paint reads the size from the full key.
    Manager().OnSelectItem(menuType, name.starts_with("RB") ? std::string{"RB"} : name);
    // Written after OnSelectItem so that the full name is what remains selected, whatever key the
    // call itself stored. Swapping the two lines could leave the bare "RB", from which the paint
    // cannot read a size.
    Manager().SelectedSpriteKey = name;
}

void MapToolSelectObjectTabDirection::Describe(Fields<MapToolSelectObjectTabDirection>& f)
{
    f.Base<MapToolSelectObject>();
    f.Field("generatorMenu", &MapToolSelectObjectTabDirection::generatorMenu);
    f.Field("generatorSpecialMenu", &MapToolSelectObjectTabDirection::generatorSpecialMenu);
    f.Field("ImageDropIcons", &MapToolSelectObjectTabDirection::ImageDropIcons);
    f.Field("ObjListRail", &MapToolSelectObjectTabDirection::ObjListRail);
    f.Field("ObjListRibbon", &MapToolSelectObjectTabDirection::ObjListRibbon);
    f.Field("ObjListTunnel", &MapToolSelectObjectTabDirection::ObjListTunnel);
    f.Field("ObjListYarn", &MapToolSelectObjectTabDirection::ObjListYarn);
}

void MapToolSelectObjectTabDirection::ShowSubLists(std::string_view key, bool toggle)
{
    // Turns a menu component into its game object, or into an empty reference when the menu is not
    // set, which ShowOneList then skips.
    const auto object = [](const auto& menu) { return menu ? Ref<GameObject>{menu->GetObject()} : Ref<GameObject>{}; };
    ShowOneList({{"G", object(generatorMenu)},
                 {"GS", object(generatorSpecialMenu)},
                 {"ImgRail", ObjListRail},
                 {"ImgTunnel", ObjListTunnel},
                 {"ImgRibbon", ObjListRibbon},
                 {"ImgYarn", ObjListYarn}},
                key, toggle);
}

void MapToolSelectObjectTabDirection::OnStart()
{
    MapToolSelectObject::OnStart();
    ShowSubLists("", false);
}

// Unlike the obstacle palette, this one leaves its sub-lists as they were when the current
// selection belongs to another menu or there is none.
void MapToolSelectObjectTabDirection::OnEnable()
{
    MapToolSelectObject::OnEnable();
    if (!Manager().SelectedSpriteKey.empty() && Manager().SelectedMenuType == menuType)
        ShowSubLists(Manager().SelectedSpriteKey, false);
}

void MapToolSelectObjectTabDirection::SelectItem(Ref<GameObject> item)
{
    MapToolSelectObject::SelectItem(item);
    ShowSubLists(item->Name(), true);
}

void MapToolSelectObjectTabSlot::Describe(Fields<MapToolSelectObjectTabSlot>& f)
{
    f.Base<MapToolSelectObject>();
    f.Field("ObjSubMenuPanelMoving", &MapToolSelectObjectTabSlot::ObjSubMenuPanelMoving);
    f.Field("ObjSubMenuPanelRotation", &MapToolSelectObjectTabSlot::ObjSubMenuPanelRotation);
}

// The base must run first, because it creates the items that are looked up by name here. If an
// item is absent its reference stays empty, and SelectItem then treats clicks as having no such
// sub-menu.
void MapToolSelectObjectTabSlot::OnStart()
{
    MapToolSelectObject::OnStart();
    ObjSubMenuItemMoving = Item("Moving");
    ObjSubMenuItemRotation = Item("Rotation");
    listSubMenuPanels = {ObjSubMenuPanelRotation, ObjSubMenuPanelMoving};
    for (const Ref<GameObject>& panel : listSubMenuPanels)
        if (panel)
            panel->SetActive(false);
}

void MapToolSelectObjectTabSlot::OnEnable()
{
    MapToolSelectObject::OnEnable();
    // The board may have changed while the palette was hidden, so the rotation buttons work out
    // again where a new area fits.
    if (CurrentSubMenuType == SubMenuType::Rotation)
        Manager().RefreshRotationButtons();
}

void MapToolSelectObjectTabSlot::SelectItem(Ref<GameObject> item)
{
    MapToolSelectObject::SelectItem(item);
    if (item == ObjSubMenuItemRotation)
        SetSubMenu(SubMenuType::Rotation);
    else if (item == ObjSubMenuItemMoving)
        SetSubMenu(SubMenuType::Moving);
    else
        SetSubMenu(SubMenuType::None);
}

// Choosing the sub-menu that is already current changes nothing, so a second click on "Moving"
// keeps its panel open, in contrast to the toggling lists of ShowOneList. Otherwise both panels
// are closed before the new one opens, and None leaves them closed.
void MapToolSelectObjectTabSlot::SetSubMenu(SubMenuType type)
{
    if (type == CurrentSubMenuType)
        return;
    for (const Ref<GameObject>& panel : listSubMenuPanels)
        if (panel)
            panel->SetActive(false);
    const Ref<GameObject> shown = type == SubMenuType::Rotation ? ObjSubMenuPanelRotation
                                  : type == SubMenuType::Moving ? ObjSubMenuPanelMoving
                                                                : Ref<GameObject>{};
    if (shown)
        shown->SetActive(true);
    CurrentSubMenuType = type;
}

// Defines Describe for palettes that register nothing beyond the base's fields. The macro is
// undefined right after its last use so that the name does not leak further.
#define PLAIN_PALETTE(Class)                                                                                           \
    void Class::Describe(Fields<Class>& f)                                                                             \
    {                                                                                                                  \
        f.Base<MapToolSelectObject>();                                                                                 \
    }

PLAIN_PALETTE(MapToolSelectObjectSubMenuCement)
PLAIN_PALETTE(MapToolSelectObjectSubMenuNumberChocolate)
PLAIN_PALETTE(MapToolSelectObjectSubMenuRail)
PLAIN_PALETTE(MapToolSelectObjectSubMenuRibbon)
PLAIN_PALETTE(MapToolSelectObjectSubMenuSpriteDrink)
PLAIN_PALETTE(MapToolSelectObjectSubMenuTunnel)

#undef PLAIN_PALETTE

void MapToolMainMenuDrop::Describe(Fields<MapToolMainMenuDrop>& f)
{
    f.Field("ImageBlocks", &MapToolMainMenuDrop::ImageBlocks);
    f.Field("ImageGraphs", &MapToolMainMenuDrop::ImageGraphs);
    f.Field("InputBlockProb", &MapToolMainMenuDrop::InputBlockProb);
    f.Field("Buttons", &MapToolMainMenuDrop::Buttons);
    f.Field("TextTotalProb", &MapToolMainMenuDrop::TextTotalProb);
    f.Field("groupGraph", &MapToolMainMenuDrop::groupGraph);
}

void MapToolMainMenuDrop::OnStart()
{
    for (std::size_t i = 0; i < InputBlockProb.size(); ++i)
        if (InputBlockProb[i])
            InputBlockProb[i]->onEndEdit.AddListener(
                this, [this, i](const std::string& text) { OnChangedInputText(static_cast<int>(i), text); });
    for (const Ref<Button>& button : Buttons)
        if (button) {
            // The name is copied into the handler because it carries the instruction:
            // StepPercentage reads the index and the direction from it. Renaming such a button in
            // the scene therefore changes what it does.
            const std::string name = button->GetObject().Name();
            button->onClick.AddListener(this, [this, name] { OnPressControlProbButton(name); });
        }
    Refresh();
}

void MapToolMainMenuDrop::Refresh()
{
    if (!MapData::main)
        return;
    // The weights belong to the sub-map being edited, so they are fetched afresh on each refresh;
    // a reference kept from an earlier call could point to another sub-map.
    const auto& weights = MapToolManager::Data().dropBlockProb;
    ShowPercentages(weights, InputBlockProb, ImageBlocks, ImageGraphs, TextTotalProb, groupGraph);
}

// Stores a number limited to 0 to 100 and then redraws in either case, so "150" comes back as 100
// and "abc" is replaced by the weight that was kept.
void MapToolMainMenuDrop::OnChangedInputText(int index, const std::string& text)
{
    auto& weights = MapToolManager::Data().dropBlockProb;
    if (index < 0 || index >= static_cast<int>(weights.size()))
        return;
    // Text that is no number keeps the old weight.
    if (const std::optional<int> value = ParseCount(text))
        weights[static_cast<std::size_t>(index)] = std::clamp(*value, 0, kMostPercent);
    Refresh();
}

void MapToolMainMenuDrop::OnPressControlProbButton(const std::string& buttonName)
{
    StepPercentage(MapToolManager::Data().dropBlockProb, buttonName);
    Refresh();
}

void GeneratorDropList::Describe(Fields<GeneratorDropList>& f)
{
    f.Field("ImageDropBlocks", &GeneratorDropList::ImageDropBlocks);
    f.Field("TextGeneratorIndex", &GeneratorDropList::TextGeneratorIndex);
    f.Operation("OnPressSelectDropBlockButton", &GeneratorDropList::OnPressSelectDropBlockButton);
}

void GeneratorDropList::OnCreate()
{
    for (std::size_t i = 0; i < ImageDropBlocks.size(); ++i) {
        if (!ImageDropBlocks[i])
            continue;
        // The button sits on the parent of the picture, so the entry is reached from the image.
        // MarkEntry colours the Image on that same parent, and SetBlock looks for the caption
        // below it.
        const Ref<Transform> entry = ImageDropBlocks[i]->GetTransform().Parent();
        if (const Ref<Button> button = entry ? entry->GetObject().GetComponent<Button>() : Ref<Button>{})
            button->onClick.AddListener(this, [this, i] { OnPressSelectDropBlockButton(static_cast<int>(i)); });
    }
}

void GeneratorDropList::SetGeneratorNo(int value)
{
    generatorNo = value;
    if (TextGeneratorIndex)
        TextGeneratorIndex->SetText(fmt::format("G{}", value));
}

// The manager first highlights this row's generator on the board, then the menu records the row
// and entry as the target for the next block choice. The row's number must be current at this
// point, as it is what ties the row to a cell.
void GeneratorDropList::OnPressSelectDropBlockButton(int dropIndex)
{
    if (!MapToolManager::Existing())
        return;
    Manager().OnSelectGeneratorDropListToHighlight(generatorNo);
    if (menu)
        menu->OnPressSelectGeneratorDropList(*this, dropIndex);
}

void GeneratorDropList::SetBlock(int dropIndex, const std::string& name)
{
    Image* const image = At(ImageDropBlocks, static_cast<std::size_t>(dropIndex));
    if (!image)
        return;
    // "RA" stands for a random drop and has no picture: the icon turns transparent and the caption
    // reads "any". For other codes the caption is cleared, so an entry changed from random to a
    // block does not keep the old word.
    const bool any = name == "RA";
    const Sprite sprite = any ? Sprite{} : Manager().GetBlockSprite(name);
    image->SetSprite(sprite);
    image->SetColor(sprite ? Color::White() : Color::Clear());
    if (const Ref<Transform> caption = image->GetTransform().Parent()->Find("Caption"))
        caption->GetObject().GetComponent<Text>()->SetText(any ? "any" : "");
}

// Recolours every entry's frame, so marking one also unmarks the previous one. Passing -1 matches
// no entry and clears the row.
void GeneratorDropList::MarkEntry(int dropIndex)
{
    for (std::size_t i = 0; i < ImageDropBlocks.size(); ++i) {
        if (!ImageDropBlocks[i])
            continue;
        const Ref<Image> frame = ImageDropBlocks[i]->GetTransform().Parent()->GetObject().GetComponent<Image>();
        if (frame)
            frame->SetColor(static_cast<int>(i) == dropIndex ? kRed : kEntryColor);
    }
}

namespace {

// The rows of a generator panel, one for each generator, numbered 1..n in list order.
template <class Row, class Menu>
void AddRow(std::vector<Ref<Row>>& list, Menu& menu)
{
    if (!menu.ObjGeneratorListContent || !menu.PrefabGeneratorList)
        return;
    const Ref<GameObject> object =
        Instantiate(menu.PrefabGeneratorList, Ref<Transform>{menu.ObjGeneratorListContent->GetTransform()});
    object->SetActive(true);
    const Ref<Row> row = object->template GetComponent<Row>();
    // A template without the expected component gives a copy that no row can use, so it is
    // destroyed at once and the list stays unchanged.
    if (!row) {
        DestroyNow(Ref<Entity>{object});
        return;
    }
    // The row keeps a reference back to its menu, through which its edits reach the level data. It
    // is then numbered by the list's size after the insertion, so the first row is 1.
    row->menu = Ref<Menu>{&menu};
    list.push_back(row);
    object->SetName(fmt::format("Row{}", list.size()));
    row->SetGeneratorNo(static_cast<int>(list.size()));
    if (menu.TextEmpty)
        menu.TextEmpty->GetObject().SetActive(false);
}

template <class Row>
void RemoveRow(std::vector<Ref<Row>>& list, int no)
{
    if (no < 1 || no > static_cast<int>(list.size()))
        return;
    // Numbers start at 1, so number 3 is the element at index 2. The rows behind it keep their old
    // numbers until NumberRows runs: after removing 2 of 3, the last row still says 3 while it
    // stands at position 2.
    const auto at = list.begin() + (no - 1);
    if (*at)
        DestroyNow(Ref<Entity>{&(*at)->GetObject()});
    list.erase(at);
}

template <class Row>
void NumberRows(const std::vector<Ref<Row>>& list, const Ref<Text>& empty)
{
    // Brings names and numbers back in line with the positions after a removal. It expects the
    // list to hold no unset references, as the rows are used without a test.
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->GetObject().SetName(fmt::format("Row{}", i + 1));
        list[i]->SetGeneratorNo(static_cast<int>(i) + 1);
    }
    if (empty)
        empty->GetObject().SetActive(list.empty());
}

template <class Row>
void ClearRowList(std::vector<Ref<Row>>& list, const Ref<Text>& empty)
{
    // Removes from the back, so no remaining row moves and the number passed is valid each time.
    // RemoveRow erases one element per call, which ends the loop.
    while (!list.empty())
        RemoveRow(list, static_cast<int>(list.size()));
    if (empty)
        empty->GetObject().SetActive(true);
}

} // namespace

void MapToolGeneratorMenu::Describe(Fields<MapToolGeneratorMenu>& f)
{
    f.Field("ObjGeneratorListContent", &MapToolGeneratorMenu::ObjGeneratorListContent);
    f.Field("ObjBlockListContent", &MapToolGeneratorMenu::ObjBlockListContent);
    f.Field("PrefabGeneratorList", &MapToolGeneratorMenu::PrefabGeneratorList);
    f.Field("blockTemplate", &MapToolGeneratorMenu::blockTemplate);
    f.Field("blocks", &MapToolGeneratorMenu::blocks);
    f.Field("TextEmpty", &MapToolGeneratorMenu::TextEmpty);
    f.Operation("OnPressSelectBlock", &MapToolGeneratorMenu::OnPressSelectBlock);
    f.Operation("OnKeyPressSelectBlock", &MapToolGeneratorMenu::OnKeyPressSelectBlock);
}

void MapToolGeneratorMenu::OnStart()
{
    MakeBlockButtons();
    RefreshFromBoard();
}

// Makes the block choices once. A click with a modifier held opens the search page, otherwise the
// block goes into the selected entry. The name is copied into the handler, so it does not depend
// on the blocks list later on.
void MapToolGeneratorMenu::MakeBlockButtons()
{
    if (madeBlocks || !ObjBlockListContent || !blockTemplate)
        return;
    madeBlocks = true;
    for (const std::string& name : blocks) {
        const Ref<GameObject> item = MakeItem(blockTemplate, ObjBlockListContent, name, Manager().GetBlockSprite(name),
                                              name == "RA" ? "Random" : name);
        item->GetComponent<Button>()->onClick.AddListener(this, [this, name] {
            if (ModifierHeld())
                OpenBlockSearch("drop", name);
            else
                OnPressSelectBlock(name);
        });
    }
}

void MapToolGeneratorMenu::OnFrame()
{
    if (!SelectedGeneratorDropList)
        return;
    // While a row is selected, the digit keys 1 to 6 fill its selected entry with the blocks "N1"
    // to "N6", without a click on a block button.
    constexpr std::array keys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                              KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (Input::GetKeyDown(keys[i]))
            OnKeyPressSelectBlock(static_cast<int>(i) + 1);
}

// Rows are numbered from 1, so 0 names no generator and the highlight on the board goes away with
// the panel. The selection itself is kept, and OnEnable uses it to bring the highlight back.
void MapToolGeneratorMenu::OnDisable()
{
    if (SelectedGeneratorDropList && MapToolManager::Existing())
        Manager().OnSelectGeneratorDropListToHighlight(0);
}

void MapToolGeneratorMenu::OnEnable()
{
    if (SelectedGeneratorDropList && MapToolManager::Existing())
        Manager().OnSelectGeneratorDropListToHighlight(SelectedNo());
}

// The selected row is destroyed together with the others, so the selection is dropped too. Code
// that wants to keep it must save the number first, as RefreshFromBoard does.
void MapToolGeneratorMenu::Reset()
{
    ClearRowList(listGeneratorDropList, TextEmpty);
    SelectedGeneratorDropList = {};
    SelectedGeneratorDropListIndex = -1;
}

void MapToolGeneratorMenu::AddGenerator()
{
    AddRow(listGeneratorDropList, *this);
}

void MapToolGeneratorMenu::RemoveGenerator(int no)
{
    // Lets go of the selection before its row is destroyed, so that a later key press or block
    // choice has no destroyed row as its target. A selection on another row is kept;
    // RefreshGenerator then gives that row its new number.
    if (SelectedGeneratorDropList && SelectedNo() == no) {
        SelectedGeneratorDropList = {};
        SelectedGeneratorDropListIndex = -1;
    }
    RemoveRow(listGeneratorDropList, no);
}

void MapToolGeneratorMenu::RefreshGenerator()
{
    NumberRows(listGeneratorDropList, TextEmpty);
}

// Rebuilds the rows from the manager's generator list, where index 0 becomes row 1. The selected
// number and entry are read before Reset, which clears them, and put back if a row with that
// number still exists. The row object is a new one, so the selection is restored by number and
// marked again.
void MapToolGeneratorMenu::RefreshFromBoard()
{
    if (!MapToolManager::Existing())
        return;
    const int selected = SelectedNo();
    const int entry = SelectedGeneratorDropListIndex;
    Reset();
    const std::vector<MapToolSlot*>& list = Manager().listGeneratorSlot;
    for (std::size_t i = 0; i < list.size(); ++i) {
        AddGenerator();
        RefreshFromMapData(list[i]->boardPosition.x, list[i]->boardPosition.y, static_cast<int>(i));
    }
    if (selected >= 1 && selected <= static_cast<int>(listGeneratorDropList.size())) {
        SelectedGeneratorDropList = listGeneratorDropList[static_cast<std::size_t>(selected - 1)];
        SelectedGeneratorDropListIndex = entry;
        SelectedGeneratorDropList->MarkEntry(entry);
    }
}

void MapToolGeneratorMenu::RefreshFromMapData(int x, int y, int row)
{
    GeneratorDropList* const rowList = At(listGeneratorDropList, static_cast<std::size_t>(row));
    if (!rowList)
        return;
    const MapBoardData& data = MapToolManager::Data();
    const auto drops = data.dicGeneratorDropBlock.find({x, y});
    // An entry starts as "RA" and takes a block code only if the level holds a specific one. A
    // generator without stored drops, a chip of type None and a SimpleChip of colour 0 are thus
    // shown as random. The loop expects dropBlocks to hold at least MaxDropList entries.
    for (int i = 0; i < MapData::MaxDropList; ++i) {
        std::string code = "RA";
        if (drops != data.dicGeneratorDropBlock.end()) {
            const MapDataDropBlock& entry = drops->second.dropBlocks[static_cast<std::size_t>(i)];
            if (!(entry.chipType == ChipType::SimpleChip && entry.chipColor == 0) && entry.chipType != ChipType::None)
                code = MapData::GetChipJsonFormat(entry.chipType, entry.chipColor);
        }
        rowList->SetBlock(i, code);
    }
}

// Clears the mark on the previously selected row when it is a different one. Within the same row
// MarkEntry repaints all the frames, so no separate clearing is needed.
void MapToolGeneratorMenu::OnPressSelectGeneratorDropList(GeneratorDropList& row, int dropIndex)
{
    if (SelectedGeneratorDropList && SelectedGeneratorDropList.operator->() != &row)
        SelectedGeneratorDropList->MarkEntry(-1);
    SelectedGeneratorDropList = Ref<GeneratorDropList>{&row};
    SelectedGeneratorDropListIndex = dropIndex;
    row.MarkEntry(dropIndex);
}

// Updates the row's picture and the level data together, so no rebuild of the rows is needed. The
// cell is found through the row's number, and the data is left alone when no cell has it. Random
// is "RA" in the panel but is handed to the level data as "0".
void MapToolGeneratorMenu::OnPressSelectBlock(const std::string& name)
{
    if (!SelectedGeneratorDropList || SelectedGeneratorDropListIndex < 0)
        return;
    SelectedGeneratorDropList->SetBlock(SelectedGeneratorDropListIndex, name);
    if (MapToolSlot* const cell = Manager().GetSlotFromGeneratorNo(SelectedNo()))
        MapToolManager::Data().SetGeneratorDropBlock(cell->boardPosition, SelectedGeneratorDropListIndex,
                                                     name == "RA" ? "0" : name);
}

void MapToolGeneratorMenu::OnKeyPressSelectBlock(int color)
{
    OnPressSelectBlock(fmt::format("N{}", color));
}

void GeneratorSpecialDropItems::Describe(Fields<GeneratorSpecialDropItems>& f)
{
    f.Field("InputFieldProb", &GeneratorSpecialDropItems::InputFieldProb);
    f.Field("ImageBlock", &GeneratorSpecialDropItems::ImageBlock);
    f.Operation("OnEndEdit", &GeneratorSpecialDropItems::OnEndEdit);
}

void GeneratorSpecialDropItems::OnCreate()
{
    if (InputFieldProb)
        InputFieldProb->onEndEdit.AddListener(this, [this](const std::string& text) { OnEndEdit(text); });
    if (ImageBlock && MapToolManager::Existing()) {
        // The item's object name is the block key. The same name picks the sprite here, finds the
        // item in the row's dicItems and selects the weight in SetProb, so the prefab's names must
        // match blockListNames.
        const Sprite sprite = Manager().GetBlockSprite(GetObject().Name());
        ImageBlock->SetSprite(sprite);
        ImageBlock->SetColor(sprite ? Color::White() : Color::Clear());
    }
}

// Finds the row two levels up instead of storing a reference, so the prefab must keep the order
// row, list, item. With another nesting the edit reaches no row and is dropped.
void GeneratorSpecialDropItems::OnEndEdit(const std::string& text)
{
    // The row holds the items' list, which holds the items.
    const Ref<Transform> list = GetTransform().Parent();
    const Ref<Transform> rowObject = list ? list->Parent() : Ref<Transform>{};
    if (const Ref<GeneratorSpecialDropList> row = rowObject
                                                      ? rowObject->GetObject().GetComponent<GeneratorSpecialDropList>()
                                                      : Ref<GeneratorSpecialDropList>{})
        row->OnChangeItemsProb(GetObject().Name(), text);
}

void GeneratorSpecialDropList::Describe(Fields<GeneratorSpecialDropList>& f)
{
    f.Field("TextGeneratorIndex", &GeneratorSpecialDropList::TextGeneratorIndex);
    f.Field("TextTotalProb", &GeneratorSpecialDropList::TextTotalProb);
}

void GeneratorSpecialDropList::OnCreate()
{
    CollectItems();
    RefreshTotalProb();
}

// Fills the map once, counting inactive children as well, so items hidden in the prefab are found
// too. If two items share a name, the first one found is kept.
void GeneratorSpecialDropList::CollectItems()
{
    if (!dicItems.empty())
        return;
    for (const Ref<GeneratorSpecialDropItems>& item :
         GetObject().GetComponentsInChildren<GeneratorSpecialDropItems>(true))
        dicItems.try_emplace(item->GetObject().Name(), item);
}

void GeneratorSpecialDropList::SetGeneratorNo(int value)
{
    generatorNo = value;
    if (TextGeneratorIndex)
        TextGeneratorIndex->SetText(fmt::format("GS{}", value));
}

// Text that is no number counts as 0 here, unlike the drop weights, which keep their old value.
// The weight is stored through the menu, then written back to the field: "150" becomes 100 and
// "abc" becomes 0. The total is added up last because it reads the fields.
void GeneratorSpecialDropList::OnChangeItemsProb(const std::string& name, const std::string& text)
{
    const int prob = std::clamp(ParseCount(text).value_or(0), 0, kMostPercent);
    if (menu)
        menu->SetProb(generatorNo, name, prob);
    // The field shows the weight that was kept.
    if (const auto item = dicItems.find(name); item != dicItems.end() && item->second->InputFieldProb)
        item->second->InputFieldProb->SetTextWithoutNotify(std::to_string(prob));
    RefreshTotalProb();
}

// Adds up the numbers shown in the fields rather than the level data, so it must run after a field
// has been rewritten. Empty or unreadable fields add 0. A total other than 100 turns red but is
// still accepted.
void GeneratorSpecialDropList::RefreshTotalProb()
{
    int total = 0;
    for (const auto& [name, item] : dicItems)
        if (item->InputFieldProb && !item->InputFieldProb->GetText().empty())
            total += ParseCount(item->InputFieldProb->GetText()).value_or(0);
    if (TextTotalProb) {
        TextTotalProb->SetText(fmt::format("{}%", total));
        TextTotalProb->SetColor(total == kMostPercent ? Color::White() : kRed);
    }
}

// Shows a weight that comes from the level data, so it changes the field and the total without
// writing anything back through the menu.
void GeneratorSpecialDropList::SetBlock(const std::string& name, int prob)
{
    if (const auto item = dicItems.find(name); item != dicItems.end() && item->second->InputFieldProb)
        item->second->InputFieldProb->SetTextWithoutNotify(std::to_string(prob));
    RefreshTotalProb();
}

void MapToolGeneratorSpecialMenu::Describe(Fields<MapToolGeneratorSpecialMenu>& f)
{
    f.Field("ObjGeneratorListContent", &MapToolGeneratorSpecialMenu::ObjGeneratorListContent);
    f.Field("PrefabGeneratorList", &MapToolGeneratorSpecialMenu::PrefabGeneratorList);
    f.Field("TextEmpty", &MapToolGeneratorSpecialMenu::TextEmpty);
}

// The position in blockListNames is also the index of the weight in a generator's dropBlocks, for
// reading as well as for writing. Reordering the names would attach stored weights to other
// blocks. An unknown name gives -1.
int MapToolGeneratorSpecialMenu::GetGeneratorSpecialBlockIndex(std::string_view name)
{
    const auto found = std::ranges::find(blockListNames, name);
    return found == blockListNames.end() ? -1 : static_cast<int>(found - blockListNames.begin());
}

void MapToolGeneratorSpecialMenu::OnStart()
{
    RefreshFromBoard();
}

void MapToolGeneratorSpecialMenu::Reset()
{
    ClearRowList(listGeneratorSpecialDropList, TextEmpty);
}

void MapToolGeneratorSpecialMenu::AddGenerator()
{
    AddRow(listGeneratorSpecialDropList, *this);
}

void MapToolGeneratorSpecialMenu::RemoveGenerator(int no)
{
    RemoveRow(listGeneratorSpecialDropList, no);
}

void MapToolGeneratorSpecialMenu::RefreshGenerator()
{
    NumberRows(listGeneratorSpecialDropList, TextEmpty);
}

void MapToolGeneratorSpecialMenu::RefreshFromBoard()
{
    if (!MapToolManager::Existing())
        return;
    Reset();
    const std::vector<MapToolSlot*>& list = Manager().listGeneratorSpecialSlot;
    for (std::size_t i = 0; i < list.size(); ++i) {
        AddGenerator();
        RefreshFromMapData(list[i]->boardPosition.x, list[i]->boardPosition.y, static_cast<int>(i));
    }
}

void MapToolGeneratorSpecialMenu::RefreshFromMapData(int x, int y, int row)
{
    GeneratorSpecialDropList* const rowList = At(listGeneratorSpecialDropList, static_cast<std::size_t>(row));
    if (!rowList)
        return;
    const MapBoardData& data = MapToolManager::Data();
    const auto drops = data.dicGeneratorSpecialDropBlock.find({x, y});
    // Goes through the fixed names rather than the stored entries, so weights missing from the
    // level are set to 0 instead of keeping what the row showed before.
    for (std::size_t i = 0; i < blockListNames.size(); ++i) {
        int prob = 0;
        if (drops != data.dicGeneratorSpecialDropBlock.end() && i < drops->second.dropBlocks.size())
            prob = drops->second.dropBlocks[i].prob;
        rowList->SetBlock(std::string{blockListNames[i]}, prob);
    }
}

// Turns the row's number into a board cell and the block's name into an index. If either is not
// found nothing is written, because the index or the position would be invalid.
void MapToolGeneratorSpecialMenu::SetProb(int generatorNo, const std::string& blockName, int prob)
{
    const int index = GetGeneratorSpecialBlockIndex(blockName);
    MapToolSlot* const cell = Manager().GetSlotFromGeneratorSpecialNo(generatorNo);
    if (index < 0 || !cell)
        return;
    MapToolManager::Data().SetGeneratorSpecialDropBlock(cell->boardPosition, index, blockName, prob);
}

void MapToolMainMenuMode::Describe(Fields<MapToolMainMenuMode>& f)
{
    f.Field("DropDownSubLevel", &MapToolMainMenuMode::DropDownSubLevel);
    f.Field("DropDownSubLevelDigging", &MapToolMainMenuMode::DropDownSubLevelDigging);
    f.Field("InputBringDownProb", &MapToolMainMenuMode::InputBringDownProb);
    f.Field("ImageBringDownObjs", &MapToolMainMenuMode::ImageBringDownObjs);
    f.Field("TextTotalProb", &MapToolMainMenuMode::TextTotalProb);
    f.Field("InputFieldBringDownKeepShowObject", &MapToolMainMenuMode::InputFieldBringDownKeepShowObject);
    f.Field("InputBossThrowObsProb", &MapToolMainMenuMode::InputBossThrowObsProb);
    f.Field("ImageBossThrowObsBlocks", &MapToolMainMenuMode::ImageBossThrowObsBlocks);
    f.Field("TextBossThrowObsTotalProb", &MapToolMainMenuMode::TextBossThrowObsTotalProb);
    f.Field("ToggleDiggingDirections", &MapToolMainMenuMode::ToggleDiggingDirections);
    f.Field("TextMode", &MapToolMainMenuMode::TextMode);
    f.Operation("OnSelectDropDownSubLevel", &MapToolMainMenuMode::OnSelectDropDownSubLevel);
    f.Operation("OnPressButtonNewSubLevel", &MapToolMainMenuMode::OnPressButtonNewSubLevel);
    f.Operation("OnPressButtonRemoveSubLevel", &MapToolMainMenuMode::OnPressButtonRemoveSubLevel);
    f.Operation("OnPressButtonPrevSubLevel", &MapToolMainMenuMode::OnPressButtonPrevSubLevel);
    f.Operation("OnPressButtonNextSubLevel", &MapToolMainMenuMode::OnPressButtonNextSubLevel);
    f.Operation("OnSelectDropDownSubLevelDigging", &MapToolMainMenuMode::OnSelectDropDownSubLevelDigging);
    f.Operation("OnPressButtonNewSubLevelDigging", &MapToolMainMenuMode::OnPressButtonNewSubLevelDigging);
    f.Operation("OnPressButtonRemoveSubLevelDigging", &MapToolMainMenuMode::OnPressButtonRemoveSubLevelDigging);
    f.Operation("OnPressButtonPrevSubLevelDigging", &MapToolMainMenuMode::OnPressButtonPrevSubLevelDigging);
    f.Operation("OnPressButtonNextSubLevelDigging", &MapToolMainMenuMode::OnPressButtonNextSubLevelDigging);
    f.Operation("OnValueChangeBringDownKeepShowObject", &MapToolMainMenuMode::OnValueChangeBringDownKeepShowObject);
}

void MapToolMainMenuMode::OnStart()
{
    for (std::size_t i = 0; i < InputBringDownProb.size(); ++i)
        if (InputBringDownProb[i])
            InputBringDownProb[i]->onEndEdit.AddListener(this, [this, i](const std::string& text) {
                if (const std::optional<int> value = ParseCount(text); value && i < Level().dropBringDownProb.size())
                    Level().dropBringDownProb[i] = std::clamp(*value, 0, kMostPercent);
                // Redraws even when the text was refused, which puts the stored weight back into
                // the field.
                ModeBringDownRefresh();
            });
    for (std::size_t i = 0; i < InputBossThrowObsProb.size(); ++i)
        if (InputBossThrowObsProb[i])
            InputBossThrowObsProb[i]->onEndEdit.AddListener(this, [this, i](const std::string& text) {
                OnChangedBossThrowProbInputText(static_cast<int>(i), text);
            });
    for (std::size_t i = 0; i < ToggleDiggingDirections.size(); ++i)
        if (ToggleDiggingDirections[i])
            ToggleDiggingDirections[i]->onValueChanged.AddListener(
                this, [this, i](bool) { OnValueChangedDiggingDirection(static_cast<int>(i) + 1); });
    Reset();
}

// Shows the loaded level's mode settings with quiet setters, so that loading a level does not
// count as editing it. Without a level it does nothing.
void MapToolMainMenuMode::Reset()
{
    if (!MapData::main)
        return;
    ModeBringDownRefresh();
    RefreshBossThrowObs();
    SetDiggingDirection(Level().diggingScrollDirection);
    SetBringDownKeepShowObject(Level().keepShowBringDownObjectCount);
    if (MapToolManager::Existing() && Manager().topMenu)
        Manager().topMenu->ShowModeSubMenu(Level().target);
    // The list of the level's kind shows the board being edited.
    const Ref<Dropdown>& list = Level().target == GoalTarget::Digging ? DropDownSubLevelDigging : DropDownSubLevel;
    // FillSubLevels sets the current sub-map to 0 as a side effect. The index is saved here and
    // restored after the refill, or resetting the panel would silently switch the editor to the
    // first sub-map.
    const int current = Level().currentBoardDataIndex;
    if (list && list->Options().size() != static_cast<std::size_t>(Level().SubMapCount())) {
        FillSubLevels(list, Level().SubMapCount());
        Level().currentBoardDataIndex = current;
    }
    if (list)
        list->SetValueWithoutNotify(current);
}

void MapToolMainMenuMode::ModeBringDownRefresh()
{
    ShowPercentages(Level().dropBringDownProb, InputBringDownProb, ImageBringDownObjs, {}, TextTotalProb, {});
}

void MapToolMainMenuMode::RefreshBossThrowObs()
{
    for (std::size_t i = 0; i < Level().bossThrowObsProbs.size(); ++i) {
        const int value = Level().bossThrowObsProbs[i];
        if (InputField* input = At(InputBossThrowObsProb, i))
            input->SetTextWithoutNotify(std::to_string(value));
        if (Image* picture = At(ImageBossThrowObsBlocks, i))
            picture->SetColor(value > 0 ? Color::White() : kFaded);
    }
}

void MapToolMainMenuMode::OnChangedBossThrowProbInputText(int index, const std::string& text)
{
    const std::size_t at = static_cast<std::size_t>(index);
    // The index is turned into size_t before it is tested, so the test for a negative value is
    // made on the original int.
    if (const std::optional<int> value = ParseCount(text); value && index >= 0 && at < Level().bossThrowObsProbs.size())
        Level().bossThrowObsProbs[at] = std::clamp(*value, 0, kMostPercent);
    RefreshBossThrowObs();
}

// Directions start at 1, so direction 1 switches on the first toggle. A value outside the toggles'
// range leaves them as they are.
void MapToolMainMenuMode::SetDiggingDirection(int direction)
{
    if (direction < 1 || direction > static_cast<int>(ToggleDiggingDirections.size()))
        return;
    if (Toggle* toggle = At(ToggleDiggingDirections, static_cast<std::size_t>(direction - 1)))
        toggle->SetIsOnWithoutNotify(true);
}

// The event arrives for the toggle that goes off as well as for the one that goes on. Only a
// toggle that is now on stores its direction, so the order of the two events does not matter.
void MapToolMainMenuMode::OnValueChangedDiggingDirection(int index)
{
    if (const Toggle* toggle = At(ToggleDiggingDirections, static_cast<std::size_t>(index - 1));
        toggle && toggle->IsOn())
        Level().diggingScrollDirection = index;
}

void MapToolMainMenuMode::SetBringDownKeepShowObject(int count)
{
    if (InputFieldBringDownKeepShowObject)
        InputFieldBringDownKeepShowObject->SetTextWithoutNotify(std::to_string(count));
}

// A negative number or text that is no number leaves the level alone and puts the stored count
// back into the field. Zero is accepted.
void MapToolMainMenuMode::OnValueChangeBringDownKeepShowObject(const std::string& value)
{
    if (const std::optional<int> count = ParseCount(value); count && *count >= 0)
        Level().keepShowBringDownObjectCount = *count;
    else
        SetBringDownKeepShowObject(Level().keepShowBringDownObjectCount);
}

// Lists the sub-maps by level number and position: level 42 with three sub-maps gives "42 - 1" to
// "42 - 3". There is at least one entry, even for a count of 0. The current sub-map becomes the
// first one even when no list is set, so callers must choose another afterwards if they need it.
void MapToolMainMenuMode::FillSubLevels(const Ref<Dropdown>& list, int count)
{
    if (list) {
        std::vector<std::string> entries;
        for (int i = 1; i <= std::max(count, 1); ++i)
            entries.push_back(fmt::format("{} - {}", Level().gid, i));
        list->SetOptions(entries);
        list->SetValueWithoutNotify(0);
    }
    Level().currentBoardDataIndex = 0;
}

void MapToolMainMenuMode::ResetSubLevelList(int count)
{
    FillSubLevels(DropDownSubLevel, count);
}

void MapToolMainMenuMode::ResetSubLevelListDiggingMode(int count)
{
    FillSubLevels(DropDownSubLevelDigging, count);
}

// Choosing the current sub-map again is ignored, which avoids rebuilding the board for nothing.
// For another valid index, the index must change before the rebuild, since the board is drawn from
// the current sub-map.
void MapToolMainMenuMode::OnSelectDropDownSubLevel(int index)
{
    if (index == Level().currentBoardDataIndex || index < 0 || index >= Level().SubMapCount())
        return;
    Level().currentBoardDataIndex = index;
    Manager().ResetCurrentBoardData();
}

// FillSubLevels goes back to index 0, so the new sub-map, which is the last one, is selected
// afterwards. With two sub-maps after the addition, the index goes from 0 to 1, and
// OnSelectDropDownSubLevel sees a change and rebuilds the board.
void MapToolMainMenuMode::NewSubLevel(const Ref<Dropdown>& list)
{
    Level().AddNewSubMap();
    FillSubLevels(list, Level().SubMapCount());
    if (list)
        list->SetValueWithoutNotify(Level().SubMapCount() - 1);
    OnSelectDropDownSubLevel(Level().SubMapCount() - 1);
}

// Refilling the list moves the current index to 0, away from the removed sub-map, so it must come
// before the board is rebuilt. The editor therefore shows the first sub-map after a removal.
void MapToolMainMenuMode::RemoveSubLevel(const Ref<Dropdown>& list)
{
    Level().RemoveSubMap(Level().currentBoardDataIndex);
    FillSubLevels(list, Level().SubMapCount());
    Manager().ResetCurrentBoardData();
}

// Moves just the dropdown; the level's index is not touched here. SetValue is used instead of the
// quiet setter so that the dropdown's own change event can select the sub-map. A step past either
// end is ignored and does not wrap round.
void MapToolMainMenuMode::StepSubLevel(const Ref<Dropdown>& list, int step)
{
    if (!list)
        return;
    const int next = list->Value() + step;
    if (next >= 0 && next < static_cast<int>(list->Options().size()))
        list->SetValue(next);
}

void MapToolMainMenuMode::OnPressButtonNewSubLevel()
{
    NewSubLevel(DropDownSubLevel);
}

void MapToolMainMenuMode::OnPressButtonRemoveSubLevel()
{
    RemoveSubLevel(DropDownSubLevel);
}

void MapToolMainMenuMode::OnPressButtonPrevSubLevel()
{
    StepSubLevel(DropDownSubLevel, -1);
}

void MapToolMainMenuMode::OnPressButtonNextSubLevel()
{
    StepSubLevel(DropDownSubLevel, 1);
}

void MapToolMainMenuMode::OnPressButtonNewSubLevelDigging()
{
    NewSubLevel(DropDownSubLevelDigging);
}

void MapToolMainMenuMode::OnPressButtonRemoveSubLevelDigging()
{
    RemoveSubLevel(DropDownSubLevelDigging);
}

void MapToolMainMenuMode::OnPressButtonPrevSubLevelDigging()
{
    StepSubLevel(DropDownSubLevelDigging, -1);
}

void MapToolMainMenuMode::OnPressButtonNextSubLevelDigging()
{
    StepSubLevel(DropDownSubLevelDigging, 1);
}

void MapToolMainMenuCollect::Describe(Fields<MapToolMainMenuCollect>& f)
{
    f.Field("ImageBlocks", &MapToolMainMenuCollect::ImageBlocks);
    f.Field("InputCollectCount", &MapToolMainMenuCollect::InputCollectCount);
    f.Field("ToggleCollectBlocks", &MapToolMainMenuCollect::ToggleCollectBlocks);
    f.Field("ButtonsLower", &MapToolMainMenuCollect::ButtonsLower);
    f.Field("ButtonsRaise", &MapToolMainMenuCollect::ButtonsRaise);
    f.Field("ButtonsAuto", &MapToolMainMenuCollect::ButtonsAuto);
    f.Field("ObjListSelectCollectBlock", &MapToolMainMenuCollect::ObjListSelectCollectBlock);
    f.Field("ObjListSelectRescueBear", &MapToolMainMenuCollect::ObjListSelectRescueBear);
    f.Field("blockTemplate", &MapToolMainMenuCollect::blockTemplate);
    f.Field("goalCodes", &MapToolMainMenuCollect::goalCodes);
}

// Connects the controls of each goal, skipping those the scene leaves unset, and makes the block
// choices once. The goal's index is copied into the handlers, so each control edits its own goal.
void MapToolMainMenuCollect::OnStart()
{
    for (std::size_t i = 0; i < MapData::MaxCollect; ++i) {
        const int index = static_cast<int>(i);
        if (Toggle* toggle = At(ToggleCollectBlocks, i))
            toggle->onValueChanged.AddListener(this, [this, index](bool on) { OnChangedToggleBlocks(index, on); });
        if (InputField* input = At(InputCollectCount, i))
            input->onEndEdit.AddListener(this,
                                         [this, index](const std::string& text) { OnChangedInputText(index, text); });
        if (Button* lower = At(ButtonsLower, i))
            lower->onClick.AddListener(this, [this, index] { OnPressControlCountButton(index, true); });
        if (Button* raise = At(ButtonsRaise, i))
            raise->onClick.AddListener(this, [this, index] { OnPressControlCountButton(index, false); });
        if (Button* automatic = At(ButtonsAuto, i))
            automatic->onClick.AddListener(this, [this, index] { OnPressCollectAutoSet(index); });
    }
    if (!madeButtons && ObjListSelectCollectBlock && blockTemplate) {
        madeButtons = true;
        for (const std::string& code : goalCodes) {
            const Ref<GameObject> item = MakeItem(blockTemplate, ObjListSelectCollectBlock, code,
                                                  Manager().GetBlockSprite(code), code == "X" ? "None" : code);
            item->GetComponent<Button>()->onClick.AddListener(this, [this, code] {
                if (Input::GetKey(KeyCode::LeftShift))
                    OpenBlockSearch("collect", code);
                else
                    OnPressSelectBlock(code);
            });
        }
    }
    Reset();
}

void MapToolMainMenuCollect::Refresh()
{
    if (!MapData::main)
        return;
    for (std::size_t i = 0; i < MapData::MaxCollect; ++i) {
        const MapDataCollectBlock& goal = Level().collectBlocks[i];
        if (InputField* input = At(InputCollectCount, i))
            input->SetTextWithoutNotify(std::to_string(goal.count));
        if (Image* image = At(ImageBlocks, i)) {
            const Sprite sprite = Manager().GetBlockSprite(goal.blockType);
            // A goal without a block type, or whose type has no sprite, shows no picture. A goal
            // with a type but a count of 0 shows it faded.
            image->GetObject().SetActive(!goal.blockType.empty() && sprite);
            image->SetSprite(sprite);
            image->SetColor(goal.count > 0 ? Color::White() : kFaded);
        }
    }
    // The top menu shows the goals as well, so it is refreshed after each redraw here to stay in
    // step with the edited counts.
    if (Manager().topMenu)
        Manager().topMenu->RefreshCollect();
}

void MapToolMainMenuCollect::Reset()
{
    Refresh();
    if (ObjListSelectCollectBlock)
        ObjListSelectCollectBlock->GetObject().SetActive(false);
    if (ObjListSelectRescueBear)
        ObjListSelectRescueBear->SetActive(false);
    // The toggles are switched off quietly, so OnChangedToggleBlocks does not run; that is why the
    // lists are hidden and the selected index is cleared by hand.
    for (const Ref<Toggle>& toggle : ToggleCollectBlocks)
        if (toggle)
            toggle->SetIsOnWithoutNotify(false);
    selectedBlockIndex = -1;
}

void MapToolMainMenuCollect::OnChangedToggleBlocks(int index, bool on)
{
    if (!on) {
        // Switching off a toggle that is not the selected one must not close the lists, as they
        // then serve another goal. They close only when no goal remains selected.
        if (index == selectedBlockIndex)
            selectedBlockIndex = -1;
        if (selectedBlockIndex == -1) {
            if (ObjListSelectCollectBlock)
                ObjListSelectCollectBlock->GetObject().SetActive(false);
            if (ObjListSelectRescueBear)
                ObjListSelectRescueBear->SetActive(false);
        }
        return;
    }
    // One goal is edited at a time.
    for (std::size_t i = 0; i < ToggleCollectBlocks.size(); ++i)
        if (static_cast<int>(i) != index && ToggleCollectBlocks[i])
            ToggleCollectBlocks[i]->SetIsOnWithoutNotify(false);
    selectedBlockIndex = index;
    if (ObjListSelectCollectBlock)
        ObjListSelectCollectBlock->GetObject().SetActive(true);
    // Rescue goals need their extra list and the rescue layer on the board, so both are shown as
    // soon as such a goal is opened.
    const bool rescue = Level().collectBlocks[static_cast<std::size_t>(index)].blockType == "RB";
    if (ObjListSelectRescueBear)
        ObjListSelectRescueBear->SetActive(rescue);
    if (rescue)
        Manager().ToggleShowRescueBearLayer(true);
}

// Changes the goal whose toggle is on and does nothing without one. "X" clears the whole goal with
// its count, while another code replaces the type and keeps the count. The rescue list is hidden
// first, so it stays open only for "RB".
void MapToolMainMenuCollect::OnPressSelectBlock(const std::string& name)
{
    if (selectedBlockIndex < 0 || selectedBlockIndex >= MapData::MaxCollect)
        return;
    if (ObjListSelectRescueBear)
        ObjListSelectRescueBear->SetActive(false);
    MapDataCollectBlock& goal = Level().collectBlocks[static_cast<std::size_t>(selectedBlockIndex)];
    if (name == "X") {
        goal = {};
    } else {
        goal.blockType = name;
        if (name == "RB") {
            if (ObjListSelectRescueBear)
                ObjListSelectRescueBear->SetActive(true);
            Manager().ToggleShowRescueBearLayer(true);
        }
    }
    Refresh();
}

void MapToolMainMenuCollect::OnChangedInputText(int index, const std::string& text)
{
    if (index < 0 || index >= MapData::MaxCollect)
        return;
    MapDataCollectBlock& goal = Level().collectBlocks[static_cast<std::size_t>(index)];
    const std::optional<int> value = ParseCount(text);
    if (!value) {
        // Text that is no number keeps the old count.
        Refresh();
        return;
    }
    // A goal without a block type cannot have a count, so its number is forced to 0. Negative
    // input also becomes 0.
    goal.count = *value > 0 && !goal.blockType.empty() ? *value : 0;
    Refresh();
}

void MapToolMainMenuCollect::OnPressControlCountButton(int index, bool lower)
{
    if (index < 0 || index >= MapData::MaxCollect)
        return;
    MapDataCollectBlock& goal = Level().collectBlocks[static_cast<std::size_t>(index)];
    if (goal.blockType.empty())
        return;
    goal.count = std::max(0, goal.count + (lower ? -1 : 1));
    Refresh();
}

// Takes the count from the board. A result of 0 leaves the goal's present count alone, so pressing
// this on a board without such pieces does not erase a number entered by hand.
void MapToolMainMenuCollect::OnPressCollectAutoSet(int index)
{
    if (index < 0 || index >= MapData::MaxCollect)
        return;
    if (const int count = Manager().CountCollect(index); count != 0) {
        Level().collectBlocks[static_cast<std::size_t>(index)].count = count;
        Refresh();
    }
}

void MapToolOptionMenu::Describe(Fields<MapToolOptionMenu>& f)
{
    f.Field("objLoadOption", &MapToolOptionMenu::objLoadOption);
    f.Field("ButtonLevelPaste", &MapToolOptionMenu::ButtonLevelPaste);
    f.Field("TextBuildNumber", &MapToolOptionMenu::TextBuildNumber);
    f.Field("ToggleShowButton", &MapToolOptionMenu::ToggleShowButton);
    f.Field("ViewPanel", &MapToolOptionMenu::ViewPanel);
    f.Field("TextSet", &MapToolOptionMenu::TextSet);
    f.Field("ButtonTypeA", &MapToolOptionMenu::ButtonTypeA);
    f.Field("ButtonTypeB", &MapToolOptionMenu::ButtonTypeB);
    f.Operation("OnPressTypeA", &MapToolOptionMenu::OnPressTypeA);
    f.Operation("OnPressTypeB", &MapToolOptionMenu::OnPressTypeB);
    f.Operation("OnPressShowButton", &MapToolOptionMenu::OnPressShowButton);
    f.Operation("OnPressLevelCopy", &MapToolOptionMenu::OnPressLevelCopy);
    f.Operation("OnPressLevelPaste", &MapToolOptionMenu::OnPressLevelPaste);
}

void MapToolOptionMenu::OnStart()
{
    // A 4:3 screen has no room beside the board, so the panel starts put aside there.
    const bool narrow = Screen::Width() > 0 && static_cast<float>(Screen::Height()) / Screen::Width() == 0.75f;
    const bool aside = narrow || PlayerDataManager::IsIPad;
    if (aside && ViewPanel)
        ViewPanel->SetAnchoredPosition({kAsideX, ViewPanel->AnchoredPosition().y});
    // The toggle follows the starting position quietly, so the panel does not slide when the
    // editor opens.
    if (ToggleShowButton)
        ToggleShowButton->SetIsOnWithoutNotify(!aside);
    if (objLoadOption)
        objLoadOption->SetActive(false);
    if (TextBuildNumber)
        TextBuildNumber->SetText(fmt::format("rev {}", BuildNumber::GetSVNRevision()));
    // Pasting is possible only after a level has been copied; OnPressLevelCopy enables the button.
    if (ButtonLevelPaste)
        ButtonLevelPaste->SetInteractable(false);
    MapToolManager& manager = Manager();
    if (manager.topMenu && manager.topMenu->DropDownEpisode)
        manager.CurrentSelectEpisodeIndex = manager.topMenu->DropDownEpisode->Value();
    MapData::MaxEpisode = 0;
    Load(false);
}

// Switches the editor to one of the two level sets and loads it, unless the top menu is busy, in
// which case nothing changes. The board width and the set flag are put in place before
// WaitLoadData, which loads the tables of the set being edited. The button of the current set is
// disabled, so one can press just the other.
void MapToolOptionMenu::Load(bool typeA)
{
    MapToolManager& manager = Manager();
    if (manager.topMenu && manager.topMenu->IsBusy())
        return;
    MapData::MaxWidth = typeA ? MapData::TYPE_A_MAX_WIDTH : MapData::TYPE_B_MAX_WIDTH;
    manager.SetLoadTypeA(typeA);
    if (objLoadOption)
        objLoadOption->SetActive(false);
    if (TextSet)
        TextSet->SetText(typeA ? "Set A (9 columns)" : "Set B (12 columns)");
    if (ButtonTypeA)
        ButtonTypeA->SetInteractable(!typeA);
    if (ButtonTypeB)
        ButtonTypeB->SetInteractable(typeA);
    manager.WaitLoadData();
}

void MapToolOptionMenu::OnPressShowButton(bool shown)
{
    if (ViewPanel)
        Tweens::AnchoredMoveXTo(ViewPanel, shown ? kShownX : kAsideX, 0.5f);
}

void MapToolOptionMenu::OnPressTypeA()
{
    Load(true);
}

void MapToolOptionMenu::OnPressTypeB()
{
    Load(false);
}

// Keeps the level's number, not its contents. The button stays disabled for a number of 0 or less,
// which matches the test at the start of the paste.
void MapToolOptionMenu::OnPressLevelCopy()
{
    clipBoardCopyLevel = Level().gid;
    if (ButtonLevelPaste)
        ButtonLevelPaste->SetInteractable(clipBoardCopyLevel > 0);
    Manager().SetMessageLog(fmt::format("{} 레벨을 클립보드에 복사하였습니다.", clipBoardCopyLevel));
}

void MapToolOptionMenu::OnPressLevelPaste()
{
    if (clipBoardCopyLevel <= 0)
        return;
    const int current = Level().gid;
    // The current level is the target and the copied number is the source. The manager is reset
    // afterwards, since the board and panels still show the level as it was before the paste.
    MapData::CopyAndPasteGameData(current, clipBoardCopyLevel);
    Manager().Reset();
    Manager().SetMessageLog(fmt::format("{} 레벨의 맵을 현재 맵에 복사하였습니다.", clipBoardCopyLevel));
}

} // namespace velmora::vq::maptool
