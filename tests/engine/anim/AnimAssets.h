#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Resources.h"

// A fresh asset root in the temp folder for one test: files written under anim/ by resource path,
// the root set for Resources, and everything removed when the test ends.
class AnimAssets {
public:
    AnimAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidy-anim-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
        previous_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_);
    }
    ~AnimAssets() {
        engine::Resources::SetRoot(previous_);
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    AnimAssets(const AnimAssets&) = delete;
    AnimAssets& operator=(const AnimAssets&) = delete;

    void Controller(const std::string& path, const std::string& json) {
        Write("anim/" + path + ".controller.json", json);
    }
    void Clip(const std::string& path, const std::string& json) { Write("anim/" + path + ".clip.json", json); }
    std::string FileOf(const std::string& relative) const { return (root_ / relative).string(); }

private:
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path root_;
    std::filesystem::path previous_;
};
