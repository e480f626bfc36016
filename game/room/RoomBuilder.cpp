/*
 * Builds one room from its number: Build shows the background, clears the anchors, adds the tools,
 * then creates items and their hint pictures from the room's table rows. The steps share built_,
 * which is moved out at the end, so one builder serves one Build. Tools come before items because
 * the item step matches each row's tool against built_.tools. Rows that fail a check are logged
 * and skipped, and they do not count as tasks.
 */
#include "game/room/RoomBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ItemActions.h"
#include "game/content/ItemNames.h"
#include "game/content/ItemsData.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "game/room/RoomKit.h"
#include "game/state/Rooms.h"

using namespace engine;

namespace {

std::string RoomName(int room) { return "Room" + std::to_string(room); }

// Anchors are looked up by path, such as ImageBG/Room3/ plus the anchor name; a null result is
// left for the caller to handle.
Object* FindAnchor(const char* layer, int room, const std::string& anchor) {
    return World::Current().Find(std::string(layer) + "/" + RoomName(room) + "/" + anchor);
}

}  // namespace

RoomBuilder::RoomBuilder(int room, Ref<Image> levelBg, Ref<Group> hintBg)
    : room_(room), levelBg_(std::move(levelBg)), hintBg_(std::move(hintBg)) {}

std::optional<float> RoomBuilder::RoomShift(int room) {
    static constexpr float kShifts[kRoomCount] = {-50, -20, -30, 58, 0, -30, -40, 58};
    // Guards the table index: room 4 reads entry 3, which is 58, while a rejected number gives
    // nullopt and ShowBackground leaves the backgrounds where they are.
    if (!IsRoomNumber(room)) return std::nullopt;
    return kShifts[room - 1];
}

RoomBuilder::Built RoomBuilder::Build() {
    ShowBackground();
    // Must come before CreateItems: the new items become children of anchors, and clearing later
    // would destroy them.
    ClearAnchors();
    CreateTools();
    CreateItems();
    return std::move(built_);
}

void RoomBuilder::ShowBackground() {
    std::shared_ptr<const Sprite> background = Sprites::Load("BGCompressed/" + RoomName(room_));
    Object* hintBackground = hintBg_ ? hintBg_->object().FindChild("BG") : nullptr;
    if (hintBackground) {
        if (Image* image = hintBackground->Get<Image>()) {
            image->SetSprite(background);
            image->SetEnabled(true);
        }
    }
    if (levelBg_) levelBg_->SetSprite(background);

    if (hintBg_) KeepRoomScenery(hintBg_->object());
    // The parent's children include the level background itself, so it survives only if it is
    // named BG or after the room.
    if (levelBg_ && levelBg_->object().Parent()) KeepRoomScenery(*levelBg_->object().Parent());

    if (std::optional<float> shift = RoomShift(room_)) {
        if (levelBg_) {
            if (auto* rect = levelBg_->object().Get<RectTransform>()) rect->SetAnchoredPosition({0, *shift});
        }
        if (hintBackground) {
            if (auto* rect = hintBackground->Get<RectTransform>()) rect->SetAnchoredPosition({0, *shift});
        }
    }
}

void RoomBuilder::KeepRoomScenery(Object& container) {
    const std::string keep = RoomName(room_);
    // A copy of the list that shares ownership, so destroying children cannot upset the loop or
    // free one it still has to visit.
    const std::vector<std::shared_ptr<Object>> children = container.Children();
    for (size_t i = children.size(); i-- > 0;) {
        Object& child = *children[i];
        if (child.Name() != keep && child.Name() != "BG")
            Destroy(&child);
        else
            child.SetActive(true);
    }
}

// Whatever the scene's authoring left on the anchors goes; it stays visible until the frame ends.
void RoomBuilder::ClearAnchors() {
    for (Object* anchor : World::Current().FindAllWithTag("ANCHOR")) {
        for (const auto& child : anchor->Children()) Destroy(child.get());
    }
}

