#include "game/navigation/HomeScene.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/audio/SoundButton.h"
#include "game/navigation/MenuManager.h"
#include "game/navigation/OverlayPanel.h"
#include "game/state/GameData.h"
#include "game/state/PrefKeys.h"

using namespace engine;

void HomeScene::OnStart() {
    Input::SetMultiTouch(false);
    if (Object* blocker = World::Current().Find("Canvas/BlockAll")) BlockAll = BehaviourRefOf<Group>(blocker);
    if (BlockAll) BlockAll->SetBlocksRaycasts(false);
    ShowSoundState();
    GameData::Init();
    ShowCoins();
}

void HomeScene::ShowCoins() {
    if (txtCoins) txtCoins->SetText(CoinText(PrefKeys::ReadInt(PrefKeys::MoneyCount, 0)));
}

std::string HomeScene::CoinText(int coins) { return engine::Strings::Number(coins < 0 ? 0 : coins); }

void HomeScene::btnPlayClick() {
    ClickSound();
    StartSequence("LoadMap", LoadMap());
    // The title takes no other touch on its way to the map, as the map on its way to a room.
    if (BlockAll) BlockAll->SetBlocksRaycasts(true);
}

Sequence HomeScene::LoadMap() {
    co_await WaitSeconds(0.3f);
    if (!SceneManager::LoadScene("Map") && BlockAll) BlockAll->SetBlocksRaycasts(false);
}

void HomeScene::ShowSoundState() { SoundButton::ShowState(BtnSoundIcon, SoundOn, SoundOff); }

void HomeScene::btnSoundClick() { SoundButton::Toggle(BtnSoundIcon, SoundOn, SoundOff); }

void HomeScene::btnHelpClick() {
    ClickSound();
    if (menuManager) menuManager->ShowPopUpMenu(PopUpHelp);
}

void HomeScene::btnCloseHelpClick() {
    ClickSound();
    if (menuManager) menuManager->ClosePopUpMenu(PopUpHelp);
}

void HomeScene::btnMoreGamesClick() {
    ClickSound();
    if (menuManager) menuManager->ShowPopUpMenu(PopUpCrossPromotion);
}

void HomeScene::btnSettingsClick() {
    ClickSound();
    if (menuManager) menuManager->ShowPopUpMenu(PopUpSettings);
}

void HomeScene::btnCloseSettingsClick() {
    ClickSound();
    if (menuManager) menuManager->ClosePopUpMenu(PopUpSettings);
}

void HomeScene::CloseDailyReward() {
    if (OverlayPanel* calendar = World::Current().FindBehaviour<OverlayPanel>()) calendar->SendAway();
}

void HomeScene::ExitGame() { AdController::ShowInterstitialAds = true; }

void HomeScene::ClickSound() { SoundButton::Click(); }

void HomeScene::Describe(ClassInfo<HomeScene>& info) {
    info.Field("SoundOn", &HomeScene::SoundOn);
    info.Field("SoundOff", &HomeScene::SoundOff);
    info.Field("BtnSoundIcon", &HomeScene::BtnSoundIcon);
    info.Field("PopUpCrossPromotion", &HomeScene::PopUpCrossPromotion);
    info.Field("PopUpRate", &HomeScene::PopUpRate);
    info.Field("PopUpInterstitial", &HomeScene::PopUpInterstitial);
    info.Field("PopUpHelp", &HomeScene::PopUpHelp);
    info.Field("menuManager", &HomeScene::menuManager);
    info.Field("PopUpSettings", &HomeScene::PopUpSettings);
    info.Field("txtCoins", &HomeScene::txtCoins);
    info.Message("btnPlayClick", &HomeScene::btnPlayClick);
    info.Message("btnSoundClick", &HomeScene::btnSoundClick);
    info.Message("btnHelpClick", &HomeScene::btnHelpClick);
    info.Message("btnCloseHelpClick", &HomeScene::btnCloseHelpClick);
    info.Message("btnMoreGamesClick", &HomeScene::btnMoreGamesClick);
    info.Message("btnSettingsClick", &HomeScene::btnSettingsClick);
    info.Message("btnCloseSettingsClick", &HomeScene::btnCloseSettingsClick);
    info.Message("ExitGame", &HomeScene::ExitGame);
    info.Message("CloseDailyReward", &HomeScene::CloseDailyReward);
    info.Message("ClickSound", &HomeScene::ClickSound);
    info.Message("ShowCoins", &HomeScene::ShowCoins);
    info.Message("ShowSoundState", &HomeScene::ShowSoundState);
    info.Sequence("LoadMap", &HomeScene::LoadMap);
}
