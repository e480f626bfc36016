#include "app/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/Boot.h"
#include "app/HeadlessGame.h"
#include "app/MessCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchTarget.h"
#include "game/content/ItemActions.h"
#include "game/content/ItemNames.h"
#include "game/content/ItemsData.h"
#include "game/navigation/HomeScene.h"
#include "game/navigation/MenuManager.h"
#include "game/navigation/MessageTexts.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "game/room/RoomScene.h"
#include "game/state/Language.h"
#include "game/state/PrefKeys.h"
#include "game/state/Rooms.h"

using engine::Object;
using engine::PathOf;

namespace {

// A rectangle on the screen in design pixels, y up, the screen's bottom-left corner at 0, 0.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    float Area() const { return std::max(0.0f, Width()) * std::max(0.0f, Height()); }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    float GapTo(const Box& o) const {
        const float dx = std::max({0.0f, o.x0 - x1, x0 - o.x1});
        const float dy = std::max({0.0f, o.y0 - y1, y0 - o.y1});
        return std::max(dx, dy);
    }
};

// Seconds for a screen to settle (the intro's and the title's entrance motions, the banner's load)
// and for a popup to finish opening or closing.
constexpr float kScreenSettle = 3.0f;
constexpr float kPopUpSettle = 0.8f;
// A text on a plaque keeps this far from its left and right ends, which are the plaque's outline and
// its curve: digits that reach them look squeezed in even where they still fit.
constexpr float kPlaqueRim = 12;
// A popup may let a part overhang its panel (a close button on the corner, a ribbon's ends); it is
// outside once most of it is.
constexpr float kOutsideShare = 0.5f;
// The panel every popup is made of; its close button's place is every popup's.
constexpr const char* kPopUpFrame = "Prefabs/PopUps/PopUpFrame";

// The object itself or one below it.
bool IsWithin(const Object& o, const Object& ancestor) { return &o == &ancestor || o.IsChildOf(&ancestor); }

// Where a user-interface object shows, in design pixels of the screen it is on.
std::optional<Box> ScreenBox(const Object& o) {
    const auto* rect = o.Get<engine::RectTransform>();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(o);
    if (!rect || !camera || !canvas) return std::nullopt;
    const float scale = canvas->ScaleFactor();
    if (scale <= 0) return std::nullopt;
    const engine::WorldRect w = rect->WorldBounds();
    const engine::Vec2 a = camera->WorldToScreen({w.x, w.y, 0});
    const engine::Vec2 b = camera->WorldToScreen({w.x + w.width, w.y + w.height, 0});
    const float height = static_cast<float>(engine::Screen::Height());
    // Screen pixels run down from the top; design boxes run up from the bottom.
    return Box{std::min(a.x, b.x) / scale, (height - std::max(a.y, b.y)) / scale, std::max(a.x, b.x) / scale,
               (height - std::min(a.y, b.y)) / scale};
}

Box ScreenInDesign(const Object& any) {
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(any);
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    return {0, 0, static_cast<float>(engine::Screen::Width()) / scale,
            static_cast<float>(engine::Screen::Height()) / scale};
}

std::string Quoted(const std::string& text) {
    std::string flat = text;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    return "\"" + flat + "\"";
}

std::string Size(float w, float h) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0fx%.0f", w, h);
    return buffer;
}

struct Scan {
    std::vector<Object*> texts, buttons, images;
    // Every button in sight, usable or not: a locked card is still a card an arrow must not cover.
    std::vector<Object*> shownButtons;
    Object* banner = nullptr;
};

Scan ScanWorld(engine::World& world) {
    Scan scan;
    world.ReadActive([&](Object& o) {
        if (auto* text = o.Get<engine::Text>(); text && text->IsActiveAndEnabled()) scan.texts.push_back(&o);
        if (auto* button = o.Get<engine::Button>(); button && button->IsActiveAndEnabled()) {
            scan.shownButtons.push_back(&o);
            if (button->IsInteractable()) scan.buttons.push_back(&o);
        }
        if (auto* image = o.Get<engine::Image>(); image && image->IsActiveAndEnabled()) scan.images.push_back(&o);
        if (o.Name() == "Strip" && o.Parent() && o.Parent()->Name() == "AdBanner") scan.banner = &o;
        return true;
    });
    return scan;
}