void RoomBuilder::CreateTools() {
    built_.tools = CleaningTool::ReturnRoomTools(room_);
    static const struct {
        const char* templatePath;
        const char* slot;
        int toolNo;
    } kTools[] = {{"Prefabs/Tools/Duster", "Tool01Mask", 1},
                  {"Prefabs/Tools/Brush", "Tool02Mask", 2},
                  {"Prefabs/Tools/Sponge", "Tool03Mask", 3}};
    for (const auto& t : kTools) {
        Object* slot = World::Current().Find(t.slot);
        Object* tool = Instantiate(t.templatePath);
        if (!tool) continue;
        if (slot) tool->SetParent(slot, true);
        tool->SetLocalScale({1, 1, 1});
        if (CleaningTool* behaviour = tool->Get<CleaningTool>()) behaviour->ToolNo = t.toolNo;
    }
}

void RoomBuilder::CreateItems() {
    if (Object* border = World::Current().Find("TopLeftBorder")) {
        Item::TopBorder = border->Position().y;
        Item::LeftBorder = border->Position().x;
    }
    // A room the asset check would reject is never played: it gets no items.
    if (!ItemsData::Playable(room_)) return;
    built_.playable = true;
    ItemsData::Init(room_);
    const int room = room_;
    // A row whose item cannot be built is left out of the count, so the room stays winnable; its line
    // says which row and why.
    const auto leaveOut = [room](const std::string& key, const std::string& why) {
        Log::Warning(RoomName(room) + ": item '" + key + "' cannot be built (" + why +
                     "); the room is played without it");
    };
    for (const auto& [key, data] : ItemsData::Active()) {
        const std::string name = ItemNames::NameOfKey(key);
        Log::Line(name);
        const std::vector<std::string> starts = ItemNames::SplitList(data.START_POS_ANCHORS);
        if (starts.empty()) {
            leaveOut(key, "no start anchor");
            continue;
        }
        // Draws one start anchor at random, so a row may list several; the index must stay below
        // the size, 0 to 2 for three names. The drawn name also places a start-anchored hint.
        const std::string& startAnchorName =
            starts[static_cast<size_t>(Random::Gameplay().Range(0, static_cast<int>(starts.size())))];
        Object* anchor = FindAnchor("ImageBG", room, startAnchorName);
        if (!anchor) {
            leaveOut(key, "no anchor ImageBG/" + RoomName(room) + "/" + startAnchorName);
            continue;
        }
        const ItemAction& action = ItemActions::Of(data.ACTION);
        const bool placedOnAnEnd = action.NeedsEndAnchor();
        Object* end = placedOnAnEnd ? FindAnchor("ImageBG", room, data.END_POS_ANCHOR) : nullptr;
        if (placedOnAnEnd && !end) {
            leaveOut(key, "no end anchor ImageBG/" + RoomName(room) + "/" + data.END_POS_ANCHOR);
            continue;
        }
        // Instantiated only after the needed anchors are found, so a row dropped for an anchor
        // leaves no stray object behind.
        Object* itemObject = Instantiate("Items/" + RoomName(room) + "/" + name);
        if (!itemObject || !itemObject->Get<Item>()) {
            leaveOut(key, itemObject ? "its template has no Item" : "no template Items/" + RoomName(room) + "/" + name);
            if (itemObject) Destroy(itemObject);
            continue;
        }
        // Counted after the last check that can drop the row: 24 rows with one left out give 23
        // tasks.
        built_.tasks += 1;
        // The parent is set first because the local position, scale and rotation that follow are
        // relative to it; the anchor's scale of 1 adds no factor of its own.
        itemObject->SetParent(anchor, false);
        anchor->SetLocalScale({1, 1, 1});
        itemObject->SetLocalPosition({0, 0, 0});
        itemObject->SetLocalScale({data.SCALE.x, data.SCALE.y, 1});
        itemObject->SetLocalRotation(static_cast<float>(data.START_ROT));
        itemObject->SetName(name);

        Item* item = itemObject->Get<Item>();
        item->itemActionType = data.ACTION;
        item->startRotation = static_cast<float>(data.START_ROT);
        item->endRotation = data.EndRotation();
        item->endScaleFactor = data.END_SCALE_FACTOR;
        item->itemHolder = data.ITEM_HOLDER;
        item->destroyWithItemHolder = data.DESTROY_WITH_I_H;
        item->DepnedentItemsList = data.ITEMS_LIST;
        item->StartPosition = itemObject->Position();

        if (placedOnAnEnd) {
            item->EndPosition = end->GetRef();
            item->alternativeEndPositions.clear();
            for (const std::string& alt : ItemNames::SplitList(data.END_POS_ANCHOR2)) {
                Object* altAnchor = FindAnchor("ImageBG", room, alt);
                // A missing alternative still takes its place as an empty Ref, so index i keeps
                // matching the i-th name SplitList returned.
                item->alternativeEndPositions.push_back(altAnchor ? altAnchor->GetRef() : Ref<Object>());
            }
            item->alternativePrefabsName = data.PREFAB2;
        }
        if (action.NeedsTool()) {
            for (int slot = 1; slot <= 3; ++slot) {
                // Slots count from 1 and the arrays from 0, so slot 2 is compared with tools[1]
                // and adds to toolActionsLeft[1].
                if (built_.tools[static_cast<size_t>(slot - 1)] != data.TOOL) continue;
                itemObject->SetLayer(ProjectSettings::NameToLayer(RoomKit::DirtLayer(slot)));
                built_.toolActionsLeft[static_cast<size_t>(slot - 1)] += 1;
            }
            anchor->SetPosition(anchor->Position() + Vec3{0, 0, 0.1f});
        }
        if (ItemActions::HasHintImage(data)) CreateHintImage(*itemObject, name, startAnchorName, data);
    }
    FadeOutHint2();
}

