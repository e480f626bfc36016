#include "game/navigation/MenuManager.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/navigation/Menu.h"
#include "game/navigation/OverlayPanel.h"
#include "game/navigation/Rate.h"
#include "game/state/GameStatics.h"
#include "game/state/GlobalVariables.h"
#include "game/state/PrefKeys.h"

using namespace engine;

namespace {

constexpr const char* kMessagePopUp = "PopUps/PopUpMessage";
constexpr const char* kMessageTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageIcon = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/HeaderIcon";
constexpr const char* kMessageBody = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

// The room keeps its own back-key entries: its popups neither push nor pop.
bool StackFollowsPopUps() { return SceneManager::ActiveSceneName() != "Room"; }

void PlayPopUpSound(float delay) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_PopUp(delay);
}

}  // namespace

void MenuManager::OnStart() {
    activeMenu.clear();
    const bool home = SceneManager::ActiveSceneName() == "Home";
    // Looked up before the listed objects are hidden, so both popups may be listed there too.
    if (home) {
        crossPromotionInterstitial = ChildRef("PopUps/PopUpInterstitial");
        ratePopUp = ChildRef("PopUps/PopUpRate");
    }
    for (const Ref<Object>& o : disabledObjects) {
        if (o) o->SetActive(false);
    }
    if (home && !bStartInterstitalShown) StartOfRunRateCheck();
}

void MenuManager::StartOfRunRateCheck() {
    bStartInterstitalShown = true;
    PreferenceStore& store = PreferenceStore::Current();
    Rate::alreadyRated = PrefKeys::ReadInt(PrefKeys::AlreadyRated, 0);
    if (Rate::alreadyRated != 0) return;
    Rate::appStartedNumber = PrefKeys::ReadInt(PrefKeys::AppStartedNumber, 0);
    Log::Line("appStartedNumber " + std::to_string(Rate::appStartedNumber));
    if (Rate::appStartedNumber > 5) {
        Rate::appStartedNumber = 0;
        store.SetInt(PrefKeys::AppStartedNumber, 0);
        store.Save();
        // One popup at a time: a reward calendar that came in with this screen goes first.
        if (OverlayPanel::AnyInSight())
            StartSequence("ShowRateAfterCalendar", ShowRateAfterCalendar());
        else
            ShowPopUpMenu(ratePopUp);
    }
}

Sequence MenuManager::ShowRateAfterCalendar() {
    while (OverlayPanel::AnyInSight()) co_await NextFrame();
    ShowPopUpMenu(ratePopUp);
}

void MenuManager::ShowPopUpMenu(Ref<Object> menu) {
    if (!menu) return;
    menu->SetActive(true);
    Menu* panel = menu->Get<Menu>();
    currentPopUpMenu = panel ? BehaviourRefOf<Menu>(menu.Get()) : Ref<Menu>();
    if (panel) panel->OpenMenu();
    activeMenu = menu->Name();
    ShowUnderPopUps(false);
    PlayPopUpSound(0.05f);
    if (StackFollowsPopUps()) EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->Name());
}

void MenuManager::ClosePopUpMenu(Ref<Object> menu) {
    if (!menu) return;
    if (Menu* panel = menu->Get<Menu>()) panel->CloseMenu();
    if (activeMenu == menu->Name()) activeMenu.clear();
    if (activeMenu.empty()) ShowUnderPopUps(true);
    PlayPopUpSound(0.4f);
    // Whatever the top entry is: each close takes one entry off.
    if (StackFollowsPopUps() && !EscapeButtonManager::EscapeButonFunctionStack.empty())
        EscapeButtonManager::EscapeButonFunctionStack.pop();
}

void MenuManager::ClosePopUpMenuEsc(std::string menuName) {
    Object* menu = World::Current().Find(menuName);
    if (!menu) return;
    ClosePopUpMenu(menu->GetRef());
}

Ref<Object> MenuManager::ChildRef(const char* path) const {
    Object* child = object().FindChild(path);
    return child ? child->GetRef() : Ref<Object>();
}

