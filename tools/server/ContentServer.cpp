/*
 * Serves levels, tables, a player profile and files from one folder over HTTP, to the game and to
 * the level editor. Attach routes a POST to Answer, which holds the lock while State runs the
 * command, and a GET to Fetch, which reads a file without touching State. State loads the folder
 * once, then answers from memory and writes changes back to level files and server/state.json.
 * Each change to a level goes through Store, which also raises the versions of the tables whose
 * content became different. Commands throw Refusal to end a request early, and Answer turns it
 * into a failure reply.
 */
#include "server/ContentServer.h"

#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "leveldata/records/RecordText.h"
#include "platform/Files.h"

#include <fmt/core.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <set>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// In the order in which the version list names them.
constexpr std::array<std::string_view, 8> kTableNames{"option",        "game",   "game_map", "episode",
                                                      "event_episode", "dialog", "game_b",   "game_map_b"};
// These tables are read whole from the folder "tables"; the other names in kTableNames are built
// from the levels by TableJson.
constexpr std::array<std::string_view, 4> kRowTables{"option", "episode", "event_episode", "dialog"};
// The editor's code for "every board of the level".
constexpr int kAllMaps = 999999;
// SaveLevel accepts no number above this.
constexpr int kLargestGid = 99999;
// A profile or a board of a level is a few kilobytes; a request far beyond these bounds is no peer's.
constexpr std::size_t kLargestRequest = std::size_t{1} << 20;
// Depth counts the objects and arrays around a value, so the body itself is at depth 0 and a value
// inside 32 of them is refused.
constexpr int kDeepestJson = 32;

// A request that cannot be served, with the sentence that says why.
struct Refusal {
    // The HTTP status of the reply. Refusal does not derive from std::exception, so a handler for
    // that type lets it pass.
    int status;
    std::string why;
};

// The levels of one set, each with its boards. A level whose boards were all dropped, or that has none yet, cannot be
// a file; it lives here until a board is saved, and its old file, if any, stays as it was.
struct LevelSet {
    // The name is also the abtest_type written into a saved level. The width goes to LevelFile for
    // each read and write, and the folder is relative to the server's own.
    std::string name;
    int width;
    fs::path folder;
    // Keyed by level number. The fixed order matters: tables are built in it, and the same levels
    // in another order would give another digest.
    std::map<int, LevelRecords> levels;
};

// FNV-1a with 64 bits. It is written out here because digests are kept in state.json and compared
// after a restart, while std::hash may differ between builds. The cast keeps bytes above 127 from
// being sign-extended, which would make the result depend on the platform's char. Always 16 hex
// digits, with leading zeros.
std::string Digest(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return fmt::format("{:016x}", hash);
}

// Throws std::runtime_error with the path as seen from the folder. The parser is told not to
// throw, so bad text comes back as a discarded value and gets the same kind of message as an
// unreadable file.
json ReadJsonFile(const fs::path& file, const fs::path& folder)
{
    const std::optional<std::string> text = Files::Read(file);
    if (!text)
        throw std::runtime_error(fmt::format("{}: cannot be read", file.lexically_relative(folder).string()));
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded())
        throw std::runtime_error(fmt::format("{}: is not JSON", file.lexically_relative(folder).string()));
    return parsed;
}

// Looks at the folder itself and not below it. A folder that cannot be opened gives an empty map,
// because the error code takes the place of an exception. Files whose stem gives no number of at
// least 1 are passed over, and emplace keeps the first file met for a number.
std::map<int, fs::path> LevelFiles(const fs::path& folder)
{
    std::map<int, fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& file = entry.path();
        const int gid = RecordText::Number(file.stem().string());
        if (entry.is_regular_file() && file.extension() == ".json" && gid >= 1)
            files.emplace(gid, file);
    }
    return files;
}

// Null means that the field was not sent, which callers tell apart from an empty value. The
// pointer leads into fields and is valid only as long as they are.
const std::string* FindField(const ContentServer::Fields& fields, std::string_view name)
{
    const auto found = fields.find(std::string{name});
    return found == fields.end() ? nullptr : &found->second;
}