void JudgeTexts(const Scan& scan, const Object* scope, const std::string& where, std::vector<std::string>& out) {
    for (Object* o : scan.texts) {
        if (scope && !IsWithin(*o, *scope)) continue;
        auto* text = o->Get<engine::Text>();
        if (text->GetText().empty()) continue;
        const engine::TextLayoutResult& laid = text->LaidOut();
        const engine::Vec2 box =
            o->Get<engine::RectTransform>() ? o->Get<engine::RectTransform>()->Size() : engine::Vec2{0, 0};
        if (!laid.fits || laid.overflowsWidth) {
            out.push_back(where + ": " + PathOf(*o) + " " + Quoted(text->GetText()) + " overflows its box (" +
                          Size(laid.size.x, laid.size.y) + " in " + Size(box.x, box.y) + ")");
        }
        // A text on a plaque (a picture it sits on) must stay on it, whatever its own box allows.
        const Object* plaque = o->Parent();
        const std::optional<Box> own = ScreenBox(*o);
        if (plaque && plaque->Get<engine::Image>() && own && box.x > 0 && box.y > 0) {
            if (const std::optional<Box> under = ScreenBox(*plaque)) {
                const float k = own->Width() / box.x;
                const engine::Vec2 before = engine::FreeRoomBefore(text->Alignment());
                const float w = std::min(laid.size.x, box.x) * k, h = std::min(laid.size.y, box.y) * k;
                const float x0 = own->x0 + (own->Width() - w) * before.x;
                const float y1 = own->y1 - (own->Height() - h) * before.y;
                const Box drawn{x0, y1 - h, x0 + w, y1};
                if (drawn.x0 < under->x0 + kPlaqueRim - 0.5f || drawn.x1 > under->x1 - kPlaqueRim + 0.5f ||
                    drawn.y0 < under->y0 - 0.5f || drawn.y1 > under->y1 + 0.5f) {
                    out.push_back(where + ": " + PathOf(*o) + " " + Quoted(text->GetText()) + " runs past " +
                                  plaque->Name() + " or onto its rim");
                }
            }
        }
        for (const std::string& word : laid.orphans) {
            out.push_back(where + ": " + PathOf(*o) + " " + Quoted(text->GetText()) + " leaves \"" + word +
                          "\" alone on a line");
        }
    }
}

void JudgeButtons(const Scan& scan, const Object* scope, const std::string& where, std::vector<std::string>& out) {
    std::vector<std::pair<Object*, Box>> boxes, shown;
    for (Object* o : scan.buttons) {
        if (scope && !IsWithin(*o, *scope)) continue;
        if (const std::optional<Box> box = ScreenBox(*o)) boxes.emplace_back(o, *box);
    }
    for (Object* o : scan.shownButtons) {
        if (scope && !IsWithin(*o, *scope)) continue;
        if (const std::optional<Box> box = ScreenBox(*o)) shown.emplace_back(o, *box);
    }
    std::optional<Box> banner;
    if (scan.banner) banner = ScreenBox(*scan.banner);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [o, box] = boxes[i];
        const Box screen = ScreenInDesign(*o);
        if (box.x0 < screen.x0 - 0.5f || box.y0 < screen.y0 - 0.5f || box.x1 > screen.x1 + 0.5f ||
            box.y1 > screen.y1 + 0.5f) {
            out.push_back(where + ": " + PathOf(*o) + " is off the screen");
        }
        if (banner && !IsWithin(*o, *scan.banner->Parent())) {
            const float gap = box.GapTo(*banner);
            if (gap < LayoutCheck::kBannerGap) {
                char distance[32];
                std::snprintf(distance, sizeof distance, "%.0f", gap);
                out.push_back(where + ": " + PathOf(*o) + " is " + distance + " design px from the banner (at least " +
                              std::to_string(static_cast<int>(LayoutCheck::kBannerGap)) + ")");
            }
        }
        for (const auto& [seen, otherBox] : shown) {
            const Object* other = seen;
            if (IsWithin(*o, *other) || IsWithin(*other, *o)) continue;
            // Two usable buttons are one pair, found once; a usable one over one in sight is found here.
            const auto usable =
                std::find_if(boxes.begin(), boxes.end(), [other](const auto& b) { return b.first == other; });
            if (usable != boxes.end() && usable - boxes.begin() <= static_cast<std::ptrdiff_t>(i)) continue;
            if (box.Intersect(otherBox).Area() > 1.0f) {
                out.push_back(where + ": " + PathOf(*o) + " and " + PathOf(*other) + " overlap");
            }
        }
    }
}

