#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

// Builds the chosen room's layout from its map into a room container ("ImageBG" or "HelpImageBG"):
// under the child "Room<n>", one object tagged "ANCHOR" per anchor, at the map's place relative to
// the unshifted container. The item layer also gets the markers (the trash, the drag border and
// the tutorial spots). The room art is authored so the background, shifted as the room set-up
// shifts it, lines up with these places.
class RoomLayout : public engine::Behaviour {
public:
    bool itemLayer = true;
    // The hint layer copies the item layer's screen fit, so the tidy picture lies over the room.
    engine::Ref<engine::Object> matchScaleOf;

    // Runs when created, before the room set-up looks for anchors.
    void OnCreate() override;
    // Runs before the first frame, after the room controller fitted its container to the screen.
    void OnStart() override;

    static void Describe(engine::ClassInfo<RoomLayout>& info);

private:
    void AddTrash(engine::Object& room, engine::Vec2 place);
};
