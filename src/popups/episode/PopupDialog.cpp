/*
 * Plays a story conversation as a window: two bars scale in, each row is typed out character by
 * character beside its speaker, and taps lead to the next row. Open sorts the rows, Show starts
 * the first line after the bars, and TypeLine brings the speaker, the box and the text. The typing
 * routine reads currentDialogData, so that must hold the new row before AnimateDialogueBox is
 * called. The last tap and the skip button both end in Hide, which sets isEnd and plays the
 * closing motion; OnEventClose then starts whatever follows in the episode.
 */
#include "popups/episode/PopupDialog.h"

#include "engine/animation/Figure.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ingame/pools/GamePools.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <algorithm>
#include <array>

namespace KXBuildUp {

REGISTER_COMPONENT(PopupDialog);

namespace {

// The flag is kept in Preferences under this key, so a changed spelling would read as unset and
// let the tutorial run once more.
constexpr std::string_view kPlayTutorial = "PlayTutorial";
constexpr int kTutorialSoftCoinBelow = 500;

// The position in this list is the offset from SFXIndex::DialogManSFX1, so the order has to match
// the sound effects: man_yep is at 2 and plays DialogManSFX1 + 2.
constexpr std::array<std::string_view, 14> kVoices{"man_ah",   "man_really", "man_yep",    "man_ok",       "man_wow",
                                                   "man_oups", "man_ready",  "woman_ah",   "woman_really", "woman_yep",
                                                   "woman_ok", "woman_wow",  "woman_oups", "woman_ready"};

// Unscaled time goes on when the game's time scale is 0, so the tap delay and the reported
// durations are in real seconds.
float RealTime()
{
    return static_cast<float>(Time::UnscaledNow());
}

// The length of the UTF-8 sequence that starts with this byte; a stray byte counts as one character.
std::size_t SequenceLength(unsigned char lead)
{
    // The tests run from the largest down because each has only a lower limit: 0xE2 fails the
    // first, passes the second and gives 3. A continuation byte, 0x80 to 0xBF, falls through to 1.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

Ref<RectTransform> RectOf(const Ref<GameObject>& object)
{
    return object ? object->GetComponent<RectTransform>() : Ref<RectTransform>{};
}

// A holder that is not set gives 0, so OnStart can cache the positions without testing each one.
float AnchoredX(const Ref<RectTransform>& rect)
{
    return rect ? rect->AnchoredPosition().x : 0.f;
}

} // namespace

// Registers members by name after those of Popup. The two operations handle a tap on the dialog
// and on the skip button; run state such as the current row and the cached positions is not
// registered.
void PopupDialog::Describe(Fields<PopupDialog>& f)
{
    f.Base<Popup>();
    f.Field("CinematicBlindTop", &PopupDialog::CinematicBlindTop);
    f.Field("CinematicBlindBottom", &PopupDialog::CinematicBlindBottom);
    f.Field("TextTouchToSkip", &PopupDialog::TextTouchToSkip);
    f.Field("charNameText", &PopupDialog::charNameText);
    f.Field("dialogueText", &PopupDialog::dialogueText);
    f.Field("PosClientLeftPos", &PopupDialog::PosClientLeftPos);
    f.Field("PosClientRightPos", &PopupDialog::PosClientRightPos);
    f.Field("PosMainChar1LeftPos", &PopupDialog::PosMainChar1LeftPos);
    f.Field("PosMainChar1RightPos", &PopupDialog::PosMainChar1RightPos);
    f.Field("PosMainChar2LeftPos", &PopupDialog::PosMainChar2LeftPos);
    f.Field("PosMainChar2RightPos", &PopupDialog::PosMainChar2RightPos);
    f.Field("ObjDialog", &PopupDialog::ObjDialog);
    f.Field("ImageDialogBG", &PopupDialog::ImageDialogBG);
    f.Field("ObjAlarmPageEnd", &PopupDialog::ObjAlarmPageEnd);
    f.Field("ObjBlocker", &PopupDialog::ObjBlocker);
    f.Field("speedText", &PopupDialog::speedText);
    f.Field("ObjSkipButton", &PopupDialog::ObjSkipButton);
    f.Operation("OnTouchThis", &PopupDialog::OnTouchThis);
    f.Operation("OnPressSkipButton", &PopupDialog::OnPressSkipButton);
}

// Steps from lead byte to lead byte, so the result is in characters, not bytes: an "a" followed by
// a two-byte letter is 3 bytes and counts 2. A sequence cut off at the end still counts as one.
int PopupDialog::CharacterCount(std::string_view text)
{
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += SequenceLength(static_cast<unsigned char>(text[at])))
        ++count;
    return count;
}

// Takes the same steps as CharacterCount, so the cut falls between characters and not inside one.
// A count beyond the text gives all of it.
std::string PopupDialog::FirstCharacters(std::string_view text, int count)
{
    std::size_t at = 0;
    for (int taken = 0; taken < count && at < text.size(); ++taken)
        at += SequenceLength(static_cast<unsigned char>(text[at]));
    // A cut-off last sequence can carry the position past the end, hence the limit.
    return std::string{text.substr(0, std::min(at, text.size()))};
}

// Leaves the text that the player sees. The copy goes byte by byte, which keeps longer characters
// whole because the byte of a brace does not occur inside a UTF-8 sequence.
std::string PopupDialog::StripAllCommands(std::string_view text)
{
    std::string shown;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '{') {
            // A brace, any one character, at least one that is not a closing brace, then the closing brace.
            const std::size_t first = at + 1;
            if (first < text.size()) {
                const std::size_t rest = first + SequenceLength(static_cast<unsigned char>(text[first]));
                const std::size_t close = rest < text.size() ? text.find('}', rest) : std::string_view::npos;
                // With "{ab}" rest is 2 and the closing brace is at 3, so the whole group is
                // dropped. With "{a}" both are 2, the test fails and the text stays visible.
                if (close != std::string_view::npos && close > rest) {
                    at = close + 1;
                    continue;
                }
            }
        }
        shown += text[at];
        ++at;
    }
    return shown;
}