// For fields where a missing value and an empty one mean the same.
std::string TextField(const ContentServer::Fields& fields, std::string_view name)
{
    const std::string* value = FindField(fields, name);
    return value ? *value : std::string{};
}

// The whole value has to be digits, with an optional minus sign: "12x" stops at the x, short of
// the end, and is refused, as are " 12" and "+12". An absent field is refused as well, so callers
// with an optional number ask FindField first.
int NumberField(const ContentServer::Fields& fields, std::string_view name)
{
    const std::string* value = FindField(fields, name);
    if (!value)
        throw Refusal{400, fmt::format("The field {} is missing.", name)};
    int number = 0;
    const char* end = value->data() + value->size();
    if (value->empty() || std::from_chars(value->data(), end, number).ptr != end)
        throw Refusal{400, fmt::format("The field {} is not a whole number.", name)};
    return number;
}

// A level of a new episode before the editor gives it a goal mode: it has no file, so it lives only in the server.
bool IsUnassigned(const LevelRecords& records)
{
    return records.level.game_mode == -1;
}

// Refused at the first value that nests too deep, before the tree grows deep enough to exhaust the stack of the
// walks that copy and write it.
json ParseBounded(std::string_view body)
{
    // The exception leaves the parser from inside the callback, although the parser itself is told
    // not to throw.
    const json::parser_callback_t bound = [](int depth, json::parse_event_t, json&) {
        if (depth >= kDeepestJson)
            throw Refusal{400, fmt::format("The body nests deeper than {} levels.", kDeepestJson)};
        return true;
    };
    // Malformed text gives a discarded value, which is not an object; the caller's check for an
    // object therefore covers it.
    return json::parse(body, bound, false);
}

// A web page that the designer opens can post forms to loopback, and the browser says where it comes from. The game
// and the editor send neither header; a page of the server's own address may.
bool FromAnotherSite(const httplib::Request& request)
{
    if (request.get_header_value("Sec-Fetch-Site") == "cross-site")
        return true;
    // Counted first because get_header_value returns just one value, which could hide a second,
    // different Origin.
    const std::size_t origins = request.get_header_value_count("Origin");
    if (origins == 0)
        return false;
    const std::string origin = request.get_header_value("Origin");
    const std::string port = std::to_string(request.local_port);
    return origins > 1 || (origin != "http://127.0.0.1:" + port && origin != "http://localhost:" + port);
}

// The payload must be an object. This numeric code is the outer one; several replies also carry
// the text "success" as an error_code inside data.
json Success(json payload = json::object())
{
    payload["error_code"] = 0;
    return payload;
}

} // namespace

// Everything the server knows, and the commands that read and change it.
struct ContentServer::State {
    // A version number and the digest of the content it was given to. A new entry has version 0
    // and an empty digest, which no real digest equals, so its first refresh makes it 1.
    struct Version {
        int version = 0;
        std::string digest;
    };

    explicit State(fs::path folder) : folder(std::move(folder)) {}

    void Load();
    ServerReply Answer(std::string_view command, const Fields& fields, std::string_view body);

    json TableJson(std::string_view name) const;
    void RefreshVersions();
    void SaveState() const;
    LevelSet& SetOf(const Fields& fields);
    void Store(LevelSet& set, int gid, LevelRecords records);

    json VersionList() const;
    json Tables(const Fields& fields) const;
    json MobileVersion() const;
    json Notices() const;
    json LoadLevels(const Fields& fields);
    json LoadMaps(const Fields& fields);
    json SaveLevel(const Fields& fields);
    json SaveMap(const Fields& fields);

    fs::path folder;
    LevelSet setA{"a", MapData::TYPE_A_MAX_WIDTH, "levels/a", {}};
    LevelSet setB{"b", MapData::TYPE_B_MAX_WIDTH, "levels", {}};
    // The row tables by name. std::less<> lets them be looked up by string_view without building a
    // string.
    std::map<std::string, json, std::less<>> rowTables;
    std::map<std::string, Version, std::less<>> versions;
    // The nid of every notice that was reported as read; Notices leaves these out.
    std::set<int> confirmedNotices;
    // The last user_data object that canvas/save brought, handed back unchanged by canvas/load.
    json profile = json::object();
    // The key the next game_start will give out. It is kept in state.json, so that counting goes
    // on after a restart.
    int nextGameKey = 1;
};

