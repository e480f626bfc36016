#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "game/content/ItemData.h"
#include "game/content/ToolType.h"

namespace engine {
class Animator;
class Group;
class Image;
class SpriteRenderer;
class Text;
class Button;
}  // namespace engine

class MenuManager;
class ParticlesController;

// The room's controller, on the main camera object: builds the chosen room when the scene loads.
class RoomScene : public engine::Behaviour {
public:
    engine::Ref<engine::Object> PopUpCrossPromotion;
    engine::Ref<engine::Object> PopUpPause;
    engine::Ref<engine::Object> PopUpLevelCompleted;
    engine::Ref<engine::Object> PopUpLevelFailed;
    engine::Ref<engine::Object> PopUpWatchVideoForTime;
    engine::Ref<engine::Object> PopUpVideoNotAvailable;
    engine::Ref<engine::Object> PopUpWIN;
    engine::Ref<MenuManager> menuManager;
    inline static bool bTaskAnim = false;
    std::shared_ptr<const engine::Sprite> SoundOn;
    std::shared_ptr<const engine::Sprite> SoundOff;
    engine::Ref<engine::Image> BtnSoundIcon;
    engine::Ref<engine::Image> BtnMenuBG;
    engine::Ref<engine::Animator> animMoreOptionsMenu;
    inline static bool bPause = true;
    inline static bool bMoreOptionsMenu = false;
    engine::Ref<engine::Group> BlockAll;
    engine::Ref<engine::Group> HintBg;
    engine::Ref<engine::Image> LevelBg;
    engine::Ref<engine::Animator> animTasks;
    engine::Ref<engine::Text> txtAllTasks;
    engine::Ref<engine::Text> txtCompletedTasks;
    engine::Ref<engine::Text> txtHintsLeft;
    engine::Ref<engine::Image> imgHintsLeft;
    std::shared_ptr<const engine::Sprite> imgHintsLeftOff;
    std::vector<std::shared_ptr<const engine::Sprite>> hintsLeft;
    engine::Ref<engine::Button> btnHintsLeft;
    int videoBonusHints = 0;
    int videoBonusTime = 0;
    inline static int selectedRoom = 1;
    std::vector<engine::Ref<engine::SpriteRenderer>> HintSprites;
    std::array<ToolType, 3> tools = {ToolType::none, ToolType::none, ToolType::none};
    inline static std::array<int, 3> ToolActionsLeft = {0, 0, 0};
    bool bHintActivated = false;
    bool bVideoBonusHintActivated = false;
    std::string menuWatchVideoName;
    engine::Ref<ParticlesController> psController;

    // Runs when created: fits the room to the screen's shape.
    void OnCreate() override;
    // Runs before the first frame: builds the chosen room and starts the level two seconds later.
    void OnStart() override;

    // The container scale for a screen: 1 at 16:9, smaller on narrower screens, larger on wider ones.
    static float ScreenFitScale(float width, float height);
    // The vertical shift of a room's background, or nothing for rooms outside 1 to 8.
    static std::optional<float> RoomShift(int room);

    static void ResetStatics();
    static void Describe(engine::ClassInfo<RoomScene>& info);

private:
    void CreateTools();
    void CreateItems();
    void CreateHintImage(engine::Object& item, const std::string& name, const std::string& startAnchor, const ItemData& data);
    void FadeOutHint2();
    void KeepRoomScenery(engine::Object& container);
    // Lifts the pause two seconds after the load, so the player sees the room first.
    engine::Sequence WaitStart();
};