// Splits the inside of a brace pair at its colons: "a:1:2" gives the name "a" and the values "1"
// and "2". Empty text gives a command without name or values. Index is left to the caller.
SpecialCommand PopupDialog::GetSpecialCommand(std::string_view text)
{
    SpecialCommand command;
    std::vector<std::string> parts;
    std::size_t from = 0;
    // The comparison lets the start equal the size, so that a colon at the end still yields an
    // empty last value: "a:" gives the name "a" and one empty value.
    while (from <= text.size()) {
        const std::size_t colon = text.find(':', from);
        const std::size_t end = colon == std::string_view::npos ? text.size() : colon;
        parts.emplace_back(text.substr(from, end - from));
        if (colon == std::string_view::npos)
            break;
        from = colon + 1;
    }
    if (parts.empty() || (parts.size() == 1 && parts.front().empty()))
        return command;
    command.Name = parts.front();
    command.Values.assign(parts.begin() + 1, parts.end());
    return command;
}

// Fills specialCommands and returns the text without them. Each Index is the number of characters
// before the command in the shortened text: "Hi{a:1}there" returns "Hithere" with one command at
// 2.
std::string PopupDialog::BuildSpecialCommandList(std::string_view text)
{
    specialCommands.clear();
    std::string shortened;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '{') {
            const std::size_t close = text.find('}', at + 1);
            // A brace that is never closed is plain text to the end of the line.
            if (close != std::string_view::npos) {
                SpecialCommand command = GetSpecialCommand(text.substr(at + 1, close - at - 1));
                // Counted in characters because TypeLine compares it with a character position,
                // not a byte offset.
                command.Index = CharacterCount(shortened);
                specialCommands.push_back(std::move(command));
                at = close + 1;
                continue;
            }
        }
        shortened += text[at];
        ++at;
    }
    return shortened;
}