// The order counts: levels, row tables and the saved versions must all be in place before
// RefreshVersions compares them. Refreshing earlier would take every table for changed. A file
// edited while the server was down shows up here as a new digest and raises its version.
void ContentServer::State::Load()
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw std::runtime_error(fmt::format("{}: there is no such folder", folder.string()));
    const auto readSet = [this](LevelSet& set, const std::map<int, fs::path>& files) {
        for (const auto& [gid, file] : files) {
            try {
                const std::optional<std::string> text = Files::Read(file);
                if (!text)
                    throw LevelFileError("", "cannot be read");
                set.levels[gid] = LevelFile::Read(*text, gid, set.width);
            } catch (const LevelFileError& error) {
                // The reader knows the key at fault but not the file, so the file's path is put in
                // front here.
                const std::string key = error.Key().empty() ? "" : " " + error.Key();
                throw std::runtime_error(
                    fmt::format("{}{}: {}", file.lexically_relative(folder).string(), key, error.what()));
            }
        }
    };
    const std::map<int, fs::path> filesB = LevelFiles(folder / setB.folder);
    std::map<int, fs::path> filesA = LevelFiles(folder / setA.folder);
    // insert leaves existing numbers alone, so set a uses its own file where it has one and set
    // b's file elsewhere. With 3 in levels/a and 1 to 4 in levels, set a reads its own 3 and set
    // b's 1, 2 and 4, all with set a's width.
    filesA.insert(filesB.begin(), filesB.end());
    readSet(setA, filesA);
    readSet(setB, filesB);

    for (const std::string_view name : kRowTables) {
        const fs::path file = folder / "tables" / fmt::format("{}.json", name);
        // A missing file is an empty table, which VersionList does not announce.
        json rows = Files::Exists(file) ? ReadJsonFile(file, folder) : json::array();
        if (!rows.is_array())
            throw std::runtime_error(fmt::format("tables/{}.json: expected a list of rows", name));
        rowTables.emplace(name, std::move(rows));
    }

    const fs::path stateFile = folder / "server/state.json";
    // Without the file, as on a first run, the versions start from nothing. A damaged file stops
    // the server instead, because starting over would give out version numbers that were already
    // used for other content.
    if (Files::Exists(stateFile)) {
        const json saved = ReadJsonFile(stateFile, folder);
        try {
            for (const auto& [name, entry] : saved.at("versions").items())
                versions[name] = {entry.at("version").get<int>(), entry.at("digest").get<std::string>()};
            confirmedNotices = saved.at("confirmedNotices").get<std::set<int>>();
            profile = saved.at("profile");
            nextGameKey = saved.at("nextGameKey").get<int>();
        } catch (const json::exception&) {
            throw std::runtime_error("server/state.json: damaged, so the table versions are unknown");
        }
    }
    RefreshVersions();
}

// Gives the content of a table as the game receives it, also used for its digest. A name that is
// no row table is taken for a level table, so callers pass only names from kTableNames.
json ContentServer::State::TableJson(std::string_view name) const
{
    if (const auto rows = rowTables.find(name); rows != rowTables.end())
        return rows->second;
    // The name picks both set and content: "game" is the levels of set a, "game_map_b" the boards
    // of set b.
    const LevelSet& set = name.ends_with("_b") ? setB : setA;
    const bool boards = name.starts_with("game_map");
    json table = json::array();
    // A level without boards or without a goal mode is the editor's work in progress, and no table for the game.
    for (const auto& [gid, records] : set.levels) {
        if (records.maps.empty() || IsUnassigned(records))
            continue;
        if (!boards)
            table.push_back(records.level);
        else
            for (const PacketGameMapData& map : records.maps)
                table.push_back(map);
    }
    return table;
}

