/*
 * Checks the JSON tables in tables/ and writes each as an encrypted resource. PackTables runs one
 * function for each table; most of these read typed rows with ReadRows, while PackBalancing works
 * on the JSON itself because it adds a member to each row. A check that fails throws PackError
 * before the table is written, so a table is written whole or not at all in that run. The episode
 * numbers gathered from the two episode tables are passed on to the check of the dialogs, which
 * makes the order of the tables matter.
 */
#include "leveldata/records/RecordText.h"
#include "pack/Step.h"
#include "platform/Cipher.h"
#include "platform/Settings.h"
#include "playerdata/packets/PacketDataSpec.h"
#include "playerdata/packets/PacketJson.h"
#include "playerdata/tables/TableJson.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace {

using Json = nlohmann::ordered_json;

// Event episodes are numbered from here on, story episodes below.
constexpr int kFirstEventEpisode = 10001;
// The balancing sheets have one row for each band of 20 levels, the last for every level beyond.
constexpr int kBalancingRows = 11;

// Compared exactly, including case. The messages in PackDialogs repeat these names, so change both
// together.
const std::set<std::string_view> kTalkers{"MAIN_1", "MAIN_2", "CLIENT", "CLIENT_1", "CLIENT_2"};
const std::set<std::string_view> kPositions{"LEFT", "RIGHT"};

void WriteTable(Pack& pack, std::string_view name, std::string_view json)
{
    // Only the encrypted text reaches the output folder; the game must decrypt with the same key.
    pack.Write(Pack::Path("resources/Table") / name, Cipher::EncryptText(json, Settings::kDefaultTableKey));
}

// The parts such as "{CITY}" that the game fills in.
std::set<std::string> Placeholders(std::string_view text)
{
    std::set<std::string> found;
    // Braces are kept in the result, and a brace that is never closed gives nothing: "{CITY} and
    // {NAME" gives just "{CITY}". The result is a set, so order and repeats do not count.
    for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1))
        if (const auto close = text.find('}', open); close != std::string_view::npos)
            found.emplace(text.substr(open, close - open + 1));
    return found;
}

void RequireSamePlaceholders(const Pack::Path& file, const std::string& key, std::string_view english,
                             std::initializer_list<std::pair<std::string_view, std::string_view>> translations)
{
    // An empty text means that there is no translation and passes. Otherwise a placeholder too
    // many is as wrong as one missing, while a translation may move them around or repeat them.
    for (const auto& [language, text] : translations)
        if (!text.empty() && Placeholders(text) != Placeholders(english))
            throw PackError{file, key, fmt::format("\"{}\" has other placeholders than the English text", language)};
}

// Reads rows strictly: every member is one that the row has, of its type.
template <class Row>
std::vector<Row> ReadRows(Pack& pack, const Pack::Path& file)
{
    const Json table = pack.ReadJson(file);
    if (!table.is_array())
        throw PackError{file, "", "a table is an array of rows"};
    // A default row written as JSON serves as the list of allowed member names, so a member added
    // to the packet is accepted here without further change.
    const nlohmann::json members = PacketJson::ToJson(Row{});
    std::vector<Row> rows;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string where = fmt::format("[{}]", i);
        if (!table[i].is_object())
            throw PackError{file, where, "a row is an object"};
        // Catches misspelled members, which are reported with their row, such as "[3].titel" for
        // the fourth row.
        for (const auto& [key, value] : table[i].items())
            if (!members.contains(key))
                throw PackError{file, where + "." + key, "is not a member of the row"};
        // The row is filled in place at the end of `rows`; if that fails, the exception drops all
        // rows read so far.
        if (!PacketJson::FromJson(nlohmann::json(table[i]), rows.emplace_back(), true))
            throw PackError{file, where, "a member has the wrong type"};
    }
    return rows;
}

// The highest level n such that levels 1 to n all have a file.
int PlayableLevels(const Pack& pack)
{
    std::set<int> levels;
    // List also goes into subfolders, so the test of the parent leaves out levels/a, whose files
    // only replace levels in one set.
    for (const Pack::Path& file : pack.List("levels", ".json"))
        if (file.parent_path() == "levels")
            levels.insert(RecordText::Number(file.stem().string()));
    // Files for levels 1, 2 and 4 give 2: the gap at 3 ends the count, whatever comes after it.
    int count = 0;
    while (levels.contains(count + 1))
        ++count;
    return count;
}