// Due commands leave the list before they are handed on, so each is taken once, and a command that
// changed specialCommands would not disturb a loop over it.
void PopupDialog::CheckForCommands(int index)
{
    std::vector<SpecialCommand> due;
    std::erase_if(specialCommands, [&](const SpecialCommand& command) {
        if (command.Index != index)
            return false;
        due.push_back(command);
        return true;
    });
    for (const SpecialCommand& command : due)
        ExecuteCommand(command);
}

void PopupDialog::ExecuteCommand(const SpecialCommand& /*command*/) {}

// An empty name, "0" and a name outside kVoices are all silent.
void PopupDialog::PlayCharSound(std::string_view soundName)
{
    if (soundName.empty() || soundName == "0")
        return;
    const auto found = std::ranges::find(kVoices, soundName);
    if (found == kVoices.end())
        return;
    SoundSFX::Play(static_cast<SFXIndex>(static_cast<int>(SFXIndex::DialogManSFX1) + (found - kVoices.begin())));
}

// The BuildUpManager's episode comes first. Without a manager the current row's number serves, and
// a row with 0 there counts as episode 1.
int PopupDialog::EpisodeNo() const
{
    const BuildUpManager* const manager = BuildUpManager::Existing();
    return manager ? manager->EpisodeNo : (currentDialogData.episode != 0 ? currentDialogData.episode : 1);
}

void PopupDialog::Open(std::vector<PacketDataSpecDialog> dialogDataOfObject)
{
    // The base window's sound, tween and closing by the blocker are switched off, since the dialog
    // brings its own motion and its own end.
    enableOpenCloseSound = false;
    ShowOpenCloseTweenEffect = false;
    UseClosingByBlocker = false;
    BaseOpen();
    listDialogData = std::move(dialogDataOfObject);
    // currentSequence is an index into this sorted list, not a row's own sequence number: rows
    // numbered 10, 20 and 30 are read at 0, 1 and 2. Rows with equal numbers keep the order they
    // came in.
    std::ranges::stable_sort(listDialogData, {}, &PacketDataSpecDialog::sequence);
    currentSequence = 0;
    if (!listDialogData.empty())
        currentDialogData = listDialogData.front();
}

void PopupDialog::OnStart()
{
    enableOpenCloseSound = false;
    Popup::OnStart();
    if (ObjBlocker)
        ObjBlocker->SetActive(true);
    // OnTouchThis measures its first waiting time from here.
    startTime = RealTime();
    // The resting positions are read before any slide moves the holders. CharTweening goes back to
    // these values, so a slide that is cut short does not shift the place where a speaker stands.
    cachedMainChar1StartingPositionLeftX = AnchoredX(PosMainChar1LeftPos);
    cachedMainChar1StartingPositionRightX = AnchoredX(PosMainChar1RightPos);
    cachedMainChar2StartingPositionLeftX = AnchoredX(PosMainChar2LeftPos);
    cachedMainChar2StartingPositionRightX = AnchoredX(PosMainChar2RightPos);
    cachedClientStartingPositionLeftX = AnchoredX(PosClientLeftPos);
    cachedClientStartingPositionRightX = AnchoredX(PosClientRightPos);
    for (const Ref<RectTransform>& holder : {PosClientLeftPos, PosClientRightPos, PosMainChar1LeftPos,
                                             PosMainChar1RightPos, PosMainChar2LeftPos, PosMainChar2RightPos})
        if (holder)
            holder->GetObject().SetActive(false);
    Show();
    if (ObjSkipButton) {
        // The laid-out height is read first because the button is then put at 36 and moves back to
        // it.
        const float y = ObjSkipButton->AnchoredPosition().y;
        ObjSkipButton->SetAnchoredPosition({ObjSkipButton->AnchoredPosition().x, 36.f});
        Tweens::AnchoredMoveYTo(ObjSkipButton, y, 0.6f).SetDelay(0.2f);
    }
}

