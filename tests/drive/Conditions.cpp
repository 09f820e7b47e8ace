/*
 * Answers yes-or-no questions about the running game, each put as a verb followed by its
 * arguments. Examine picks the verb's function from one table and hands it the remaining words.
 * The function looks at the live scene, the player data, the recorded commands or the drawn
 * picture, and returns a Finding: whether the condition holds, and a phrase for what was seen
 * instead. A condition that is merely not met comes back as a Finding, while a question that can't
 * be answered, such as the text of an object without any, throws. DescribeConditions lists the
 * same table, so the listing and the dispatch stay in step.
 */
#include "drive/Conditions.h"

#include "app/Application.h"
#include "drive/Places.h"
#include "drive/ScriptServer.h"
#include "drive/Verb.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/PlayerDataManager.h"

#include <charconv>
#include <cmath>

namespace {

// More than any room holds.
constexpr int kObjectsInARoomAtMost = 64;

// Reads only the first argument, so the conditions below can pass on their own longer lists when
// their object is not found.
Finding Shown(Words arguments)
{
    const bool shown = static_cast<bool>(FindActive(arguments[0]));
    return {shown, shown ? "it is shown" : "it is not shown"};
}

// Holds whenever FindActive finds nothing, so a misspelt path counts as hidden too. The phrase is
// taken over unchanged, as it tells what was seen and not whether the condition holds.
Finding Hidden(Words arguments)
{
    const Finding shown = Shown(arguments);
    return {!shown.holds, shown.seen};
}

std::string TextOf(const GameObject& object)
{
    // The input field goes first: a label found beneath it would otherwise be read in place of the
    // field's own text.
    if (const InputField* field = object.TryGet<InputField>())
        return field->GetText();
    if (const Ref<Text> label = object.GetComponentInChildren<Text>())
        return label->GetText();
    throw std::runtime_error(object.Path() + " has no text");
}

// Brings the three kinds of widget to one float, so that a single comparison in HasValue serves
// them all.
float ValueOf(const GameObject& object)
{
    if (const Toggle* toggle = object.TryGet<Toggle>())
        return toggle->IsOn() ? 1.f : 0.f;
    if (const Slider* slider = object.TryGet<Slider>())
        return slider->Value();
    if (const Dropdown* dropdown = object.TryGet<Dropdown>())
        return static_cast<float>(dropdown->Value());
    throw std::runtime_error(object.Path() + " is no toggle, slider or dropdown");
}

// One body for two verbs: true asks for the exact text, case and spaces included, false for the
// words anywhere within it.
template <bool kWhole>
Finding Reads(Words arguments)
{
    const Ref<GameObject> object = FindActive(arguments[0]);
    // An object that isn't shown makes the condition fail with that as its phrase; only a shown
    // object without text throws.
    if (!object)
        return Shown(arguments);
    const std::string text = TextOf(*object);
    return {kWhole ? text == arguments[1] : text.find(arguments[1]) != std::string::npos,
            fmt::format("it reads \"{}\"", text)};
}

Finding HasValue(Words arguments)
{
    const Ref<GameObject> object = FindActive(arguments[0]);
    if (!object)
        return Shown(arguments);
    const float value = ValueOf(*object);
    // The tolerance lets a slider at 0.52 pass for 0.5, but not one at 0.56.
    return {std::abs(value - ToNumber(arguments[1])) <= 0.05f, fmt::format("its value is {}", value)};
}

Finding Music(Words arguments)
{
    const std::string_view set = SoundManager::CurrentMusic();
    return {set == arguments[0], fmt::format("the music is \"{}\"", set)};
}

Finding HasQuit(Words)
{
    return {Application::IsQuitRequested(), "the game goes on"};
}

// "gid=2" and "is_clear=1": the command of that name was sent with these fields at least once.
Finding Sent(Words arguments)
{
    if (!SentCommands::AreRecorded())
        throw std::runtime_error("no server runs: give the script --server");
    // The fields are parsed before the record is searched, so a malformed one throws even if the
    // command was never sent.
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const std::string& pair : arguments.subspan(1)) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos)
            throw std::runtime_error(fmt::format("\"{}\" is not a field like gid=2", pair));
        // Splits at the first equals sign, so a value may hold more of them: "a=b=c" is the field
        // a with the value "b=c".
        wanted.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    }
    const std::vector<SentCommands::Fields> sent = SentCommands::Named(arguments[0]);
    std::string seen = sent.empty() ? "it was never sent" : "it was sent with";
    for (const SentCommands::Fields& fields : sent) {
        // All wanted fields must match within one sending. With gid=1 is_clear=1 and gid=2
        // is_clear=0 sent, asking for gid=2 is_clear=1 fails. Fields not asked about are ignored,
        // and with none asked for any sending will do.
        if (std::ranges::all_of(wanted, [&](const auto& field) {
                const auto found = fields.find(field.first);
                return found != fields.end() && found->second == field.second;
            }))
            return {true, "it was sent so"};
        seen += " {";
        for (const auto& [name, value] : fields)
            seen += fmt::format(" {}={}", name, value);
        seen += " }";
    }
    return {false, seen};
}

// What the player holds, as the game keeps it, under the names that a script gives it.
int HeldBy(const PlayerDataManager& player, const std::string& what)
{
    if (what == "level")
        return player.CurrentLevelNo;
    if (what == "coins")
        return player.Coin();
    if (what == "softcoins")
        return player.SoftCoin();
    if (what == "hearts")
        return player.HeartCount();
    if (what == "room")
        return player.CurrentEpisodeNo;
    throw std::runtime_error(fmt::format("\"{}\" is not level, coins, softcoins, hearts or room", what));
}

