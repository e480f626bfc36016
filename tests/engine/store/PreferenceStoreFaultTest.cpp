#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// A VFS over the system's that makes one chosen write, sync or open fail, as a full disk, a failing
// card or a folder that cannot be written would. Registered as the default while a test runs.
struct FaultyVfs {
    enum class Op { Write, Sync, Open };
    inline static sqlite3_vfs* real = nullptr;
    inline static sqlite3_vfs vfs{};
    inline static sqlite3_io_methods methods{};
    inline static Op op = Op::Write;
    inline static int countdown = -1;  // the call that fails: 0 is the next one; -1 none
    inline static int code = SQLITE_IOERR_WRITE;
    inline static int calls = 0;  // calls of op so far, to learn how many there are

    struct File {
        sqlite3_file base;
        sqlite3_file* inner;
    };

    static bool Fails(Op what) {
        if (what != op) return false;
        ++calls;
        return countdown >= 0 && countdown-- == 0;
    }
    static sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

    static int Close(sqlite3_file* f) {
        const int rc = Inner(f)->pMethods ? Inner(f)->pMethods->xClose(Inner(f)) : SQLITE_OK;
        sqlite3_free(Inner(f));
        return rc;
    }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
        return Inner(f)->pMethods->xRead(Inner(f), b, n, at);
    }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        return Fails(Op::Write) ? code : Inner(f)->pMethods->xWrite(Inner(f), b, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
    static int Sync(sqlite3_file* f, int flags) {
        return Fails(Op::Sync) ? SQLITE_IOERR_FSYNC : Inner(f)->pMethods->xSync(Inner(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
    static int Lock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); }
    static int Unlock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
    static int ShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** out) {
        return Inner(f)->pMethods->xShmMap(Inner(f), i, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->base.pMethods = nullptr;
        if (Fails(Op::Open)) return SQLITE_CANTOPEN;
        file->inner = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
        std::memset(file->inner, 0, static_cast<size_t>(real->szOsFile));
        const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
        if (rc != SQLITE_OK) {
            sqlite3_free(file->inner);
            return rc;
        }
        file->base.pMethods = &methods;
        return SQLITE_OK;
    }

    static void Install() {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "faulty";
        vfs.szOsFile = static_cast<int>(sizeof(File));
        vfs.xOpen = Open;
        methods = {3,
                   Close,
                   Read,
                   Write,
                   Truncate,
                   Sync,
                   FileSize,
                   Lock,
                   Unlock,
                   CheckReservedLock,
                   FileControl,
                   SectorSize,
                   DeviceCharacteristics,
                   ShmMap,
                   ShmLock,
                   ShmBarrier,
                   ShmUnmap,
                   nullptr,
                   nullptr};
        sqlite3_vfs_register(&vfs, 1);
        Arm(Op::Write, -1);
    }
    static void Remove() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }
    static void Arm(Op what, int after, int failure = SQLITE_IOERR_WRITE) {
        op = what;
        countdown = after;
        code = failure;
        calls = 0;
    }
};

struct StoreFaults : ::testing::Test {
    TempFolder folder;
    std::string file = folder.File("prefs.sqlite");
    void SetUp() override {
        SaveBeforeFault();
        FaultyVfs::Install();
    }
    // What a player has saved before the fault, in a store of its own.
    void SaveBeforeFault() {
        FaultyVfs::Arm(FaultyVfs::Op::Write, -1);
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
        PreferenceStore store(file);
        store.SetInt("TUTORIAL", 1);
        store.SetInt("LastLevel", 4);
        store.SetString("VremeQuit", "2026-12-24T20:00:00");
        store.Save();
    }
    void TearDown() override { FaultyVfs::Remove(); }

    // Whatever failed, the values saved before it are all there when the store opens again.
    void ExpectSavedValuesKept() {
        FaultyVfs::Arm(FaultyVfs::Op::Write, -1);
        PreferenceStore again(file);
        EXPECT_EQ(again.Path(), file);
        EXPECT_EQ(again.GetInt("TUTORIAL"), 1);
        EXPECT_EQ(again.GetInt("LastLevel"), 4);
        // The session's own write may have failed or not; either way the value is whole.
        const std::string quit = again.GetString("VremeQuit");
        EXPECT_TRUE(quit == "2026-12-24T20:00:00" || quit == "2026-12-25T09:00:00") << quit;
    }
};

// Each write and each sync of a session fails in turn (an I/O error, then a full disk): the session
// goes on, at least one line says what failed, and nothing saved before is lost. Every session, the
// counting one too, starts from the same store, so each makes the calls the counting session made:
// SQLite skips writing a row that is already there as it is (unless built with the pre-update hook, as
// Debian's library is), and a session on a store that had its values already would make fewer calls.
TEST_F(StoreFaults, AFailedWriteOrSyncAtAnyPointLosesNothingSavedBefore) {
    // What the session says it may have lost, as the run's last line would.
    const auto session = [&] {
        PreferenceStore store(file);
        store.SetInt("MoneyCount", store.GetInt("MoneyCount") + 50);
        store.SetString("VremeQuit", "2026-12-25T09:00:00");
        store.Save();
        EXPECT_EQ(store.GetInt("TUTORIAL"), 1);
        return store.LostWrites();
    };
    struct Kind {
        FaultyVfs::Op op;
        int code;
        const char* name;
    };
    for (const Kind kind : {Kind{FaultyVfs::Op::Write, SQLITE_IOERR_WRITE, "I/O error on write"},
                            Kind{FaultyVfs::Op::Write, SQLITE_FULL, "full disk"},
                            Kind{FaultyVfs::Op::Sync, SQLITE_IOERR_FSYNC, "I/O error on sync"}}) {
        SaveBeforeFault();
        FaultyVfs::Arm(kind.op, -1, kind.code);
        session();  // counts how many calls a session makes
        const int calls = FaultyVfs::calls;
        ASSERT_GT(calls, 0) << kind.name;
        for (int n = 0; n < calls; ++n) {
            SCOPED_TRACE(std::string(kind.name) + " at call " + std::to_string(n + 1) + " of " + std::to_string(calls));
            SaveBeforeFault();
            FaultyVfs::Arm(kind.op, n, kind.code);
            Log::StartCapture();
            const std::string lost = session();
            const std::vector<std::string> lines = Log::StopCapture();
            EXPECT_LT(FaultyVfs::countdown, 0) << "the session never made the call that fails";
            EXPECT_FALSE(lines.empty());
            ExpectSavedValuesKept();
            // A write of the session that is not there now was said to be lost: none goes in silence.
            FaultyVfs::Arm(kind.op, -1);
            PreferenceStore again(file);
            if (again.GetInt("MoneyCount") != 50 || again.GetString("VremeQuit") != "2026-12-25T09:00:00") {
                EXPECT_NE(lost.find(file + " ("), std::string::npos) << lost;
            }
        }
    }
}

// A store whose journal cannot be made (a folder that cannot be written) is read, not lost.
TEST_F(StoreFaults, AStoreThatCannotBeWrittenIsReadAndSaysSo) {
    FaultyVfs::Arm(FaultyVfs::Op::Open, 1);  // the store file opens; the next file (its WAL) does not
    Log::StartCapture();
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("TUTORIAL"), 1);
        EXPECT_EQ(store.LostWrites(), "");  // nothing written yet
        store.SetInt("LevelReward", 6);
        EXPECT_NE(store.LostWrites().find(file + " ("), std::string::npos) << store.LostWrites();
    }
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_FALSE(lines.empty());
    ExpectSavedValuesKept();
}

}  // namespace
}  // namespace engine
