#include "game/room/StarRow.h"

#include <algorithm>
#include <array>

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/content/RoomStars.h"
#include "game/room/RoomKit.h"
#include "game/state/PlayMode.h"

using namespace engine;

namespace {

// The popup's own opening takes this long; the stars come after it, each once the one before has landed.
constexpr float kFirstPopAt = 0.35f;
constexpr float kPopLength = 0.28f;

// From nothing past full size and back: a pop that lands.
float PopScale(float u) {
    constexpr float kOvershoot = 1.2f;
    return u < 0.6f ? kOvershoot * (u / 0.6f) : kOvershoot - (kOvershoot - 1) * ((u - 0.6f) / 0.4f);
}

}  // namespace

void StarRow::Show(int count) {
    shown_ = std::clamp(count, 1, RoomStars::kMost);
    const std::array<Image*, RoomStars::kMost> stars = {star1.Get(), star2.Get(), star3.Get()};
    const bool still = PlayMode::On(PlayChoice::ReducedMotion);
    for (int i = 0; i < RoomStars::kMost; ++i) {
        Image* star = stars[i];
        if (!star) continue;
        const bool won = i < shown_;
        star->SetSprite(won ? earned : empty);
        // An earned star waits unseen for its pop; a socket is there from the start.
        star->object().SetLocalScale(won && !still ? Vec3{0, 0, 1} : Vec3{1, 1, 1});
    }
    StopSequence("PopIn");
    if (still) return;
    // One pose over the whole row: each earned star pops in its own stretch of it, after the one before.
    const int earnedCount = shown_;
    const float length = kFirstPopAt + earnedCount * kPopLength;
    const std::array<Ref<Image>, RoomStars::kMost> refs = {star1, star2, star3};
    StartSequence("PopIn", RoomKit::Pose{}(object().GetRef(), length, [refs, earnedCount, length](Object&, float u) {
                      const float t = u * length;
                      for (int i = 0; i < earnedCount; ++i) {
                          const float local = std::clamp((t - kFirstPopAt - i * kPopLength) / kPopLength, 0.0f, 1.0f);
                          // The last pose (u = 1) leaves every star exactly at its size.
                          const float scale = local >= 1 || u >= 1 ? 1 : PopScale(local);
                          if (Image* star = refs[i].Get()) star->object().SetLocalScale({scale, scale, 1});
                      }
                  }));
}

void StarRow::Describe(ClassInfo<StarRow>& info) {
    info.Field("star1", &StarRow::star1);
    info.Field("star2", &StarRow::star2);
    info.Field("star3", &StarRow::star3);
    info.Field("earned", &StarRow::earned);
    info.Field("empty", &StarRow::empty);
}