// The typing routine runs on PopupManager and would otherwise go on using this window's fields
// after it is gone.
void PopupDialog::OnDestroy()
{
    StopTyping();
}

void PopupDialog::Show()
{
    if (BuildUpManager* const manager = BuildUpManager::Existing())
        manager->HideAllUIInSelectObjectTime(true, false);
    if (ObjDialog)
        ObjDialog->SetActive(false);
    if (ObjAlarmPageEnd)
        ObjAlarmPageEnd->SetActive(false);
    if (TextTouchToSkip) {
        Color colour = TextTouchToSkip->GetColor();
        colour.a = 0.f;
        TextTouchToSkip->SetColor(colour);
        Tweens::FadeTo(TextTouchToSkip, 1.f, 1.f).SetDelay(2.f);
    }
    // Both bars take the same second, so waiting for the one started last is enough. Without any
    // bar the handle stays empty and the first line starts at once.
    Tween bars;
    for (const Ref<RectTransform>& bar : {CinematicBlindTop, CinematicBlindBottom}) {
        if (!bar)
            continue;
        bar->GetTransform().SetLocalScale({1.f, 0.f, 1.f});
        bars = Tweens::ScaleYTo(bar, 1.f, 1.f);
    }
    const auto firstLine = [this] {
        // Both tests are made when the callback runs, not when it is created, because the dialog
        // can have ended while the bars were moving.
        if (!isEnd && !listDialogData.empty())
            AnimateDialogueBox(listDialogData.front().GetLocalizedText(EpisodeNo()), false);
    };
    if (bars.IsPlaying())
        bars.OnComplete(this, firstLine);
    else
        firstLine();
}

// dialogDurationTime marks when the line began, for the time reported when it is left. An earlier
// routine is stopped first, so that two of them do not write to the same text.
void PopupDialog::AnimateDialogueBox(std::string text, bool duplicateChar)
{
    dialogDurationTime = RealTime();
    StopTyping();
    specialCommands.clear();
    // Called for the list it fills; the text to show comes from StripAllCommands.
    BuildSpecialCommandList(text);
    stripText = StripAllCommands(text);
    typingLine = true;
    if (PopupManager* const popups = PopupManager::Instance())
        typing = popups->StartRoutine(TypeLine(duplicateChar));
}

