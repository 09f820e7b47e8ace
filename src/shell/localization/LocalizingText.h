#pragma once

#include "engine/scene/Component.h"
#include "shell/localization/LocalizingConvertType.h"
#include "shell/localization/TextKey.h"

// Gives the label on its object the text of a key. For a key without a text the label keeps what it was authored with.
class LocalizingText final : public Component {
public:
    static void Describe(Fields<LocalizingText>& f);

    void OnStart() override { Refresh(); }
    void Refresh();

    TextKey StringKey;
    LocalizingConvertType convertType = LocalizingConvertType::None;
    // A field, so that the copy of a label which has been raised is not raised again.
    bool isModifiedPosition = false;
};
