#pragma once

#include "popups/Popup.h"

#include <string>

class Text;

// A message box: a title, a text and one button. Empty arguments keep the template's words.
class PopupCommon : public Popup {
public:
    static void Describe(Fields<PopupCommon>& f);

    virtual void Open(const std::string& title, const std::string& message, const std::string& button);

    Ref<Text> TextButton;
    Ref<Text> TextMessage;
    Ref<Text> TextTitle;
};

// The message box of the registry: news, errors and reports.
class PopupCommonInfo final : public PopupCommon {
public:
    static void Describe(Fields<PopupCommonInfo>& f);
};

// A message box that no type opens; its template may show it directly.
class PopupCommonAlarm final : public PopupCommon {
public:
    static void Describe(Fields<PopupCommonAlarm>& f);
};

// A question answered yes (the OK path) or no (closes without the OK action). Empty labels take the words of the
// player's language.
class PopupCommonYesNo final : public PopupCommon {
public:
    static void Describe(Fields<PopupCommonYesNo>& f);

    void Open(const std::string& title, const std::string& message, const std::string& buttonYes,
              const std::string& buttonNo);
    using PopupCommon::Open;

    Ref<Text> TextButtonYes;
    Ref<Text> TextButtonNo;
};

// Waits for a rewarded video to be ready and answers OK by itself the first frame it is; its OK action shows it.
class PopupAdLoading final : public Popup {
public:
    static void Describe(Fields<PopupAdLoading>& f);

    void OnFrame() override;

    // Whether a rewarded video can be shown now. Without an advertisement service none ever is.
    static inline std::function<bool()> isRewardedVideoReady;
};

// Asks whether to leave the app; yes, or the back key on it, quits.
class PopupAppQuit final : public Popup {
public:
    static void Describe(Fields<PopupAppQuit>& f);

    void OnEventOK() override;
    void OnEventAppQuitByBackButton();
};

// Tells the player that this version is too old. It has no way out but the store's page; the title stops behind it.
class PopupForceUpdate final : public Popup {
public:
    static void Describe(Fields<PopupForceUpdate>& f);

    void OnCreate() override;
    void OnEventClose() override {}
    void OnEventPressLink();
};
