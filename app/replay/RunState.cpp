#include "app/replay/RunState.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/GameData.h"
#include "game/state/PrefKeys.h"

std::string RunStateLine(long frames) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "scene %s, frame %ld, game time %.4f s, level %d, tasks %d/%d, time left %d, hints %d, rooms open "
                  "%d, coins %d",
                  engine::SceneManager::ActiveSceneName().c_str(), frames, engine::Time::GameTime(),
                  GameData::CurrentLevel, GameData::CompletedTasks, GameData::TotalTasks, GameData::TimeLeft,
                  GameData::HintsLeft, GameData::LastLevel,
                  engine::PreferenceStore::Current().GetInt(PrefKeys::MoneyCount, 0));
    return line;
}
