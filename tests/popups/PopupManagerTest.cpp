/*
 * Exercises the popup manager's stack: covering and uncovering, the ways out of a window, the
 * blocker behind it, the back key, the queue at the lobby and the pop-in. Windows made with Open
 * write the name of their type and of the action to ran, which shows what ran, how often and in
 * which order. A window on top usually slides out before it is gone, so the tests let some tenths
 * of a second pass between closing it and looking at the stack.
 */
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups/PopupCommon.h"
#include "popups/PopupTest.h"

namespace {

constexpr PopupType kInfo = PopupType::PopupCommonInfo;
constexpr PopupType kLost = PopupType::PopupConnectionLost;
constexpr PopupType kQuestion = PopupType::PopupCommonYesNo;
constexpr PopupType kStreakInfo = PopupType::PopupWinningStreakInfo;

// Both levels count, because a window's MainView can be off while its object is active. A window
// without a MainView is judged by its object alone.
bool Shown(const Popup& popup)
{
    return popup.GetObject().IsActiveInHierarchy() && (!popup.MainView || popup.MainView->IsActiveInHierarchy());
}

} // namespace

TEST_F(PopupTest, StackCoversAndUncoversInOrder)
{
    Popup* const first = Open(kInfo);
    Popup* const second = Open(kLost);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(manager->Current(), second);
    EXPECT_EQ(manager->CurrentPopupType, kLost);
    EXPECT_FALSE(Shown(*first));
    EXPECT_TRUE(manager->IsBlockerShown());
    RunSeconds(0.3f);
    // The blocker reaches its full alpha within 0.3 seconds of the windows opening.
    EXPECT_NEAR(manager->imageBackBlocking->GetColor().a, PopupManager::kBlockerAlpha, 1e-3);

    // The same type on top gives the window that is there.
    EXPECT_EQ(manager->Create(kLost), second);
    EXPECT_EQ(OpenCount(), 2);

    second->OnEventClose();
    RunSeconds(0.3f);
    EXPECT_EQ(ran, (std::vector<std::string>{Name(kLost) + " close"}));
    EXPECT_EQ(manager->Current(), first);
    EXPECT_TRUE(Shown(*first));
    // The blocker belongs to the stack and not to one window, so it stays as long as a window is
    // left.
    EXPECT_TRUE(manager->IsBlockerShown());

    first->OnEventClose();
    RunSeconds(0.3f);
    EXPECT_EQ(manager->Current(), nullptr);
    EXPECT_EQ(manager->CurrentPopupType, PopupType::PopupNone);
    EXPECT_FALSE(manager->IsActive);
    // The manager is already idle once the last window has gone. The blocker gets another 0.35
    // seconds before it must be hidden.
    RunSeconds(0.35f);
    EXPECT_FALSE(manager->IsBlockerShown());
}

TEST_F(PopupTest, CloseAllLeavesNothingAndRunsNoAction)
{
    Open(kInfo);
    Open(kLost);
    Open(kQuestion);
    // The stack is empty as soon as this returns, with no frame run and no slide. With false no
    // window's action runs, and only the blocker needs time to go.
    manager->CloseAllPopup(false);
    EXPECT_EQ(manager->Current(), nullptr);
    EXPECT_EQ(manager->CurrentPopupType, PopupType::PopupNone);
    EXPECT_TRUE(manager->listOpenedPopupObject.empty());
    EXPECT_TRUE(ran.empty());
    RunSeconds(0.35f);
    EXPECT_FALSE(manager->IsBlockerShown());
}

// A double tap on a sliding window, or a tap on its other button, pays or starts nothing twice.
TEST_F(PopupTest, AClosingWindowHearsNoFurtherWayOut)
{
    Popup* const popup = Open(kInfo);
    // The first way out marks the window as closing, and the mark makes the three calls after it
    // do nothing. One action is left in ran, the first.
    popup->OnEventOK();
    popup->OnEventOK();
    popup->OnEventClose();
    popup->OnEventNegative();
    EXPECT_TRUE(popup->IsClosing());
    RunSeconds(0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{Name(kInfo) + " ok"}));
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(PopupTest, ANewWindowFinishesTheSlideOutFirst)
{
    Popup* const sliding = Open(kInfo);
    sliding->OnEventOK();
    // Opening the same type again must not hand back the window that is on its way out.
    Popup* const next = manager->Create(kInfo);
    // No frame has passed since the OK, so it was Create that ended the slide and ran the action.
    // The size of ran below shows that it does not run again later.
    EXPECT_EQ(ran, (std::vector<std::string>{Name(kInfo) + " ok"}));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, sliding);
    next->BaseOpen();
    RunSeconds(0.5f);
    EXPECT_EQ(ran.size(), 1U);
    EXPECT_EQ(manager->Current(), next);
}

