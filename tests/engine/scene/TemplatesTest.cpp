/*
 * Checks templates from their JSON text to live objects. The fixture adds a card with parameters,
 * a second card based on it and a template that contains itself; the tests then instantiate and
 * copy them, or pass faulty trees to Templates::Check and compare the reported problems. The Probe
 * journal shows when hooks run, and that loading or checking a template runs none.
 */
#include "engine/resources/Templates.h"

#include "engine/scene/Probe.h"
#include "engine/scene/Scenes.h"

#include <nlohmann/json.hpp>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class TemplatesTest : public ProbeTest {
protected:
    TemplatesTest()
    {
        // In a template, "${name}" is replaced by a parameter, as part of a text or as a whole
        // value such as the number. A reference is a path from the object that holds it, and "/"
        // means the root of the tree it is written in.
        Templates::Add(R"({
            "Card": {
                "parameters": {"colour": "red", "worth": 1},
                "components": {"Probe": {"label": "card_${colour}", "number": "${worth}", "other": "Face"}},
                "children": [{"name": "Face", "position": [1, 2], "components": {"Probe": {
                    "other": "/", "onUse": [{"target": "/", "call": "Probe.Add"}]}}}]
            },
            "BlueCard": {"base": "Card", "with": {"colour": "blue", "worth": 5}, "layer": "UI",
                         "children": [{"name": "Face", "components": {"Probe": {"number": 9}}}]},
            "Loop": {"children": [{"base": "Loop"}]}
        })"_json);
    }
};

TEST_F(TemplatesTest, ABaseTakesParametersAndIsChangedByName)
{
    // Get builds the template itself, which must not run any hooks.
    Templates::Get("BlueCard");
    EXPECT_EQ(Probe::Take(), "");

    const auto card = Templates::Instantiate("BlueCard")->GetComponent<Probe>();
    // The whole tree is created before any part of it is enabled, so an enable hook can already
    // rely on the other objects.
    EXPECT_EQ(Probe::Take(), "BlueCard.create Face.create BlueCard.enable Face.enable");
    EXPECT_EQ(card->label, "card_blue");
    EXPECT_EQ(card->number, 5);
    // The child named "Face" in BlueCard changes the base's child of that name instead of adding
    // another: its number becomes 9, while its position stays (1, 2).
    EXPECT_EQ(card->other->number, 9);
    EXPECT_EQ(card->other->GetTransform().Position(), Vector3(1, 2));
    // The layer is set on the root alone and passes down to the child.
    EXPECT_EQ(card->other->GetObject().GetLayer(), Layer::UI);
}

TEST_F(TemplatesTest, ACopyPointsIntoItselfAndStillAtWhatLiesOutside)
{
    // "Face" lies inside the card and "/" is the hand around it, while "@BlueCard" names a
    // template. In a copy of the card only the first may point to a new object.
    const auto hand = Build(R"({"children": [
        {"base": "Card", "components": {"Probe": {"objects": ["Face", "/", "@BlueCard"]}}}]})");
    const auto original = hand->GetComponentInChildren<Probe>();
    original->number = 20;
    // Listeners added by code are not copied, while the one from the content is and then points at
    // the copy.
    original->other->onUse.AddListener(original, [](int) { ADD_FAILURE() << "A listener was copied"; });

    const auto copy = Instantiate(original, hand->GetTransform());
    EXPECT_NE(copy->other, original->other);
    EXPECT_EQ(copy->other->other, copy);
    EXPECT_THAT(copy->objects,
                ElementsAre(Ref<GameObject>{copy->other->GetObject()}, hand, Templates::Get("BlueCard")));
    copy->other->onUse.Invoke(3);
    // The copy takes the current value 20, not the template's 1, and its own event adds 3.
    EXPECT_EQ(copy->number, 23);
    EXPECT_EQ(original->number, 20);
}

TEST_F(TemplatesTest, EachMistakeIsReportedWithItsKey)
{
    // Each tree has one mistake, and Check must report exactly one problem. The expected part
    // holds the path to the key, starting from the name "T" given to the tree, or the reason.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"components": {"Prob": {}}})", "T.components.Prob: unknown component"},
        {R"({"components": {"Probe": {"numbr": 1}}})", "Probe.numbr: unknown field"},
        {R"({"components": {"Probe": {"number": "x"}}})", "Probe.number: expected a whole number"},
        {R"({"components": {"Probe": {"other": "Nobody"}}})", "no object at \"Nobody\""},
        {R"({"components": {"Probe": {"objects": ["@Nothing"]}}})", "objects[0]: unknown template"},
        {R"({"components": {"Probe": {"onUse": [{"call": "Probe.Ad"}]}}})", "has the operation \"Probe.Ad\""},
        {R"({"children": [{"name": "A", "layer": "Up"}]})", "T/A.layer: \"Up\" is not one of"},
        {R"({"base": "Card", "with": {"color": "x"}})", "with.color: the base has no such parameter"},
        {R"({"base": "Loop"})", "is built on itself"},
        {R"({"postion": [0, 0]})", "T.postion: unknown key"},
    };
    for (const auto& [tree, problem] : cases)
        EXPECT_THAT(Templates::Check(nlohmann::json::parse(tree), "T"), ElementsAre(HasSubstr(problem)));
    EXPECT_EQ(Probe::Take(), "");
}

TEST_F(TemplatesTest, AFailedSceneLoadIsLoggedAndReleasesItsWaiter)
{
    const PolledWait load = Scenes::Load("Nowhere");
    EXPECT_FALSE(load.await_ready());
    RunFrames();
    // The wait must end although the load failed; otherwise a routine waiting for the scene would
    // hang.
    EXPECT_TRUE(load.await_ready());
    EXPECT_THAT(TakeExceptions(), ElementsAre(HasSubstr("Nowhere")));
}

} // namespace
