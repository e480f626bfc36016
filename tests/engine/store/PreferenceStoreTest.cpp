#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The result and the error text of the read are dropped, so a failed read is not reported here.
// Callers that depend on the content being there have to check it themselves, as the WAL test does
// with its size.
std::string ReadBytes(const std::string& file) {
    std::string bytes, error;
    TextFile::Read(file, bytes, error);
    return bytes;
}

// Opening with in and out together keeps an existing file's content, so bytes are replaced in
// place from offset at and the rest stays. That mode fails on a missing file, and the second open
// then creates it. An existing file is never shortened: writing 3 bytes over a file of 10 leaves
// the last 7.
void WriteBytes(const std::string& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out.is_open()) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file with SQLite itself, bypassing the store.
void RawExec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it has to be freed with SQLite's own call, which does
    // nothing when the pointer is still null.
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// The marker may stand anywhere in the name, since the rest of a moved file's name is not fixed
// here. The order is that of Names(), which is sorted.
std::vector<std::string> BrokenCopies(const TempFolder& folder) {
    std::vector<std::string> copies;
    for (const std::string& name : folder.Names()) {
        if (name.find(".broken-") != std::string::npos) copies.push_back(name);
    }
    return copies;
}

// One write to a key: an int, a string, or (monostate) a delete.
using Write = std::variant<std::monostate, int, std::string>;

// A variant holds one alternative at a time, so just one of the three checks matches and each call
// makes a single write.
void Apply(PreferenceStore& store, const std::string& key, const Write& write) {
    if (std::holds_alternative<int>(write)) store.SetInt(key, std::get<int>(write));
    if (std::holds_alternative<std::string>(write)) store.SetString(key, std::get<std::string>(write));
    if (std::holds_alternative<std::monostate>(write)) store.DeleteKey(key);
}

struct KindCase {
    const char* name;
    // An empty list leaves the key unwritten, which is how the "absent" case is made.
    std::vector<Write> writes;  // applied in order to the key "k"
    int wantInt;                // GetInt("k", -7)
    std::string wantString;     // GetString("k", "fallback")
    bool wantHas;
};

// The key keeps the kind of its last write; the other kind reads as the fallback, never as a conversion.
TEST(PreferenceStoreTest, KindsFallbacksAndHasKey) {
    // The explicit length keeps the byte after the NUL. Built from the literal alone, the string
    // would end at "a" and the case would test nothing special.
    const std::string withNul("a\0b", 3);
    const std::vector<KindCase> cases = {
        {"absent", {}, -7, "fallback", false},
        {"int", {5}, 5, "fallback", true},
        {"int zero is not the fallback", {0}, 0, "fallback", true},
        {"int extremes", {INT_MIN}, INT_MIN, "fallback", true},
        {"int max", {INT_MAX}, INT_MAX, "fallback", true},
        {"string", {std::string("hello")}, -7, "hello", true},
        {"empty string is a value", {std::string()}, -7, "", true},
        {"numeric text stays text", {std::string("12")}, -7, "12", true},
        {"string with a NUL byte", {withNul}, -7, withNul, true},
        {"utf-8 string", {std::string("Sobička \xF0\x9F\xA7\xB9")}, -7, "Sobička \xF0\x9F\xA7\xB9", true},
        {"string then int: int wins", {std::string("x"), 3}, 3, "fallback", true},
        {"int then string: string wins", {3, std::string("x")}, -7, "x", true},
        {"overwritten int", {1, 2}, 2, "fallback", true},
        {"deleted", {4, std::monostate{}}, -7, "fallback", false},
        {"deleted then written", {4, std::monostate{}, std::string("back")}, -7, "back", true},
    };
    TempFolder folder;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore memory;
        // The distance from the first element is the case's index, giving names such as
        // kinds-0.sqlite. It works only because c is a reference into the vector; a copy would
        // have an unrelated address.
        std::string file = folder.File(std::string("kinds-") + std::to_string(&c - cases.data()) + ".sqlite");
        {
            // The scope closes this store before the file is opened again, so the checks read what
            // reached the disk and not the state of a live object.
            PreferenceStore written(file);
            for (const Write& w : c.writes) {
                Apply(memory, "k", w);
                Apply(written, "k", w);
            }
        }
        PreferenceStore reopened(file);
        // Both stores got the same writes and must give the same answers, so memory and file
        // cannot drift apart in behaviour.
        for (PreferenceStore* store : {&memory, &reopened}) {
            EXPECT_EQ(store->GetInt("k", -7), c.wantInt);
            EXPECT_EQ(store->GetString("k", "fallback"), c.wantString);
            EXPECT_EQ(store->HasKey("k"), c.wantHas);
            // Keys are case-sensitive: writing "k" must not make "K" exist.
            EXPECT_FALSE(store->HasKey("K"));
        }
    }
}

