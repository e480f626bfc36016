#include "game/GameClasses.h"

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "game/ads/AdController.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundSettings.h"
#include "game/content/AssetCheck.h"
#include "game/content/ItemsData.h"
#include "game/extras/DailyRewards.h"
#include "game/extras/FPS_Counter.h"
#include "game/navigation/ButtonControll.h"
#include "game/navigation/DynamicContentSize.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/navigation/HomeScene.h"
#include "game/navigation/IntroLoading.h"
#include "game/navigation/LanguageSwitch.h"
#include "game/navigation/MapScene.h"
#include "game/navigation/Menu.h"
#include "game/navigation/MenuManager.h"
#include "game/navigation/PageDots.h"
#include "game/navigation/PlayModeSwitch.h"
#include "game/navigation/Rate.h"
#include "game/navigation/ScrollRectSnapController.h"
#include "game/navigation/SplashScene.h"
#include "game/room/CleaningTool.h"
#include "game/room/GameTimer.h"
#include "game/room/Glow.h"
#include "game/room/Item.h"
#include "game/room/OutOfTimeMessage.h"
#include "game/room/ParticlesController.h"
#include "game/room/RoomFx.h"
#include "game/room/RoomLayout.h"
#include "game/room/RoomScene.h"
#include "game/room/StarRow.h"
#include "game/room/Tutorial.h"
#include "game/room/TutorialGuide.h"
#include "game/state/GameStatics.h"
#include "game/state/GlobalVariables.h"
#include "game/state/PlayMode.h"
#include "game/state/PrefKeys.h"

namespace {

// An item sprite with no template file of its own gets this one: its sprite, a collider fitted
// to it and the Item behaviour. Only exceptions need a file.
std::optional<nlohmann::json> ItemTemplate(std::string_view resourcePath) {
    if (resourcePath.rfind("Items/", 0) != 0) return std::nullopt;
    if (!engine::Resources::Exists(engine::Resources::Kind::Sprite, resourcePath)) return std::nullopt;
    const std::string path(resourcePath);
    const std::string name = path.substr(path.rfind('/') + 1);
    return nlohmann::json{{"name", name},
                          {"components",
                           {{{"type", "SpriteRenderer"}, {"sprite", path}},
                            {{"type", "BoxCollider2D"}, {"autoFit", true}},
                            {{"type", "Item"}}}}};
}

}  // namespace

void RegisterGameClasses() {
    AssetCheck::SetSettingsReader("ads", &AdController::SettingsFaults);
    engine::ClassRegistry::Register<GlobalVariables>("GlobalVariables");
    engine::ClassRegistry::Register<SoundManager>("SoundManager");
    engine::ClassRegistry::Register<SoundSettings>("SoundSettings");
    engine::ClassRegistry::Register<PlayModeSwitch>("PlayModeSwitch");
    engine::ClassRegistry::Register<MenuManager>("MenuManager");
    engine::ClassRegistry::Register<Menu>("Menu");
    engine::ClassRegistry::Register<EscapeButtonManager>("EscapeButtonManager");
    engine::ClassRegistry::Register<IntroLoading>("IntroLoading");
    engine::ClassRegistry::Register<SplashScene>("SplashScene");
    engine::ClassRegistry::Register<HomeScene>("HomeScene");
    engine::ClassRegistry::Register<MapScene>("MapScene");
    engine::ClassRegistry::Register<LanguageSwitch>("LanguageSwitch");
    engine::ClassRegistry::Register<Rate>("Rate");
    engine::ClassRegistry::Register<ButtonControll>("ButtonControll");
    engine::ClassRegistry::Register<ScrollRectSnapController>("ScrollRectSnapController");
    engine::ClassRegistry::Register<PageDots>("PageDots");
    engine::ClassRegistry::Register<DynamicContentSize>("DynamicContentSize");
    engine::ClassRegistry::Register<RoomScene>("RoomScene");
    engine::ClassRegistry::Register<GameTimer>("GameTimer");
    engine::ClassRegistry::Register<OutOfTimeMessage>("OutOfTimeMessage");
    engine::ClassRegistry::Register<RoomLayout>("RoomLayout");
    engine::ClassRegistry::Register<Item>("Item");
    engine::ClassRegistry::Register<CleaningTool>("CleaningTool");
    engine::ClassRegistry::Register<Glow>("Glow");
    engine::ClassRegistry::Register<Tutorial>("Tutorial");
    engine::ClassRegistry::Register<TutorialGuide>("TutorialGuide");
    engine::ClassRegistry::Register<ParticlesController>("ParticlesController");
    engine::ClassRegistry::Register<RoomFx>("RoomFx");
    engine::ClassRegistry::Register<StarRow>("StarRow");
    engine::ClassRegistry::Register<DailyRewards>("DailyRewards");
    engine::ClassRegistry::Register<FPS_Counter>("FPS_Counter");
    engine::ClassRegistry::Register<AdController>("AdController");
    engine::Resources::SetTemplateFallback(ItemTemplate);
}

void ResetGameStatics() { GameStatics().RestoreAll(); }

void CreateFrameRateDisplay() {
    if (engine::World::Current().FindBehaviour<FPS_Counter>()) return;
    if (engine::Object* o = engine::Instantiate("Prefabs/Persistent/FPSCounter")) o->MarkPersistent();
}
