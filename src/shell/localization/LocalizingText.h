#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ReadyBeforeLayout.h"
#include "shell/localization/LocalizingConvertType.h"
#include "shell/localization/TextKey.h"

// Gives the label on its object the text of a key. For a key without a text the label keeps what it was authored with.
class LocalizingText final : public Component {
public:
    static void Describe(Fields<LocalizingText>& f);

    // A label that a routine or a frame hook shows is given its text before that frame is drawn, and not only by
    // its start hook, which runs in the next frame.
    void OnEnable() override;
    void OnStart() override;
    void Refresh();

    TextKey StringKey;
    LocalizingConvertType convertType = LocalizingConvertType::None;
    // A field, so that the copy of a label which has been raised is not raised again.
    bool isModifiedPosition = false;

private:
    static ReadyBeforeLayout<LocalizingText> unstarted;
    bool started = false;
};