// duplicateChar means that the previous row had the same talker, who then does not slide in again.
// What slides is the holder, and the character merely hangs below it.
void PopupDialog::ShowSpeaker(bool duplicateChar)
{
    const PacketDataSpecDialog& row = currentDialogData;
    // Any other value counts as right, and the box background is mirrored for that side with a
    // scale of -1.
    const bool left = row.position == "LEFT";
    if (ImageDialogBG)
        ImageDialogBG->GetTransform().SetLocalScale({left ? 1.f : -1.f, 1.f, 1.f});

    UIManager& ui = *UIManager::Instance();
    if (row.talker == "MAIN_1" || row.talker == "MAIN_2") {
        const int number = row.talker == "MAIN_1" ? 1 : 2;
        if (charNameText)
            SetOwnText(charNameText, LocalizingStringManager::Instance()->GetLangValue(
                                         number == 1 ? "MAIN_CHAR_NAME_1" : "MAIN_CHAR_NAME_2"));
        // A reference, so the character obtained from UIManager stays in the member for later rows
        // and for its return to the pool in OnEventClose.
        Ref<Transform>& character = number == 1 ? ObjMainChar1 : ObjMainChar2;
        if (!character)
            if (const Ref<GameObject> spawned = ui.GetSpawnedMainChar(number))
                character = spawned->GetTransform();
        const Ref<RectTransform>& holder = number == 1 ? (left ? PosMainChar1LeftPos : PosMainChar1RightPos)
                                                       : (left ? PosMainChar2LeftPos : PosMainChar2RightPos);
        const float startX =
            number == 1 ? (left ? cachedMainChar1StartingPositionLeftX : cachedMainChar1StartingPositionRightX)
                        : (left ? cachedMainChar2StartingPositionLeftX : cachedMainChar2StartingPositionRightX);
        if (character && holder) {
            // Under its new parent the character goes to the holder's origin with full scale; all
            // sideways movement is left to the holder.
            character->SetParent(holder->GetTransform(), false);
            character->GetObject().SetActive(true);
            if (const Ref<RectTransform> rect = character->GetObject().GetComponent<RectTransform>())
                rect->SetAnchoredPosition({});
            character->SetLocalScale(Vector3::One());
            if (!duplicateChar)
                CharTweening(holder->GetObject(), left, true, startX);
            currentMainCharAnimation = character->GetObject().GetComponent<Figure>();
            ui.SetMainCharAnimation(number, currentMainCharAnimation, row.expression, 0);
        }
        return;
    }

    if (charNameText) {
        const auto& episodes = ServerDataTable::Instance()->m_dicTableEpisode;
        if (const auto episode = episodes.find(EpisodeNo()); episode != episodes.end()) {
            if (row.talker == "CLIENT")
                SetOwnText(charNameText, episode->second.client_name);
            else if (row.talker == "CLIENT_1")
                SetOwnText(charNameText, episode->second.client_1);
            else if (row.talker == "CLIENT_2")
                SetOwnText(charNameText, episode->second.client_2);
        }
    }
    const Ref<RectTransform>& holder = left ? PosClientLeftPos : PosClientRightPos;
    if (!holder)
        return;
    // One object serves every client and is made at the first client row. Its endless tween lowers
    // the vertical scale by 0.015 in one second and takes it back in the next, apart from the
    // slide of the holder.
    if (!ObjClient) {
        ObjClient = GameObject::Create("client", holder->GetTransform());
        ObjClient->AddComponent<RectTransform>();
        ObjClient->AddComponent<RawImage>()->SetRaycastTarget(false);
        Tweens::ScaleYTo(ObjClient, -0.015f, 1.f)
            .SetRelative()
            .SetEase(Ease::InQuad)
            .SetLoops(Tween::kForever, LoopType::Yoyo);
    }
    ObjClient->GetTransform().SetParent(holder->GetTransform(), false);
    // Image 1 belongs to CLIENT_1 and image 2 to CLIENT_2; another client, or one whose image has
    // no texture, falls back to image 0. If that gives nothing either, the object is switched off.
    Texture picture;
    if (const BuildUpManager* const manager = BuildUpManager::Existing()) {
        const auto textureOf = [&](std::size_t i) {
            const Ref<RawImage>& image = manager->clientImages[i];
            return image ? image->GetTexture() : Texture{};
        };
        if (row.talker == "CLIENT_1")
            picture = textureOf(1);
        else if (row.talker == "CLIENT_2")
            picture = textureOf(2);
        if (!picture)
            picture = textureOf(0);
    }
    const Ref<RawImage> image = ObjClient->GetComponent<RawImage>();
    image->SetTexture(picture);
    ObjClient->SetActive(static_cast<bool>(picture));
    if (const Ref<RectTransform> rect = ObjClient->GetComponent<RectTransform>()) {
        image->SetNativeSize();
        rect->SetPivot({0.5f, 0.f});
        rect->SetAnchoredPosition({0.f, -150.f});
    }
    if (!duplicateChar)
        CharTweening(holder->GetObject(), left, true,
                     left ? cachedClientStartingPositionLeftX : cachedClientStartingPositionRightX);
}

