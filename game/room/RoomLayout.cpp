/*
 * Turns the selected room's map into objects that the room set-up later looks up by path, such as
 * ImageBG/Room3 and an anchor's name. Creation checks the room, loads its map and fills one
 * container with the trash, the anchors and the other markers; a failed check or load builds
 * nothing. The scale is copied only on start, once the item layer has its screen fit.
 */
#include "game/room/RoomLayout.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ItemsData.h"
#include "game/content/RoomMap.h"
#include "game/room/RoomScene.h"

using namespace engine;

namespace {
constexpr Vec2 kTrashSize{180, 220};
}

void RoomLayout::OnCreate() {
    const int room = RoomScene::selectedRoom;
    const std::string roomName = "Room" + std::to_string(room);
    // A refused room gets no anchors; its faults were logged by the check.
    if (!ItemsData::Playable(room)) return;
    std::optional<RoomMap> map = RoomMap::Load(room);
    if (!map) return;
    Object* container = object().FindChild(roomName);
    // A container already present is reused, so lookups by path meet one container of that name
    // under this layer.
    if (!container) container = Object::Create(roomName, &object());
    // The trash comes first so every item, wherever it starts, is drawn and touched above it.
    if (itemLayer) {
        if (std::optional<Vec2> trash = map->Marker("Trash")) AddTrash(*container, *trash);
    }
    // The order list decides which anchor is created first, the lookup only gives its place; so
    // every ordered name needs an entry in Anchors.
    for (const std::string& name : map->AnchorOrder()) {
        const Vec2 place = map->Anchors().at(name);
        Object* anchor = Object::Create(name, container);
        anchor->SetTag("ANCHOR");
        anchor->SetLocalPosition({place.x, place.y, 0});
    }
    if (!itemLayer) return;
    for (const auto& [name, place] : map->Markers()) {
        if (name == "Trash") continue;
        Object* marker = Object::Create(name, container);
        marker->SetLocalPosition({place.x, place.y, 0});
    }
}

void RoomLayout::AddTrash(Object& room, Vec2 place) {
    Object* trash = Object::Create("Trash", &room);
    trash->SetLayer(ProjectSettings::NameToLayer("Trash"));
    trash->SetLocalPosition({place.x, place.y, 0});
    auto* rect = trash->AddBehaviour<RectTransform>();
    rect->SetSizeDelta(kTrashSize);
    rect->SetAnchoredPosition(place);
    auto* image = trash->AddBehaviour<Image>();
    image->SetSprite(Sprites::Load("UI/HUD/Trash"));
    image->SetRaycastTarget(false);
    auto* collider = trash->AddBehaviour<BoxCollider2D>();
    // The collider takes the same 180 by 220 as the picture, so the area that reacts is the area
    // drawn.
    collider->size = kTrashSize;
}

void RoomLayout::OnStart() {
    if (matchScaleOf) object().SetLocalScale(matchScaleOf->LocalScale());
}

void RoomLayout::Describe(ClassInfo<RoomLayout>& info) {
    info.Field("itemLayer", &RoomLayout::itemLayer);
    info.Field("matchScaleOf", &RoomLayout::matchScaleOf);
}
