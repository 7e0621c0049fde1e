// A VFS shim over SQLite's default one for the store's tests: writes can be made to fail with
// SQLITE_FULL at once (`full`), or only when they would grow the files of one folder past
// `capacity` bytes (a small disk, counted as the sizes of the database, its journal and its
// journal index). Growing the -shm index past the room fails as a full disk makes it fail
// (SQLITE_IOERR_SHMSIZE). A test need not mount a small file system for any of it.
#pragma once

#include "engine/platform/prefs_testing.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace flail::testing {

struct DiskShim {
    static inline std::atomic<bool> full{false};
    static inline std::atomic<uint64_t> capacity{UINT64_MAX};
    static inline std::filesystem::path folder;
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    struct File {
        sqlite3_file base;
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* in(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner(); }

    /// Bytes the database and journal files of `folder` take now.
    static uint64_t used() {
        uint64_t bytes = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file(ec)) continue;
            bytes += entry.file_size(ec);
        }
        return bytes;
    }

    static int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        if (full) return SQLITE_FULL;
        sqlite3_int64 size = 0;
        in(f)->pMethods->xFileSize(in(f), &size);
        if (o + n > size && capacity != UINT64_MAX && used() + static_cast<uint64_t>(o + n - size) > capacity)
            return SQLITE_FULL;
        return in(f)->pMethods->xWrite(in(f), b, n, o);
    }

    static uint64_t indexBytes() {
        uint64_t bytes = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().ends_with("-shm")) bytes += entry.file_size(ec);
        return bytes;
    }

    static int shmMap(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
        const auto wanted = static_cast<uint64_t>(pg + 1) * static_cast<uint64_t>(sz);
        const uint64_t have = indexBytes();
        if (ext && wanted > have && (full || (capacity != UINT64_MAX && used() + (wanted - have) > capacity)))
            return SQLITE_IOERR_SHMSIZE;
        return in(f)->pMethods->xShmMap(in(f), pg, sz, ext, p);
    }

    static void install(const std::filesystem::path& dir) {
        folder = dir;
        full = false;
        capacity = UINT64_MAX;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "flail-disk-shim";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
            f->pMethods = nullptr;
            int rc = real->xOpen(real, name, in(f), flags, outFlags);
            if (in(f)->pMethods) f->pMethods = &methods;
            return rc;
        };
        methods = sqlite3_io_methods{
            3,
            [](sqlite3_file* f) { return in(f)->pMethods->xClose(in(f)); },
            [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return in(f)->pMethods->xRead(in(f), b, n, o);
            },
            write,
            [](sqlite3_file* f, sqlite3_int64 s) { return in(f)->pMethods->xTruncate(in(f), s); },
            [](sqlite3_file* f, int fl) { return in(f)->pMethods->xSync(in(f), fl); },
            [](sqlite3_file* f, sqlite3_int64* s) { return in(f)->pMethods->xFileSize(in(f), s); },
            [](sqlite3_file* f, int l) { return in(f)->pMethods->xLock(in(f), l); },
            [](sqlite3_file* f, int l) { return in(f)->pMethods->xUnlock(in(f), l); },
            [](sqlite3_file* f, int* r) { return in(f)->pMethods->xCheckReservedLock(in(f), r); },
            [](sqlite3_file* f, int op, void* a) { return in(f)->pMethods->xFileControl(in(f), op, a); },
            [](sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); },
            [](sqlite3_file* f) { return in(f)->pMethods->xDeviceCharacteristics(in(f)); },
            shmMap,
            [](sqlite3_file* f, int o, int n, int fl) { return in(f)->pMethods->xShmLock(in(f), o, n, fl); },
            [](sqlite3_file* f) { in(f)->pMethods->xShmBarrier(in(f)); },
            [](sqlite3_file* f, int d) { return in(f)->pMethods->xShmUnmap(in(f), d); },
            [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return in(f)->pMethods->xFetch(in(f), o, n, p);
            },
            [](sqlite3_file* f, sqlite3_int64 o, void* p) { return in(f)->pMethods->xUnfetch(in(f), o, p); },
        };
        sqlite3_vfs_register(&vfs, 1);
        // The store sizes its checkpoint steps by the room it sees: this disk's.
        prefs_testing::setFreeSpaceProbe([](const std::filesystem::path&) -> unsigned long long {
            if (full) return 0;
            uint64_t cap = capacity, now = used();
            return cap == UINT64_MAX ? ~0ull : (cap > now ? cap - now : 0);
        });
    }
    static void remove() {
        full = false;
        capacity = UINT64_MAX;
        prefs_testing::setFreeSpaceProbe(nullptr);
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }
};

} // namespace flail::testing
