/*
 * Runs four small windows: the card of received rewards, the request for a rating, the fan page
 * offer and the tutorial card. Each opener of the reward card fills its slots through SetGrid and
 * SetItem, which also record the items and amounts. OnStart reads those records to launch the coin
 * effects, so an opener has to run before it. The video button uses the last recorded item, grants
 * it once more and opens a second card. The fan page window pays its reward once, guarded by a
 * stored flag, and shows it on the same reward card.
 */
#include "popups/shops/PopupRewardItems.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/MatchSeams.h"
#include "meta/lobby/SceneLobby.h"
#include "platform/Desktop.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "services/ads/AdNetworkManager.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"
#include "shell/widgets/UIOverlayEffectManager.h"

#include <algorithm>

REGISTER_COMPONENT(PopupRewardItems);
REGISTER_COMPONENT(PopupRating);
REGISTER_COMPONENT(PopupLikfeFanpage);
REGISTER_COMPONENT(PopupLiteTutorial);

namespace {

// The level flow shows the card at the start of a tutorial level.
const bool installed = [] {
    // The hook does nothing when no popup manager exists or no card could be created, so the level
    // flow carries on without the card.
    MatchSeams::openLiteTutorial = [](int index) {
        PopupManager* const popups = PopupManager::Existing();
        if (auto* const card = popups ? popups->Create<PopupLiteTutorial>(PopupType::PopupLiteTutorial) : nullptr)
            card->Open(index);
    };
    return true;
}();

constexpr std::string_view kClickFanPageKey = "ClickFanPage";
constexpr Vector2 kCSRewardGridPlace{0.f, 100.f};
constexpr float kClaimBesideVideoX = -130.f;
constexpr float kFanPageButtonTextX = 30.f;
constexpr float kStoreReviewSeconds = 2.f;

void SetShown(const Ref<GameObject>& obj, bool shown)
{
    if (obj)
        obj->SetActive(shown);
}

} // namespace

void PopupRewardItems::Describe(Fields<PopupRewardItems>& f)
{
    f.Base<Popup>();
    f.Field("gridRoot", &PopupRewardItems::gridRoot);
    f.Field("ImageRewardItem", &PopupRewardItems::ImageRewardItem);
    f.Field("items", &PopupRewardItems::items);
    f.Field("TextRewardValue", &PopupRewardItems::TextRewardValue);
    f.Field("ObjUserCSRewardPanel", &PopupRewardItems::ObjUserCSRewardPanel);
    f.Field("TextUserCSRewardMessage", &PopupRewardItems::TextUserCSRewardMessage);
    f.Field("ObjButtonRewardVideoAD", &PopupRewardItems::ObjButtonRewardVideoAD);
    f.Field("ObjButtonClaim", &PopupRewardItems::ObjButtonClaim);
    f.Operation("OnPressClaim", &PopupRewardItems::OnPressClaim);
    f.Operation("OnPressDoubleRewardForWatchAD", &PopupRewardItems::OnPressDoubleRewardForWatchAD);
}

void PopupRewardItems::OnCreate()
{
    // OnStart plays the reward's own sound, so the usual opening and closing sounds are turned
    // off.
    enableOpenCloseSound = false;
}

// Each further slot moves the row 100 to the left, -100 * (count - 1), so that two or three slots
// still sit around the middle. A count of 0 or above three has no place and leaves the row where
// it is.
std::optional<float> PopupRewardItems::GridX(int count)
{
    switch (count) {
    case 3: return -200.f;
    case 2: return -100.f;
    case 1: return 0.f;
    default: return std::nullopt;
    }
}

void PopupRewardItems::SetGrid(int count)
{
    // The loop stops at the shorter of kSlots and the list from the scene. A count of 2 shows
    // slots 0 and 1 and hides slot 2.
    for (int i = 0; i < kSlots && i < static_cast<int>(items.size()); ++i)
        SetShown(items[static_cast<std::size_t>(i)], i < count);
    if (const std::optional<float> x = GridX(count); x && gridRoot) {
        Transform& place = gridRoot->GetTransform();
        // Only x changes; the height and depth from the scene are kept.
        const Vector3 at = place.LocalPosition();
        place.SetLocalPosition({*x, at.y, at.z});
    }
}