Routine PopupDialog::TypeLine(bool duplicateChar)
{
    SoundSFX::Play(SFXIndex::EpisodeOpenDialog);
    PlayCharSound(currentDialogData.sound);
    ShowSpeaker(duplicateChar);

    if (dialogueText)
        SetOwnText(dialogueText, "");
    // OnTouchThis ignores taps while this is 0, so a tap has no effect until the first character
    // shows, about 0.6 seconds later.
    currentStriptTextPos = 0;
    // The box of the previous line shrinks for 0.24 seconds, so it has closed before the same box
    // opens for this one.
    co_await UnscaledSeconds{0.3f};
    if (!isEnd)
        DialogTweening(true);
    // The box grows for 0.35 seconds, so typing begins when it is almost at full size.
    co_await UnscaledSeconds{0.3f};

    const int length = CharacterCount(stripText);
    while (currentStriptTextPos < length) {
        // Looked up before the next character shows: a command with Index 2 is taken when two
        // characters are visible.
        CheckForCommands(currentStriptTextPos);
        ++currentStriptTextPos;
        if (dialogueText)
            SetOwnText(dialogueText, FirstCharacters(stripText, currentStriptTextPos));
        // The value is the pause in seconds after each character, so a larger one types more
        // slowly: 20 characters at 0.05 take 1 second.
        co_await UnscaledSeconds{speedText};
    }
    typingLine = false;
    if (ObjAlarmPageEnd)
        ObjAlarmPageEnd->SetActive(true);
}

void PopupDialog::StopTyping()
{
    typing.Stop();
    typing = {};
}

// Leaves the line in the state that TypeLine reaches at its end: no longer typing, position after
// the last character, full text and the page-end mark. The next tap then moves on.
void PopupDialog::ShowWholeLine()
{
    StopTyping();
    typingLine = false;
    currentStriptTextPos = CharacterCount(stripText);
    if (dialogueText)
        SetOwnText(dialogueText, stripText);
    if (ObjAlarmPageEnd)
        ObjAlarmPageEnd->SetActive(true);
}

void PopupDialog::CharTweening(Ref<GameObject> obj, bool isLeft, bool show, float cachedStartingPositionX)
{
    if (!obj)
        return;
    // An older slide of the same holder must stop first, or both would move it.
    Tweens::Kill(obj);
    // The holder, its side and its resting place are kept so that the next row or Hide can send
    // this speaker out again.
    cachedLastChar = obj;
    cachedLastPosition = isLeft;
    cachedLastCharStartingPositionX = cachedStartingPositionX;
    const Ref<RectTransform> rect = RectOf(obj);
    if (!rect)
        return;
    const float outside = isLeft ? -kSlide : kSlide;
    // Both directions start from the resting place, whatever an interrupted slide left behind;
    // showing then jumps outside and moves in.
    rect->SetAnchoredPosition({cachedStartingPositionX, rect->AnchoredPosition().y});
    if (show) {
        obj->SetActive(true);
        rect->SetAnchoredPosition({outside, rect->AnchoredPosition().y});
        Tweens::AnchoredMoveXTo(obj, cachedStartingPositionX, 0.4f);
        return;
    }
    // The holder is switched off only once it is outside. The callback has its own handle to it
    // and tests that handle again when the slide is over.
    Tweens::AnchoredMoveXTo(obj, outside, 0.4f).OnComplete(this, [obj] {
        if (obj)
            obj->SetActive(false);
    });
}

// The pivots decide the direction: the box grows from its bottom edge and shrinks towards its
// centre.
void PopupDialog::DialogTweening(bool show)
{
    if (!ObjDialog)
        return;
    Tweens::Kill(ObjDialog);
    const Ref<RectTransform> rect = RectOf(ObjDialog);
    if (show) {
        ObjDialog->SetActive(true);
        if (rect)
            rect->SetPivot({0.5f, 0.f});
        ObjDialog->GetTransform().SetLocalScale({0.f, 0.f, 1.f});
        Tweens::ScaleTo(ObjDialog, 1.f, 0.35f).SetEase(Ease::OutQuad);
        return;
    }
    // A box that is already off, as when the skip comes before the first line, needs no closing
    // motion.
    if (!ObjDialog->IsActiveSelf())
        return;
    if (rect)
        rect->SetPivot({0.5f, 0.5f});
    ObjDialog->GetTransform().SetLocalScale(Vector3::One());
    Tweens::ScaleTo(ObjDialog, 0.f, 0.24f).SetEase(Ease::OutQuart).OnComplete(this, [this] {
        if (ObjDialog)
            ObjDialog->SetActive(false);
    });
}

