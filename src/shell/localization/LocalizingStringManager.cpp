/*
 * Builds one map from key to text at creation, for the device's language alone, and answers
 * lookups from it. A season event text goes round the map: its key is handed to SeasonEventData,
 * which supplies the finished text. Filling a label is a font choice followed by such a lookup.
 */
#include "shell/localization/LocalizingStringManager.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "meta/SeasonEventData.h"
#include "platform/Device.h"
#include "shell/localization/LanguageSheet.h"

REGISTER_COMPONENT(LocalizingStringManager);

namespace {

// These languages share characters but draw them differently.
std::string_view LetterFormsOf(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::Japanese: return "ja";
    case SystemLanguage::Korean: return "ko";
    case SystemLanguage::ChineseSimplified: return "zh-CN";
    case SystemLanguage::ChineseTraditional: return "zh-TW";
    default: return "en";
    }
}

} // namespace

void LocalizingStringManager::Describe(Fields<LocalizingStringManager>& f)
{
    f.Field("FontDefault", &LocalizingStringManager::FontDefault);
    f.Field("FontJapanese", &LocalizingStringManager::FontJapanese);
    f.Field("FontKorean", &LocalizingStringManager::FontKorean);
}

// A later row overwrites an earlier one with the same key without looking at its text, so an empty
// text in the second sheet also replaces a filled one in the first. A sheet that cannot be loaded
// throws out of here.
void LocalizingStringManager::OnCreate()
{
    MonoSingleton::OnCreate();
    TextLayout::SetLanguage(LetterFormsOf(Device::Language()));
    const std::string_view column = SystemLanguageColumn(Device::Language());
    // The product's sheet comes last, so that its texts replace the common ones.
    for (const LanguageSheet& sheet :
         {LangCommon::Load("Table/LangCommon"), LangVelvetine::Load("Table/LangVelvetine")})
        for (const LanguageRow& row : sheet.dataArray)
            dicStringByKey[row.Key] = row.In(column);
}

std::string LocalizingStringManager::GetLangValue(std::string_view key, LocalizingConvertType convertType) const
{
    if (convertType == LocalizingConvertType::SeasonEvent)
        return SeasonEventData::GetConvertedLocalizingString(key);
    // The map's transparent comparison lets a string view be searched for without building a
    // string.
    const auto found = dicStringByKey.find(key);
    return found == dicStringByKey.end() ? "" : found->second;
}

void LocalizingStringManager::SetFont(Ref<Text> label) const
{
    std::string font;
    // The language is asked for at each call, whereas the texts stay those chosen at creation.
    switch (Device::Language()) {
    case SystemLanguage::Japanese:
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional: font = FontJapanese; break;
    case SystemLanguage::Korean: font = FontKorean; break;
    default: break;
    }
    // A language without a case above, or one whose font field is empty, leaves the label in the
    // font it has.
    if (!font.empty())
        label->SetFont(font);
}

void LocalizingStringManager::SetLangValue(Ref<Text> label, std::string_view key,
                                           LocalizingConvertType convertType) const
{
    SetFont(label);
    // An unknown key blanks the label here, unlike in LocalizingText, which then keeps the
    // authored text.
    label->SetText(GetLangValue(key, convertType));
}
