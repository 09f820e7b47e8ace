#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class Preferences;
struct sqlite3;

// The database behind both preference stores. Platform owns it from Start to Stop.
class PreferenceFile final {
public:
    // Replaces the contents of both stores with the file's. A file that cannot be read, or that is empty, is set aside
    // under another name and a fresh one begun. Throws std::runtime_error when the fault is the disk's, which leaves
    // the file as it is.
    PreferenceFile(std::filesystem::path file, std::string cipherKey);

    // Where an unreadable file went, if there was one.
    const std::optional<std::filesystem::path>& SetAsideAs() const { return setAsideAs; }

    // Writes all changes since the last success, or none of them. Throws std::runtime_error, keeping the changes.
    void Commit();

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };

    void Open();
    void Load(Preferences& store, std::string_view table);
    void Write(const Preferences& store, std::string_view table);
    bool IsEmptied() const;
    void Discard();
    void SetAside();

    std::filesystem::path file;
    std::string cipherKey;
    std::optional<std::filesystem::path> setAsideAs;
    std::unique_ptr<sqlite3, Closer> database;
};
