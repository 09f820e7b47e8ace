#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct sqlite3_vfs;

// A disk with little room, as SQLite sees it. While it lives, every database that is opened goes through it: it adds
// up the sizes of the files that SQLite writes (the database, its log and its journal; not the small shared-memory
// index), and a write that would take them past the disk's size fails as a full disk does. Files that were there
// before count from their size when first opened. Tests only; one at a time.
class SmallDisk final {
public:
    // A disk of this many bytes.
    explicit SmallDisk(std::int64_t bytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    // Leaves room for this many bytes beyond what the files hold now: 0 fills the disk.
    void SetFree(std::int64_t freeBytes) { size = Used() + freeBytes; }
    std::int64_t Used() const;
    // The most that files whose names end so have held at once, as "-wal" gives the log's high-water mark.
    std::int64_t LargestEndingIn(std::string_view suffix) const;
    // Writes that failed for want of room.
    int Refusals() const { return refusals; }

private:
    friend struct SmallDiskFile;

    // Whether a file may grow to this many bytes; grows it when it may.
    bool Grow(const std::string& path, std::int64_t bytes);
    void Shrink(const std::string& path, std::int64_t bytes);
    void Forget(const std::string& path) { sizes.erase(path); }

    std::int64_t size = 0;
    int refusals = 0;
    std::map<std::string, std::int64_t> sizes;
    std::map<std::string, std::int64_t> largest;
    sqlite3_vfs* real = nullptr;
};
