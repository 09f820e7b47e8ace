/*
 * Checks that a singleton component follows its living instances and that a dictionary view
 * reflects its source but refuses writes.
 */
#include "shell/MonoSingleton.h"
#include "shell/ReadOnlyDictionary.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

class Keeper final : public MonoSingleton<Keeper> {};

using SingletonTest = EngineTest;

TEST_F(SingletonTest, NewestIsCurrentThenAnyLeftThenAFreshOne)
{
    const Ref<Keeper> made = Keeper::Instance();
    EXPECT_EQ(Keeper::Instance(), made.Get());

    const Ref<Keeper> placed = Make<Keeper>();
    EXPECT_EQ(Keeper::Instance(), placed.Get());
    DestroyNow(placed->GetObject());
    EXPECT_EQ(Keeper::Instance(), &*made);

    DestroyNow(made->GetObject());
    // With both instances gone the call creates a new one, which is then the only root object.
    EXPECT_TRUE(Keeper::Instance()->IsAlive());
    EXPECT_EQ(GameObject::Roots().size(), 1U);
}

TEST(ReadOnlyDictionary, ShowsChangesButMakesNone)
{
    std::map<int, std::string> map;
    ReadOnlyDictionary<int, std::string> view{map};
    map[1] = "one";
    EXPECT_TRUE(view.Contains({1, "one"}));

    DictionaryWriter<int, std::string>& writer = view;
    EXPECT_THAT([&] { writer.Clear(); }, testing::ThrowsMessage<std::logic_error>("This dictionary is read-only"));
    // One entry fits at position 1 of two; starting at 2 leaves no room, so the copy throws.
    std::vector<std::pair<int, std::string>> copy(2);
    view.CopyTo(copy, 1);
    EXPECT_EQ(copy[1].second, "one");
    EXPECT_THROW(view.CopyTo(copy, 2), std::out_of_range);
}

} // namespace
