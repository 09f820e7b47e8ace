#pragma once

#include <map>
#include <string>
#include <string_view>

enum class LanguageCode { en, kr, jp, ch, de, fr, ru };

struct StringData {
    std::string m_strData;
    std::string m_strIndex;
};

// Texts of one language from an XML table: <table><StrIndex><Index>key</Index><en>text</en>...</StrIndex>...</table>.
class StringDataTable final {
public:
    bool Load(const std::string& strFileName, LanguageCode lang);
    // Adds the rows; of two with one index the first stays. False for an empty or malformed text.
    bool LoadXML(std::string_view text, LanguageCode lang);
    bool LookupData(std::string_view strIndex, StringData& rData) const;

private:
    std::map<std::string, StringData, std::less<>> m_Table;
};