// Raises the version of each table whose content no longer has the digest on record. It rebuilds
// every table to find out, so callers need not say what they changed. Afterwards versions has an
// entry for each name in kTableNames, which VersionList relies on.
void ContentServer::State::RefreshVersions()
{
    bool changed = false;
    std::map<std::string_view, std::string> digests;
    for (const std::string_view name : kTableNames)
        digests[name] = Digest(TableJson(name).dump());
    // A set's levels and boards are fetched together, so they share their rises.
    const auto rise = [&](std::initializer_list<std::string_view> names) {
        bool stale = false;
        int highest = 0;
        for (const std::string_view name : names) {
            // The index operator adds an entry for a table seen for the first time.
            const Version& known = versions[std::string{name}];
            stale = stale || known.digest != digests[name];
            highest = std::max(highest, known.version);
        }
        if (!stale)
            return;
        for (const std::string_view name : names)
            versions[std::string{name}] = {highest + 1, digests[name]};
        changed = true;
    };
    for (const std::string_view name : kRowTables)
        rise({name});
    rise({"game", "game_map"});
    rise({"game_b", "game_map_b"});
    // One write covers all rises, and none takes place if the content is as before.
    if (changed)
        SaveState();
}

// Writes the whole state each time. The keys here are the ones Load reads, and Load refuses a file
// that lacks one, so the two have to change together.
void ContentServer::State::SaveState() const
{
    json saved;
    for (const auto& [name, version] : versions)
        saved["versions"][name] = {{"version", version.version}, {"digest", version.digest}};
    saved["confirmedNotices"] = confirmedNotices;
    saved["profile"] = profile;
    saved["nextGameKey"] = nextGameKey;
    if (!Files::Write(folder / "server/state.json", saved.dump(2) + "\n"))
        throw Refusal{500, "The server's state could not be written."};
}

LevelSet& ContentServer::State::SetOf(const Fields& fields)
{
    // A request without the field means set b, the set that user/register_user also assigns.
    const std::string* type = FindField(fields, "abtest_type");
    if (!type || *type == "b")
        return setB;
    if (*type == "a")
        return setA;
    throw Refusal{400, "The set abtest_type is neither a nor b."};
}

// Puts a changed copy of a level in place of the old one. The steps run from check to file to
// memory, so a level that LevelFile refuses, or whose file cannot be written, leaves the level in
// memory as it was.
void ContentServer::State::Store(LevelSet& set, int gid, LevelRecords records)
{
    // Anything else is work in progress: it skips the file and is only kept in memory.
    if (!records.maps.empty() && !IsUnassigned(records)) {
        std::string text;
        try {
            text = LevelFile::Write(records, set.width);
            // What the file will give back is what the server holds from now on.
            records = LevelFile::Read(text, gid, set.width);
        } catch (const LevelFileError& error) {
            throw Refusal{400, fmt::format("Level {} cannot be stored: {} {}", gid, error.Key(), error.what())};
        }
        // Padded to three digits: level 7 becomes 007.json, level 1234 stays 1234.json.
        const fs::path file = folder / set.folder / fmt::format("{:03}.json", gid);
        if (!Files::Write(file, text))
            throw Refusal{500, fmt::format("The file of level {} could not be written.", gid)};
    }
    set.levels[gid] = std::move(records);
    RefreshVersions();
}

// Tells the game which tables there are and how new each one is, so that it can ask for their
// content with spec/get_spec_data.
json ContentServer::State::VersionList() const
{
    json list = json::array();
    for (const std::string_view name : kTableNames) {
        if (TableJson(name).empty())
            continue;
        // The size is taken before the push, so seq runs 1, 2, 3 without a gap even where an empty
        // table was passed over.
        list.push_back({{"seq", static_cast<int>(list.size()) + 1},
                        {"table_name", name},
                        {"table_version", versions.at(std::string{name}).version}});
    }
    return Success({{"data", {{"error_code", "success"}, {"spec_data_version", list}}}});
}

json ContentServer::State::Tables(const Fields& fields) const
{
    const std::string names = TextField(fields, "data");
    if (names.empty())
        throw Refusal{400, "The field data names no table."};
    json data = {{"error_code", "success"}};
    // Unknown names are skipped without an error: "option,foo,game" brings option and game.
    for (const std::string_view name : RecordText::Split(names, ','))
        if (std::ranges::find(kTableNames, name) != kTableNames.end())
            data[std::string{name}] = TableJson(name);
    return Success({{"data", data}});
}

