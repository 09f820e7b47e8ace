#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A key and its text in each language.
struct LanguageRow {
    struct Column {
        std::string_view name;
        std::string LanguageRow::* text;
    };
    // The languages, in the order of the sheets.
    static const std::array<Column, 20> kColumns;

    // The English text for a column that the sheets lack.
    const std::string& In(std::string_view column) const;

    std::string Key, En, Kr, Jp, Fr, It, De, Es, Ru, Id, Pt, Ar, Cn, Tw, Th, Fi, Nl, Tr, Vi, Uk, Pl;
};

// A table of texts, as the packer makes it from content/texts.
struct LanguageSheet {
    // Throws when the resource is missing or malformed, which only a broken build can cause.
    static LanguageSheet Load(std::string_view resource);
    std::string ToJson() const;

    std::string SheetName;
    std::string WorksheetName;
    std::vector<LanguageRow> dataArray;
};

using LangCommon = LanguageSheet;
using LangCommonData = LanguageRow;
using LangVelvetine = LanguageSheet;
using LangVelvetineData = LanguageRow;