void RoomBuilder::CreateHintImage(Object& itemObject, const std::string& name, const std::string& startAnchor,
                                  const ItemData& data) {
    const int room = room_;
    const std::string hintName = ItemNames::VariantB(name);
    Object* hint = Instantiate("Items/" + RoomName(room) + "/" + hintName);
    if (!hint) return;
    hint->SetName("HLP_" + hintName);
    const Item* item = itemObject.Get<Item>();
    // A start hint uses the very anchor drawn for the item, not another from the row's list;
    // otherwise the resolved end anchor's name is used, with the row's name as the fallback.
    const std::string anchorName = ItemActions::Of(data.ACTION).Hint() == HintAnchor::Start
                                       ? startAnchor
                                       : (item && item->EndPosition ? item->EndPosition->Name() : data.END_POS_ANCHOR);
    Object* anchor = FindAnchor("HelpImageBG", room, anchorName);
    if (!anchor) {
        Log::Warning("hint '" + hint->Name() + "': no anchor HelpImageBG/" + RoomName(room) + "/" + anchorName);
        Destroy(hint);
        return;
    }
    hint->SetParent(anchor, false);
    anchor->SetLocalScale({1, 1, 1});
    hint->SetLocalPosition({0, 0, 0});
    // Shows the item as it looks when finished: a scale of 0.8 with an end factor of 1.5 gives
    // 1.2, turned to the end rotation.
    hint->SetLocalScale({data.SCALE.x * data.END_SCALE_FACTOR, data.SCALE.y * data.END_SCALE_FACTOR, 1});
    hint->SetLocalRotation(data.EndRotation());
    auto addHintSprite = [this](Object& o) {
        if (SpriteRenderer* r = o.Get<SpriteRenderer>()) {
            r->sortingLayerName = "HINT";
            built_.hintSprites.push_back(
                Ref<SpriteRenderer>(std::static_pointer_cast<SpriteRenderer>(r->shared_from_this())));
        }
    };
    addHintSprite(*hint);
    // For other hints only the root sprite is collected; this one has a child whose sprite must
    // also join the HINT layer and the fade.
    if (hint->Name() == "HLP_Chandelier" && hint->ChildCount() > 0 && hint->Child(0)->Name() == "Chandelier") {
        Log::Line("SP SL");
        addHintSprite(*hint->Child(0));
    }
    // The hint comes from an item template, so its collider and Item are switched off to keep it
    // from acting as a second playable item.
    if (Collider2D* collider = hint->Get<Collider2D>()) collider->SetEnabled(false);
    if (Item* hintItem = hint->Get<Item>()) hintItem->SetEnabled(false);
}

// Runs after the item loop, so that hintSprites is complete; sprites get alpha 0 one by one, while
// the group is made transparent and then inactive.
void RoomBuilder::FadeOutHint2() {
    for (const Ref<SpriteRenderer>& r : built_.hintSprites) {
        if (r) r->color = Color(1, 1, 1, 0);
    }
    if (hintBg_) {
        hintBg_->SetAlpha(0);
        hintBg_->object().SetActive(false);
    }
}