TEST(PreferenceStoreTest, AllSortedListsEveryKeyByBytesWithIntsAsText) {
    PreferenceStore store;
    store.SetString("b", "two");
    store.SetInt("a", -12);
    store.SetInt("B", 7);
    store.SetString("a2", "");
    using List = std::vector<std::pair<std::string, std::string>>;
    // Byte order puts "B" (0x42) before "a" (0x61), and "a" before "a2" because a prefix sorts
    // first. The integer -12 comes back as the text "-12", and the empty string is still listed.
    EXPECT_EQ(store.AllSorted(), (List{{"B", "7"}, {"a", "-12"}, {"a2", ""}, {"b", "two"}}));
    store.DeleteAll();
    EXPECT_TRUE(store.AllSorted().empty());
    EXPECT_FALSE(store.HasKey("a"));
}

TEST(PreferenceStoreTest, WritesWithoutSaveSurviveANormalClose) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    {
        // Nothing calls Save here, so leaving the scope is the only thing that can bring these
        // values into the file.
        PreferenceStore store(file);
        store.SetInt("LastLevel", 4);
        store.SetString("VremeQuit", "2026-12-23T13:12:09");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    // The close folds the WAL into the file, so nothing is left behind but the database itself.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.sqlite"});
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("LastLevel"), 4);
    EXPECT_EQ(store.GetString("VremeQuit"), "2026-12-23T13:12:09");
    EXPECT_FALSE(store.HasKey("gone"));
}

// The database file alone, without its WAL, is what a power cut leaves when the WAL was never synced.
TEST(PreferenceStoreTest, SaveMovesValuesIntoTheDatabaseFile) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    const std::string copy = folder.File("copy.sqlite");
    // This store stays open to the end of the test. Closing it would fold the WAL into the file
    // and hide whether Save did the work.
    PreferenceStore store(file);
    store.SetInt("TUTORIAL", 1);
    WriteBytes(copy, ReadBytes(file));
    // The temporary store is destroyed at the end of this statement, so the copy is closed before
    // it is removed.
    EXPECT_FALSE(PreferenceStore(copy).HasKey("TUTORIAL")) << "the write should still be in the WAL only";
    // WriteBytes overwrites in place without truncating, so the old copy has to go first.
    // Otherwise leftovers of it could remain behind the new bytes.
    std::filesystem::remove(copy);

    store.Save();
    WriteBytes(copy, ReadBytes(file));
    EXPECT_EQ(PreferenceStore(copy).GetInt("TUTORIAL"), 1);
    // Bytes 18 and 19 of an SQLite header hold the write and read format versions, and 2 in both
    // means WAL. The length is given so that the string is exactly these two bytes.
    EXPECT_EQ(ReadBytes(file).substr(18, 2), std::string("\2\2", 2)) << "the file is in WAL mode";
}

