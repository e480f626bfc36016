#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/BuiltAssets.h"
#include "tests/support/TempFolder.h"

// The built assets seen through a temp folder of links, so a test can put files of its own in place
// of some without touching the built tree. Nothing here throws: the temp folder goes with the test.
class BorrowedAssets {
public:
    explicit BorrowedAssets(const std::string& purpose) : folder_(purpose) {
        std::error_code ec;
        built_ = std::filesystem::absolute(BuiltAssetsDir(), ec);
        if (!std::filesystem::is_directory(built_ / "settings", ec))
            ADD_FAILURE() << "no built assets to borrow at " << built_;
    }

    const std::filesystem::path& Root() const { return folder_.Root(); }
    const std::filesystem::path& Built() const { return built_; }

    // Links every entry of the built folder at relative ("" for the top) into the same place here,
    // except those named (by file name, or by name without its extension).
    void LinkAllBut(const std::filesystem::path& relative, const std::vector<std::string>& except = {}) const {
        std::error_code ec;
        std::filesystem::create_directories(Root() / relative, ec);
        for (const auto& entry : std::filesystem::directory_iterator(built_ / relative, ec)) {
            const std::filesystem::path name = entry.path().filename();
            const auto named = [&](const std::string& n) { return n == name.string() || n == name.stem().string(); };
            if (std::any_of(except.begin(), except.end(), named)) continue;
            if (entry.is_directory(ec))
                std::filesystem::create_directory_symlink(entry.path(), Root() / relative / name, ec);
            else
                std::filesystem::create_symlink(entry.path(), Root() / relative / name, ec);
        }
        if (ec) ADD_FAILURE() << "cannot borrow " << (built_ / relative) << ": " << ec.message();
    }

    // Writes a file of the test's own: the linked folders on its way become folders of links, and
    // a link in its place goes, so the built tree stays as it is.
    void Write(const std::filesystem::path& relative, const std::string& content) const {
        if (Own(relative)) folder_.Write(relative, content);
    }
    // Takes a file (or folder) away the same way.
    void Remove(const std::filesystem::path& relative) const { Own(relative); }
    // Writes a room's table: the built room 1's header, then these rows.
    void WriteTable(int room, const std::string& rows) const {
        std::ifstream table(built_ / "rooms" / "Room1.csv");
        std::string header;
        std::getline(table, header);
        Write("rooms/Room" + std::to_string(room) + ".csv", header + "\n" + rows);
    }

private:
    // Makes the folders on the way to relative the test's own and removes what stands there.
    bool Own(const std::filesystem::path& relative) const {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path at = Root();
        for (const fs::path& part : relative.parent_path()) {
            at /= part;
            if (fs::is_symlink(at, ec)) {
                const fs::path target = fs::read_symlink(at, ec);
                fs::remove(at, ec);
                fs::create_directory(at, ec);
                for (const auto& entry : fs::directory_iterator(target, ec))
                    fs::create_symlink(entry.path(), at / entry.path().filename(), ec);
            } else if (!fs::exists(at, ec)) {
                fs::create_directory(at, ec);
            }
        }
        fs::remove_all(Root() / relative, ec);
        if (ec) ADD_FAILURE() << "cannot take " << relative << " over: " << ec.message();
        return !ec;
    }

    TempFolder folder_;
    std::filesystem::path built_;
};
