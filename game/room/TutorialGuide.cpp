/*
 * Shows one tutorial step at a time around the hand: a clear spot in a dark veil, and a plate with
 * a line of text. Show lays the spot first, then fits the plate to its text, then searches a grid
 * for the plate's place, since each stage needs the one before. Show and Hide only set where the
 * fade heads, in shown_; OnUpdate moves both groups' alpha there frame by frame. Parts are looked
 * up by child name at each use, and a lacking one is passed over.
 */
#include "game/room/TutorialGuide.h"

#include <algorithm>
#include <limits>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/room/RoomKit.h"
#include "game/state/PlayMode.h"

using namespace engine;

namespace {

// The veil and the line come and go this softly; with reduced motion they switch at once.
constexpr float kFadeTime = 0.25f;

bool Still() { return PlayMode::On(PlayChoice::ReducedMotion); }

// A box of the world in the local space of space.
UiRect ToLocal(const WorldRect& world, const Object& space) {
    // Two opposite corners are enough while the space is not rotated against the world; min and
    // abs keep the size positive if an axis is mirrored.
    const Vec2 a = space.InverseTransformPoint({world.x, world.y});
    const Vec2 b = space.InverseTransformPoint({world.x + world.width, world.y + world.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float Overlap(const UiRect& a, const UiRect& b) {
    // Boxes that only touch count as 0. Both sides must be positive, or two negative ones would
    // multiply into a false area.
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Lays a rectangle with a centred anchor and pivot over box, in its parent's space.
void PlaceOver(RectTransform& rect, const UiRect& box) {
    rect.SetSize(box.Size());
    rect.SetAnchoredPosition(box.Center() - rect.ParentRect().Center());
}

}  // namespace

Group* TutorialGuide::Part(const char* path) const {
    Object* o = object().FindChild(path);
    return o ? o->Get<Group>() : nullptr;
}

void TutorialGuide::Show(const std::string& text, const WorldRect& target, const WorldRect& hand) {
    Group* veil = Part("Veil");
    Group* caption = Part("Caption");
    Object* spotObject = object().FindChild("Veil/Spot");
    auto* spot = spotObject ? spotObject->Get<RectTransform>() : nullptr;
    UiRect clear;
    if (spot && spotObject->Parent()) {
        clear = ToLocal(target, *spotObject->Parent());
        // A target 300 wide gets a spot of 300 + 2 * 50 = 400; one 100 wide would get 200 and is
        // raised to 240.
        const Vec2 size{std::max(kSpotMin, clear.width + 2 * kSpotMargin),
                        std::max(kSpotMin, clear.height + 2 * kSpotMargin)};
        const Vec2 centre = clear.Center();
        clear = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
        // The picture is sized from its clear middle outwards: a spot of 240 needs a picture 24
        // times as wide, 5760, whose dark rest is the veil around it.
        const Vec2 picture = size / kSpotShare;
        PlaceOver(*spot, {centre.x - picture.x / 2, centre.y - picture.y / 2, picture.x, picture.y});
    }
    // Before PlaceLine, which reads the plate's final size.
    if (caption) FitPlate(caption->object(), text);
    // The clear spot, for the line to keep off it: the veil and the line share the container's space.
    if (caption && caption->object().Parent())
        PlaceLine(hand, spot ? clear : ToLocal(target, *caption->object().Parent()));
    shown_ = 1;
    for (Group* g : {veil, caption}) {
        if (!g) continue;
        // OnUpdate skips inactive groups, so without this nothing would fade in. The alpha is left
        // alone unless motion is reduced, so a step shown during a fade-out brightens from where
        // it was.
        g->object().SetActive(true);
        if (Still()) g->SetAlpha(1);
    }
}

// The groups stay active until OnUpdate has faded them out, though Shown is false at once.
void TutorialGuide::Hide() { shown_ = 0; }

// The plate takes the line's own width, up to its widest, where a longer line is set smaller.
void TutorialGuide::FitPlate(Object& plate, const std::string& text) {
    auto* rect = plate.Get<RectTransform>();
    Object* lineObject = plate.FindChild("Line");
    auto* line = lineObject ? lineObject->Get<Text>() : nullptr;
    auto* lineRect = lineObject ? lineObject->Get<RectTransform>() : nullptr;
    if (!rect || !line || !lineRect) return;
    const float padding = rect->Size().x - lineRect->Size().x;
    // Widest first, so the text is measured with full room and not within the width the last line
    // left.
    rect->SetSize({kPlateWidest, rect->Size().y});
    line->SetText(text);
    // With a padding of 60, a text 400 wide gives a plate of 460, one of 100 gives 280 and one of
    // 900 gives 760.
    const float width = std::clamp(line->LaidOut().size.x + padding, kPlateNarrowest, kPlateWidest);
    rect->SetSize({width, rect->Size().y});
}

std::string TutorialGuide::Line() const {
    const Object* line = object().FindChild("Caption/Line");
    const auto* t = line ? line->Get<Text>() : nullptr;
    return t ? t->GetText() : "";
}

void TutorialGuide::PlaceLine(const WorldRect& hand, const UiRect& spot) {
    // Show calls this only when the caption and its parent exist, so neither is tested here.
    Object& plate = Part("Caption")->object();
    auto* rect = plate.Get<RectTransform>();
    if (!rect) return;
    const Object& space = *plate.Parent();
    std::vector<UiRect> keepOff{spot};
    for (const RoomKit::HudPart& part : RoomKit::kHudParts) {
        const Object* o = World::Current().Find(part.name);
        if (const auto* r = o ? o->Get<RectTransform>() : nullptr) keepOff.push_back(ToLocal(r->WorldBounds(), space));
    }
    PlaceOver(*rect, PlaceBeside(rect->Size(), rect->ParentRect(), ToLocal(hand, space), keepOff));
}

UiRect TutorialGuide::PlaceBeside(Vec2 size, const UiRect& screen, const UiRect& hand,
                                  const std::vector<UiRect>& keepOff) {
    const UiRect room{screen.x + kGap, screen.y + kGap, screen.width - 2 * kGap, screen.height - 2 * kGap};
    const UiRect handWithGap{hand.x - kGap, hand.y - kGap, hand.width + 2 * kGap, hand.height + 2 * kGap};
    // The total area a place covers, each obstacle grown by the gap; 0 means it is clear of them
    // all.
    const auto met = [&](const UiRect& c) {
        float area = Overlap(c, handWithGap);
        for (const UiRect& k : keepOff)
            area += Overlap(c, {k.x - kGap, k.y - kGap, k.width + 2 * kGap, k.height + 2 * kGap});
        return area;
    };
    // How far from the hand: beside it (level with it) before above or below it.
    const auto away = [&](const UiRect& c) {
        // dx and dy are the empty distances between plate and hand, 0 where they overlap on that
        // axis. For a hand 100 high and a plate 80 high, level at a distance of 16 costs 16, while
        // centred above at 16 costs 2 * 16 + 0.25 * 106 = 58.5.
        const float dx = std::max({0.0f, hand.x - (c.x + c.width), c.x - (hand.x + hand.width)});
        const float dy = std::max({0.0f, hand.y - (c.y + c.height), c.y - (hand.y + hand.height)});
        return dx + 2 * dy + 0.25f * std::abs(c.Center().y - hand.Center().y);
    };
    // Every place on a fine grid inside the screen: the nearest that meets nothing, else the one that
    // meets least.
    constexpr float kStep = 8;
    // The first candidate is right of the hand and level with it, pushed inside the screen. It is
    // also the answer when the plate is larger than the room and the loops below never run; max
    // keeps clamp's upper bound from falling under its lower one.
    UiRect best{std::clamp(hand.x + hand.width + kGap, room.x, room.x + std::max(0.0f, room.width - size.x)),
                std::clamp(hand.Center().y - size.y / 2, room.y, room.y + std::max(0.0f, room.height - size.y)), size.x,
                size.y};
    float bestMet = met(best), bestAway = away(best);
    for (float y = room.y; y + size.y <= room.y + room.height; y += kStep) {
        for (float x = room.x; x + size.x <= room.x + room.width; x += kStep) {
            const UiRect c{x, y, size.x, size.y};
            const float m = met(c);
            // Area met decides first and distance only breaks ties; on a full tie the earlier
            // candidate stays.
            if (m > bestMet) continue;
            const float d = away(c);
            if (m < bestMet || d < bestAway) best = c, bestMet = m, bestAway = d;
        }
    }
    return best;
}

void TutorialGuide::OnUpdate() {
    // A step of 1 covers the whole alpha range in a single frame.
    const float step = Still() ? 1.0f : Time::DeltaTime() / kFadeTime;
    for (Group* g : {Part("Veil"), Part("Caption")}) {
        if (!g || !g->object().ActiveSelf()) continue;
        const float a = g->Alpha();
        // min and max stop the fade exactly at its goal, so the test for 0 below is reached
        // however long a frame was.
        g->SetAlpha(shown_ > a ? std::min(shown_, a + step) : std::max(shown_, a - step));
        if (shown_ <= 0 && g->Alpha() <= 0) g->object().SetActive(false);
    }
}

void TutorialGuide::Describe(ClassInfo<TutorialGuide>& /*info*/) {}
