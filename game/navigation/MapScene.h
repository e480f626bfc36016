#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"

namespace engine {
class Group;
class Image;
}  // namespace engine

class MenuManager;

// The room choice's controller, on its main camera object. Each room's card "ButtonPlayRoom" + n
// is open up to GameData::LastLevel and shows its lock above; a room with no content yet shows
// its "coming soon" face and cannot be entered. A card says the room's name and, under it, the
// player's best time there, or what stands between them and the room. Leaving for "Home" asks first, and relocks the
// rooms.
class MapScene : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Sprite> SoundOn;
    std::shared_ptr<const engine::Sprite> SoundOff;
    engine::Ref<engine::Image> BtnSoundIcon;
    engine::Ref<engine::Object> PopUpCrossPromotion;
    engine::Ref<engine::Object> PopUpAreYouSure;
    engine::Ref<MenuManager> menuManager;
    engine::Ref<engine::Group> BlockAll;

    // Runs before the first frame: the blocker down, the sound icon, and every card's lock.
    void OnStart() override;
    // Runs every frame after the animations: once the leave is confirmed the blocker stays up until
    // "Home" is loaded, though the are-you-sure popup's closing animation lowers it on its way.
    void OnLateUpdate() override;

    void btnPlayClick(int roomNo);
    void btnSoundClick();
    void btnMoreGamesClick();
    void btnBackClick();
    void btnBackNo();
    void btnBackYes();
    void ClickSound();

    static void Describe(engine::ClassInfo<MapScene>& info);

private:
    void ShowRoomCard(int room);
    // Ends with the load of "Room" 0.3 s after a room was chosen.
    engine::Sequence LoadRoom();
    // Ends with the load of "Home" 0.8 s after the leave was confirmed.
    engine::Sequence LoadHome();

    bool leaving_ = false;
};
