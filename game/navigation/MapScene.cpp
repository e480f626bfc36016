#include "game/navigation/MapScene.h"

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundButton.h"
#include "game/content/ItemsData.h"
#include "game/navigation/MenuManager.h"
#include "game/state/GameData.h"
#include "game/state/PrefKeys.h"
#include "game/state/RoomChoice.h"
#include "game/state/Rooms.h"
#include "game/state/TimeText.h"

using namespace engine;

namespace {

void SetChildActive(Object& card, const char* child, bool active) {
    if (Object* o = card.FindChild(child)) o->SetActive(active);
}

void SetChildText(Object& card, const char* child, const std::string& text) {
    if (Object* o = card.FindChild(child)) {
        if (Text* t = o->Get<Text>()) t->SetText(text);
    }
}

// The line under a card's name: how the room stands for the player.
std::string CardDetail(int room, bool hasContent, bool unlocked) {
    if (!hasContent) return "";  // the picture says it is coming
    // Each language names the room before in a sentence its own way (its article, its case).
    if (!unlocked) return engine::Tr("map.locked" + std::to_string(room));
    const int best = PrefKeys::ReadBestTime(room);
    return best > 0 ? engine::Strings::Get("map.bestTime", {{"time", TimeText(best)}}) : engine::Tr("map.notTidied");
}

}  // namespace

void MapScene::OnStart() {
    if (Object* blocker = World::Current().Find("Canvas/BlockAll")) BlockAll = BehaviourRefOf<Group>(blocker);
    if (BlockAll) BlockAll->SetBlocksRaycasts(false);
    SoundButton::ShowState(BtnSoundIcon, SoundOn, SoundOff);
    for (int n = 1; n <= kRoomCount; ++n) ShowRoomCard(n);
}

void MapScene::OnLateUpdate() {
    if (leaving_ && BlockAll) BlockAll->SetBlocksRaycasts(true);
}

void MapScene::ShowRoomCard(int room) {
    Object* card = World::Current().Find("ButtonPlayRoom" + std::to_string(room));
    if (!card) return;
    const bool hasContent = ItemsData::HasContent(room);
    const bool unlocked = room <= GameData::LastLevel;
    // A room the player could choose is checked (once a run) before it is offered: one whose content
    // is refused is coming soon, like one without content, and its faults are on the terminal now.
    const bool playable = hasContent && (!unlocked || ItemsData::Playable(room));
    if (Button* button = card->Get<Button>()) button->SetInteractable(unlocked && playable);
    // The picture is made at build time from the room's own art; a room without it is coming soon.
    const std::string preview = "Previews/Room" + std::to_string(room);
    const bool hasPicture = playable && Resources::Exists(Resources::Kind::Sprite, preview);
    if (Object* picture = card->FindChild("Picture")) {
        picture->SetActive(hasPicture);
        if (Image* image = picture->Get<Image>(); image && hasPicture) image->SetSprite(Sprites::Load(preview));
    }
    SetChildActive(*card, "ComingSoon", !hasPicture);
    SetChildActive(*card, "Lock", hasContent && !unlocked);
    SetChildText(*card, "Caption", engine::Tr("room.name" + std::to_string(room)));
    SetChildText(*card, "Detail", CardDetail(room, hasContent, unlocked));
}

void MapScene::btnPlayClick(int roomNo) {
    ClickSound();
    GameData::CurrentLevel = roomNo;
    RoomChoice::selectedRoom = roomNo;
    StartSequence("LoadRoom", LoadRoom());
    // No second tap gets through before the load.
    if (BlockAll) BlockAll->SetBlocksRaycasts(true);
}

Sequence MapScene::LoadRoom() {
    co_await WaitSeconds(0.3f);
    if (!SceneManager::LoadScene("Room") && BlockAll) BlockAll->SetBlocksRaycasts(false);
}

void MapScene::btnSoundClick() { SoundButton::Toggle(BtnSoundIcon, SoundOn, SoundOff); }

void MapScene::btnMoreGamesClick() {
    ClickSound();
    if (menuManager) menuManager->ShowPopUpMenu(PopUpCrossPromotion);
}

void MapScene::btnBackClick() {
    ClickSound();
    if (menuManager) menuManager->ShowPopUpMenu(PopUpAreYouSure);
}

void MapScene::btnBackNo() {
    ClickSound();
    if (menuManager) menuManager->ClosePopUpMenu(PopUpAreYouSure);
}

void MapScene::btnBackYes() {
    ClickSound();
    // Rooms open again only as they are won anew.
    GameData::LastLevel = 1;
    leaving_ = true;
    if (BlockAll) BlockAll->SetBlocksRaycasts(true);
    if (menuManager) menuManager->ClosePopUpMenu(PopUpAreYouSure);
    StartSequence("LoadHome", LoadHome());
}

Sequence MapScene::LoadHome() {
    co_await WaitSeconds(0.8f);
    if (SceneManager::LoadScene("Home")) co_return;
    // No "Home" to go to: the map takes touches again rather than stay locked.
    leaving_ = false;
    if (BlockAll) BlockAll->SetBlocksRaycasts(false);
}

void MapScene::ClickSound() { SoundButton::Click(); }

void MapScene::Describe(ClassInfo<MapScene>& info) {
    info.Field("SoundOn", &MapScene::SoundOn);
    info.Field("SoundOff", &MapScene::SoundOff);
    info.Field("BtnSoundIcon", &MapScene::BtnSoundIcon);
    info.Field("PopUpCrossPromotion", &MapScene::PopUpCrossPromotion);
    info.Field("PopUpAreYouSure", &MapScene::PopUpAreYouSure);
    info.Field("menuManager", &MapScene::menuManager);
    info.Message("btnPlayClick", &MapScene::btnPlayClick);
    info.Message("btnSoundClick", &MapScene::btnSoundClick);
    info.Message("btnMoreGamesClick", &MapScene::btnMoreGamesClick);
    info.Message("btnBackClick", &MapScene::btnBackClick);
    info.Message("btnBackNo", &MapScene::btnBackNo);
    info.Message("btnBackYes", &MapScene::btnBackYes);
    info.Message("ClickSound", &MapScene::ClickSound);
    info.Sequence("LoadRoom", &MapScene::LoadRoom);
    info.Sequence("LoadHome", &MapScene::LoadHome);
}