void PackOptions(Pack& pack, const Pack::Path& file)
{
    const std::vector rows = ReadRows<PacketDataOption>(pack, file);
    std::set<std::string> ids;
    for (const PacketDataOption& row : rows) {
        if (row.option_id.empty())
            throw PackError{file, "", "an option has no option_id"};
        if (!ids.insert(row.option_id).second)
            throw PackError{file, row.option_id, "is given twice"};
        // With files for levels 1 to 40, a MAX_LEVEL of 40 passes and 41 is refused, as players
        // would reach a level that has no file.
        if (row.option_id == "MAX_LEVEL" && RecordText::Number(row.option_value) > PlayableLevels(pack))
            throw PackError{file, row.option_id,
                            fmt::format("opens more levels than the {} in levels/", PlayableLevels(pack))};
    }
    WriteTable(pack, "Option", TableJson::WriteRows(rows));
}

// Packs one episode table and returns its episode numbers. They are returned only after the table
// is written, so a caller that gets them knows that every row passed.
std::set<int> PackEpisodes(Pack& pack, const Pack::Path& file, std::string_view name, bool events)
{
    std::set<int> numbers;
    const std::vector rows = ReadRows<PacketDataSpecEpisode>(pack, file);
    for (const PacketDataSpecEpisode& row : rows) {
        const std::string key = std::to_string(row.episode);
        // Both sides of the comparison say whether this is an event episode. 10000 is allowed only
        // in the story table and 10001 only in the event table, so the two tables can't share a
        // number.
        if (row.episode < 1 || (row.episode >= kFirstEventEpisode) != events)
            throw PackError{file, key,
                            events ? "event episodes are numbered from 10001"
                                   : "story episodes are numbered 1 to 10000"};
        if (!numbers.insert(row.episode).second)
            throw PackError{file, key, "is given twice"};
        if (row.title.empty() || row.city.empty() || row.description.empty())
            throw PackError{file, key, "needs a title, a city and a description"};
        // The description is the English text that the translations are measured against.
        RequireSamePlaceholders(file, key, row.description,
                                {{"desc_ko", row.desc_ko},
                                 {"desc_ja", row.desc_ja},
                                 {"desc_de", row.desc_de},
                                 {"desc_es", row.desc_es},
                                 {"desc_it", row.desc_it},
                                 {"desc_pt", row.desc_pt},
                                 {"desc_fr", row.desc_fr}});
    }
    WriteTable(pack, name, TableJson::WriteRows(rows));
    return numbers;
}

// Without both episode tables, which have failed on their own, the dialogs' episodes go unchecked.
void PackDialogs(Pack& pack, const Pack::Path& file, const std::set<int>* episodes)
{
    const std::vector rows = ReadRows<PacketDataSpecDialog>(pack, file);
    std::set<int> ids;
    for (const PacketDataSpecDialog& row : rows) {
        const std::string key = std::to_string(row.id);
        if (!ids.insert(row.id).second)
            throw PackError{file, key, "is given twice"};
        // A null pointer means that the episode numbers are incomplete; checking against them
        // would blame dialogs for a mistake in another file.
        if (episodes && !episodes->contains(row.episode))
            throw PackError{file, key, fmt::format("episode {} is in neither episode table", row.episode)};
        if (!kTalkers.contains(row.talker))
            throw PackError{file, key, "talker is MAIN_1, MAIN_2, CLIENT, CLIENT_1 or CLIENT_2"};
        if (!kPositions.contains(row.position))
            throw PackError{file, key, "position is LEFT or RIGHT"};
        // English must be there, as it is the reference for the placeholders below; the other
        // languages may be empty.
        if (row.en.empty())
            throw PackError{file, key, "has no English text"};
        RequireSamePlaceholders(file, key, row.en,
                                {{"ko", row.ko},
                                 {"ja", row.ja},
                                 {"de", row.de},
                                 {"es", row.es},
                                 {"it", row.it},
                                 {"pt", row.pt},
                                 {"fr", row.fr}});
    }
    WriteTable(pack, "DialogData", TableJson::WriteRows(rows));
}

