#pragma once

#include "popups/Popup.h"

class RawImage;
class Text;

// The notice that an event episode has ended unfinished, with its title picture and its client.
class PopupEventEpisodeInfo : public Popup {
public:
    static void Describe(Fields<PopupEventEpisodeInfo>& f);

    // The pictures load when the window starts.
    void Open(int episodeNo);
    void OnStart() override;

    Ref<RawImage> ImageEpisodeBG;
    Ref<RawImage> ImageEpisodeChar;
    int episodeNo = 0;
};

// The notice that an event episode has begun, with the time it stays open.
class PopupEventEpisodeInfoEnter final : public PopupEventEpisodeInfo {
public:
    static void Describe(Fields<PopupEventEpisodeInfoEnter>& f);

    void OnStart() override;
    void OnFrame() override;

    Ref<Text> TextRemainTime;

private:
    void ShowRemainTime();
};
