#pragma once

#include "engine/scene/Component.h"

#include <string>

class Text;

// Holds the address of the team messenger's webhook, a setting that is empty unless a deployment gives one. Its send
// button sends nothing.
class VQLogSendToJandi final : public Component {
public:
    static void Describe(Fields<VQLogSendToJandi>& f);

    void OnCreate() override;
    void OnPressSendToJandi() {}

    std::string url;
    Ref<Text> LogString;
};
