#pragma once

#include "engine/scene/Component.h"

// The options button of the lobby and of the level screen. It opens the settings window for its place.
class UIOptionButton final : public Component {
public:
    enum class OptionMenuType { Lobby = 0, Game = 1 };

    static void Describe(Fields<UIOptionButton>& f);

    // In a level with an idle board, an armed booster is put away first.
    void OnPressMainButton();

    OptionMenuType optionMenuType = OptionMenuType::Lobby;

private:
    static void OpenSettings(OptionMenuType type);
};

constexpr std::string_view EnumNames(UIOptionButton::OptionMenuType)
{
    return "Lobby Game";
}
