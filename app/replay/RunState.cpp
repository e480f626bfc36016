#include "app/replay/RunState.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/state/GameData.h"
#include "game/state/PrefKeys.h"

namespace {

// Whether a player could act on the object: a collider or a button that takes touches. What only
// shows (an effect's particles, a squash) is left out, so a change of looks is no change of play.
bool TakesTouches(const engine::Object& o) {
    const engine::Collider2D* collider = o.Get<engine::Collider2D>();
    const engine::Button* button = o.Get<engine::Button>();
    return (collider && collider->Enabled()) || (button && button->Interactable());
}

// FNV-1a over the names of the things a player could touch and where they stand, to a hundredth of
// a world unit: two runs whose play parts differ in it, while a last bit of float arithmetic, which
// another compiler or platform may round otherwise, does not count.
std::uint32_t SceneDigest(int& objects) {
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 16777619u;
        }
    };
    objects = 0;
    engine::World::Current().ReadActive([&](engine::Object& o) {
        if (!TakesTouches(o)) return true;
        ++objects;
        mix(o.Name().data(), o.Name().size());
        const engine::Vec3 p = o.Position();
        const long long place[2] = {std::llround(p.x * 100.0f), std::llround(p.y * 100.0f)};
        mix(place, sizeof place);
        return true;
    });
    return hash;
}

}  // namespace

std::string RunStateLine(long frames) {
    int objects = 0;
    const std::uint32_t digest = SceneDigest(objects);
    char line[320];
    std::snprintf(line, sizeof line,
                  "scene %s, frame %ld, game time %.4f s, level %d, tasks %d/%d, time left %d, hints %d, rooms open "
                  "%d, coins %d, %d things to touch, placed as %08x",
                  engine::SceneManager::ActiveSceneName().c_str(), frames, engine::Time::GameTime(),
                  GameData::CurrentLevel, GameData::CompletedTasks, GameData::TotalTasks, GameData::TimeLeft,
                  GameData::HintsLeft, GameData::LastLevel,
                  engine::PreferenceStore::Current().GetInt(PrefKeys::MoneyCount, 0), objects, digest);
    return line;
}
