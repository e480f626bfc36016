#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "engine/render/RenderTarget.h"

// The game as a headless run of the executable boots it, for the tests and the benchmarks: the
// given assets, a fresh in-memory store, every class registered and every static as at launch, a
// software screen, the silent mixer and a session on them.
class HeadlessGame {
public:
    HeadlessGame(const std::filesystem::path& assets, int width = 1920, int height = 1080);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool Start(const std::string& scene, std::uint64_t seed = 1) { return session_->Start(scene, seed); }
    void Frames(int n, float dt = 1.0f / 60);
    engine::World& World() { return session_->World(); }
    engine::RenderSystem& Renderer() { return session_->Renderer(); }
    engine::RenderTarget& Target() { return *target_; }

private:
    std::unique_ptr<engine::RenderTarget> target_;
    std::optional<GameSession> session_;
};
