/*
 * Works the ready-made widgets by clicks, drags and keys and compares the values that their events
 * report. A recorder is attached just before the part of interest, so what happened earlier is not
 * in its list, and exact lists also prove that no extra event was sent. Scrolling tests let
 * seconds of frames pass where a list has to come to rest.
 */
#include "InterfaceTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollSnap.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

namespace {

using testing::ElementsAre;

class Widgets : public InterfaceTest {
protected:
    // Returns a list that the listener shares, so it stays valid for as long as either of them
    // holds it. References are stripped from the type, so that the list stores its own copies of
    // the values.
    template <class Value>
    auto Record(Event<Value>& event)
    {
        const auto values = std::make_shared<std::vector<std::remove_cvref_t<Value>>>();
        event.AddListener(canvas, [values](Value value) { values->push_back(value); });
        return values;
    }

    // Children are named by their index, so tests can find them by paths such as
    // "List/Viewport/Content/3".
    void FillList(int count)
    {
        for (int i = 0; i < count; ++i)
            Templates::Instantiate("GreenButton", Get<Transform>("List/Viewport/Content"))->SetName(std::to_string(i));
        RunFrames();
    }
};

TEST_F(Widgets, AGroupKeepsExactlyOneToggleOn)
{
    Show(R"({"name": "Tabs", "components": {"ToggleGroup": {}, "HorizontalLayoutGroup": {}}, "children": [
        {"name": "A", "base": "RadioToggle", "components": {"Toggle": {"group": "..", "isOn": true}}},
        {"name": "B", "base": "RadioToggle", "components": {"Toggle": {"group": ".."}}}]})");
    const auto a = Record(Get<Toggle>("Tabs/A")->onValueChanged);
    const auto b = Record(Get<Toggle>("Tabs/B")->onValueChanged);
    // A is on already, so this must not send an event. The second click on B must not send one
    // either, as it would leave the group with nothing on.
    Get<Toggle>("Tabs/A")->SetIsOn(true);
    Click(CenterOf("Tabs/B"));
    Click(CenterOf("Tabs/B"));
    EXPECT_THAT(*a, ElementsAre(false));
    EXPECT_THAT(*b, ElementsAre(true));
    EXPECT_FALSE(Get<Transform>("Tabs/A/Box/Mark")->GetObject().IsActiveSelf());
}

TEST_F(Widgets, ASliderAndADropdownThatFollowEachOtherSettle)
{
    Show(R"({"name": "Slider", "base": "Slider", "components": {"Slider": {"maxValue": 3, "wholeNumbers": true}}},
            {"name": "Pick", "base": "Dropdown", "position": [0, 200],
             "components": {"Dropdown": {"options": ["a", "b", "c", "d"]}}})");
    const auto slider = Get<Slider>("Slider");
    const auto dropdown = Get<Dropdown>("Pick");
    const auto slid = Record(slider->onValueChanged);
    const auto picked = Record(dropdown->onValueChanged);
    // Each widget sets the other, which ends only because setting a value that is already there
    // sends nothing.
    slider->onValueChanged.AddListener(canvas, [=](float value) { dropdown->SetValue(static_cast<int>(value)); });
    dropdown->onValueChanged.AddListener(canvas, [=](int value) { slider->SetValue(static_cast<float>(value)); });

    // Rounds to 0, and -1 is clamped to 0, so neither is a change. 99 is clamped to 3, the last
    // option, and is the first value recorded.
    slider->SetValue(0.2f);
    dropdown->SetValue(-1);
    dropdown->SetValue(99);
    // The press at 30, just right of the middle, already moves the slider to 2; the step far to
    // the left then takes it to 0.
    Drag({30, 0}, {-600, 0}, 1);
    EXPECT_THAT(*slid, ElementsAre(3.f, 2.f, 0.f));
    EXPECT_THAT(*picked, ElementsAre(3, 2, 0));
}

TEST_F(Widgets, ADropdownOpensOnScreenOverItsNeighboursAndClosesOnAnyClick)
{
    Show(R"({"name": "Pick", "base": "Dropdown", "position": [0, -300],
             "components": {"Dropdown": {"options": ["a", "b", "c"]}}},
            {"name": "Later", "base": "Panel"})");
    const auto dropdown = Get<Dropdown>("Pick");
    const auto picked = Record(dropdown->onValueChanged);
    Click({0, -300});
    // The box is only 60 units above the lower screen edge, so the list has to open upwards.
    EXPECT_GT(CenterOf("Pick/List").y, -300.f);
    // Later is drawn after the dropdown, so this click reaches the item only if the open list lies
    // above its siblings.
    Click(CenterOf("Pick/List/Scroll/Viewport/Content/Item 1"));
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(Get<Text>("Pick/Text")->GetText(), "b");

    Click({0, -300});
    ASSERT_TRUE(dropdown->IsOpen());
    Click({600, 300});
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_THAT(*picked, ElementsAre(1));
}

