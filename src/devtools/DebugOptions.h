#pragma once

#include "engine/scene/Component.h"

#include <string>

class Text;

// The developers' panel, made available by --debug-panel: a small button in a corner opens it over whatever shows.
// Its actions switch the player between the two data sets, A and B.
class DebugOptions final : public Component {
public:
    static void Describe(Fields<DebugOptions>& f);

    void OnStart() override;

    // The stored user type becomes "a" or "b"; the board width and the block options follow it.
    void SetUserTypeA();
    void SetUserTypeB();
    // "b" switches on the 2x2 pieces, swaps into empty cells and the special colours; any other type switches off the
    // 2x2 pieces and the special colours and leaves the swaps as they are.
    static void SetUserBlockOption();

    void OnPressOpen();
    void OnPressClose();
    void OnToggleSendingBugReport(bool value);

    std::string _logString = "LOG";
    bool isSendingBugReport = false;

    Ref<GameObject> panel;
    Ref<GameObject> openButton;
    Ref<Text> textState;
    Ref<Text> textLog;

private:
    void SetUserType(const std::string& type);
    void ShowState();
};