// A window further down that takes a way out closes itself, and leaves the top window and its blocker alone.
TEST_F(PopupTest, AWindowBelowClosesItselfAndNotTheTop)
{
    Popup* const below = Open(kInfo);
    Popup* const top = Open(kLost);
    below->OnEventNegative();
    // A single frame is enough here: a window below the top does not wait for a slide.
    RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{Name(kInfo) + " negative"}));
    EXPECT_EQ(manager->Current(), top);
    EXPECT_TRUE(Shown(*top));
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_TRUE(manager->IsBlockerShown());
}

TEST_F(PopupTest, AWindowWithoutItsSlideClosesInTheSameFrame)
{
    Popup* const popup = manager->Create(kInfo);
    popup->ShowOpenCloseTweenEffect = false;
    popup->SetCloseEvent([this] { ran.emplace_back("closed"); }).BaseOpen();
    // With the slide turned off, the action has run and the stack is empty before this call
    // returns.
    popup->OnEventClose();
    EXPECT_EQ(ran, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(PopupTest, BlockerAndBackKeyFollowTheWindowsFlags)
{
    Popup* const popup = Open(kInfo);

    popup->UseClosingByBlocker = false;
    manager->OnPressBlocker();
    popup->SetDisableBackKey();
    // True means that the key was used, even though the window refuses to close. Neither this nor
    // the press on the blocker may leave an action in ran.
    EXPECT_TRUE(manager->HandleBackKey());
    RunSeconds(0.4f);
    EXPECT_TRUE(ran.empty());

    // The first flag says whether the blocker hears presses, the second whether it is shown. Here
    // it is visible but deaf, although the window would allow closing by it.
    popup->SetBlocking(false, true);
    popup->UseClosingByBlocker = true;
    EXPECT_FALSE(manager->IsBlockerHeard());
    EXPECT_TRUE(manager->IsBlockerShown());

    popup->SetBlocking(true, true);
    manager->OnPressBlocker();
    RunSeconds(0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{Name(kInfo) + " close"}));
    // With no window open the key is not used, and the caller learns so from false.
    EXPECT_FALSE(manager->HandleBackKey());
}

TEST_F(PopupTest, TheForcedUpdateCannotBeClosed)
{
    Popup* const update = manager->Create(PopupType::PopupForceUpdate);
    ASSERT_NE(update, nullptr);
    update->SetCloseEvent([this] { ran.emplace_back("closed"); }).BaseOpen();
    // Three ways out are tried, the window's own close event among them. The close action must not
    // run and the window must stay on top.
    manager->HandleBackKey();
    manager->OnPressBlocker();
    update->OnEventClose();
    RunSeconds(0.5f);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(manager->Current(), update);
}

// The entries at one index of priorities and important describe one window. The list kept holds
// the surviving priorities in ascending order, because the test sorts what it finds before
// comparing.
struct LobbyQueueCase {
    std::vector<int> priorities;
    std::vector<bool> important;
    std::vector<int> kept;
};

class LobbyQueue : public PopupTest, public testing::WithParamInterface<LobbyQueueCase> {};

TEST_P(LobbyQueue, KeepsTheImportantAndTheFirstOthers)
{
    const LobbyQueueCase& queue = GetParam();
    // Each window needs a type of its own, as asking for the type on top gives back the window
    // that is there. A case can therefore have four windows at most.
    const PopupType types[] = {kInfo, kLost, kQuestion, kStreakInfo};
    std::vector<Popup*> windows;
    for (std::size_t i = 0; i < queue.priorities.size(); ++i) {
        Popup* const popup = manager->Create(types[i], true);
        popup->PriorityAtLobby = queue.priorities[i];
        popup->ImportantPriorityAtLobby = queue.important[i];
        popup->BaseOpen();
        windows.push_back(popup);
    }
    manager->ShowArrangedPopupAtLobby();
    RunFrames(1);

    std::vector<int> kept;
    // The list may hold empty references, which are passed over.
    for (const Ref<Popup>& popup : manager->listOpenedPopupObject)
        if (popup)
            kept.push_back(popup->PriorityAtLobby);
    std::ranges::sort(kept);
    EXPECT_EQ(kept, queue.kept);
    // The last opened survivor is on top, shown, with the blocker just beneath it.
    Popup* const top = manager->listOpenedPopupObject.back().Get();
    EXPECT_EQ(manager->Current(), top);
    EXPECT_TRUE(Shown(*top));
    const Transform& blocker = manager->ObjBackBlocking->GetTransform();
    EXPECT_TRUE(manager->IsBlockerShown());
    EXPECT_EQ(blocker.SiblingIndex() + 1, top->GetTransform().SiblingIndex());
}

// Two windows survive in each case. Important ones stay first, and the lowest numbers among the
// others fill what is left: in the first case 3 is important and 1 beats 2 and 5, in the second 2
// and 4 beat 9, and in the third the important 2 and 1 leave no place for 4 or 6.
INSTANTIATE_TEST_SUITE_P(Priorities, LobbyQueue,
                         testing::Values(LobbyQueueCase{{3, 1, 2, 5}, {true, false, false, false}, {1, 3}},
                                         LobbyQueueCase{{4, 2, 9}, {false, false, false}, {2, 4}},
                                         LobbyQueueCase{{2, 6, 1, 4}, {true, false, true, false}, {1, 2}}));

TEST_F(PopupTest, CommonDialogsKeepOrFillTheirWords)
{
    auto* const info =
        dynamic_cast<PopupCommon*>(manager->OpenCommonPopup(kInfo, "", "New episodes have been updated."));
    ASSERT_NE(info, nullptr);
    RunFrames(2);
    EXPECT_EQ(info->TextTitle->GetText(), "Notice");
    EXPECT_EQ(info->TextMessage->GetText(), "New episodes have been updated.");

    auto* const question = manager->Create<PopupCommonYesNo>(kQuestion);
    ASSERT_NE(question, nullptr);
    // An empty text leaves the dialog's default word on that button, while the title given here
    // replaces the default one.
    question->Open("News", "", "", "");
    RunFrames(2);
    EXPECT_EQ(question->TextTitle->GetText(), "News");
    EXPECT_EQ(question->TextButtonYes->GetText(), "Yes");
    EXPECT_EQ(question->TextButtonNo->GetText(), "No");

    // No answers OK without running the question's OK action.
    question->SetOKEvent([this] { ran.emplace_back("yes"); });
    question->SetCloseEvent([this] { ran.emplace_back("no"); });
    question->OnEventClose();
    RunSeconds(0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{"no"}));
}

