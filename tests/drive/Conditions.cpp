#include "drive/Conditions.h"

#include "app/Application.h"
#include "drive/Places.h"
#include "drive/Verb.h"
#include "engine/ui/Text.h"

namespace {

Finding Shown(Words arguments)
{
    const bool shown = static_cast<bool>(FindActive(arguments[0]));
    return {shown, shown ? "it is shown" : "it is not shown"};
}

Finding Hidden(Words arguments)
{
    const Finding shown = Shown(arguments);
    return {!shown.holds, shown.seen};
}

std::string TextOf(const GameObject& object)
{
    if (const Ref<Text> label = object.GetComponentInChildren<Text>())
        return label->GetText();
    throw std::runtime_error(object.Path() + " has no text");
}

template <bool kWhole>
Finding Reads(Words arguments)
{
    const Ref<GameObject> object = FindActive(arguments[0]);
    if (!object)
        return Shown(arguments);
    const std::string text = TextOf(*object);
    return {kWhole ? text == arguments[1] : text.find(arguments[1]) != std::string::npos,
            fmt::format("it reads \"{}\"", text)};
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

constexpr Verb<Finding(Words)> kConditions[] = {
    {"shown PATH", "the object is active", Shown},
    {"hidden PATH", "it is inactive or gone", Hidden},
    {"text PATH TEXT", "its input field, or its first label, reads so", Reads<true>},
    {"contains PATH TEXT", "or holds these words", Reads<false>},
    {"music SET", "that music is playing", Music},
    {"quit", "the game has ended itself", HasQuit},
};

} // namespace

Finding Examine(Words condition)
{
    return FindVerb(kConditions, condition)(condition.subspan(1));
}

std::string DescribeConditions()
{
    return DescribeVerbs(kConditions);
}