// The defaults make a complete answer without a file. Keys in mobile_version.json replace them one
// by one, and the file is read at each request, so an edit needs no restart.
json ContentServer::State::MobileVersion() const
{
    json version = {{"seq", 1},    {"platform", "android"}, {"max_version", "0"}, {"force_update", 0},
                    {"title", ""}, {"message", ""},         {"link", ""}};
    const fs::path file = folder / "server/mobile_version.json";
    if (Files::Exists(file))
        version.update(ReadJsonFile(file, folder));
    return Success({{"data", {{"error_code", "success"}, {"spec_mobile_version", version}}}});
}

// Lists the notices not yet confirmed. The file is read anew each time, while the confirmations
// live in the state.
json ContentServer::State::Notices() const
{
    const fs::path file = folder / "server/notices.json";
    const json notices = Files::Exists(file) ? ReadJsonFile(file, folder) : json::array();
    json open = json::array();
    for (const json& notice : notices) {
        // Confirmations are stored by nid, so a notice without one, or with 0, could never be
        // marked as read and is left out.
        const int nid = notice.value("nid", 0);
        if (nid != 0 && !confirmedNotices.contains(nid))
            open.push_back({{"nid", nid},
                            {"uid", 0},
                            {"message", notice.value("message", "")},
                            {"item_idx", notice.value("item_idx", 0)},
                            {"item_count", notice.value("item_count", 0)},
                            {"is_read", 0}});
    }
    return Success({{"data", {{"error_code", "success"}, {"user_notice", open}}}});
}

// Unlike TableJson, this also gives levels without boards or goal mode, since the editor has to
// find its unfinished work again. A gid that does not exist brings an empty list, not a refusal.
json ContentServer::State::LoadLevels(const Fields& fields)
{
    const LevelSet& set = SetOf(fields);
    const std::optional<int> only = FindField(fields, "gid") ? std::optional{NumberField(fields, "gid")} : std::nullopt;
    json game = json::array();
    for (const auto& [gid, records] : set.levels)
        if (!only || gid == *only)
            game.push_back(records.level);
    return Success({{"game", game}});
}

// The boards of all chosen levels come in one flat list, by level number and then in board order.
json ContentServer::State::LoadMaps(const Fields& fields)
{
    const LevelSet& set = SetOf(fields);
    const std::optional<int> only = FindField(fields, "gid") ? std::optional{NumberField(fields, "gid")} : std::nullopt;
    json maps = json::array();
    for (const auto& [gid, records] : set.levels)
        if (!only || gid == *only)
            for (const PacketGameMapData& map : records.maps)
                maps.push_back(map);
    return Success({{"map", maps}});
}

// Creates a level or changes an existing one. Fields that were not sent keep their value, and the
// boards stay as they are.
json ContentServer::State::SaveLevel(const Fields& fields)
{
    LevelSet& set = SetOf(fields);
    const int gid = NumberField(fields, "gid");
    if (gid < 1 || gid > kLargestGid)
        throw Refusal{400, fmt::format("Level numbers run from 1 to {}.", kLargestGid)};
    // A copy, so that a refusal halfway through the fields leaves the stored level untouched.
    LevelRecords records = set.levels.contains(gid) ? set.levels.at(gid) : LevelRecords{};
    PacketGameLevelData& level = records.level;
    level.gid = gid;
    level.abtest_type = set.name;
    const auto number = [&](std::string_view name, int& field) {
        if (FindField(fields, name))
            field = NumberField(fields, name);
    };
    const auto text = [&](std::string_view name, std::string& field) {
        if (const std::string* value = FindField(fields, name))
            field = *value;
    };
    number("game_mode", level.game_mode);
    // -1 is a level of a new episode that has no goal mode yet.
    if (level.game_mode < -1 || level.game_mode >= static_cast<int>(GoalTarget::Max))
        throw Refusal{400, fmt::format("There is no goal mode {}.", level.game_mode)};
    number("move_count", level.move_count);
    number("map_count", level.map_count);
    number("res_level", level.res_level);
    number("res_star", level.res_star);
    number("star_point_1", level.star_point_1);
    number("star_point_2", level.star_point_2);
    number("star_point_3", level.star_point_3);
    text("collect_data", level.collect_data);
    text("map_mode", level.map_mode);
    Store(set, gid, std::move(records));
    return Success({{"mid", std::to_string(gid)}});
}

