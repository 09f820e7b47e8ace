#include "platform/PreferenceFile.h"

#include "platform/Cipher.h"
#include "platform/Files.h"
#include "platform/Preferences.h"

#include <fmt/core.h>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPlainTable = "plain";
constexpr std::string_view kObscuredTable = "obscured";
// The log is folded into the file once it holds this many pages, some three commits of the game's, where SQLite's own
// measure lets it grow to a thousand. Folding it after every commit would cost four syncs a commit in place of one;
// this costs two.
constexpr int kLogPagesBeforeFolding = 8;
// What the log may keep of the disk once folded: room for kLogPagesBeforeFolding pages, which it reuses from then on.
constexpr int kMostLogBytes = 64 * 1024;

struct DatabaseError final : std::runtime_error {
    explicit DatabaseError(int status) : std::runtime_error(sqlite3_errstr(status)), status(status) {}

    // A full disk or a failed read says nothing against the file, and must not cost the player the save.
    bool BlamesTheFile() const { return status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR; }

    int status;
};

void Check(int status)
{
    if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE)
        throw DatabaseError(status);
}

class Statement final {
public:
    Statement(sqlite3* database, const std::string& sql)
    {
        Check(sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr));
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement); }

    bool NextRow()
    {
        const int status = sqlite3_step(statement);
        Check(status);
        return status == SQLITE_ROW;
    }

    std::string Column(int index)
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
        return {bytes, bytes + sqlite3_column_bytes(statement, index)};
    }

    void Run(std::initializer_list<std::string> parameters = {})
    {
        int index = 0;
        for (const std::string& parameter : parameters)
            Check(sqlite3_bind_blob64(statement, ++index, parameter.data(), parameter.size(), SQLITE_TRANSIENT));
        NextRow();
        sqlite3_reset(statement);
    }

private:
    sqlite3_stmt* statement = nullptr;
};

} // namespace

void PreferenceFile::Closer::operator()(sqlite3* database) const
{
    sqlite3_close(database);
}

PreferenceFile::PreferenceFile(fs::path file, std::string cipherKey)
    : file(std::move(file)), cipherKey(std::move(cipherKey))
{
    const bool isNew = !Files::Exists(this->file);
    try {
        if (IsEmptied())
            throw DatabaseError(SQLITE_NOTADB);
        Open();
    } catch (const DatabaseError& error) {
        // A save that could not even be begun leaves nothing behind, so that it is not taken for an emptied one later.
        if (isNew)
            Discard();
        if (!error.BlamesTheFile())
            throw;
        if (!isNew)
            SetAside();
        Open();
    }
}

void PreferenceFile::Open()
{
    sqlite3* opened = nullptr;
    const int status = sqlite3_open(file.c_str(), &opened);
    database.reset(opened);
    Check(status);

    // Until the file has proved readable, closing it must not fold its log into it.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Statement{opened, "PRAGMA journal_mode = WAL"}.Run();
    Statement{opened, "PRAGMA synchronous = FULL"}.Run();
    if (Statement check{opened, "PRAGMA integrity_check"}; !check.NextRow() || check.Column(0) != "ok")
        throw DatabaseError(SQLITE_CORRUPT);
    Load(Preferences::Plain(), kPlainTable);
    Load(Preferences::Obscured(), kObscuredTable);
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // Once folded into the file, the log starts again from its beginning over the space that it has, and gives back
    // what lies beyond kMostLogBytes. So the game's few kilobytes need a few kilobytes of disk however long it runs,
    // and a disk that has filled can still take commits that fit where the log already was.
    Statement{opened, fmt::format("PRAGMA wal_autocheckpoint = {}", kLogPagesBeforeFolding)}.Run();
    Statement{opened, fmt::format("PRAGMA journal_size_limit = {}", kMostLogBytes)}.Run();
    // A log that an earlier run left long, such as one that filled the disk, is folded in now. Should that fail, the
    // next commit tries again.
    sqlite3_wal_checkpoint_v2(opened, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PreferenceFile::Load(Preferences& store, std::string_view table)
{
    const auto decode = [&](const std::string& bytes) {
        const std::optional<std::string> text = table == kObscuredTable ? Cipher::AesDecrypt(bytes, cipherKey) : bytes;
        if (!text)
            throw DatabaseError(SQLITE_CORRUPT);
        return *text;
    };
    constexpr std::string_view kColumns = "(key BLOB PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID";
    Statement{database.get(), fmt::format("CREATE TABLE IF NOT EXISTS {} {}", table, kColumns)}.Run();

    store = {};
    Statement rows{database.get(), fmt::format("SELECT key, value FROM {}", table)};
    while (rows.NextRow())
        store.values.emplace(decode(rows.Column(0)), decode(rows.Column(1)));
}

bool PreferenceFile::IsEmptied() const
{
    // SQLite takes an empty file for a new database, but a save is never empty once made: one that has lost all it
    // held, with no log to restore it from, is as unreadable as one full of rubbish.
    std::error_code error;
    const auto isEmpty = [&error](const fs::path& path) {
        return !fs::exists(path) || fs::file_size(path, error) == 0;
    };
    return fs::exists(file) && isEmpty(file) && isEmpty(file.string() + "-wal") && !error;
}

void PreferenceFile::Discard()
{
    database.reset();
    std::error_code ignored;
    for (const char* suffix : {"-wal", "-shm", ""})
        fs::remove(file.string() + suffix, ignored);
}

void PreferenceFile::SetAside()
{
    database.reset();
    for (int number = 1; !setAsideAs || Files::Exists(*setAsideAs); ++number)
        setAsideAs = fmt::format("{}.unreadable-{}", file.string(), number);
    for (const char* suffix : {"-wal", "-shm", ""})
        if (Files::Exists(file.string() + suffix))
            fs::rename(file.string() + suffix, setAsideAs->string() + suffix);
}

void PreferenceFile::Commit()
{
    Preferences& plain = Preferences::Plain();
    Preferences& obscured = Preferences::Obscured();
    if (plain.changedKeys.empty() && obscured.changedKeys.empty())
        return;
    try {
        Statement{database.get(), "BEGIN IMMEDIATE"}.Run();
        Write(plain, kPlainTable);
        Write(obscured, kObscuredTable);
        Statement{database.get(), "COMMIT"}.Run();
    } catch (const DatabaseError&) {
        // Some errors have rolled back already, so this may fail harmlessly.
        sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    plain.changedKeys.clear();
    obscured.changedKeys.clear();
}

void PreferenceFile::Write(const Preferences& store, std::string_view table)
{
    const auto encode = [&](const std::string& text) {
        return table == kObscuredTable ? Cipher::AesEncrypt(text, cipherKey) : text;
    };
    Statement replace{database.get(), fmt::format("REPLACE INTO {} VALUES (?, ?)", table)};
    Statement erase{database.get(), fmt::format("DELETE FROM {} WHERE key = ?", table)};
    for (const std::string& key : store.changedKeys)
        if (const auto found = store.values.find(key); found != store.values.end())
            replace.Run({encode(key), encode(found->second)});
        else
            erase.Run({encode(key)});
}