Object* MenuManager::MessagePopUp() const { return object().FindChild(kMessagePopUp); }

void MenuManager::SetMessageText(const char* path, const std::string& text) const {
    Object* o = object().FindChild(path);
    if (Text* t = o ? o->Get<Text>() : nullptr) t->SetText(text);
}

void MenuManager::SetMessageTitle(const std::string& title) const {
    SetMessageText(kMessageTitle, title);
    if (Object* icon = object().FindChild(kMessageIcon)) icon->SetActive(title.empty());
}

void MenuManager::ShowUnderPopUps(bool shown) const {
    for (const Ref<Object>& o : hiddenUnderPopUps) {
        if (o) o->SetActive(shown);
    }
}

void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
    SetMessageTitle(messageTitleText);
    SetMessageText(kMessageBody, messageText);
    if (Object* popup = MessagePopUp()) ShowPopUpMenu(popup->GetRef());
}

void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) { SetMessageTitle(messageTitleText); }

void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
    SetMessageText(kMessageBody, messageText);
    if (Object* popup = MessagePopUp()) ShowPopUpMenu(popup->GetRef());
}

void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText) {
    ShowPopUpMessage(dialogTitleText, dialogMessageText);
}

void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) {
    ShowPopUpMessageTitleText(std::move(dialogTitleText));
}

void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
    ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

void MenuManager::ShowMessage(std::string message) { Log::Line(message); }

void MenuManager::LoadScene(std::string levelName) {
    if (levelName.empty()) {
        Log::Warning("Can't load scene: Level name to set");
        return;
    }
    if (!SceneManager::LoadScene(levelName))
        Log::Warning("Can't load scene: no loadable scene named '" + levelName + "'");
}

void MenuManager::LoadSceneAsync(std::string levelName) {
    if (levelName.empty()) {
        Log::Warning("Can't load scene: Level name to set");
        return;
    }
    if (!SceneManager::LoadSceneAsync(levelName))
        Log::Warning("Can't load scene: no loadable scene named '" + levelName + "'");
}

void MenuManager::EnableObject(Ref<Object> target) {
    if (target && !target->ActiveSelf()) target->SetActive(true);
}

void MenuManager::DisableObject(Ref<Object> target) {
    if (target && target->ActiveSelf()) target->SetActive(false);
}

void MenuManager::PlayButtonClicked() {
    if (!GlobalVariables::firstTimeMainScene) GlobalVariables::firstTimeMainScene = true;
}

Sequence MenuManager::HidePopUp(Ref<Object> menu) {
    co_await NextFrame();
    if (!menu) co_return;
    if (Menu* panel = menu->Get<Menu>()) panel->CloseMenu();
}

namespace {
engine::ClassLoadValues classLoad{GameStatics(), MenuManager::activeMenu, MenuManager::bStartInterstitalShown};
}  // namespace

void MenuManager::Describe(ClassInfo<MenuManager>& info) {
    info.Field("currentMenu", &MenuManager::currentMenu);
    info.Field("disabledObjects", &MenuManager::disabledObjects);
    info.Field("hiddenUnderPopUps", &MenuManager::hiddenUnderPopUps);
    info.Message("ShowPopUpMenu", &MenuManager::ShowPopUpMenu);
    info.Message("ClosePopUpMenu", &MenuManager::ClosePopUpMenu);
    info.Message("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc);
    info.Message("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText);
    info.Message("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText);
    info.Message("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText);
    info.Message("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText);
    info.Message("ShowMessage", &MenuManager::ShowMessage);
    info.Message("LoadScene", &MenuManager::LoadScene);
    info.Message("LoadSceneAsync", &MenuManager::LoadSceneAsync);
    info.Message("EnableObject", &MenuManager::EnableObject);
    info.Message("DisableObject", &MenuManager::DisableObject);
    info.Message("PlayButtonClicked", &MenuManager::PlayButtonClicked);
    info.Sequence("HidePopUp", &MenuManager::HidePopUp);
    info.Sequence("ShowRateAfterCalendar", &MenuManager::ShowRateAfterCalendar);
}
