#include "meta/SeasonEventData.h"

#include "shell/localization/LocalizingStringManager.h"

namespace {

constexpr int kFullCoinAllowance = 3;

void Fill(std::string& text, std::string_view placeholder, std::string_view value)
{
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

std::string SeasonEventData::GetConvertedLocalizingString(std::string_view key)
{
    std::string text = LocalizingStringManager::Instance()->GetLangValue(key);
    Fill(text, "{EVENTCOINCOUNT}", std::to_string(kFullCoinAllowance));
    Fill(text, "{EVENTCOIN}", "");
    Fill(text, "{EVENTNAME}", "");
    return text;
}