void PopupDialog::OnTouchThis()
{
    if (RealTime() - startTime < kTapAfterSeconds || isEnd || listDialogData.empty() || currentStriptTextPos == 0)
        return;
    // One tap does one thing: it completes a line that is still being typed, and only a further
    // tap moves on.
    if (typingLine) {
        ShowWholeLine();
        return;
    }
    // Sent before the step, while the row and its starting time are still those of the line being
    // left. The last argument tells a read line from a skipped one, for which OnPressSkipButton
    // sends true.
    AppEventManager::SendAppEventUserStoryFlow(EpisodeNo(), currentDialogData.object_idx, currentSequence,
                                               RealTime() - dialogDurationTime, false);
    // With three rows the last index is 2, and 2 + 1 >= 3 ends the dialog.
    if (currentSequence + 1 >= static_cast<int>(listDialogData.size())) {
        Hide();
        return;
    }
    // A copy, because currentDialogData is overwritten before the comparison.
    const std::string previousTalker = currentDialogData.talker;
    ++currentSequence;
    currentDialogData = listDialogData[static_cast<std::size_t>(currentSequence)];
    const bool sameTalker = currentDialogData.talker == previousTalker;
    if (!sameTalker)
        CharTweening(cachedLastChar, cachedLastPosition, false, cachedLastCharStartingPositionX);
    if (ObjAlarmPageEnd)
        ObjAlarmPageEnd->SetActive(false);
    // The box closes here, and TypeLine opens it again after its first wait.
    DialogTweening(false);
    AnimateDialogueBox(currentDialogData.GetLocalizedText(EpisodeNo()), sameTalker);
}

// Visits this window and everything below it, with a list of nodes still to do instead of
// recursion, and stops the tweens of each.
void PopupDialog::KillOwnTweens()
{
    std::vector<Transform*> open{&GetTransform()};
    while (!open.empty()) {
        Transform* const at = open.back();
        open.pop_back();
        Tweens::Kill(*at);
        for (int i = 0; i < at->ChildCount(); ++i)
            open.push_back(&at->Child(i));
    }
}

void PopupDialog::OnPressSkipButton()
{
    // Only this dialog's own motion stops: the camera and the room may be moving for other reasons.
    StopTyping();
    typingLine = false;
    StopAllRoutines();
    // This has to come before Hide: afterwards it would stop the very bar tweens whose completion
    // closes the window. It also reaches the opening bars, whose completion would start the first
    // line.
    KillOwnTweens();
    DialogTweening(false);
    if (isEnd)
        return;
    Hide();
    AppEventManager::SendAppEventUserStoryFlow(EpisodeNo(), currentDialogData.object_idx, currentSequence,
                                               RealTime() - dialogDurationTime, true);
}

// Hide starts this on PopupManager, so the wait does not depend on the window. The handle is
// passed by value for the same reason and tested after the wait.
Routine PopupDialog::TurnBlockerOff(Ref<GameObject> blocker)
{
    co_await UnscaledSeconds{0.3f};
    if (blocker)
        blocker->SetActive(false);
}

