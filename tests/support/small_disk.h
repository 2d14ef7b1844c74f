#pragma once
// A disk that fills up (or fails) under SQLite's files, for the tests of a
// full disk: registered as SQLite's default file system while it lives.
#include <sqlite3.h>

#include <atomic>
#include <cerrno>

namespace bx::test {

// SQLite's own files on a disk that can fill: while `full` is set, no file
// grows (a write past its end fails as a full disk answers, SQLITE_FULL);
// a write inside a file goes through, as on a real disk. Registered as the
// default, so the program's connections (Qt's driver shares this SQLite)
// open their files through it.
class SmallDisk {
public:
    SmallDisk() {
        s_base = sqlite3_vfs_find(nullptr);
        s_vfs = *s_base;
        s_vfs.zName = "bx-small-disk";
        s_vfs.szOsFile = int(sizeof(File)) + s_base->szOsFile;
        s_vfs.pNext = nullptr;
        s_vfs.xOpen = open;
        s_vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return s_base->xDelete(s_base, name, sync); };
        s_vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return s_base->xAccess(s_base, name, flags, out);
        };
        s_vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return s_base->xFullPathname(s_base, name, n, out);
        };
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~SmallDisk() {
        s_full = false;
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_base, 1);
    }
    static void fill() { s_full = true; }
    // The temporary folder full, the database's disk not: no temporary file
    // of SQLite's (a statement journal spilled, a temporary database, a
    // sort's run) grows.
    static void fillTemporaryFolder() { s_temporaryFull = true; }
    static void free() {
        s_full = false;
        s_temporaryFull = false;
        s_failing = false;
    }
    // Every write fails as a failing disk answers (SQLITE_IOERR_WRITE).
    static void fail() { s_failing = true; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool temporary;  // in the temporary folder, not beside the database
        bool shmMapped;  // its write-ahead log's -shm already has room
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->shmMapped = false;
        file->temporary = !name || (flags & (SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_TEMP_JOURNAL |
                                             SQLITE_OPEN_SUBJOURNAL)) != 0;
        const int rc = s_base->xOpen(s_base, name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods ? &s_methods : nullptr;
        return rc;
    }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        if (s_failing) return SQLITE_IOERR_WRITE;
        if (s_full || (s_temporaryFull && reinterpret_cast<File*>(f)->temporary)) {
            sqlite3_int64 size = 0;
            if (real(f)->pMethods->xFileSize(real(f), &size) != SQLITE_OK || offset + amount > size) return SQLITE_FULL;
        }
        return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    }

    static inline sqlite3_vfs* s_base = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline std::atomic<bool> s_full{false};
    static inline std::atomic<bool> s_failing{false};
    static inline std::atomic<bool> s_temporaryFull{false};
    static inline const sqlite3_io_methods s_methods = {
        3,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xRead(real(f), data, amount, offset);
        },
        write,
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            // A -shm given its first pages on a full disk: the system says
            // ENOSPC and SQLite tells it as an I/O error (SQLITE_IOERR_SHMSIZE).
            auto* file = reinterpret_cast<File*>(f);
            if (s_full && extend && !file->shmMapped) {
                errno = ENOSPC;
                return SQLITE_IOERR_SHMSIZE;
            }
            const int rc = real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            if (rc == SQLITE_OK && *out) file->shmMapped = true;
            return rc;
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return real(f)->pMethods->xUnfetch(real(f), offset, page);
        },
    };
};

}  // namespace bx::test
