#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "game/room/RoomScene.h"
#include "tests/game/navigation/PlayingScreens.h"

namespace {

using engine::Sprite;

// Every sprite the world's objects hold (inactive ones too), by name: what a screen may show.
std::map<std::string, std::shared_ptr<const Sprite>> HeldSprites() {
    std::map<std::string, std::shared_ptr<const Sprite>> held;
    engine::World::Current().VisitAll([&](engine::Object& o) {
        for (auto* r : o.GetAll<engine::SpriteRenderer>())
            if (r->sprite) held[r->sprite->Name()] = r->sprite;
        for (auto* image : o.GetAll<engine::Image>())
            if (image->GetSprite()) held[image->GetSprite()->Name()] = image->GetSprite();
        return true;
    });
    return held;
}

bool SameFrame(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

// Going from room 1 to the map lets go of the room's pictures before the map's first frame, keeps
// (the very same sprite, so not decoded again) what the map shows too, and going back reads the
// room's pictures again and draws the room as it was.
TEST(SceneTextures, TheMapReleasesWhatOnlyTheRoomShowedAndTheRoomReadsItAgain) {
    PlayingScreens s;
    RoomScene::selectedRoom = 1;
    ASSERT_TRUE(s.Start("Room"));
    s.game.Renderer().DrawFrame();
    const engine::SurfacePtr firstVisit = s.game.Target().ReadPixels();
    ASSERT_NE(firstVisit, nullptr);
    std::map<std::string, std::weak_ptr<const Sprite>> inRoom;
    for (const auto& [name, sprite] : HeldSprites()) inRoom[name] = sprite;
    const std::string background = "BGCompressed/Room1";
    ASSERT_TRUE(inRoom.contains(background));

    ASSERT_TRUE(engine::SceneManager::LoadScene("Map"));
    s.Frames(2);
    ASSERT_EQ(PlayingScreens::Scene(), "Map");
    const auto onMap = HeldSprites();
    int released = 0, kept = 0;
    for (const auto& [name, sprite] : inRoom) {
        if (const auto it = onMap.find(name); it != onMap.end()) {
            EXPECT_EQ(sprite.lock(), it->second) << name << " is shown by the map: it is kept, not read again";
            EXPECT_EQ(engine::Sprites::Load(name), it->second) << name;
            ++kept;
        } else {
            EXPECT_TRUE(sprite.expired()) << name << " is shown by the room only: it is released";
            ++released;
        }
    }
    EXPECT_TRUE(inRoom.at(background).expired());
    EXPECT_GT(released, 0);
    EXPECT_GT(kept, 0);  // the persistent objects' pictures and the screens' shared buttons

    RoomScene::selectedRoom = 1;
    engine::Random::Gameplay().Seed(1);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Room"));
    s.Frames(2);
    ASSERT_EQ(PlayingScreens::Scene(), "Room");
    EXPECT_TRUE(HeldSprites().contains(background));
    s.game.Renderer().DrawFrame();
    const engine::SurfacePtr secondVisit = s.game.Target().ReadPixels();
    ASSERT_NE(secondVisit, nullptr);
    EXPECT_TRUE(SameFrame(firstVisit.get(), secondVisit.get()));
}

}  // namespace
