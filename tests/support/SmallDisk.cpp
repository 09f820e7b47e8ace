/*
 * Puts a VFS of its own in front of SQLite's default one and keeps count of file sizes on the way
 * through. An opened file is a SmallDiskFile with the real file's handle behind it: a write asks
 * Grow for room before it reaches the real file, while truncating and deleting give room back
 * through Shrink and Forget. The static callbacks find the counts through the one global `disk`,
 * so a SmallDisk must outlive the connections opened under it.
 */
#include "support/SmallDisk.h"

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

SmallDisk* disk = nullptr;
sqlite3_vfs shim{};

} // namespace

// A file of the small disk: its own methods, the name it counts under, and then the real file.
struct SmallDiskFile {
    // SQLite knows the handle by this member alone and calls through its pMethods. It must stay
    // first, or the cast in Of would miss.
    sqlite3_file base;
    std::string* path;

    // The real handle starts right behind this struct, in the space that szOsFile reserves.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }

    static SmallDiskFile* Of(sqlite3_file* file) { return reinterpret_cast<SmallDiskFile*>(file); }
    static sqlite3_file* RealOf(sqlite3_file* file) { return Of(file)->Real(); }

    // SQLite frees the handle's memory without running destructors, so the path is deleted by
    // hand. The file's size stays counted, since a closed file still takes up disk.
    static int Close(sqlite3_file* file)
    {
        SmallDiskFile* const self = Of(file);
        const int status = self->Real()->pMethods->xClose(self->Real());
        delete self->path;
        self->path = nullptr;
        return status;
    }

    static int Write(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset)
    {
        // What counts is where the write ends: 4096 bytes at offset 8192 ask for a file of 12288
        // bytes, while writing over old pages asks for no new room.
        if (!disk->Grow(*Of(file)->path, offset + amount))
            return SQLITE_FULL;
        return RealOf(file)->pMethods->xWrite(RealOf(file), bytes, amount, offset);
    }

    static int Truncate(sqlite3_file* file, sqlite3_int64 bytes)
    {
        const int status = RealOf(file)->pMethods->xTruncate(RealOf(file), bytes);
        if (status == SQLITE_OK)
            disk->Shrink(*Of(file)->path, bytes);
        return status;
    }

    static int Open(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        SmallDiskFile* const self = Of(file);
        // Methods that are set tell SQLite to close the file, even after a failed open. They stay
        // null until the real file is open and the path exists, as Close uses both.
        self->base.pMethods = nullptr;
        sqlite3_vfs* const real = disk->real;
        if (const int status = real->xOpen(real, name, self->Real(), flags, outFlags); status != SQLITE_OK)
            return status;
        // A temporary file comes with a null name, from which no std::string can be made.
        self->path = new std::string(name ? name : "");
        sqlite3_int64 bytes = 0;
        self->Real()->pMethods->xFileSize(self->Real(), &bytes);
        // A path that is known already keeps its count, so a second connection to the same file
        // does not count it twice.
        disk->sizes.try_emplace(*self->path, bytes);
        self->base.pMethods = &kMethods;
        return SQLITE_OK;
    }

    static int Delete(sqlite3_vfs* /*vfs*/, const char* name, int syncFolder)
    {
        const int status = disk->real->xDelete(disk->real, name, syncFolder);
        disk->Forget(name);
        return status;
    }