void PopupDialog::Hide()
{
    if (isEnd)
        return;
    isEnd = true;
    StopTyping();
    // The button goes at once, because a press during the closing motion would stop the bars that
    // carry the closing callback.
    if (ObjSkipButton)
        ObjSkipButton->GetObject().SetActive(false);
    const int objectIndex = ObjectIndex();
    // An ordinary dialog undoes the call made in Show. After the opening and the closing dialog an
    // episode animation follows, so the call is left out for them.
    if (objectIndex != kOpeningDialog && objectIndex != kClosingDialog)
        if (BuildUpManager* const manager = BuildUpManager::Existing())
            manager->HideAllUIInSelectObjectTime(false, false);
    if (TextTouchToSkip)
        TextTouchToSkip->GetObject().SetActive(false);
    CharTweening(cachedLastChar, cachedLastPosition, false, cachedLastCharStartingPositionX);
    DialogTweening(false);
    if (PopupManager* const popups = PopupManager::Instance())
        popups->StartRoutine(TurnBlockerOff(ObjBlocker));
    // Input comes back in OnEventClose, so both branches below have to arrive there: after 0.6
    // seconds with the bars, at once without them.
    UIManager::Instance()->DisableEventSystem();
    Tween bars;
    for (const Ref<RectTransform>& bar : {CinematicBlindTop, CinematicBlindBottom})
        if (bar)
            bars = Tweens::ScaleYTo(bar, 0.f, 0.6f);
    if (bars.IsPlaying())
        bars.OnComplete(this, [this] { OnEventClose(); });
    else
        OnEventClose();
}

// An unfinished dialog passes through here twice: the first call goes to Hide, and Hide calls back
// with isEnd set, which lets the real closing run.
void PopupDialog::OnEventClose()
{
    if (IsClosing())
        return;
    // A dialog closes only through its end; the window manager's own ways out end it first.
    if (!isEnd) {
        Hide();
        return;
    }
    UIManager& ui = *UIManager::Instance();
    ui.EnableEventSystem();
    // The main characters return to the pool before the base class closes the window. The cleared
    // handles keep a further call from returning them twice.
    if (const Ref<Pool> pool = GamePools::PoolChar())
        for (const Ref<Transform>& character : {ObjMainChar1, ObjMainChar2})
            if (character)
                pool->Despawn(Ref<GameObject>{character->GetObject()});
    ObjMainChar1 = {};
    ObjMainChar2 = {};

    const int objectIndex = ObjectIndex();
    if (objectIndex == kClosingDialog) {
        if (BuildUpManager* const manager = BuildUpManager::Existing())
            manager->StartAnimateEpisodeEnding();
        Popup::OnEventClose();
        return;
    }
    if (objectIndex == kOpeningDialog) {
        Popup::OnEventClose();
        PopupManager::Instance()->CloseAllPopup(false);
        // The callback uses nothing of this window, which has closed by then, and asks for the
        // manager again. It leads on to kAfterBlueprintDialog.
        if (BuildUpManager* const manager = BuildUpManager::Existing())
            manager->StartAnimateEpisodeBlueprintEffect([] {
                if (BuildUpManager* const owner = BuildUpManager::Existing())
                    owner->CheckAndOpenDialog(kAfterBlueprintDialog);
            });
        return;
    }
    if (EpisodeNo() == 1)
        if (BuildUpManager* const manager = BuildUpManager::Existing()) {
            // Step 0 of the tutorial follows the dialog after the blueprint; any other ordinary
            // dialog of episode 1 can lead to step 1.
            if (objectIndex == kAfterBlueprintDialog) {
                manager->HideAllUIInSelectObjectTime(true, true);
                manager->SetActiveTutorial(0, true);
            } else {
                const PlayerDataManager& player = *PlayerDataManager::Instance();
                Preferences& store = Preferences::Obscured();
                if (player.CurrentLevelNo == 1 && player.SoftCoin() < kTutorialSoftCoinBelow &&
                    !store.GetBool(kPlayTutorial, false)) {
                    // Stored before the tutorial starts, so that a later dialog does not start it
                    // again. On level 1 a player with 499 soft coins qualifies and one with 500
                    // does not.
                    store.SetBool(kPlayTutorial, true);
                    manager->SetActiveTutorial(1, true);
                }
            }
        }
    Popup::OnEventClose();
}

} // namespace KXBuildUp
