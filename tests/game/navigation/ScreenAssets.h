#pragma once
// The built assets with two small screens of our own in place of "Home" and "Map", each with only the
// skeleton every screen shares (a main camera, a "Canvas" with MenuManager, popups under
// Canvas/PopUps, the input blocker), so the popup and back-key rules are played on the bare protocol.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../GameFixture.h"

class ScreenAssets {
public:
    ScreenAssets() {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("tidy-screens-" + std::to_string(::getpid()));
        fs::remove_all(root);
        const fs::path built = fs::absolute(GameFixture::BuiltAssets());
        fs::create_directories(root / "scenes");
        for (const auto& entry : fs::directory_iterator(built)) {
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
        // The two screens of our own replace the built ones; writing through a link would overwrite those.
        for (const auto& entry : fs::directory_iterator(built / "scenes")) {
            const fs::path name = entry.path().filename();
            if (name != "Home.json" && name != "Map.json") fs::create_symlink(entry.path(), root / "scenes" / name);
        }
        std::ofstream(root / "scenes" / "Home.json")
            << Screen({"PopUpRate", "PopUpHelp", "PopUpInterstitial", "PopUpMessage"}).dump(1);
        std::ofstream(root / "scenes" / "Map.json") << Screen({"PopUpAreYouSure", "PopUpMessage"}).dump(1);
    }
    ~ScreenAssets() { std::filesystem::remove_all(root); }
    ScreenAssets(const ScreenAssets&) = delete;
    ScreenAssets& operator=(const ScreenAssets&) = delete;

    std::filesystem::path root;

private:
    static nlohmann::json Stretch() {
        return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    }
    static nlohmann::json Named(const std::string& name, nlohmann::json components,
                                nlohmann::json children = nlohmann::json::array()) {
        return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
    }
    static nlohmann::json PopUp(const std::string& name) {
        nlohmann::json body = Named("Body", {Stretch()});
        if (name == "PopUpMessage") {
            body["children"] = {
                Named("HeaderHolder", {Stretch()}, {Named("TextHeader", {Stretch(), {{"type", "Text"}}})}),
                Named("ContentHolder", {Stretch()},
                      {Named("TextBG", {Stretch()}, {Named("TextMessage", {Stretch(), {{"type", "Text"}}})})}),
            };
        }
        return Named(name, {Stretch(), {{"type", "Menu"}}, {{"type", "Animator"}, {"controller", "Popups/PopUp"}}},
                     {Named("Dim", {Stretch(), {{"type", "Image"}, {"raycastTarget", false}}}),
                      Named("AnimationHolder", {Stretch(), {{"type", "Group"}}}, {body})});
    }
    static nlohmann::json Screen(const std::vector<std::string>& popups) {
        nlohmann::json list = nlohmann::json::array(), hidden = nlohmann::json::array();
        for (const std::string& p : popups) {
            list.push_back(PopUp(p));
            hidden.push_back("Canvas/PopUps/" + p);
        }
        return {{"objects",
                 {{{"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"position", {0, 0, -10}},
                   {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}},
                  Named("Canvas",
                        {{{"type", "Canvas"}, {"sortingLayerName", "UI"}},
                         {{"type", "MenuManager"}, {"disabledObjects", hidden}}},
                        {Named("PopUps", {Stretch()}, list),
                         Named("BlockAll", {Stretch(),
                                            {{"type", "Image"}, {"color", {0, 0, 0, 0}}},
                                            {{"type", "Group"}, {"alpha", 0}, {"blocksRaycasts", false}}})})}}};
    }
};