// The panel of an open popup: its largest picture that does not cover the whole screen (the dim
// behind a popup does), with the ribbon that crowns it: the ribbon and its title are the panel's
// frame, made to stand over its top edge.
std::optional<Box> PanelOf(const Scan& scan, const Object& popup) {
    std::optional<Box> panel, ribbon;
    const Box screen = ScreenInDesign(popup);
    for (Object* o : scan.images) {
        if (!IsWithin(*o, popup)) continue;
        const std::optional<Box> box = ScreenBox(*o);
        if (!box || box->Area() >= 0.9f * screen.Area()) continue;
        // A day tile of the calendar may carry a small ribbon of its own: the panel's is the largest.
        if (o->Name() == "Ribbon" && (!ribbon || box->Area() > ribbon->Area())) ribbon = box;
        if (!panel || box->Area() > panel->Area()) panel = box;
    }
    if (panel && ribbon) {
        panel = Box{std::min(panel->x0, ribbon->x0), std::min(panel->y0, ribbon->y0), std::max(panel->x1, ribbon->x1),
                    std::max(panel->y1, ribbon->y1)};
    }
    return panel;
}

void JudgePopUpParts(const Scan& scan, const Object& popup, const std::string& where, std::vector<std::string>& out) {
    const std::optional<Box> panel = PanelOf(scan, popup);
    if (!panel) return;
    const float screenArea = ScreenInDesign(popup).Area();
    for (const auto* list : {&scan.texts, &scan.buttons, &scan.images}) {
        for (Object* o : *list) {
            if (!IsWithin(*o, popup)) continue;
            const std::optional<Box> box = ScreenBox(*o);
            if (!box || box->Area() <= 0 || box->Area() >= 0.9f * screenArea) continue;
            if (box->Intersect(*panel).Area() < (1.0f - kOutsideShare) * box->Area()) {
                const std::string line = where + ": " + PathOf(*o) + " stands outside its popup's panel";
                if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
            }
        }
    }
}

// The buttons that leave or decline, by what they do: in every popup the leftmost of their row.
constexpr const char* kLeavingHandlers[] = {"btnHomeClick", "btnBackYes", "NoThanks", "btnTimeNoThanksClick"};

bool Leaves(const Object& button) {
    for (const engine::ClickBinding& b : button.Get<engine::Button>()->Bindings()) {
        for (const char* handler : kLeavingHandlers) {
            if (b.method == handler) return true;
        }
    }
    return false;
}

// Where the popup template puts the close button, in its panel's space.
std::optional<engine::Vec2> TemplateClosePlace() {
    static const std::optional<engine::Vec2> place = []() -> std::optional<engine::Vec2> {
        const std::shared_ptr<Object> frame = engine::SceneLoader::BuildTemplate(kPopUpFrame);
        const Object* close = frame ? frame->FindChild("Body/btnClose") : nullptr;
        const auto* rect = close ? close->Get<engine::RectTransform>() : nullptr;
        if (!rect) return std::nullopt;
        return rect->AnchoredPosition();
    }();
    return place;
}