// Saves one board of a level that exists already, or drops all its boards. Like SaveLevel it works
// on a copy that only Store puts in place.
json ContentServer::State::SaveMap(const Fields& fields)
{
    LevelSet& set = SetOf(fields);
    const int gid = NumberField(fields, "gid");
    const int mid = NumberField(fields, "mid");
    const auto found = set.levels.find(gid);
    if (found == set.levels.end())
        throw Refusal{400, fmt::format("Level {} of set {} has not been saved yet.", gid, set.name)};
    LevelRecords records = found->second;

    if (FindField(fields, "del") && NumberField(fields, "del") == 1) {
        if (mid != kAllMaps)
            throw Refusal{400, fmt::format("Only mid {} can be deleted: every board at once.", kAllMaps)};
        // Without boards the level skips the file in Store, so only the copy in memory loses them.
        records.maps.clear();
        Store(set, gid, std::move(records));
        return Success({{"mid", std::to_string(kAllMaps)}});
    }

    const int count = static_cast<int>(records.maps.size());
    // Boards count from 1 without gaps, and mid 0 asks for a new one. In a level with 3 boards,
    // mid 0 and mid 4 both add board 4, mid 2 replaces the second, and mid 5 is refused because it
    // would leave a hole.
    const int stored = mid == 0 ? count + 1 : mid;
    if (stored < 1 || stored > count + 1)
        throw Refusal{400, fmt::format("Level {} has {} boards, so board {} cannot be saved.", gid, count, mid)};
    // Starts from an empty board, so a field that was not sent ends up empty here, whereas
    // SaveLevel would keep the old value.
    PacketGameMapData map;
    map.gid = gid;
    map.mid = stored;
    map.board_data = TextField(fields, "board_data");
    map.drop = TextField(fields, "drop");
    map.drop_block_prob = TextField(fields, "drop_block_prob");
    map.map_param = TextField(fields, "map_param");
    map.moving = TextField(fields, "moving");
    map.road = TextField(fields, "road");
    map.rotation = TextField(fields, "rotation");
    if (stored > count)
        records.maps.push_back(map);
    else
        records.maps[static_cast<std::size_t>(stored - 1)] = map;
    // Follows the real number of boards, whatever count an earlier save_game sent.
    records.level.map_count = static_cast<int>(records.maps.size());
    Store(set, gid, std::move(records));
    return Success({{"mid", std::to_string(stored)}});
}

// Runs one command and turns its result into the reply. The caller must hold the lock, since many
// commands change the state.
ServerReply ContentServer::State::Answer(std::string_view command, const Fields& fields, std::string_view body)
{
    if (body.size() > kLargestRequest)
        throw Refusal{413, fmt::format("A request carries at most {} bytes.", kLargestRequest)};
    json reply;
    if (command == "user/register_user") {
        reply = Success({{"data", {{"error_code", "success"}, {"user_info", {{"uid", 1}, {"abtest_type", "b"}}}}}});
    } else if (command == "spec/get_mobile_version") {
        reply = MobileVersion();
    } else if (command == "spec/get_spec_data_version") {
        reply = VersionList();
    } else if (command == "spec/get_spec_data") {
        reply = Tables(fields);
    } else if (command == "game/game_start") {
        // Called only for its check: a missing or malformed gid is refused before a key is used
        // up.
        NumberField(fields, "gid");
        reply = Success({{"data", {{"error_code", "success"}, {"game_key", nextGameKey++}}}});
        // Saved before the reply leaves: if writing fails, the exception takes the reply's place,
        // and no key goes out that a restart could give out again.
        SaveState();
    } else if (command == "game/game_end" || command == "game/resume") {
        // Acknowledged, with nothing recorded.
        reply = Success();
    } else if (command == "user/get_user_notice") {
        reply = Notices();
    } else if (command == "user/read_user_notice") {
        // The set makes a repeated confirmation harmless.
        confirmedNotices.insert(NumberField(fields, "nid"));
        SaveState();
        reply = Success();
    } else if (command == "canvas/load") {
        reply = Success({{"f_USER_DATA", profile}});
    } else if (command == "canvas/save") {
        const json sent = ParseBounded(body);
        if (!sent.is_object() || !sent.contains("user_data") || !sent["user_data"].is_object())
            throw Refusal{400, "The body holds no user_data object."};
        // The new profile replaces the old one as a whole; nothing is merged.
        profile = sent["user_data"];
        SaveState();
        reply = Success();
    } else if (command == "load_game") {
        reply = LoadLevels(fields);
    } else if (command == "load_map") {
        reply = LoadMaps(fields);
    } else if (command == "save_game") {
        reply = SaveLevel(fields);
    } else if (command == "save_map") {
        reply = SaveMap(fields);
    } else {
        throw Refusal{404, fmt::format("There is no command {}.", command)};
    }
    // By default dump throws on text that is not valid UTF-8. Here such bytes become replacement
    // characters, so one bad string in a level or profile does not cost the whole reply.
    return ServerReply::Json(reply.dump(-1, ' ', false, json::error_handler_t::replace));
}

