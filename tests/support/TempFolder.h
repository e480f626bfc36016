#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder of its own under the system's temp folder, removed with everything in it when the
// test ends. mkdtemp makes the name unique, so tests that ctest runs side by side never share one.
class TempFolder {
public:
    // The purpose names the folder (tidy-<purpose>-XXXXXX) so a folder left by a crash says whose it is.
    explicit TempFolder(const std::string& purpose = "test") {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / ("tidy-" + purpose + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) root_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when no folder could be made (a test that writes into it then fails on its own checks).
    const std::filesystem::path& Root() const { return root_; }
    std::string Path() const { return root_.string(); }
    std::string File(const std::string& relative) const { return (root_ / relative).string(); }

    // Writes a file under the folder, making the folders on its way.
    void Write(const std::filesystem::path& relative, const std::string& content) const {
        std::error_code ignored;
        std::filesystem::create_directories((root_ / relative).parent_path(), ignored);
        std::ofstream(root_ / relative, std::ios::binary) << content;
    }

    // Names of the entries directly in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(root_, ignored)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path root_;
};