    // Version 3 promises SQLite the shared-memory and fetch calls too, so they are passed on here
    // and the real file has to offer them.
    static constexpr sqlite3_io_methods kMethods{
        .iVersion = 3,
        .xClose = Close,
        .xRead =
            [](sqlite3_file* file, void* bytes, int amount, sqlite3_int64 offset) {
                return RealOf(file)->pMethods->xRead(RealOf(file), bytes, amount, offset);
            },
        .xWrite = Write,
        .xTruncate = Truncate,
        .xSync = [](sqlite3_file* file, int flags) { return RealOf(file)->pMethods->xSync(RealOf(file), flags); },
        .xFileSize = [](sqlite3_file* file,
                        sqlite3_int64* bytes) { return RealOf(file)->pMethods->xFileSize(RealOf(file), bytes); },
        .xLock = [](sqlite3_file* file, int level) { return RealOf(file)->pMethods->xLock(RealOf(file), level); },
        .xUnlock = [](sqlite3_file* file, int level) { return RealOf(file)->pMethods->xUnlock(RealOf(file), level); },
        .xCheckReservedLock = [](sqlite3_file* file,
                                 int* held) { return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), held); },
        .xFileControl =
            [](sqlite3_file* file, int operation, void* argument) {
                return RealOf(file)->pMethods->xFileControl(RealOf(file), operation, argument);
            },
        .xSectorSize = [](sqlite3_file* file) { return RealOf(file)->pMethods->xSectorSize(RealOf(file)); },
        .xDeviceCharacteristics =
            [](sqlite3_file* file) { return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file)); },
        .xShmMap =
            [](sqlite3_file* file, int region, int bytes, int extend, void volatile** at) {
                return RealOf(file)->pMethods->xShmMap(RealOf(file), region, bytes, extend, at);
            },
        .xShmLock = [](sqlite3_file* file, int offset, int count,
                       int flags) { return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, count, flags); },
        .xShmBarrier = [](sqlite3_file* file) { RealOf(file)->pMethods->xShmBarrier(RealOf(file)); },
        .xShmUnmap = [](sqlite3_file* file,
                        int deleteFlag) { return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag); },
        .xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int amount,
                     void** at) { return RealOf(file)->pMethods->xFetch(RealOf(file), offset, amount, at); },
        .xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset,
                       void* at) { return RealOf(file)->pMethods->xUnfetch(RealOf(file), offset, at); },
    };
};

SmallDisk::SmallDisk(std::int64_t bytes) : size(bytes), real(sqlite3_vfs_find(nullptr))
{
    // Thrown before anything global changes, and a constructor that throws runs no destructor, so
    // the first disk stays in charge.
    if (disk)
        throw std::logic_error("one small disk at a time");
    disk = this;
    // The calls that are not replaced below run with the shim as their VFS and need the real one's
    // data, which the copy carries along.
    shim = *real;
    shim.pNext = nullptr;
    shim.zName = "small-disk";
    // SQLite allocates this much for a handle: the wrapper first, then the real file.
    shim.szOsFile = static_cast<int>(sizeof(SmallDiskFile)) + real->szOsFile;
    shim.xOpen = SmallDiskFile::Open;
    shim.xDelete = SmallDiskFile::Delete;
    // The 1 makes it the default, so databases opened without naming a VFS come through here.
    sqlite3_vfs_register(&shim, 1);
}

SmallDisk::~SmallDisk()
{
    sqlite3_vfs_unregister(&shim);
    // Registering a VFS again is allowed and here makes the real one the default once more.
    sqlite3_vfs_register(real, 1);
    disk = nullptr;
}

std::int64_t SmallDisk::Used() const
{
    return std::accumulate(sizes.begin(), sizes.end(), std::int64_t{0},
                           [](std::int64_t sum, const auto& file) { return sum + file.second; });
}

std::int64_t SmallDisk::LargestEndingIn(std::string_view suffix) const
{
    std::int64_t most = 0;
    for (const auto& [path, bytes] : largest)
        if (path.ends_with(suffix))
            most = std::max(most, bytes);
    return most;
}

// On a disk of 100 with files of 60 and 30, the second may grow to 40, as 90 - 30 + 40 = 100; 41
// is refused and counted in `refusals`.
bool SmallDisk::Grow(const std::string& path, std::int64_t bytes)
{
    std::int64_t& now = sizes[path];
    if (bytes <= now)
        return true;
    if (Used() - now + bytes > size) {
        ++refusals;
        return false;
    }
    now = bytes;
    // Neither Shrink nor Forget lowers this, so the mark outlives the file. A file that was opened
    // but never grew has no entry.
    largest[path] = std::max(largest[path], bytes);
    return true;
}

void SmallDisk::Shrink(const std::string& path, std::int64_t bytes)
{
    // Truncating to more than the counted size must not claim room that Grow never granted, hence
    // the smaller of the two.
    if (const auto found = sizes.find(path); found != sizes.end())
        found->second = std::min(found->second, bytes);
}
