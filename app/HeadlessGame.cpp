#include "app/HeadlessGame.h"

#include "app/Boot.h"
#include "engine/scene/Resources.h"
#include "engine/sound/Mixer.h"
#include "engine/store/PreferenceStore.h"

HeadlessGame::HeadlessGame(const std::filesystem::path& assets, int width, int height) {
    engine::Resources::SetRoot(assets);
    engine::PreferenceStore::OpenInMemory();
    BootGame();
    target_ = engine::RenderTarget::CreateHeadless(width, height);
    engine::Mixer::Open(true);
    session_.emplace(target_.get(), false);
}

HeadlessGame::~HeadlessGame() {
    session_.reset();
    engine::Mixer::Close();
}

void HeadlessGame::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) session_->World().Step(dt);
}