TEST_F(PopupTest, TheVideoWaitAnswersByItselfWhenAVideoIsReady)
{
    bool ready = false;
    PopupAdLoading::isRewardedVideoReady = [&ready] { return ready; };
    Popup* const wait = Open(PopupType::PopupAdLoading);
    ASSERT_NE(wait, nullptr);
    RunFrames(3);
    EXPECT_TRUE(ran.empty());
    // Nobody presses a button: once the hook answers true, the window takes its own OK.
    ready = true;
    RunSeconds(0.4f);
    PopupAdLoading::isRewardedVideoReady = {};
    EXPECT_EQ(ran, (std::vector<std::string>{Name(PopupType::PopupAdLoading) + " ok"}));
}

TEST_F(PopupTest, OnlyShownObjectsTimeThePopIn)
{
    const Ref<GameObject> root = Build(R"({"name": "Window", "components": {"Popup": {
        "tweeningObjects": [{"obj": "Shown", "delay": 0.25}, {"obj": "Hidden", "delay": 0.9}],
        "DefaultTweeningButtons": ["Hidden"], "ListTweenObjects": ["One", "Two", "Hidden"]}},
        "children": [{"name": "Shown"}, {"name": "Hidden", "active": false}, {"name": "One"}, {"name": "Two"}]})");
    Popup& popup = *root->GetComponent<Popup>();
    popup.BaseOpen();
    // The hidden object has the longer delay, 0.9, but does not count, so 0.25 is the longest.
    EXPECT_FLOAT_EQ(popup.tweeningMaxDelay, 0.25f);
    // The list starts after that delay and adds one step for each shown entry. One and Two count,
    // Hidden does not, which makes two steps.
    EXPECT_FLOAT_EQ(popup.totalListDelay, 0.25f + 2 * Popup::kListStep);
    // A hidden button still pops in, so that it is ready when shown.
    EXPECT_EQ(root->GetTransform().Find("Hidden")->LocalScale().x, 0.f);
    // Long enough for the delays and the pop-in to end, with every object checked below at full
    // scale.
    RunSeconds(1.5f);
    EXPECT_EQ(root->GetTransform().Find("Two")->LocalScale().x, 1.f);
    EXPECT_EQ(root->GetTransform().Find("Hidden")->LocalScale().x, 1.f);
}
