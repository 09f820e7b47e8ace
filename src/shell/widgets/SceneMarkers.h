#pragma once

#include "engine/scene/Component.h"

// Components that only mark objects in scenes. They do nothing.
class ButtonLinkToCSUrl final : public Component {
public:
    static void Describe(Fields<ButtonLinkToCSUrl>& f);
    void OnPressButton() {}
};

class CheckPoolData final : public Component {};

class SaveLocalTable final : public Component {};

class CroppedSprite final : public Component {};

// Marks, for tools, a property to show and an event to pass on.
struct ExposePropertyAttribute {};
struct ProxyEventAttribute {};