void PopupRewardItems::SetItem(int slot, ServerItemIndex itemIndex, int value)
{
    // Each call overwrites this record, so after a list of items it holds the last one shown. The
    // video button reads it.
    recvedRewardItemData = {itemIndex, value};
    // The pictures, the texts and the records are separate lists that may differ in length, so
    // each is checked against its own size.
    const auto at = static_cast<std::size_t>(slot);
    // When there is no sprite for the item, the slot keeps the picture it had.
    if (at < ImageRewardItem.size() && ImageRewardItem[at])
        if (Sprite sprite = UIManager::Instance()->GetServerRewardItemTypeSprite(itemIndex))
            ImageRewardItem[at]->SetSprite(std::move(sprite));
    if (at < TextRewardValue.size() && TextRewardValue[at])
        TextRewardValue[at]->SetText(PlayerDataManager::GetRewardCountValue(itemIndex, value));
    // OnStart reads these two arrays together by slot, so they must be written as a pair.
    if (at < rewardItemIndex.size()) {
        rewardItemIndex[at] = itemIndex;
        RewardCount[at] = value;
    }
}

// The claim button moves 130 to the left to make room for the video button and returns to x 0
// without it; its height stays.
void PopupRewardItems::ShowVideoButton(bool shown)
{
    SetShown(ObjButtonRewardVideoAD, shown);
    if (ObjButtonClaim)
        ObjButtonClaim->SetAnchoredPosition({shown ? kClaimBesideVideoX : 0.f, ObjButtonClaim->AnchoredPosition().y});
}

void PopupRewardItems::Open(const std::vector<RewardItemData>& data)
{
    BaseOpen();
    SetShown(ObjUserCSRewardPanel, false);
    ShowVideoButton(false);
    // Items beyond the third are dropped: five entries show the first three, and the third is then
    // the one on record. An empty list shows no slot at all.
    const int count = std::min(kSlots, static_cast<int>(data.size()));
    SetGrid(count);
    for (int i = 0; i < count; ++i)
        SetItem(i, data[static_cast<std::size_t>(i)].item_index, data[static_cast<std::size_t>(i)].value);
}

// The only opener that can offer the video, and it shows a single item, so what the video doubles
// is exactly what the player sees.
void PopupRewardItems::Open(ServerItemIndex itemIndex, int value, bool enalbeRewardVideoAD)
{
    BaseOpen();
    SetShown(ObjUserCSRewardPanel, false);
    SetGrid(1);
    SetItem(0, itemIndex, value);
    ShowVideoButton(enalbeRewardVideoAD);
}

// The unit depends on the item: 3 hammers read "x 3", 2 hours of unlimited hearts "2h" and 30
// minutes "30m". Items outside the list, soft coins among them, have no label.
std::optional<std::string> PopupRewardItems::BuffLabel(ServerItemIndex itemIndex, int value)
{
    switch (itemIndex) {
    case ServerItemIndex::Coin:
    case ServerItemIndex::BoosterHammer:
    case ServerItemIndex::BoosterCandyPack:
    case ServerItemIndex::BoosterHBomb:
    case ServerItemIndex::BoosterVBomb:
    case ServerItemIndex::PreBoosterPlusMove:
    case ServerItemIndex::PreBoosterHBomb:
    case ServerItemIndex::PreBoosterSimpleBomb: return "x " + std::to_string(value);
    case ServerItemIndex::UnlimitHeartHour: return std::to_string(value) + "h";
    case ServerItemIndex::UnlimitHeartMinute: return std::to_string(value) + "m";
    default: return std::nullopt;
    }
}

void PopupRewardItems::OpenBuff(ServerItemIndex itemIndex, int value, int /*buffTimeSec*/)
{
    BaseOpen();
    SetShown(ObjUserCSRewardPanel, false);
    ShowVideoButton(false);
    SetGrid(1);
    SetItem(0, itemIndex, value);
    // SetItem has already written its general text. What remains concerns the first text alone, so
    // without it there is nothing left to do.
    if (TextRewardValue.empty() || !TextRewardValue[0])
        return;
    const std::optional<std::string> label = BuffLabel(itemIndex, value);
    if (label)
        TextRewardValue[0]->SetText(*label);
    // The label's object is switched both ways, so a text that was hidden shows again for an item
    // with a label.
    TextRewardValue[0]->GetObject().SetActive(label.has_value());
}

void PopupRewardItems::OpenUserCSReward(ServerItemIndex itemIndex, int value, const std::string& csRewardMessage)
{
    BaseOpen();
    SetShown(ObjUserCSRewardPanel, true);
    SetOwnText(TextUserCSRewardMessage, csRewardMessage);
    ShowVideoButton(false);
    // The row is placed before SetGrid runs, because SetGrid then rewrites only its x and keeps
    // the height set here.
    if (gridRoot)
        gridRoot->SetAnchoredPosition(kCSRewardGridPlace);
    SetGrid(1);
    SetItem(0, itemIndex, value);
}