TEST(PreferenceStoreTest, CurrentFollowsTheLastOpen) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    PreferenceStore::OpenFile(file);
    EXPECT_EQ(PreferenceStore::Current().Path(), file);
    PreferenceStore::Current().SetInt("SoundOn", 0);
    // The store is flushed before another replaces it, and the value has to be found when the same
    // file is opened again below.
    PreferenceStore::Current().Flush();

    PreferenceStore::OpenInMemory();
    EXPECT_EQ(PreferenceStore::Current().Path(), "");
    EXPECT_FALSE(PreferenceStore::Current().HasKey("SoundOn"));
    PreferenceStore::Current().SetInt("memory", 1);
    PreferenceStore::OpenInMemory();
    EXPECT_FALSE(PreferenceStore::Current().HasKey("memory")) << "each in-memory store starts empty";

    PreferenceStore::OpenFile(file);
    EXPECT_TRUE(PreferenceStore::Current().HasKey("SoundOn"));
    // The stored 0 differs from the fallback 1, so getting 0 proves that the value was read.
    EXPECT_EQ(PreferenceStore::Current().GetInt("SoundOn", 1), 0);
    // The current store is static and the folder is deleted when the test ends, so the file must
    // not stay current for the tests that follow.
    PreferenceStore::OpenInMemory();
}

struct BrokenCase {
    const char* name;
    // Gets a path at which nothing exists yet and leaves the broken file there. Any store it opens
    // has to be closed before it returns.
    std::function<void(const std::string& file)> make;
};

// A file the store cannot read is kept for inspection beside a fresh store, with one line saying so.
TEST(PreferenceStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<BrokenCase> cases = {
        {"an SQLite header over random bytes, with a stale WAL beside them",
         [](const std::string& f) {
             // The literal has 15 characters, and the length of 16 takes in its closing NUL, which
             // belongs to SQLite's header string. With it the file looks like a database although
             // the rest is no valid page.
             WriteBytes(f, std::string("SQLite format 3", 16) + std::string(8192, '\xA5'));
             WriteBytes(f + "-wal", std::string(4096, '\x5A'));
         }},
        {"a newer store version",
         [](const std::string& f) {
             { PreferenceStore(f).SetInt("LastLevel", 8); }
             // The version is raised only after the temporary store above has closed, so the file
             // is otherwise a complete store.
             RawExec(f, "PRAGMA user_version = 2;");
         }},
        {"our id without the table",
         [](const std::string& f) {
             { PreferenceStore(f).SetInt("LastLevel", 8); }
             // Only the table goes. The marks that identify the file as a store remain, which sets
             // this case apart from a foreign database.
             RawExec(f, "DROP TABLE prefs;");
         }},
        {"damaged page",
         [](const std::string& f) {
             {
                 PreferenceStore store(f);
                 // The values alone take 200 * 100 = 20000 bytes, more than four pages of 4096, so
                 // the table spans several pages. The keys run from LastLevel0 to LastLevel199,
                 // and plain "LastLevel" is not among them.
                 for (int i = 0; i < 200; ++i) store.SetString("LastLevel" + std::to_string(i), std::string(100, 'v'));
             }
             // SQLite counts pages from 1, so offset 4096 starts page 2 when pages are 4096 bytes.
             // Page 1 with the header and the schema stays whole, and the damage shows only once
             // the table itself is read.
             WriteBytes(f, std::string(16, '\xFF'), 4096);  // page 2: the table's root
         }},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.File("prefs.sqlite");
        c.make(file);
        // Taken before the store sees the file, so the moved copy can be compared with it byte for
        // byte.
        const std::string original = ReadBytes(file);

        Log::StartCapture();
        {
            PreferenceStore store(file);
            // A store that fell back to memory reports an empty path, so this shows that the fresh
            // store is backed by the original file name.
            EXPECT_EQ(store.Path(), file);
            EXPECT_FALSE(store.HasKey("LastLevel"));
            EXPECT_EQ(store.GetInt("LastLevel", 1), 1);
            store.SetInt("LastLevel", 2);
        }
        // The capture ends after the store has closed, so a line logged by the close would count
        // too.
        std::vector<std::string> lines = Log::StopCapture();
        // This has to be an ASSERT, because lines[0] is read next and must exist.
        ASSERT_EQ(lines.size(), 1u) << Joined(lines);
        EXPECT_NE(lines[0].find("moved it to"), std::string::npos) << lines[0];

        std::vector<std::string> copies = BrokenCopies(folder);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(folder.File(copies[0])), original);

        // The fresh store is a real one: it keeps what was written and is not moved aside again.
        Log::StartCapture();
        EXPECT_EQ(PreferenceStore(file).GetInt("LastLevel"), 2);
        EXPECT_TRUE(Log::StopCapture().empty());
        EXPECT_EQ(BrokenCopies(folder).size(), 1u);
    }
}

