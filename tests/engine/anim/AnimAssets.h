#pragma once
#include <filesystem>
#include <string>

#include "engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

// A fresh asset root in the temp folder for one test: files written under anim/ by resource path,
// the root set for Resources, and everything removed when the test ends.
class AnimAssets {
public:
    AnimAssets() {
        previous_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_);
    }
    ~AnimAssets() { engine::Resources::SetRoot(previous_); }
    AnimAssets(const AnimAssets&) = delete;
    AnimAssets& operator=(const AnimAssets&) = delete;

    void Controller(const std::string& path, const std::string& json) {
        Write("anim/" + path + ".controller.json", json);
    }
    void Clip(const std::string& path, const std::string& json) { Write("anim/" + path + ".clip.json", json); }
    std::string FileOf(const std::string& relative) const { return (root_ / relative).string(); }

private:
    void Write(const std::string& relative, const std::string& text) { folder_.Write(relative, text); }

    TempFolder folder_{"anim"};
    std::filesystem::path root_ = folder_.Root();
    std::filesystem::path previous_;
};
