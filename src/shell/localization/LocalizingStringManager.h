#pragma once

#include "platform/SystemLanguage.h"
#include "shell/MonoSingleton.h"
#include "shell/localization/LocalizingConvertType.h"

#include <map>
#include <string>
#include <string_view>

class Text;

// Every text that the player reads, by key, in the device's language. The sheets are read once, at creation, so a
// change of language shows at the next start.
class LocalizingStringManager final : public MonoSingleton<LocalizingStringManager> {
public:
    static void Describe(Fields<LocalizingStringManager>& f);

    void OnCreate() override;

    // Empty for an unknown key.
    std::string GetLangValue(std::string_view key,
                             LocalizingConvertType convertType = LocalizingConvertType::None) const;
    // Gives the label the language's own font, when it has one.
    void SetFont(Ref<Text> label) const;
    void SetLangValue(Ref<Text> label, std::string_view key,
                      LocalizingConvertType convertType = LocalizingConvertType::None) const;

    // Font families; empty when absent. Chinese is set in the Japanese one.
    std::string FontDefault;
    std::string FontJapanese;
    std::string FontKorean;
    SystemLanguage testLanguage = SystemLanguage::German;

private:
    std::map<std::string, std::string, std::less<>> dicStringByKey;
};
