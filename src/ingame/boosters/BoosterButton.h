#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

class Button;

// A plain button beside the boosters that either names an operation of its own object to call, or a page of the
// page system to show. It listens to its button from its creation and dies with it.
class BoosterButton final : public Component {
public:
    enum class BoosterButtonType { Page = 0, Message = 1 };

    static void Describe(Fields<BoosterButton>& f);

    void OnCreate() override;

    // A message that no component of the object answers is dropped.
    void OnClick();

    Ref<Button> button;
    BoosterButtonType type = BoosterButtonType::Page;
    std::string value;
};

constexpr std::string_view EnumNames(BoosterButton::BoosterButtonType)
{
    return "Page Message";
}