// A sheet's columns, from `first` on, become each row's `array`, which the game reads.
void PackBalancing(Pack& pack, const Pack::Path& file, std::string_view column, int first, int count)
{
    // A copy that is changed below and then written, so the original columns stay in the output
    // beside the new `array`.
    Json sheet = pack.ReadJson(file);
    if (!sheet.is_object() || !sheet.contains("dataArray") || !sheet["dataArray"].is_array())
        throw PackError{file, "dataArray", "a balancing sheet is an object with the rows in dataArray"};
    for (const auto& [key, value] : sheet.items())
        if (key != "SheetName" && key != "WorksheetName" && key != "dataArray")
            throw PackError{file, key, "is not a member of a balancing sheet"};
    Json& rows = sheet["dataArray"];
    // Ten bands of 20 levels and the row for all levels beyond them make 11.
    if (std::ssize(rows) != kBalancingRows)
        throw PackError{file, "dataArray", fmt::format("has {} rows, one for each band of 20 levels", kBalancingRows)};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Json& row = rows[i];
        const std::string where = fmt::format("dataArray[{}]", i);
        if (!row.is_object())
            throw PackError{file, where, "a row is an object"};
        Json entries = Json::array();
        // The position in `array` counts from 0 whatever the first column is: suc_1 lands at index
        // 0, and so does try_0.
        for (int n = first; n < first + count; ++n) {
            const std::string name = fmt::format("{}{}", column, n);
            // contains comes first because operator[] on a JSON object that is not const would add
            // the missing column as null.
            if (!row.contains(name) || !row[name].is_number_integer() || row[name].get<int>() < 0)
                throw PackError{file, where + "." + name, "is a number of moves, 0 or more"};
            entries.push_back(row[name]);
        }
        // Refuses columns outside the range: with first 1 and count 10, "suc_10" passes and
        // "suc_11" does not. A source row may not bring its own `array` either.
        for (const auto& [key, value] : row.items())
            if (key != "step" && !(key.starts_with(column) && RecordText::Number(key.substr(column.size())) >= first &&
                                   RecordText::Number(key.substr(column.size())) < first + count))
                throw PackError{file, where + "." + key, "is not a column of the sheet"};
        // Added only after the check of the columns, which would otherwise refuse it as unknown.
        row["array"] = std::move(entries);
    }
    // The resource is named after the source file, so renaming a sheet renames its table.
    WriteTable(pack, file.stem().string(), sheet.dump());
}

} // namespace

void PackTables(Pack& pack)
{
    const Pack::Path folder = "tables";
    const auto source = [&folder](std::string_view name) { return folder / name; };
    // Reports files that no step below would pack, and goes on. A name added to kKnown needs a
    // step as well, or its file would pass here and never be packed. The reverse also holds: a
    // known file that is missing becomes a problem when its step reads it.
    for (const Pack::Path& file : pack.List(folder, ".json")) {
        static const std::set<std::string> kKnown{"option.json",
                                                  "episode.json",
                                                  "event_episode.json",
                                                  "dialog.json",
                                                  "DynamicBalance_Suc.json",
                                                  "DynamicBalance_Try.json"};
        if (file.parent_path() != folder || !kKnown.contains(file.filename().string()))
            pack.Fail(file, "", "not a table that the game ships; the version record is the server's alone");
    }

    // One file at a time, in this order, so that the dialogs can be checked against both episode tables. A mistake
    // ends the table that it is in, and the others go on.
    const auto step = [&pack](const Pack::Path& file, const std::function<void()>& body) {
        // With a single file, ForEach starts no worker and runs the body on this thread, so the
        // bodies can change the locals below without a lock. It is used for its handling of
        // exceptions, which adds the file's name where it is missing.
        pack.ForEach({file}, [&body](const Pack::Path&) { body(); });
    };
    std::set<int> episodes;
    // Counts the episode tables that were packed without an exception.
    int episodeTables = 0;
    for (const auto& [name, table, events] : {std::tuple{"episode.json", "EpisodeData", false},
                                              std::tuple{"event_episode.json", "EventEpisodeData", true}}) {
        step(source(name), [&] {
            // If PackEpisodes throws, neither this line nor the count takes effect, and the
            // dialogs see fewer than 2 tables.
            episodes.merge(PackEpisodes(pack, source(name), table, events));
            ++episodeTables;
        });
    }
    // The choice between the set and null is made when the body runs, after both episode steps are
    // done.
    step(source("dialog.json"),
         [&] { PackDialogs(pack, source("dialog.json"), episodeTables == 2 ? &episodes : nullptr); });
    step(source("option.json"), [&] { PackOptions(pack, source("option.json")); });
    // Columns suc_1 to suc_10 here, and try_0 to try_10 in the sheet after it.
    step(source("DynamicBalance_Suc.json"),
         [&] { PackBalancing(pack, source("DynamicBalance_Suc.json"), "suc_", 1, 10); });
    step(source("DynamicBalance_Try.json"),
         [&] { PackBalancing(pack, source("DynamicBalance_Try.json"), "try_", 0, 11); });
}
