#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

// The persistent key-value store of ints and strings, one SQLite file in WAL mode.
//
// Durability: the database is the only copy of the values. Every Set or Delete is its own committed
// transaction (synchronous=NORMAL), so once it returns the value survives the process being killed;
// Save() checkpoints the WAL, which syncs the WAL and the database file to disk, so a value saved
// survives a power cut as well. Closing the store (quit, or opening another) checkpoints too.
//
// Each key keeps the kind it was last written with: reading an int key as a string, or the other way
// round, gives the fallback. Nothing here throws or crashes on a bad file or a failed write; each
// failure is one line in engine::Log and a safe result.
class PreferenceStore {
public:
    // The store the game uses. Before OpenFile or OpenInMemory it is a fresh in-memory store.
    // Opening another store destroys the old one, so do not keep this reference across an Open.
    static PreferenceStore& Current();
    // A file that cannot be read is moved aside to <path>.broken-<UTC time> and the store starts
    // empty at path. An empty path, or a path that cannot be opened at all, gives an in-memory store.
    static void OpenFile(const std::string& path);
    // For commands that only look: the file is read as it is and never moved, created or written;
    // false (and a line) when it cannot be read.
    static bool OpenFileToRead(const std::string& path);
    static void OpenInMemory();
    // <user data folder>/prefs.sqlite; the folder is created. Empty (and logged) when the platform
    // has no such folder.
    static std::string DefaultPath();
    // Runs after each write a file store has made durable (a value set or deleted, a save). Where the
    // files are only a copy of the player's real storage (a browser's IndexedDB), the platform
    // copies them on from here. One listener for every store; an empty one removes it.
    static void SetWrittenListener(std::function<void()> listener);

    PreferenceStore();  // in memory
    explicit PreferenceStore(const std::string& path);
    // Read only: values read from path into memory; writes last for the run and are never saved.
    struct ReadOnly {};
    PreferenceStore(const std::string& path, ReadOnly);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // An int key outside the int range (written by another program) reads as the fallback here and
    // as it stands in GetInt64.
    int GetInt(const std::string& key, int fallback = 0);
    long long GetInt64(const std::string& key, long long fallback = 0);
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& fallback = "");
    void SetString(const std::string& key, const std::string& value);
    // What key holds as SQLite writes it out, whatever its kind (an int in decimal); "" when absent.
    // For lines that show a value the game cannot use.
    std::string StoredText(const std::string& key);
    bool HasKey(const std::string& key);
    enum class ValueKind { Absent, Integer, Text };
    ValueKind KindOf(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Returns once every value written so far is on disk.
    void Save();
    // Runs when the app pauses and when it quits; the same as Save.
    void Flush();
    // Every key with its value as SQLite writes it out (ints in decimal, whatever a damaged file holds
    // as it stands), sorted by key bytes.
    std::vector<std::pair<std::string, std::string>> AllSorted();

    // The file this store lives in; empty for an in-memory store.
    const std::string& Path() const { return path_; }
    // The store file and why something written to it this run may not be there next run (a failed
    // write or save, or a file that could not be written from the start); "" when nothing was lost.
    // An in-memory store chosen as such loses nothing.
    std::string LostWrites() const;

private:
    std::string OpenDatabase(const std::string& file);
    std::string CheckExisting(bool& damaged, bool fresh = false);
    std::string CreateSchema();  // "" once made, else the cause
    void SetValue(const std::string& key, const char* kind, int intValue, const std::string* text);
    bool MoveAside(const std::string& reason);
    void Written() const;
    bool CopyIntoMemory(const std::string& file);
    void Close();
    void Lose(const std::string& why);  // the first loss of the run is the one said

    std::string path_;
    std::string intended_;  // the file writes are meant for, even when it could not be used
    std::string unsaved_;   // why no write reaches it at all; "" when writes go to it
    std::string lost_;
    sqlite3* db_ = nullptr;
    bool isWal_ = false;  // false for memory, or a file system without WAL support
};

}  // namespace engine