// One order and one close place for every popup: its leaving button is the leftmost of its row, and
// its close button (the one on the panel) stands where the template puts it.
void JudgePopUpButtons(const Scan& scan, const Object& popup, const std::string& where, std::vector<std::string>& out) {
    std::vector<std::pair<Object*, Box>> row;
    for (Object* o : scan.buttons) {
        if (!IsWithin(*o, popup)) continue;
        if (const std::optional<Box> box = ScreenBox(*o)) row.emplace_back(o, *box);
    }
    for (const auto& [leaving, box] : row) {
        if (!Leaves(*leaving)) continue;
        for (const auto& [other, otherBox] : row) {
            const float cy = (box.y0 + box.y1) / 2, otherCy = (otherBox.y0 + otherBox.y1) / 2;
            const bool sameRow = std::abs(cy - otherCy) < std::max(box.Height(), otherBox.Height()) / 2;
            if (other != leaving && sameRow && otherBox.x1 <= box.x0 + 0.5f) {
                out.push_back(where + ": " + PathOf(*leaving) + " stands right of " + other->Name() +
                              ": the leaving or declining button is the leftmost of its row");
            }
        }
    }
    const Object* close = popup.FindChild("AnimationHolder/Body/btnClose");
    const std::optional<engine::Vec2> place = TemplateClosePlace();
    if (close && close->ActiveInHierarchy() && place) {
        const engine::Vec2 at = close->Get<engine::RectTransform>()->AnchoredPosition();
        if (std::abs(at.x - place->x) > 0.5f || std::abs(at.y - place->y) > 0.5f) {
            out.push_back(where + ": " + PathOf(*close) + " is not on the panel's corner, where every popup has it");
        }
    }
}

// The widest figures each display of the heads-up display must hold: task counts to 99, the timer
// to 9:59, coins to 9,999,999. The check writes them in before it judges, so a plaque that fits
// today's numbers but not a player's later ones is found.
void ShowWidestFigures(engine::World& world) {
    // The coin count as the language writes it: its thousands' separator may be wider than a comma.
    const std::pair<const char*, std::string> widest[] = {{"txtCompletedTasks", "99"},
                                                          {"txtAllTasks", "99"},
                                                          {"txtTimeLeft", "9:59"},
                                                          {"txtCoins", HomeScene::CoinText(9999999)}};
    for (const auto& [name, figure] : widest) {
        if (Object* o = world.Find(name)) {
            if (auto* text = o->Get<engine::Text>()) text->SetText(figure);
        }
    }
}

// With TIDY_SHOTS naming a folder, a picture of what is judged goes there (as the tests' pictures do),
// so every screen and popup can be looked at at every shape in one run.
void Picture(HeadlessGame& game, const std::string& where) {
    const char* dir = std::getenv("TIDY_SHOTS");
    if (!dir) return;
    std::string name = where;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '/', '_');
    game.Renderer().DrawFrame();
    game.Renderer().SaveScreenshot(std::string(dir) + "/" + name + ".png");
}

// The popups a screen can open: the children of its "Canvas/PopUps", and the calendar panel.
std::vector<Object*> PopUpsOf(engine::World& world) {
    std::vector<Object*> popups;
    if (Object* holder = world.Find("Canvas/PopUps")) {
        for (const auto& child : holder->Children()) popups.push_back(child.get());
    }
    return popups;
}

// Touch targets: what a finger must hit is at least 48 dp on a phone (TouchTarget works out the
// design pixels). Buttons take touches on their rectangle, tools on their pictures, room items on
// their colliders' touch areas.
std::string TouchFinding(const std::string& where, const Object& o, float w, float h) {
    char line[160];
    std::snprintf(line, sizeof line, " takes touches on %.0fx%.0f design px, under the %.1f a finger needs (%.0f dp)",
                  w, h, engine::TouchTarget::MinimumDesignPixels(), engine::TouchTarget::kMinimumDp);
    return where + ": " + PathOf(o) + line;
}

bool TooSmallToTouch(float w, float h) {
    // Half a design pixel for the rounding of a laid-out rectangle.
    const float least = engine::TouchTarget::MinimumDesignPixels() - 0.5f;
    return w < least || h < least;
}

void JudgeTouchSizes(const Scan& scan, const Object* scope, const std::string& where, std::vector<std::string>& out) {
    for (Object* o : scan.buttons) {
        if (scope && !IsWithin(*o, *scope)) continue;
        const std::optional<Box> box = ScreenBox(*o);
        if (box && TooSmallToTouch(box->Width(), box->Height()))
            out.push_back(TouchFinding(where, *o, box->Width(), box->Height()));
    }
}

