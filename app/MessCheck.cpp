#include "app/MessCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "app/HeadlessGame.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ItemActions.h"
#include "game/content/ItemNames.h"
#include "game/content/ItemsData.h"
#include "game/content/RoomMap.h"
#include "game/room/RoomKit.h"
#include "game/room/RoomScene.h"
#include "game/room/Tutorial.h"
#include "game/room/TutorialGuide.h"
#include "game/state/Language.h"
#include "game/state/PrefKeys.h"
#include "game/state/Rooms.h"

using engine::Affine2;
using engine::Object;
using engine::Vec2;
using engine::WorldRect;

namespace {

// Samples across each picture, a side: enough to tell a quarter from a half of a small sock.
constexpr int kSamples = 24;
// A pixel this opaque is seen.
constexpr int kSeenAlpha = 128;

// The alpha of one image file, read once per check.
struct Mask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

const Mask* MaskOf(const engine::Texture* texture) {
    static std::map<std::string, std::unique_ptr<Mask>> masks;
    if (!texture || texture->File().empty()) return nullptr;
    const std::string file = texture->File().string();
    auto& slot = masks[file];
    if (slot) return slot.get();
    slot = std::make_unique<Mask>();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba && SDL_LockSurface(rgba) == 0) {
        slot->width = rgba->w;
        slot->height = rgba->h;
        slot->alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
        const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            for (int x = 0; x < rgba->w; ++x)
                slot->alpha[static_cast<size_t>(y * rgba->w + x)] = pixels[y * rgba->pitch + x * 4 + 3];
        }
        SDL_UnlockSurface(rgba);
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (loaded) SDL_FreeSurface(loaded);
    return slot.get();
}

// One picture of an item, placed relative to the anchor it lies on, so the same picture can be put
// on any anchor of the room (anchors are siblings, unscaled and unturned).
struct Picture {
    Affine2 fromAnchor;
    WorldRect local;
    engine::PixelRect pixels;
    bool flipX = false, flipY = false;
    const Mask* mask = nullptr;  // none: every pixel of its rectangle is seen
    std::tuple<int, int> order;  // sorting layer and order
};

// Whether the picture shows at this point of its own space.
bool Seen(const Picture& p, Vec2 local) {
    float u = (local.x - p.local.x) / p.local.width;
    float v = (local.y - p.local.y) / p.local.height;
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return false;
    if (!p.mask || p.mask->alpha.empty()) return true;
    if (p.flipX) u = 1 - u;
    if (p.flipY) v = 1 - v;
    const int x = p.pixels.x + static_cast<int>(u * static_cast<float>(p.pixels.width));
    const int y = p.pixels.y + static_cast<int>((1 - v) * static_cast<float>(p.pixels.height));
    if (x < 0 || y < 0 || x >= p.mask->width || y >= p.mask->height) return false;
    return p.mask->alpha[static_cast<size_t>(y * p.mask->width + x)] >= kSeenAlpha;
}

// The pictures of an item and every picture under it, as they lie on its anchor now.
std::vector<Picture> PicturesOf(Object& item, const Object& anchor) {
    std::vector<Picture> pictures;
    const Affine2 toAnchor = anchor.WorldMatrix().Inverse();
    const auto add = [&](Object& o, const auto& self) -> void {
        if (auto* r = o.Get<engine::SpriteRenderer>(); r && r->sprite) {
            Picture p;
            p.fromAnchor = toAnchor * o.WorldMatrix();
            p.local = r->sprite->LocalBounds();
            p.pixels = r->sprite->Rect();
            p.flipX = r->flipX;
            p.flipY = r->flipY;
            p.mask = MaskOf(r->sprite->SourceTexture());
            p.order = {r->SortingLayer(), r->sortingOrder};
            if (p.local.width > 0 && p.local.height > 0) pictures.push_back(p);
        }
        for (const auto& child : o.Children()) self(*child, self);
    };
    add(item, add);
    return pictures;
}

// An item's look on one anchor: its pictures there and the points of the world where it is seen.
struct Look {
    std::string name, anchor;
    const Object* anchorObject = nullptr;
    std::vector<Picture> pictures;
    std::vector<Vec2> seen;
    std::tuple<int, int, size_t> order;  // what is drawn later lies on top
    size_t row = 0;
    bool carried = false;  // a thing the player carries to its place, not one changed where it is
};

