#pragma once
// The built assets with two small screens of our own in place of "Home" and "Map", each with only the
// skeleton every screen shares (a main camera, a "Canvas" with MenuManager, popups under
// Canvas/PopUps, the input blocker), so the popup and back-key rules are played on the bare protocol.
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/BorrowedAssets.h"

class ScreenAssets : public BorrowedAssets {
public:
    ScreenAssets() : BorrowedAssets("screens") {
        LinkAllBut("");
        Write("scenes/Home.json", Screen({"PopUpRate", "PopUpHelp", "PopUpInterstitial", "PopUpMessage"}).dump(1));
        Write("scenes/Map.json", Screen({"PopUpAreYouSure", "PopUpMessage"}).dump(1));
    }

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