// A cleaning tool is taken by its picture; the largest one under it is what a finger finds.
void JudgeToolSizes(engine::World& world, const Scan& scan, const std::string& where, std::vector<std::string>& out) {
    for (CleaningTool* tool : world.FindBehaviours<CleaningTool>()) {
        std::optional<Box> largest;
        for (Object* o : scan.images) {
            if (!IsWithin(*o, tool->object()) || !o->Get<engine::Image>()->RaycastTarget()) continue;
            const std::optional<Box> box = ScreenBox(*o);
            if (box && (!largest || box->Area() > largest->Area())) largest = box;
        }
        if (largest && TooSmallToTouch(largest->Width(), largest->Height()))
            out.push_back(TouchFinding(where, tool->object(), largest->Width(), largest->Height()));
    }
}

// The sides of an item's touch area in design pixels of the screen.
std::optional<engine::Vec2> TouchSides(const engine::BoxCollider2D& box) {
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(box.object());
    if (!canvas || canvas->WorldUnitsPerDesignPixel() <= 0) return std::nullopt;
    const std::vector<engine::Vec2> corners = box.TouchCorners();
    const float unit = canvas->WorldUnitsPerDesignPixel();
    return engine::Vec2{engine::Vec2::Distance(corners[0], corners[1]) / unit,
                        engine::Vec2::Distance(corners[1], corners[2]) / unit};
}

// Every item a finger must touch, at every start spot its rows of the room table name: the item is
// moved to each spot in turn (a spot may turn or scale what stands on it) and its touch area judged.
void JudgeRoomItems(engine::World& world, int room, const std::string& where, std::vector<std::string>& out) {
    const std::string layer = "ImageBG/Room" + std::to_string(room) + "/";
    for (Item* item : world.FindBehaviours<Item>()) {
        auto* box = item->object().Get<engine::BoxCollider2D>();
        if (!box || !box->IsActiveAndEnabled() || !ItemActions::Of(item->itemActionType).TouchedByFinger()) continue;
        Object& o = item->object();
        std::vector<std::string> spots;
        for (const auto& [key, data] : ItemsData::Active()) {
            if (ItemNames::NameOfKey(key) != o.Name()) continue;
            for (const std::string& spot : ItemNames::SplitList(data.START_POS_ANCHORS))
                if (std::find(spots.begin(), spots.end(), spot) == spots.end()) spots.push_back(spot);
        }
        Object* home = o.Parent();
        for (const std::string& spot : spots) {
            Object* anchor = world.Find(layer + spot);
            if (!anchor) continue;
            o.SetParent(anchor, false);
            box->PrepareShape();
            const std::optional<engine::Vec2> sides = TouchSides(*box);
            if (sides && TooSmallToTouch(sides->x, sides->y))
                out.push_back(TouchFinding(where + " at " + spot, o, sides->x, sides->y));
        }
        if (home) o.SetParent(home, false);
    }
}

}  // namespace

const std::vector<LayoutCheck::Shape>& LayoutCheck::Shapes() {
    static const std::vector<Shape> shapes{{1920, 1080}, {1440, 1080}, {2376, 1080}, {800, 600}};
    return shapes;
}

std::vector<std::string> LayoutCheck::Judge(engine::World& world, const std::string& where,
                                            const std::string& openPopUp) {
    std::vector<std::string> findings;
    const Scan scan = ScanWorld(world);
    Object* popup = openPopUp.empty() ? nullptr : world.Find(openPopUp);
    const std::string place = openPopUp.empty() ? where : where + " " + openPopUp;
    JudgeTexts(scan, popup, place, findings);
    JudgeButtons(scan, popup, place, findings);
    JudgeTouchSizes(scan, popup, place, findings);
    if (!popup) JudgeToolSizes(world, scan, place, findings);
    if (popup) {
        JudgePopUpParts(scan, *popup, place, findings);
        JudgePopUpButtons(scan, *popup, place, findings);
    }
    return findings;
}

