#pragma once

#include "popups/Popup.h"
#include "popups/shops/ShopRecords.h"

#include <array>
#include <string>
#include <vector>

class Image;
class RectTransform;
class Text;

// Shows up to three items that the player has just received; its openers have granted them already. A video may
// double the last one, which alone grants something here. A variant carries customer service's message.
class PopupRewardItems final : public Popup {
public:
    static constexpr int kSlots = 3;

    static void Describe(Fields<PopupRewardItems>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnEventClose() override;

    void Open(const std::vector<RewardItemData>& data);
    void Open(ServerItemIndex itemIndex, int value, bool enalbeRewardVideoAD);
    void OpenBuff(ServerItemIndex itemIndex, int value, int buffTimeSec);
    void OpenUserCSReward(ServerItemIndex itemIndex, int value, const std::string& csRewardMessage);
    void OnPressClaim() { OnEventClose(); }
    void OnPressDoubleRewardForWatchAD();

    // The local x of the slot row for this many slots; nullopt leaves it.
    static std::optional<float> GridX(int count);
    // The label of a buff reward, or nullopt for an item whose label box hides.
    static std::optional<std::string> BuffLabel(ServerItemIndex itemIndex, int value);

    Ref<RectTransform> gridRoot;
    std::vector<Ref<Image>> ImageRewardItem;
    std::vector<Ref<GameObject>> items;
    std::vector<Ref<Text>> TextRewardValue;
    Ref<GameObject> ObjUserCSRewardPanel;
    Ref<Text> TextUserCSRewardMessage;
    Ref<GameObject> ObjButtonRewardVideoAD;
    // The claim button: beside the video's button when that shows, in the middle alone.
    Ref<RectTransform> ObjButtonClaim;
    std::array<ServerItemIndex, kSlots> rewardItemIndex{ServerItemIndex::None, ServerItemIndex::None,
                                                        ServerItemIndex::None};
    std::array<int, kSlots> RewardCount{};
    RewardItemData recvedRewardItemData;

private:
    void SetGrid(int count);
    void SetItem(int slot, ServerItemIndex itemIndex, int value);
    void ShowVideoButton(bool shown);
};

// Asks for a rating in the app store; the rate button opens the store page.
class PopupRating final : public Popup {
public:
    static void Describe(Fields<PopupRating>& f);

    void OnEventClose() override { Popup::OnEventClose(); }
    void OnPressRating();
    Routine waitIOSStoreReview();

    Ref<RectTransform> PosChar;
};

// The game's page on the social network; the first visit from here pays 200 soft coins.
class PopupLikfeFanpage final : public Popup {
public:
    static constexpr int kRewardSoftCoin = 200;

    static void Describe(Fields<PopupLikfeFanpage>& f);

    void OnStart() override;
    void OnEventPressLink();

    Ref<GameObject> ObjReward;
    Ref<Text> TextButton;
    bool enableReward = false;
};

// The short card that shows how a new piece works at the start of a tutorial level.
class PopupLiteTutorial final : public Popup {
public:
    static void Describe(Fields<PopupLiteTutorial>& f);

    void Open(int tutorialIndex);
    // The built-in text of the special-colour art.
    static std::string GetTutorialText(int value);

    std::vector<Ref<GameObject>> ObjTutorailGroups;
    std::vector<Ref<GameObject>> ObjTutorailGroupsB;
    Ref<Text> TextTutorialTitle;
    Ref<Text> TextTutorialDesc;
};