Finding Holds(Words arguments)
{
    const PlayerDataManager* const player = PlayerDataManager::Existing();
    // Without a player nothing holds, not even a count of 0.
    if (!player)
        return {false, "no player is loaded"};
    const int held = HeldBy(*player, arguments[0]);
    return {static_cast<float>(held) == ToNumber(arguments[1]), fmt::format("it is {}", held)};
}

// The objects of a room that are built: those with a saved choice.
Finding Built(Words arguments)
{
    const int episode = static_cast<int>(ToNumber(arguments[0]));
    int built = 0;
    // Runs through every number up to the limit without stopping at a gap, since objects may be
    // built in any order. A room with more objects than the limit would be counted short.
    for (int object = 0; object < kObjectsInARoomAtMost; ++object)
        built += KXBuildUp::BuildUpManager::GetSavedBuildIndex(episode, object) > 0 ? 1 : 0;
    return {static_cast<float>(built) == ToNumber(arguments[1]), fmt::format("{} are built", built)};
}

// "E9C9A6" as a colour, red first; throws for any other form. Without the "#", which would begin a comment.
Color ToColour(const std::string& word)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    // The length check keeps out short forms such as "FFF", and the end check keeps out words that
    // only begin with hex digits, such as "E9C9G6".
    if (word.size() != 6 || error != std::errc{} || end != word.data() + word.size())
        throw std::runtime_error(fmt::format("\"{}\" is not a colour like E9C9A6", word));
    // E9C9A6 splits into 0xE9, 0xC9 and 0xA6, that is 233, 201 and 166.
    return Color::Bytes(static_cast<int>(value >> 16U), static_cast<int>((value >> 8U) & 0xFFU),
                        static_cast<int>(value & 0xFFU));
}

// The pixel of the screen as drawn now, counted from its top left, within a few steps of each channel.
Finding HasColour(Words arguments)
{
    const Texture picture = Display::Capture();
    if (!picture)
        throw std::runtime_error("nothing is drawn: the game has no renderer");
    const Color seen =
        picture.Pixel(static_cast<int>(ToNumber(arguments[0])), static_cast<int>(ToNumber(arguments[1])));
    const Color wanted = ToColour(arguments[2]);
    // Channels run from 0 to 1, so a step is 1/255. For a wanted red of E9, EB passes and ED, four
    // steps off, does not.
    constexpr float kSteps = 3.f / 255.f;
    const bool holds = std::abs(seen.r - wanted.r) <= kSteps && std::abs(seen.g - wanted.g) <= kSteps &&
                       std::abs(seen.b - wanted.b) <= kSteps;
    // Rounds, as a plain cast could turn 233/255 times 255 into 232 and report a colour one step
    // off.
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.f)); };
    return {holds, fmt::format("it is {:02X}{:02X}{:02X}", byte(seen.r), byte(seen.g), byte(seen.b))};
}

// Two shown objects whose rectangles share no pixel on the screen.
Finding Apart(Words arguments)
{
    const Ref<GameObject> first = FindActive(arguments[0]);
    const Ref<GameObject> second = FindActive(arguments[1]);
    // Objects that aren't shown are not apart. If both are missing, the first is named.
    if (!first || !second)
        return {false, fmt::format("{} is not shown", first ? arguments[1] : arguments[0])};
    const Rect a = RectOnScreen(*first);
    const Rect b = RectOnScreen(*second);
    // The shared length along one axis, negative when there is a gap. Spans 0 to 100 and 90 to 150
    // give 100 - 90 = 10.
    const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float up = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // A gap along one axis is enough, and edges that only touch give 0 and count as apart.
    const bool apart = across <= 0.f || up <= 0.f;
    return {apart, apart ? "they are apart" : fmt::format("they overlap by {:.0f} x {:.0f} pixels", across, up)};
}

// The first word of each pattern is what a script writes; the rest names the arguments in the
// order in which the function indexes them.
constexpr Verb<Finding(Words)> kConditions[] = {
    {"shown PATH", "the object is active", Shown},
    {"hidden PATH", "it is inactive or gone", Hidden},
    {"text PATH TEXT", "its input field, or its first label, reads so", Reads<true>},
    {"contains PATH TEXT", "or holds these words", Reads<false>},
    {"value PATH NUMBER", "of a toggle (0 or 1), dropdown or slider, to within 0.05", HasValue},
    {"music SET", "that music is playing", Music},
    {"quit", "the game has ended itself", HasQuit},
    {"sent COMMAND FIELD=VALUE...", "the server was sent that command with these fields", Sent},
    {"player WHAT NUMBER", "the player holds so many: level (the next to play), coins, softcoins, hearts, room", Holds},
    {"apart PATH PATH", "both are shown, and their rectangles share no pixel on the screen", Apart},
    {"colour X Y COLOUR", "the pixel X, Y from the screen's top left is drawn so, as in E9C9A6", HasColour},
    {"built ROOM NUMBER", "so many of the room's objects are built, as saved: built 1 12", Built},
};

} // namespace

Finding Examine(Words condition)
{
    // Drops the verb itself, so in "value PATH 0.5" the function sees PATH as arguments[0] and 0.5
    // as arguments[1].
    return FindVerb(kConditions, condition)(condition.subspan(1));
}

std::string DescribeConditions()
{
    return DescribeVerbs(kConditions);
}
