#pragma once

#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "popups/Popup.h"

#include <map>
#include <memory>
#include <string_view>

class RawImage;
class RectTransform;
class ScrollSnap;
class Text;
class Toggle;
class ToggleGroup;
class AssetBundle;
class Button;

namespace KXBuildUp {

enum class SelectEpisodeType { Normal = 0, Event = 1 };

// A card of a story episode: its pictures, title and state, and the button that enters it, downloading it first
// when it does not come with the game.
class ItemsSelectEpisode : public Component {
public:
    static void Describe(Fields<ItemsSelectEpisode>& f);

    virtual void SetItem(int episodeNo);
    void SetComingSoon(const Sprite& client, const Sprite& bg);
    void OnPressEnter();
    // Fetches the episode's bundle: the first press only downloads it, a press while it is kept enters it.
    Routine checkEpisodeBundleFile(int episodeNo);

    bool IsComingSoonPanel = false;
    Ref<RawImage> ImageBG;
    Ref<RawImage> ImageChar;
    Ref<Text> TextTitle;
    Ref<Text> TextDesc;
    Ref<Button> ButtonEnter;
    Ref<Text> ButtonText;
    Ref<GameObject> ObjLocked;
    Ref<GameObject> ObjCleared;
    int episodeNo = 0;

protected:
    // Title, description, pictures and the button's word.
    void FillCommon(int episode, bool downloadable);
    void SetButtonText(std::string_view key);

private:
    void EnterFromBundle(int episode, std::shared_ptr<AssetBundle> bundle);
    bool downloading = false;
};

// A card of an event episode: the same, with its count-down while it runs and its end once it is over.
class ItemsSelectEventEpisode final : public ItemsSelectEpisode {
public:
    static void Describe(Fields<ItemsSelectEventEpisode>& f);

    void SetItem(int episodeNo) override;
    void OnFrame() override;

    Ref<GameObject> ObjExpired;
    Ref<Text> TextRemainEventTime;

private:
    bool counting = false;
};

// The episodes as cards in two tabs, the story and the event episodes, each a snapping row.
class PopupSelectEpisode final : public Popup {
public:
    static void Describe(Fields<PopupSelectEpisode>& f);

    // The tab to open on; its openers set it.
    static inline SelectEpisodeType CurrentEpisodeType = SelectEpisodeType::Normal;

    void OnStart() override;
    void CreateNormalEpisodeView();
    void CreateEventEpisodeView();
    void OnValueChangedNormalEpisodeType(bool enabled);
    void OnValueChangedEventEpisodeType(bool enabled);

    Ref<GameObject> ObjBaseItem;
    Ref<GameObject> ObjBaseEventItem;
    Ref<ScrollSnap> scrollSnap;
    Ref<ScrollSnap> scrollSnapEvent;
    Sprite TextureComingSoonClient;
    Sprite TextureComingSoonBG;
    Ref<ToggleGroup> EpisodeToggleGroup;
    Ref<Toggle> ToggleNormalEpisode;
    Ref<Toggle> ToggleEventEpisode;
    Ref<RectTransform> RTViewNormalEpisode;
    Ref<RectTransform> RTViewEventEpisode;
    Ref<GameObject> ObjActiveTabNormal;
    Ref<GameObject> ObjDeactiveTabNormal;
    Ref<GameObject> ObjActiveTabEvent;
    Ref<GameObject> ObjDeactiveTabEvent;
    std::map<int, Ref<ItemsSelectEpisode>> dicItems;
    std::map<int, Ref<ItemsSelectEventEpisode>> dicEventItems;
    bool nextPanel = false;
    bool nextEventPanel = false;
};

} // namespace KXBuildUp