// What is not our store (a text file the path names, another program's database) is not ours to
// rename: it stays as it is, and the run plays on memory with one line saying so.
TEST(PreferenceStoreTest, AFileThatIsNotOurStoreIsLeftAsItIs) {
    const std::vector<BrokenCase> cases = {
        {"text file", [](const std::string& f) { WriteBytes(f, "LastLevel=8\nTUTORIAL=1\n"); }},
        {"random bytes", [](const std::string& f) { WriteBytes(f, std::string(8192, '\xA5')); }},
        {"another program's database",
         [](const std::string& f) {
             RawExec(f, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('x', 1)");
         }},
        {"a table named prefs without our id",
         [](const std::string& f) { RawExec(f, "CREATE TABLE prefs(key TEXT, kind TEXT, value);"); }},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.File("prefs.sqlite");
        c.make(file);
        const std::string original = ReadBytes(file);
        Log::StartCapture();
        {
            PreferenceStore store(file);
            // The empty path is how a store shows that it works in memory.
            EXPECT_EQ(store.Path(), "");
            store.SetInt("LastLevel", 2);
            EXPECT_EQ(store.GetInt("LastLevel"), 2);
        }
        const std::vector<std::string> lines = Log::StopCapture();
        EXPECT_EQ(lines.size(), 1u) << Joined(lines);
        // Checked after a write and a close, so neither of them may have reached the file.
        EXPECT_EQ(ReadBytes(file), original);
        EXPECT_TRUE(BrokenCopies(folder).empty()) << Joined(folder.Names());
    }
}

// Only looking at a store (--print-prefs) never moves it aside, even when it is damaged.
TEST(PreferenceStoreTest, OpeningToReadTakesTheValuesAndNeverChangesTheFile) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    { PreferenceStore(file).SetInt("LastLevel", 5); }
    const std::string original = ReadBytes(file);
    ASSERT_TRUE(PreferenceStore::OpenFileToRead(file));
    EXPECT_EQ(PreferenceStore::Current().GetInt("LastLevel"), 5);
    // The current store is replaced before the bytes are compared, so the comparison also covers
    // what happens when it is let go.
    PreferenceStore::OpenInMemory();
    EXPECT_EQ(ReadBytes(file), original);

    // The same damage as the "damaged page" case above. An ordinary open would move such a file
    // aside, while this one must return false and log a single line.
    WriteBytes(file, std::string(16, '\xFF'), 4096);
    const std::string damaged = ReadBytes(file);
    Log::StartCapture();
    EXPECT_FALSE(PreferenceStore::OpenFileToRead(file));
    EXPECT_EQ(Log::StopCapture().size(), 1u);
    PreferenceStore::OpenInMemory();
    EXPECT_EQ(ReadBytes(file), damaged);
    EXPECT_TRUE(BrokenCopies(folder).empty());
}

// Reading copies each value as SQLite holds it, whatever another program wrote, and leaves nothing
// beside the file: no -wal or -shm of a read-only connection.
TEST(PreferenceStoreTest, ReadingKeepsEveryValueAsStoredAndLeavesNoFileBeside) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    { PreferenceStore(file).SetInt("a", 1); }
    RawExec(file,
            "INSERT INTO prefs VALUES ('big', 'int', 4294967304), ('huge', 'int', 1099511627776),"
            " ('word', 'int', 'abc'), ('real', 'int', 3.7), ('text', 'string', '12')");
    ASSERT_EQ(folder.Names(), std::vector<std::string>{"prefs.sqlite"});
    ASSERT_TRUE(PreferenceStore::OpenFileToRead(file));
    PreferenceStore& store = PreferenceStore::Current();
    using List = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(store.AllSorted(), (List{{"a", "1"},
                                       {"big", "4294967304"},
                                       {"huge", "1099511627776"},
                                       {"real", "3.7"},
                                       {"text", "12"},
                                       {"word", "abc"}}));
    EXPECT_EQ(store.GetInt("big", -1), -1);
    EXPECT_EQ(store.GetInt64("big"), 4294967304);
    EXPECT_EQ(store.GetInt("word", -1), -1);
    EXPECT_EQ(store.KindOf("real"), PreferenceStore::ValueKind::Text);
    PreferenceStore::OpenInMemory();
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.sqlite"});
}