void LayoutCheck::CheckScreen(const std::string& scene, Shape shape, const std::string& language,
                              std::vector<std::string>& findings) {
    HeadlessGame game(assets_, shape.width, shape.height);
    Language::Show(language);
    // Every ad fills, so the banner stands where it would and controls are judged against it.
    ChooseAdNetwork({AdsChoice::Mode::Fill, 1}, true);
    // A returning player's next day, so the title screen brings in the calendar.
    const engine::DateTime today = *engine::DateTime::Parse("2027-01-02T10:00:00");
    engine::Clock::SetNow(today);
    engine::PreferenceStore::Current().SetString(PrefKeys::VremeQuit, "2027-01-01T10:00:00");
    engine::PreferenceStore::Current().SetInt(PrefKeys::LevelReward, 2);
    // A best time on every room, the longest kept, so a card holds the widest it may show.
    for (const char* key : PrefKeys::kBestTimeKeys)
        engine::PreferenceStore::Current().SetInt(key, PrefKeys::kLongestBestTime);
    if (!game.Start(scene)) {
        findings.push_back(scene + ": the screen cannot be loaded");
        return;
    }
    // The loading screen moves on by itself: it is judged as soon as it stands.
    const bool loading = scene == "Splash";
    game.Frames(static_cast<int>((loading ? kPopUpSettle : kScreenSettle) * 60));
    const std::string where =
        scene + " " + std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + language;
    engine::World& world = game.World();
    if (Object* calendar = world.Find("DailyReward")) {
        Picture(game, where + " DailyReward");
        const std::vector<std::string> seen = Judge(world, where, "DailyReward");
        findings.insert(findings.end(), seen.begin(), seen.end());
        calendar->SetActive(false);
        game.Frames(1);
    }
    ShowWidestFigures(world);
    Picture(game, where);
    const std::vector<std::string> base = Judge(world, where);
    findings.insert(findings.end(), base.begin(), base.end());

    auto* menus = world.FindBehaviour<MenuManager>();
    if (!menus || loading) return;
    for (Object* popup : PopUpsOf(world)) {
        const engine::Ref<Object> ref = popup->GetRef();
        // The message popup is judged with each message the game writes into it.
        std::vector<MessageText> contents{{}};
        if (popup->Name() == "PopUpMessage") contents = MessageTexts::All();
        for (const MessageText& message : contents) {
            if (popup->Name() == "PopUpMessage")
                menus->ShowPopUpMessage(message.title, message.text);
            else
                menus->ShowPopUpMenu(ref);
            game.Frames(static_cast<int>(kPopUpSettle * 60));
            if (popup->ActiveInHierarchy()) {
                Picture(game, where + " " + popup->Name() + (message.title.empty() ? "" : " " + message.title));
                const std::vector<std::string> seen = Judge(world, where, "Canvas/PopUps/" + popup->Name());
                findings.insert(findings.end(), seen.begin(), seen.end());
            }
            menus->ClosePopUpMenu(ref);
            game.Frames(static_cast<int>(kPopUpSettle * 60));
        }
    }
    engine::Clock::SetNow(std::nullopt);
}

void LayoutCheck::CheckRoomItems(int room, Shape shape, std::vector<std::string>& findings) {
    HeadlessGame game(assets_, shape.width, shape.height);
    ChooseAdNetwork({AdsChoice::Mode::Off, 0}, true);
    RoomScene::selectedRoom = room;
    const std::string where =
        "Room" + std::to_string(room) + " " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
    if (!game.Start("Room")) {
        findings.push_back(where + ": the room cannot be loaded");
        return;
    }
    // The set-up has placed every item and each has had its first frame.
    game.Frames(2);
    JudgeRoomItems(game.World(), room, where, findings);
}

std::vector<std::string> LayoutCheck::Run() {
    std::vector<std::string> findings;
    for (const LanguageRow& language : kLanguages) {
        for (const Shape& shape : Shapes()) {
            for (const char* scene : {"Splash", "Home", "Map", "Room"})
                CheckScreen(scene, shape, language.code, findings);
        }
    }
    // A touch area does not change with the language: the rooms' items are judged once per shape.
    for (const Shape& shape : Shapes()) {
        for (int room = 1; room <= kRoomCount; ++room) {
            if (ItemsData::HasContent(room)) CheckRoomItems(room, shape, findings);
        }
    }
    const std::vector<std::string> rooms = MessCheck(assets_).Run();
    findings.insert(findings.end(), rooms.begin(), rooms.end());
    return findings;
}

int RunLayoutCheck(const std::filesystem::path& assets) {
    const std::vector<std::string> findings = LayoutCheck(assets).Run();
    for (const std::string& line : findings) std::printf("layout: %s\n", line.c_str());
    if (findings.empty()) {
        std::printf("layout: every screen passed\n");
        return 0;
    }
    std::printf("layout: %zu findings\n", findings.size());
    return 1;
}