TEST_F(Widgets, AnInputFieldEditsWholeCharactersEvenWhilePointersAreOff)
{
    Show(R"({"name": "Name", "base": "InputField", "components": {"InputField": {"characterLimit": 3}}})");
    const auto field = Get<InputField>("Name");
    const auto ended = Record(field->onEndEdit);
    Type("unheard");
    Click({0, 0});
    EventSystem::Disable();
    // The limit counts characters, not bytes: the first three take six bytes and fit, and z is
    // dropped. The caret then steps back over the last one and Backspace removes the é, which
    // leaves two.
    Type("aé家z");
    Tap(KeyCode::LeftArrow);
    Tap(KeyCode::Backspace);
    Tap(KeyCode::Return);
    EventSystem::Enable();

    Click({100, 0});
    Type("x");
    // Escape drops the x and still ends the edit, so the old text is reported a second time.
    Tap(KeyCode::Escape);
    EXPECT_THAT(*ended, ElementsAre("a家", "a家"));

    const auto changed = Record(field->onValueChanged);
    // The same text as before, so no change is sent.
    field->SetText("a家");
    field->SetText("new");
    EXPECT_THAT(*changed, ElementsAre("new"));
}

TEST_F(Widgets, ANumberFieldTakesOnlyANumberAndEndsOnAPressElsewhere)
{
    Show(R"({"name": "Count", "base": "InputField", "components": {"InputField": {"contentType": "Integer"}}})");
    const auto ended = Record(Get<InputField>("Count")->onEndEdit);
    Click({0, 0});
    // The minus is taken only at the start, and x and the point are refused, which leaves -12.
    Type("-1x.2-");
    Click({500, 0});
    EXPECT_THAT(*ended, ElementsAre("-12"));
}

TEST_F(Widgets, AListDraggedByAButtonGlidesSpringsBackAndClicksNothing)
{
    Show(R"({"name": "List", "base": "ScrollList"})");
    FillList(12);
    const auto list = Get<ScrollRect>("List");
    Get<Button>("List/Viewport/Content/1")->onClick.AddListener(canvas, [] { ADD_FAILURE() << "clicked"; });

    Drag({0, 0}, {0, 100});
    const float released = list->Content()->AnchoredPosition().y;
    // The list must still be moving at the release, or there would be no glide to measure.
    EXPECT_GT(list->Velocity().y, 0.f);
    RunSeconds(4.f);
    EXPECT_GT(list->Content()->AnchoredPosition().y, released + 50.f);
    EXPECT_EQ(list->Velocity(), Vector2{});

    Drag({0, 100}, {0, -900});
    // 1 is the top end of the list and 0 the bottom, so more than 1 means that it was pulled past
    // its top.
    EXPECT_GT(list->NormalizedPosition().y, 1.f);
    RunSeconds(2.f);
    EXPECT_EQ(list->NormalizedPosition().y, 1.f);

    MoveTo({0, 0});
    Input::QueueWheel({0, -100});
    RunFrames();
    EXPECT_EQ(list->NormalizedPosition().y, 0.f);
}

TEST_F(Widgets, ASnappingListStartsOnItsPanelAndAlwaysRestsOnOne)
{
    Show(R"({"name": "List", "base": "SnapList", "with": {"size": [300, 100]}})");
    const auto list = Get<ScrollSnap>("List");
    // Set while the list is still empty, so the choice has to be kept until the panels exist.
    list->SetStartingPanel(3);
    FillList(6);
    EXPECT_NEAR(CenterOf("List/Viewport/Content/3").x, 0.f, 0.01f);

    // A slow drag of 1 unit a step stays on its panel. The next one, 80 units at 16 a step, is
    // enough to move to the panel before it.
    Drag({0, 0}, {40, 0}, 40);
    EXPECT_EQ(list->CurrentPanel(), 3);
    Drag({0, 0}, {80, 0});
    RunSeconds(2.f);
    EXPECT_NEAR(CenterOf("List/Viewport/Content/2").x, 0.f, 0.01f);

    list->SetStartingPanel(99);
    RunFrames();
    // 99 is clamped to the last of the six panels.
    EXPECT_EQ(list->CurrentPanel(), 5);
}

} // namespace
