#pragma once

#include "engine/routine/Routine.h"
#include "playerdata/packets/PacketDataSpec.h"
#include "popups/Popup.h"

#include <string>
#include <string_view>
#include <vector>

class Figure;
class Image;
class RectTransform;
class Text;

namespace KXBuildUp {

// A command written in braces inside a dialog line, as "{sound:intro}": its name, its values and the character of the
// shown line where it stands. Commands have no effect.
struct SpecialCommand {
    std::string Name;
    std::vector<std::string> Values;
    int Index = 0;
};

// The story dialog of a decoration object: cinematic bars close in, each speaker slides in on its side, and the line is
// typed out a character at a time. A tap shows the whole line or goes on to the next, and the skip button ends it.
// The opening dialog of an episode leads to its blueprint, the closing one to its ending.
class PopupDialog final : public Popup {
public:
    static void Describe(Fields<PopupDialog>& f);

    static constexpr int kOpeningDialog = -2;
    static constexpr int kAfterBlueprintDialog = -1;
    static constexpr int kClosingDialog = 100;
    static constexpr float kTapAfterSeconds = 0.5f;
    static constexpr float kSlide = 200.f;

    void Open(std::vector<PacketDataSpecDialog> dialogDataOfObject);
    void OnStart() override;
    void OnDestroy() override;
    void OnEventClose() override;

    void Show();
    void Hide();
    void OnTouchThis();
    void OnPressSkipButton();
    void AnimateDialogueBox(std::string text, bool duplicateChar);
    void CharTweening(Ref<GameObject> obj, bool isLeft, bool show, float cachedStartingPositionX);
    void DialogTweening(bool show);
    static void PlayCharSound(std::string_view soundName);

    // The line without its commands: a brace, one character, one or more that are not a closing brace, and the
    // closing brace. A brace that is never closed is plain text.
    static std::string StripAllCommands(std::string_view text);
    // Takes each command out of the line and notes where it stood; gives the shortened line.
    std::string BuildSpecialCommandList(std::string_view text);
    static SpecialCommand GetSpecialCommand(std::string_view text);
    void CheckForCommands(int index);
    void ExecuteCommand(const SpecialCommand& command);

    // Characters, not bytes, of UTF-8 text.
    static int CharacterCount(std::string_view text);
    static std::string FirstCharacters(std::string_view text, int count);

    Ref<RectTransform> CinematicBlindTop;
    Ref<RectTransform> CinematicBlindBottom;
    Ref<Text> TextTouchToSkip;
    Ref<Text> charNameText;
    Ref<Text> dialogueText;
    Ref<RectTransform> PosClientLeftPos;
    Ref<RectTransform> PosClientRightPos;
    Ref<RectTransform> PosMainChar1LeftPos;
    Ref<RectTransform> PosMainChar1RightPos;
    Ref<RectTransform> PosMainChar2LeftPos;
    Ref<RectTransform> PosMainChar2RightPos;
    Ref<GameObject> ObjDialog;
    Ref<Image> ImageDialogBG;
    Ref<GameObject> ObjAlarmPageEnd;
    Ref<GameObject> ObjBlocker;
    float speedText = 0.05f;
    Ref<RectTransform> ObjSkipButton;

    std::vector<SpecialCommand> specialCommands;
    float startTime = 0.f;
    int currentStriptTextPos = 0;
    std::string stripText;
    int currentSequence = 0;
    PacketDataSpecDialog currentDialogData;
    std::vector<PacketDataSpecDialog> listDialogData;
    int prevLeftCharPos = -1;
    int prevRightCharPos = -1;
    Ref<GameObject> ObjClient;
    Ref<Transform> ObjMainChar1;
    Ref<Transform> ObjMainChar2;
    float cachedMainChar1StartingPositionLeftX = 0.f;
    float cachedMainChar1StartingPositionRightX = 0.f;
    float cachedMainChar2StartingPositionLeftX = 0.f;
    float cachedMainChar2StartingPositionRightX = 0.f;
    float cachedClientStartingPositionLeftX = 0.f;
    float cachedClientStartingPositionRightX = 0.f;
    float cachedLastCharStartingPositionX = 0.f;
    Ref<GameObject> cachedLastChar;
    bool cachedLastPosition = false;
    bool isEnd = false;
    Ref<Figure> currentMainCharAnimation;
    float dialogDurationTime = 0.f;

private:
    Routine TypeLine(bool duplicateChar);
    Routine TurnBlockerOff(Ref<GameObject> blocker);
    void ShowSpeaker(bool duplicateChar);
    void ShowWholeLine();
    void StopTyping();
    // Stops the tweens of this dialog's own objects, and no others.
    void KillOwnTweens();
    int ObjectIndex() const { return listDialogData.empty() ? 0 : listDialogData.front().object_idx; }
    int EpisodeNo() const;

    RoutineHandle typing;
    bool typingLine = false;
};

} // namespace KXBuildUp