// A second copy of the game holding the store locked: its values are still read, and the line
// says that this run keeps nothing.
TEST(PreferenceStoreTest, AStoreLockedByAnotherCopyIsReadAndTheRunSaysItSavesNothing) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    { PreferenceStore(file).SetInt("TUTORIAL", 1); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read, and the exclusive locking mode
    // shuts them out as well. The update writes 1 over 1, so the expected value is the same with
    // or without this open transaction.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Log::StartCapture();
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("TUTORIAL"), 1);
    }
    const std::vector<std::string> lines = Log::StopCapture();
    // The lock is held until the store under test has closed. It is released before the ASSERT
    // below, which could leave the test early and keep the connection open.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find("progress will not be saved"), std::string::npos) << lines[0];
    EXPECT_TRUE(BrokenCopies(folder).empty());
}

// Another program killed with its WAL unfolded: its files stay as they are, the run plays on memory.
TEST(PreferenceStoreTest, ForeignDatabaseWithALiveWalIsLeftWhole) {
    TempFolder folder;
    const std::string foreign = folder.File("foreign.sqlite");
    const std::string file = folder.File("prefs.sqlite");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    const char* sql = "PRAGMA journal_mode = WAL; CREATE TABLE scores(points INT); INSERT INTO scores VALUES(7)";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    // Both files are copied while the connection is open, because closing the last connection
    // folds the WAL into the database and deletes it.
    WriteBytes(file, ReadBytes(foreign));
    WriteBytes(file + "-wal", ReadBytes(foreign + "-wal"));
    sqlite3_close(db);
    // Guards the setup: with an empty or missing WAL copy the rest would pass without testing a
    // live WAL.
    ASSERT_GT(ReadBytes(file + "-wal").size(), 0u);

    Log::StartCapture();
    { PreferenceStore(file).SetInt("LastLevel", 2); }
    EXPECT_EQ(Log::StopCapture().size(), 1u);
    EXPECT_TRUE(BrokenCopies(folder).empty()) << Joined(folder.Names());
    sqlite3* aside = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &aside), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // Reading the row through SQLite shows that the database and its WAL still belong together,
    // which comparing the main file alone would not.
    ASSERT_EQ(sqlite3_prepare_v2(aside, "SELECT points FROM scores", -1, &query, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), 7);
    // The statement has to be finalized first, since sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(query);
    sqlite3_close(aside);
}

// A new store that cannot be written (here its journal cannot be made, which holds even for root)
// says so, naming the cause rather than the failed rollback after it, and the run goes on in memory.
TEST(PreferenceStoreTest, AStoreThatCannotBeWrittenSaysSo) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    // SQLite puts its rollback journal at this name. A folder there makes creating the journal
    // fail whatever the user's permissions are.
    std::filesystem::create_directory(file + "-journal");
    Log::StartCapture();
    PreferenceStore store(file);
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("warning: PreferenceStore: " + file + " cannot be used (it cannot be written: "),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[0].find("rollback"), std::string::npos) << lines[0];
    store.SetInt("MoneyCount", 50);
    EXPECT_EQ(store.GetInt("MoneyCount"), 50);
    EXPECT_TRUE(BrokenCopies(folder).empty());
}

TEST(PreferenceStoreTest, EmptyFileAndMissingFoldersMakeAStoreQuietly) {
    TempFolder folder;
    const std::string empty = folder.File("empty.sqlite");
    // Writing no bytes still creates the file, and SQLite takes a file of zero length for a new,
    // empty database.
    WriteBytes(empty, "");
    // Neither a nor b exists, so opening the store has to create both folders.
    const std::string nested = folder.File("a/b/prefs.sqlite");
    Log::StartCapture();
    for (const std::string& file : {empty, nested}) {
        { PreferenceStore(file).SetInt("MoneyCount", 50); }
        EXPECT_EQ(PreferenceStore(file).GetInt("MoneyCount"), 50) << file;
    }
    EXPECT_TRUE(Log::StopCapture().empty());
    EXPECT_TRUE(BrokenCopies(folder).empty());
}

