/*
 * Turns the translated columns of episode and dialog rows into text for display. Pick chooses the
 * column for the device's language, and the Fill helpers then replace the placeholders in a copy,
 * so the rows themselves keep theirs. A dialog line takes its client and city names from its
 * episode's row in ServerDataTable.
 */
#include "platform/Device.h"
#include "playerdata/packets/PacketDataSpec.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/localization/LocalizingStringManager.h"

namespace {

// The seven languages that the tables translate, in the order of their members.
enum class TableLanguage { Default, Korean, Japanese, German, Spanish, Italian, Portuguese, French };

TableLanguage DeviceTableLanguage()
{
    switch (Device::Language()) {
    case SystemLanguage::Korean: return TableLanguage::Korean;
    case SystemLanguage::Japanese: return TableLanguage::Japanese;
    case SystemLanguage::German: return TableLanguage::German;
    case SystemLanguage::Spanish: return TableLanguage::Spanish;
    case SystemLanguage::Italian: return TableLanguage::Italian;
    case SystemLanguage::Portuguese: return TableLanguage::Portuguese;
    case SystemLanguage::French: return TableLanguage::French;
    // Any other language, English among them, shows the default text.
    default: return TableLanguage::Default;
    }
}

// The text of the device's language. A table that lacks that translation shows its default text rather than none.
const std::string& Pick(const std::string& fallback, const std::string& ko, const std::string& ja,
                        const std::string& de, const std::string& es, const std::string& it, const std::string& pt,
                        const std::string& fr)
{
    // The order must match TableLanguage, whose value is the index: Korean is 1 and picks ko.
    const std::string* const texts[] = {&fallback, &ko, &ja, &de, &es, &it, &pt, &fr};
    const std::string& text = *texts[static_cast<int>(DeviceTableLanguage())];
    // The result refers to one of the arguments, so callers copy it before they change it.
    return text.empty() ? fallback : text;
}

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value)
{
    // The search resumes behind the inserted value, so a value that contains its own placeholder
    // cannot loop. The placeholder must not be empty, as an empty one is found at every position.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

void FillCouple(std::string& text)
{
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    // The closing brace is part of the placeholder, so {MAIN} does not match the start of
    // {MAIN_1}.
    ReplaceAll(text, "{MAIN}", texts->GetLangValue("MAIN_CHAR_COUPLE_NAME"));
    ReplaceAll(text, "{MAIN_1}", texts->GetLangValue("MAIN_CHAR_NAME_1"));
    ReplaceAll(text, "{MAIN_2}", texts->GetLangValue("MAIN_CHAR_NAME_2"));
}

void FillClients(std::string& text, const PacketDataSpecEpisode& episode)
{
    ReplaceAll(text, "{CLIENT}", episode.client_name);
    ReplaceAll(text, "{CLIENT_1}", episode.client_1);
    ReplaceAll(text, "{CLIENT_2}", episode.client_2);
    ReplaceAll(text, "{CITY}", episode.GetLocalizedCity());
}

} // namespace

std::string PacketDataSpecEpisode::GetLocalizedTitle() const
{
    return Pick(title, title_ko, title_ja, title_de, title_es, title_it, title_pt, title_fr);
}

std::string PacketDataSpecEpisode::GetLocalizedCity() const
{
    return Pick(city, city_ko, city_ja, city_de, city_es, city_it, city_pt, city_fr);
}

std::string PacketDataSpecEpisode::GetLocalizedDesc() const
{
    std::string text = Pick(description, desc_ko, desc_ja, desc_de, desc_es, desc_it, desc_pt, desc_fr);
    FillCouple(text);
    FillClients(text, *this);
    return text;
}

std::string PacketDataSpecDialog::GetLocalizedText(int episodeNo) const
{
    std::string text = Pick(en, ko, ja, de, es, it, pt, fr);
    FillCouple(text);
    // A line of an episode that the table lacks keeps its client and city placeholders.
    const auto& episodes = ServerDataTable::Instance()->m_dicTableEpisode;
    // episodeNo may also name an event episode, since the loader merges those into this map.
    if (const auto found = episodes.find(episodeNo); found != episodes.end())
        FillClients(text, found->second);
    return text;
}