Look LookOn(const std::string& name, const std::vector<Picture>& pictures, const Object& anchor, size_t row,
            bool carried) {
    Look look{name, anchor.Name(), &anchor, pictures, {}, {}, row, carried};
    const Affine2& at = anchor.WorldMatrix();
    std::tuple<int, int> top{0, 0};
    for (Picture& p : look.pictures) {
        p.fromAnchor = at * p.fromAnchor;  // from here on: the picture's place in the world
        top = std::max(top, p.order);
        for (int i = 0; i < kSamples; ++i) {
            for (int j = 0; j < kSamples; ++j) {
                const Vec2 local{p.local.x + (static_cast<float>(i) + 0.5f) * p.local.width / kSamples,
                                 p.local.y + (static_cast<float>(j) + 0.5f) * p.local.height / kSamples};
                if (Seen(p, local)) look.seen.push_back(p.fromAnchor.Apply(local));
            }
        }
    }
    look.order = {std::get<0>(top), std::get<1>(top), anchor.SiblingIndex()};
    return look;
}

bool Covers(const Look& look, Vec2 world) {
    return std::any_of(look.pictures.begin(), look.pictures.end(),
                       [&](const Picture& p) { return Seen(p, p.fromAnchor.Inverse().Apply(world)); });
}

bool Inside(const WorldRect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

template <typename Test>
float ShareWhere(const Look& look, Test test) {
    if (look.seen.empty()) return 0;
    const auto n = std::count_if(look.seen.begin(), look.seen.end(), test);
    return static_cast<float>(n) / static_cast<float>(look.seen.size());
}

std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

std::string Named(const Look& look) { return look.name + " at " + look.anchor; }

// Puts the item where its job ends, as the player leaves it there, to read that look; then back.
std::vector<Picture> EndLook(Object& item, Object& end, const ItemData& data) {
    Object* parent = item.Parent();
    const engine::Vec3 position = item.LocalPosition();
    const engine::Vec3 scale = item.LocalScale();
    const float rotation = item.LocalRotation();
    item.SetParent(&end, false);
    item.SetLocalPosition({0, 0, 0});
    item.SetLocalScale({data.SCALE.x * data.END_SCALE_FACTOR, data.SCALE.y * data.END_SCALE_FACTOR, 1});
    item.SetLocalRotation(data.EndRotation());
    std::vector<Picture> pictures = PicturesOf(item, end);
    item.SetParent(parent, false);
    item.SetLocalPosition(position);
    item.SetLocalScale(scale);
    item.SetLocalRotation(rotation);
    return pictures;
}

// On the trash, on a piece of decor, or (a thing to carry away) on the place where another item
// ends: the mess reads as thrown away, as an ornament, or as already tidied.
void JudgePlace(const Look& look, const engine::RectTransform* trash,
                const std::vector<std::pair<WorldRect, std::string>>& decor, const std::vector<Look>& endPlaces,
                const std::string& where, std::vector<std::string>& findings) {
    if (trash) {
        // A thing just over the lid or against the bin reads as thrown at it: the bin counts with a
        // margin around it.
        WorldRect bin = trash->WorldBounds();
        const float margin = trash->Size().x > 0 ? MessCheck::kTrashMargin * bin.width / trash->Size().x : 0;
        bin = {bin.x - margin, bin.y - margin, bin.width + 2 * margin, bin.height + 2 * margin};
        const float share = ShareWhere(look, [&](Vec2 p) { return Inside(bin, p); });
        if (share > MessCheck::kWrongPlaceShare)
            findings.push_back(where + ": " + Named(look) + " lies on the trash (" + Percent(share) + ")");
    }
    for (const auto& area : decor) {
        const WorldRect& box = area.first;  // a lambda cannot take a structured binding in every compiler
        const float share = ShareWhere(look, [&](Vec2 p) { return Inside(box, p); });
        if (share > MessCheck::kWrongPlaceShare)
            findings.push_back(where + ": " + Named(look) + " lies on the " + area.second +
                               ", where it reads as its decoration (" + Percent(share) + ")");
    }
    if (!look.carried) return;
    for (const Look& place : endPlaces) {
        if (place.row == look.row) continue;
        const float share = ShareWhere(look, [&](Vec2 p) { return Covers(place, p); });
        if (share > MessCheck::kWrongPlaceShare)
            findings.push_back(where + ": " + Named(look) + " lies on " + place.name + "'s place " + place.anchor +
                               " (" + Percent(share) + ")");
    }
}

// Hidden by everything drawn over it at once: each other item on the start spot where it hides the
// most (start spots are never shared, so the table allows any mix of them).
void JudgeHidden(const Look& look, const std::vector<Look>& looks, const std::string& where,
                 std::vector<std::string>& findings) {
    std::map<size_t, std::pair<float, const Look*>> worst;  // by row
    for (const Look& over : looks) {
        if (over.row == look.row || over.anchorObject == look.anchorObject || over.order <= look.order) continue;
        const float share = ShareWhere(look, [&](Vec2 p) { return Covers(over, p); });
        auto& [most, by] = worst[over.row];
        if (share > most) most = share, by = &over;
    }
    std::vector<const Look*> over;
    for (const auto& [row, found] : worst) {
        if (found.second) over.push_back(found.second);
    }
    const float share = ShareWhere(look, [&](Vec2 p) {
        return std::any_of(over.begin(), over.end(), [&](const Look* o) { return Covers(*o, p); });
    });
    if (share <= MessCheck::kHiddenShare) return;
    std::string by;
    for (const Look* o : over) {
        if (ShareWhere(look, [&](Vec2 p) { return Covers(*o, p); }) <= 0) continue;
        by += (by.empty() ? "" : " and ") + Named(*o);
    }
    findings.push_back(where + ": " + Named(look) + " is " + Percent(share) + " hidden behind " + by);
}

// The rectangle with these two opposite corners, whichever way round they come.
WorldRect Spanning(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The screen in the world: what lies outside it is cut.
WorldRect ScreenInWorld(const engine::Camera& camera) {
    const engine::Vec3 a = camera.ScreenToWorld({0, 0});
    const engine::Vec3 b = camera.ScreenToWorld(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    return Spanning({a.x, a.y}, {b.x, b.y});
}

std::vector<std::pair<WorldRect, const char*>> HudBoxes(const engine::World& world) {
    std::vector<std::pair<WorldRect, const char*>> hud;
    for (const RoomKit::HudPart& part : RoomKit::kHudParts) {
        const Object* o = world.Find(part.name);
        const auto* rect = o ? o->Get<engine::RectTransform>() : nullptr;
        if (rect) hud.emplace_back(rect->WorldBounds(), part.said);
    }
    return hud;
}

bool Meets(const WorldRect& a, const WorldRect& b) {
    const WorldRect both = a.Intersect(b);
    return both.width > 0 && both.height > 0;
}

bool Within(const WorldRect& inner, const WorldRect& outer) {
    constexpr float kSlack = 0.001f;  // world units: a rounding, not a pixel
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

}  // namespace

const std::vector<LayoutCheck::Shape>& MessCheck::Shapes() {
    static const std::vector<LayoutCheck::Shape> shapes{{1440, 1080}, {1920, 1080}, {2376, 1080}};
    return shapes;
}

std::vector<std::string> MessCheck::Run() {
    std::vector<std::string> findings;
    for (int room = 1; room <= kRoomCount; ++room) {
        bool first = true;
        for (const LayoutCheck::Shape& shape : Shapes()) {
            const std::vector<std::string> seen = CheckRoom(room, shape, first);
            findings.insert(findings.end(), seen.begin(), seen.end());
            const std::vector<std::string> told = CheckTutorial(room, shape);
            findings.insert(findings.end(), told.begin(), told.end());
            first = false;
        }
    }
    return findings;
}

std::vector<std::string> MessCheck::CheckRoom(int room, LayoutCheck::Shape shape, bool onEachOther) {
    std::vector<std::string> findings;
    HeadlessGame game(assets_, shape.width, shape.height);
    if (!ItemsData::HasContent(room)) return findings;
    const std::string roomName = "Room" + std::to_string(room);
    const std::string where =
        "room " + std::to_string(room) + " " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
    engine::PreferenceStore::Current().SetInt(PrefKeys::Tutorial, 1);
    RoomScene::selectedRoom = room;
    if (!ItemsData::Playable(room) || !game.Start("Room")) {
        findings.push_back(where + ": the room cannot be built");
        return findings;
    }
    // The set-up runs before the first frame, the screen fit before the second.
    game.Frames(2);
    engine::World& world = game.World();
    Object* container = world.Find("ImageBG/" + roomName);
    const engine::Camera* camera = engine::Camera::Main();
    if (!container || !camera) {
        findings.push_back(where + ": the room has no item layer or no camera");
        return findings;
    }

    // Every item on every start anchor its row allows.
    std::vector<Look> looks;
    std::vector<Look> endPlaces;
    const RoomTable& table = ItemsData::Active();
    for (size_t row = 0; row < table.size(); ++row) {
        const auto& [key, data] = table[row];
        const std::string name = ItemNames::NameOfKey(key);
        const std::vector<std::string> starts = ItemNames::SplitList(data.START_POS_ANCHORS);
        Object* item = nullptr;
        Object* home = nullptr;
        for (const std::string& start : starts) {
            Object* anchor = container->FindChild(start);
            if (Object* o = anchor ? anchor->FindChild(name) : nullptr) item = o, home = anchor;
        }
        if (!item) continue;  // a row the set-up left out is the asset check's finding
        const std::vector<Picture> pictures = PicturesOf(*item, *home);
        const ItemAction& action = ItemActions::Of(data.ACTION);
        for (const std::string& start : starts) {
            if (const Object* anchor = container->FindChild(start))
                looks.push_back(LookOn(name, pictures, *anchor, row, action.DroppedOnEnd()));
        }
        // Only a thing carried to its end has a place there; a changed or turned one stays put.
        if (action.DroppedOnEnd()) {
            if (Object* end = container->FindChild(data.END_POS_ANCHOR))
                endPlaces.push_back(LookOn(name, EndLook(*item, *end, data), *end, row, false));
        }
    }

    const WorldRect screen = ScreenInWorld(*camera);
    const std::vector<std::pair<WorldRect, const char*>> hud = HudBoxes(world);
    const Object* trashObject = container->FindChild("Trash");
    const auto* trash = trashObject ? trashObject->Get<engine::RectTransform>() : nullptr;

    // The map's decor, from the item layer's design pixels into the world.
    std::vector<std::pair<WorldRect, std::string>> decor;
    if (const std::optional<RoomMap> map = RoomMap::Load(room)) {
        for (const RoomMap::Decor& d : map->DecorAreas()) {
            decor.emplace_back(Spanning(container->TransformPoint(d.min), container->TransformPoint(d.max)), d.name);
        }
    }

    for (const Look& look : looks) {
        for (const auto& part : hud) {
            const WorldRect& box = part.first;
            const float share = ShareWhere(look, [&](Vec2 p) { return Inside(box, p); });
            if (share > kUnderHudShare)
                findings.push_back(where + ": " + Named(look) + " is " + Percent(share) + " under " + part.second);
        }
        const float cut = ShareWhere(look, [&](Vec2 p) { return !Inside(screen, p); });
        if (cut > kCutShare)
            findings.push_back(where + ": " + Named(look) + " is cut by the screen's edge (" + Percent(cut) + " off)");
        if (!onEachOther) continue;
        JudgePlace(look, trash, decor, endPlaces, where, findings);
        JudgeHidden(look, looks, where, findings);
    }
    return findings;
}

std::vector<std::string> MessCheck::CheckTutorial(int room, LayoutCheck::Shape shape) {
    std::vector<std::string> findings;
    HeadlessGame game(assets_, shape.width, shape.height);
    if (!ItemsData::HasContent(room)) return findings;
    Language::Show(kLanguages[0].code);
    // A fresh store: the player's first visit, which runs the tutorial.
    RoomScene::selectedRoom = room;
    if (!ItemsData::Playable(room) || !game.Start("Room")) return findings;
    game.Frames(2);
    Tutorial* tutorial = Tutorial::Instance.Get();
    const engine::Camera* camera = engine::Camera::Main();
    const WorldRect screen = camera ? ScreenInWorld(*camera) : WorldRect{};
    const std::vector<std::pair<WorldRect, const char*>> hud = HudBoxes(game.World());
    // The tutorial's line is as long as its language makes it: each must fit beside the hand.
    for (const LanguageRow& language : kLanguages) {
        Language::Show(language.code);
        const std::string where = "room " + std::to_string(room) + " " + std::to_string(shape.width) + "x" +
                                  std::to_string(shape.height) + " " + language.code + " tutorial";
        if (!tutorial || !tutorial->Guide() || !camera) {
            findings.push_back(where + ": the room shows no tutorial");
            continue;
        }
        for (TutorialStep step : {TutorialStep::Clean, TutorialStep::Tap, TutorialStep::Drag, TutorialStep::Hint}) {
            tutorial->ShowStep(step);
            Object* plate = tutorial->Guide()->object().FindChild("Caption");
            Object* lineObject = plate ? plate->FindChild("Line") : nullptr;
            auto* line = lineObject ? lineObject->Get<engine::Text>() : nullptr;
            const auto* rect = plate ? plate->Get<engine::RectTransform>() : nullptr;
            if (!line || !rect) {
                findings.push_back(where + ": the tutorial's line is missing");
                break;
            }
            const std::string said = where + ": the line \"" + line->GetText() + "\"";
            const WorldRect box = rect->WorldBounds();
            if (!Within(box, screen)) findings.push_back(said + " runs off the screen");
            for (const auto& [part, name] : hud) {
                if (Meets(box, part)) findings.push_back(said + " lies over " + name);
            }
            const engine::TextLayoutResult& laid = line->LaidOut();
            if (!laid.fits || laid.overflowsWidth || laid.lines != 1)
                findings.push_back(said + " does not fit its plate on one line");
        }
    }
    return findings;
}