// A folder where the file should be cannot be moved aside or used: the game still runs, on memory.
TEST(PreferenceStoreTest, UnusablePathFallsBackToMemoryAndLeavesItAlone) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    std::filesystem::create_directory(file);
    Log::StartCapture();
    PreferenceStore store(file);
    store.SetInt("LevelReward", 3);
    EXPECT_EQ(store.GetInt("LevelReward"), 3);
    // The capture is still running, so saving an in-memory store must not add a second line to the
    // one from the open.
    store.Save();
    std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find("in-memory"), std::string::npos) << lines[0];
    EXPECT_EQ(store.Path(), "");
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(BrokenCopies(folder).empty());
}

// Two copies making a new store at once: the second waits for the first one's schema and then uses
// the store it made, instead of failing on "table prefs already exists" and saving nothing.
TEST(PreferenceStoreTest, ASecondCopyMakingTheSameNewStoreUsesTheOneTheFirstMade) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    sqlite3* first = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &first), SQLITE_OK);
    // The first copy's schema, made but not yet committed when the second one looks at the file.
    ASSERT_EQ(sqlite3_exec(first,
                           "BEGIN IMMEDIATE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL"
                           " CHECK (kind IN ('int', 'string')), value NOT NULL) WITHOUT ROWID;"
                           " PRAGMA application_id = 1414087769; PRAGMA user_version = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread commit([first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(first, "INSERT INTO prefs VALUES ('LastLevel', 'int', 3); COMMIT", nullptr, nullptr, nullptr);
    });
    Log::StartCapture();
    {
        PreferenceStore second(file);
        commit.join();
        EXPECT_EQ(second.Path(), file);
        EXPECT_EQ(second.GetInt("LastLevel"), 3);
        second.SetInt("MoneyCount", 50);
        EXPECT_EQ(second.LostWrites(), "");
    }
    EXPECT_TRUE(Log::StopCapture().empty());
    sqlite3_close(first);
    EXPECT_EQ(PreferenceStore(file).GetInt("MoneyCount"), 50);
}

// A FIFO is refused before it is opened: opening one waits for a writer for ever. The guard below is
// such a writer, so a store that opens it fails these checks instead of hanging the test.
TEST(PreferenceStoreTest, AFifoIsRefusedUnopenedForPlayAndForReading) {
    TempFolder folder;
    const std::string fifo = folder.File("prefs.sqlite");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        while (!done) {
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    Log::StartCapture();
    PreferenceStore::OpenFile(fifo);
    PreferenceStore::Current().SetInt("LevelReward", 3);
    EXPECT_EQ(PreferenceStore::Current().GetInt("LevelReward"), 3);
    EXPECT_EQ(PreferenceStore::Current().Path(), "");
    EXPECT_FALSE(PreferenceStore::OpenFileToRead(fifo));
    const std::vector<std::string> lines = Log::StopCapture();
    done = true;
    writer.join();
    PreferenceStore::OpenInMemory();
    ASSERT_EQ(lines.size(), 2u) << Joined(lines);
    for (const std::string& line : lines)
        EXPECT_NE(line.find(fifo + " is a FIFO, not a store file"), std::string::npos) << line;
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.sqlite"});
}

TEST(PreferenceStoreTest, DefaultPathIsInTheUserDataFolder) {
    TempFolder folder;
    const char* old = getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer from getenv. The optional keeps
    // an unset variable apart from one set to an empty string.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    std::string file = PreferenceStore::DefaultPath();
    // The variable belongs to the whole process, so it is restored before the checks, and a
    // failing check cannot leave it changed.
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(file, folder.Path() + "/TidyRooms/tidyrooms/prefs.sqlite");
    // The temp folder started empty and no store was opened, so asking for the path is what
    // created these folders.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "/TidyRooms/tidyrooms"));
}

}  // namespace
}  // namespace engine