void PopupRewardItems::OnStart()
{
    SoundSFX::Play(SFXIndex::DailyBonusGet);
    UIOverlayEffectManager::Instance()->ShowEffectRibbonFireworks();
    UIManager& ui = *UIManager::Instance();
    for (std::size_t i = 0; i < rewardItemIndex.size() && i < items.size(); ++i) {
        // Slots that SetGrid has hidden launch no effect, as there would be no visible place for
        // the coins to start from.
        if (!items[i] || !items[i]->IsActiveSelf())
            continue;
        const Ref<Transform> from{items[i]->GetTransform()};
        // Only the two currencies fly to their counters; boosters and other items just stay on the
        // card.
        if (rewardItemIndex[i] == ServerItemIndex::SoftCoin)
            ui.ShowGetSoftCoinEffect(from, {}, {}, RewardCount[i]);
        else if (rewardItemIndex[i] == ServerItemIndex::Coin)
            ui.ShowGetCoinEffect(from, {}, {}, RewardCount[i]);
    }
}

void PopupRewardItems::OnEventClose()
{
    if (IsClosing())
        return;
    Popup::OnEventClose();
    // The shared hold on the coin display is released on closing, so it cannot outlast a card that
    // is closed while its coins are still in flight.
    UIManager::holdOnUpdateCoin = false;
}

void PopupRewardItems::OnPressDoubleRewardForWatchAD()
{
    if (IsClosing())
        return;
    const Ref<PopupRewardItems> self{this};
    // The reward is copied, because the callback may run after this window has gone.
    const RewardItemData reward = recvedRewardItemData;
    AdNetworkManager::Instance()->ShowRewardAVIAd([self, reward](bool earned) {
        // A video that was not earned grants nothing and leaves the card open with its button.
        if (!earned)
            return;
        AppEventManager::SendAppEventAdCompleteSimple(AppEventManager::AdAccessedBy::DailySpin);
        // This grants the same amount a second time: a card showing 50, already received, brings
        // the total to 100. It does not depend on the window still being there.
        PlayerDataManager::Instance()->RewardServerItem(
            reward.item_index, reward.value, AppEventManager::ItemEarnedBy::Daily_Bonus_Double_Watch_AD, -1, false);
        if (self)
            self->OnEventClose();
        if (auto* const again = PopupManager::Instance()->Create<PopupRewardItems>(PopupType::PopupRewardItems)) {
            again->SetBlocking(false, true);
            // The second card is opened without the video button, so the doubled reward cannot be
            // doubled again from it.
            again->Open(reward.item_index, reward.value, false);
        }
    });
}

void PopupRating::Describe(Fields<PopupRating>& f)
{
    f.Base<Popup>();
    f.Field("PosChar", &PopupRating::PosChar);
    f.Operation("OnPressRating", &PopupRating::OnPressRating);
}

void PopupRating::OnPressRating()
{
    if (IsClosing())
        return;
    // The window closes before the store page opens, so the player does not find the request still
    // waiting on return.
    OnEventClose();
    Desktop::OpenUrl(UIManager::StoreURL());
}

Routine PopupRating::waitIOSStoreReview()
{
    UIManager::Instance()->ShowLoading();
    co_await Seconds(kStoreReviewSeconds);
    UIManager::Instance()->HideLoading();
}

void PopupLikfeFanpage::Describe(Fields<PopupLikfeFanpage>& f)
{
    f.Base<Popup>();
    f.Field("ObjReward", &PopupLikfeFanpage::ObjReward);
    f.Field("TextButton", &PopupLikfeFanpage::TextButton);
    f.Operation("OnEventPressLink", &PopupLikfeFanpage::OnEventPressLink);
}

void PopupLikfeFanpage::OnStart()
{
    // A missing flag reads as false, so a player who has never pressed the link is offered the
    // reward.
    enableReward = !Preferences::Obscured().GetBool(kClickFanPageKey, false);
    SetShown(ObjReward, enableReward);
    // Once the reward has been paid its picture is hidden, and the button's text moves to x 30 to
    // suit the button without it.
    if (!enableReward && TextButton)
        if (const Ref<RectTransform> place = TextButton->GetComponent<RectTransform>())
            place->SetAnchoredPosition({kFanPageButtonTextX, place->AnchoredPosition().y});
}

