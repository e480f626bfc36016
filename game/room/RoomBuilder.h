#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/content/ItemData.h"
#include "game/content/ToolType.h"

namespace engine {
class Group;
class Image;
class Object;
class SpriteRenderer;
}  // namespace engine

// Builds the chosen room into the room scene, once per load, from the room's table and the anchors
// its map laid out: the background on both layers with only this room's scenery, the three cleaning
// tools in their slots, one item per table row on a start anchor drawn at random, and the hint
// layer that shows each item done, left hidden. The room controller (RoomScene) runs the level on
// what it built.
class RoomBuilder {
public:
    // What the build leaves for the level.
    struct Built {
        // The room's table passed the asset check's rules; otherwise nothing of it was built.
        bool playable = false;
        // One task per item built.
        int tasks = 0;
        std::array<ToolType, 3> tools = {ToolType::none, ToolType::none, ToolType::none};
        // The clean items of each tool slot.
        std::array<int, 3> toolActionsLeft = {0, 0, 0};
        std::vector<engine::Ref<engine::SpriteRenderer>> hintSprites;
    };

    // The room scene's two containers: the room background image, whose parent holds the item
    // layer's scenery, and the hint layer's group.
    RoomBuilder(int room, engine::Ref<engine::Image> levelBg, engine::Ref<engine::Group> hintBg);

    // The whole build, in the set-up's order: background, scenery, shift, cleared anchors, tools, items.
    Built Build();

    // The vertical shift of a room's background, or nothing for rooms outside 1 to 8.
    static std::optional<float> RoomShift(int room);

private:
    void ShowBackground();
    void KeepRoomScenery(engine::Object& container);
    void ClearAnchors();
    void CreateTools();
    void CreateItems();
    void CreateHintImage(engine::Object& item, const std::string& name, const std::string& startAnchor,
                         const ItemData& data);
    // The hint layer waits hidden until a hint is shown.
    void FadeOutHint2();

    int room_;
    engine::Ref<engine::Image> levelBg_;
    engine::Ref<engine::Group> hintBg_;
    Built built_;
};