// The parameter has been moved from by the time State is built, hence this->folder, the member,
// which has to be declared before state. If Load throws, construction fails and there is no
// half-loaded server.
ContentServer::ContentServer(fs::path folder) : folder(std::move(folder)), state(std::make_unique<State>(this->folder))
{
    state->Load();
}

// Defined here because the unique_ptr can delete State only where the type is complete.
ContentServer::~ContentServer() = default;

ServerReply ContentServer::Answer(std::string_view command, const Fields& fields, std::string_view body)
{
    // httplib runs handlers on several threads; the lock lets one command finish, including its
    // file writes, before the next one starts.
    const std::scoped_lock guard{lock};
    try {
        return state->Answer(command, fields, body);
    } catch (const Refusal& refusal) {
        // The sentence of a refusal goes to the client with its own status; any other exception
        // becomes a 500.
        return ServerReply::Failure(refusal.status, refusal.why);
    } catch (const std::exception& error) {
        return ServerReply::Failure(500, fmt::format("The server failed: {}", error.what()));
    }
}

// Takes no lock because it uses only the folder's path. The route in Attach limits kind to bundles
// or images. A name for which Files::Inside gives no path gets the same 404 as a file that does
// not exist.
ServerReply ContentServer::Fetch(std::string_view kind, std::string_view name) const
{
    const std::optional<fs::path> file = Files::Inside(folder / kind, name);
    std::error_code error;
    if (!file || !fs::is_regular_file(*file, error))
        return ServerReply::Failure(404, "There is no such file.");
    std::optional<std::string> bytes = Files::Read(*file);
    if (!bytes)
        return ServerReply::Failure(500, "The file could not be read.");
    return {200, file->extension() == ".png" ? "image/png" : "application/octet-stream", std::move(*bytes)};
}

// Registers the routes. The handlers keep a pointer to this object, so it must outlive the
// server's use of them, and they copy send and refuse because they run after this method has
// returned.
void ContentServer::Attach(httplib::Server& server)
{
    const auto send = [](const ServerReply& reply, httplib::Response& response) {
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    };
    // True means that the 403 is already in the response and the handler has to stop, so no
    // command runs for a foreign page.
    const auto refuse = [send](const httplib::Request& request, httplib::Response& response) {
        if (!FromAnotherSite(request))
            return false;
        send(ServerReply::Failure(403, "Requests from another site are refused."), response);
        return true;
    };
    // Larger bodies are answered 413 without being read.
    server.set_payload_max_length(kLargestRequest);
    // The group takes everything after the prefix, slashes included: /plum_vista/canvas/load gives
    // the command "canvas/load".
    server.Post(R"(/plum_vista/(.+))",
                [this, send, refuse](const httplib::Request& request, httplib::Response& response) {
                    if (!refuse(request, response))
                        send(Answer(request.matches[1].str(), request.params, request.body), response);
                });
    // /images/a/b.png gives the kind "images" and the name "a/b.png".
    server.Get(R"(/(bundles|images)/(.+))",
               [this, send, refuse](const httplib::Request& request, httplib::Response& response) {
                   if (!refuse(request, response))
                       send(Fetch(request.matches[1].str(), request.matches[2].str()), response);
               });
}