void PopupLikfeFanpage::OnEventPressLink()
{
    if (IsClosing())
        return;
    if (enableReward) {
        // The flag is cleared here and stored before anything is paid, so neither a second press
        // nor a later opening can pay again.
        enableReward = false;
        Preferences::Obscured().SetBool(kClickFanPageKey, true);
        // The lobby shows its own mark for this reward, which has to go as soon as the reward is
        // taken.
        if (AppEventSeams::Instance().currentSceneType() == SceneType::Lobby)
            if (SceneLobby* const lobby = FindInScene<SceneLobby>().Get(); lobby && lobby->ObjRewardLikeFanPage)
                lobby->ObjRewardLikeFanPage->SetActive(false);
        OnEventClose();
        if (auto* const reward = PopupManager::Instance()->Create<PopupRewardItems>(PopupType::PopupRewardItems))
            reward->Open(ServerItemIndex::SoftCoin, kRewardSoftCoin, false);
        // The grant stands outside the check above: the card only displays the coins, and they are
        // paid even when it could not be created.
        PlayerDataManager::Instance()->RewardServerItem(ServerItemIndex::SoftCoin, kRewardSoftCoin,
                                                        AppEventManager::ItemEarnedBy::Fanpange_Reward, -1, false);
    }
    // The page opens on each accepted press, with or without a reward. Without one the window
    // stays open behind it.
    Desktop::OpenUrl(Settings::Current().fanPageUrl);
}

void PopupLiteTutorial::Describe(Fields<PopupLiteTutorial>& f)
{
    f.Base<Popup>();
    f.Field("ObjTutorailGroups", &PopupLiteTutorial::ObjTutorailGroups);
    f.Field("ObjTutorailGroupsB", &PopupLiteTutorial::ObjTutorailGroupsB);
    f.Field("TextTutorialTitle", &PopupLiteTutorial::TextTutorialTitle);
    f.Field("TextTutorialDesc", &PopupLiteTutorial::TextTutorialDesc);
}

// Index 0 has no case and gets the general text about matching three, as does an index above 9.
std::string PopupLiteTutorial::GetTutorialText(int value)
{
    switch (value) {
    case 1: return "matching 4 of a kind in a square makes a special block.";
    case 2: return "Boxs disappear when you match the block around them.";
    case 3: return "Match blocks on top of the Tiles to remove it and get to the Gold below.";
    case 4: return "lamp disappear when you match the block around them.";
    case 5: return "Bring Blueprint belongings down to the bottom of the board.";
    case 6: return "Match blocks around Cactus to get petals";
    case 7: return "Make a match with the chain color collect the chain!";
    case 8: return "Some safes have coins inside! Match next to the safes!";
    case 9: return "Match next to the Water bottle! it's starting to fill up. Match 3 times to get a block.";
    default: return "Try to match 3 same Blocks!";
    }
}

void PopupLiteTutorial::Open(int tutorialIndex)
{
    BaseOpen();
    const bool special = ServerDataTable::Instance()->IsSpecialIlexColorAbled;
    // Two sets of groups exist, one for each kind of art. One set shows the group of this index
    // and the other is hidden completely, so pictures from both cannot overlap.
    const std::vector<Ref<GameObject>>& shown = special ? ObjTutorailGroupsB : ObjTutorailGroups;
    const std::vector<Ref<GameObject>>& other = special ? ObjTutorailGroups : ObjTutorailGroupsB;
    for (std::size_t i = 0; i < shown.size(); ++i)
        SetShown(shown[i], static_cast<int>(i) == tutorialIndex);
    for (const Ref<GameObject>& group : other)
        SetShown(group, false);
    // The special art uses the built-in description and leaves the title as the scene has it.
    if (special) {
        SetOwnText(TextTutorialDesc, GetTutorialText(tutorialIndex));
        return;
    }
    const LocalizingStringManager& words = *LocalizingStringManager::Instance();
    // The index counts from 0 and the text keys from 1, so index 0 looks up TUTORIAL_TITLE_1 and
    // TUTORIAL_DESC_1.
    const std::string number = std::to_string(tutorialIndex + 1);
    SetOwnText(TextTutorialTitle, words.GetLangValue("TUTORIAL_TITLE_" + number));
    SetOwnText(TextTutorialDesc, words.GetLangValue("TUTORIAL_DESC_" + number));
}
