#include "game/room/RoomScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassLoadValues.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/audio/SoundButton.h"
#include "game/audio/SoundManager.h"
#include "game/content/ItemNames.h"
#include "game/content/ItemsData.h"
#include "game/content/Rooms.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/navigation/MenuManager.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "game/room/ParticlesController.h"
#include "game/room/RoomKit.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

std::string RoomName(int room) { return "Room" + std::to_string(room); }

Object* FindAnchor(const char* layer, int room, const std::string& anchor) {
    return World::Current().Find(std::string(layer) + "/" + RoomName(room) + "/" + anchor);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

SoundManager* Sound() { return SoundManager::Instance(); }

bool AllTasksDone() { return GameData::CompletedTasks == GameData::TotalTasks; }

}  // namespace

float RoomScene::ScreenFitScale(float width, float height) { return 1.0f + (1.7777778f - width / height) * -0.07f; }

std::optional<float> RoomScene::RoomShift(int room) {
    static constexpr float kShifts[kRoomCount] = {-50, -20, -30, 58, 0, -30, -40, 58};
    if (!IsRoomNumber(room)) return std::nullopt;
    return kShifts[room - 1];
}

void RoomScene::OnCreate() {
    bTaskAnim = false;
    const float k = ScreenFitScale(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (LevelBg && LevelBg->object().Parent()) LevelBg->object().Parent()->SetLocalScale({k, k, k});
}

void RoomScene::OnStart() {
    GameData::bWatchVideoReady = false;
    Input::SetMultiTouch(false);
    SoundButton::ShowState(BtnSoundIcon, SoundOn, SoundOff);
    bMoreOptionsMenu = false;
    GameData::Init();
    if (Tutorial* tutorial = object().Get<Tutorial>()) {
        if (ItemsData::Playable(selectedRoom) && (GameData::TutorialShown == 0 || GameData::TestTutorial)) {
            tutorial->SetEnabled(true);
            Tutorial::bTutorial = true;
        } else {
            tutorial->DestroyTut();
            Tutorial::bTutorial = false;
        }
    }
    if (HintBg) HintBg->object().SetActive(true);
    ToolActionsLeft = {0, 0, 0};
    GameData::CurrentLevel = selectedRoom;
    GameData::TotalTasks = 0;
    GameData::CompletedTasks = 0;
    bPause = true;
    StartSequence("WaitStart", WaitStart());
    GameData::SetNewLevel();
    SetText(txtCompletedTasks, "0");
    if (imgHintsLeft && GameData::HintsLeft >= 0 && GameData::HintsLeft < static_cast<int>(hintsLeft.size()))
        imgHintsLeft->SetSprite(hintsLeft[static_cast<size_t>(GameData::HintsLeft)]);

    std::shared_ptr<const Sprite> background = Sprites::Load("BGCompressed/" + RoomName(selectedRoom));
    Object* hintBackground = HintBg ? HintBg->object().FindChild("BG") : nullptr;
    if (hintBackground) {
        if (Image* image = hintBackground->Get<Image>()) {
            image->SetSprite(background);
            image->SetEnabled(true);
        }
    }
    if (LevelBg) LevelBg->SetSprite(background);

    if (HintBg) KeepRoomScenery(HintBg->object());
    if (LevelBg && LevelBg->object().Parent()) KeepRoomScenery(*LevelBg->object().Parent());

    if (std::optional<float> shift = RoomShift(selectedRoom)) {
        if (LevelBg) {
            if (auto* rect = LevelBg->object().Get<RectTransform>()) rect->SetAnchoredPosition({0, *shift});
        }
        if (hintBackground) {
            if (auto* rect = hintBackground->Get<RectTransform>()) rect->SetAnchoredPosition({0, *shift});
        }
    }

    // Whatever the scene's authoring left on the anchors goes; it stays visible until the frame ends.
    for (Object* anchor : World::Current().FindAllWithTag("ANCHOR")) {
        for (const auto& child : anchor->Children()) Destroy(child.get());
    }
    CreateTools();
    CreateItems();
}

void RoomScene::KeepRoomScenery(Object& container) {
    const std::string keep = RoomName(selectedRoom);
    const std::vector<std::shared_ptr<Object>> children = container.Children();
    for (size_t i = children.size(); i-- > 0;) {
        Object& child = *children[i];
        if (child.Name() != keep && child.Name() != "BG")
            Destroy(&child);
        else
            child.SetActive(true);
    }
}

Sequence RoomScene::WaitStart() {
    co_await WaitSeconds(2.0f);
    bPause = false;
}

void RoomScene::CreateTools() {
    tools = CleaningTool::ReturnRoomTools(selectedRoom);
    static const struct {
        const char* templatePath;
        const char* slot;
        int toolNo;
    } kTools[] = {{"Prefabs/Tools/Duster", "Tool01Mask", 1},
                  {"Prefabs/Tools/Brush", "Tool02Mask", 2},
                  {"Prefabs/Tools/Sponge", "Tool03Mask", 3}};
    for (const auto& t : kTools) {
        Object* slot = World::Current().Find(t.slot);
        Object* tool = Instantiate(t.templatePath);
        if (!tool) continue;
        if (slot) tool->SetParent(slot, true);
        tool->SetLocalScale({1, 1, 1});
        if (CleaningTool* behaviour = tool->Get<CleaningTool>()) behaviour->ToolNo = t.toolNo;
    }
}

void RoomScene::CreateItems() {
    HintSprites.clear();
    if (Object* border = World::Current().Find("TopLeftBorder")) {
        Item::TopBorder = border->Position().y;
        Item::LeftBorder = border->Position().x;
    }
    if (!ItemsData::Playable(selectedRoom)) {
        // A room the asset check would reject is never played: it stays paused with no items.
        StopSequence("WaitStart");
        bPause = true;
        SetText(txtAllTasks, "0");
        return;
    }
    ItemsData::Init(selectedRoom);
    const int room = selectedRoom;
    // A row whose item cannot be built is left out of the count, so the room stays winnable; its line
    // says which row and why.
    const auto leaveOut = [room](const std::string& key, const std::string& why) {
        Log::Warning(RoomName(room) + ": item '" + key + "' cannot be built (" + why +
                     "); the room is played without it");
    };
    for (const auto& [key, data] : ItemsData::Active()) {
        const std::string name = ItemNames::NameOfKey(key);
        Log::Line(name);
        const std::vector<std::string> starts = ItemNames::SplitList(data.START_POS_ANCHORS);
        if (starts.empty()) {
            leaveOut(key, "no start anchor");
            continue;
        }
        const std::string& startAnchorName =
            starts[static_cast<size_t>(Random::Gameplay().Range(0, static_cast<int>(starts.size())))];
        Object* anchor = FindAnchor("ImageBG", room, startAnchorName);
        if (!anchor) {
            leaveOut(key, "no anchor ImageBG/" + RoomName(room) + "/" + startAnchorName);
            continue;
        }
        const ItemActionType action = data.ACTION;
        const bool placedOnAnEnd = action == ItemActionType::move || action == ItemActionType::moveAndChangeSprite ||
                                   action == ItemActionType::changeSprite;
        Object* end = placedOnAnEnd ? FindAnchor("ImageBG", room, data.END_POS_ANCHOR) : nullptr;
        if (placedOnAnEnd && !end) {
            leaveOut(key, "no end anchor ImageBG/" + RoomName(room) + "/" + data.END_POS_ANCHOR);
            continue;
        }
        Object* itemObject = Instantiate("Items/" + RoomName(room) + "/" + name);
        if (!itemObject || !itemObject->Get<Item>()) {
            leaveOut(key, itemObject ? "its template has no Item" : "no template Items/" + RoomName(room) + "/" + name);
            if (itemObject) Destroy(itemObject);
            continue;
        }
        GameData::TotalTasks += 1;
        itemObject->SetParent(anchor, false);
        anchor->SetLocalScale({1, 1, 1});
        itemObject->SetLocalPosition({0, 0, 0});
        itemObject->SetLocalScale({data.SCALE.x, data.SCALE.y, 1});
        itemObject->SetLocalRotation(static_cast<float>(data.START_ROT));
        itemObject->SetName(name);

        Item* item = itemObject->Get<Item>();
        item->itemActionType = data.ACTION;
        item->startRotation = static_cast<float>(data.START_ROT);
        item->endRotation = data.EndRotation();
        item->endScaleFactor = data.END_SCALE_FACTOR;
        item->itemHolder = data.ITEM_HOLDER;
        item->destroyWithItemHolder = data.DESTROY_WITH_I_H;
        item->DepnedentItemsList = data.ITEMS_LIST;
        item->StartPosition = itemObject->Position();

        if (placedOnAnEnd) {
            item->EndPosition = end->GetRef();
            item->alternativeEndPositions.clear();
            for (const std::string& alt : ItemNames::SplitList(data.END_POS_ANCHOR2)) {
                Object* altAnchor = FindAnchor("ImageBG", room, alt);
                item->alternativeEndPositions.push_back(altAnchor ? altAnchor->GetRef() : Ref<Object>());
            }
            item->alternativePrefabsName = data.PREFAB2;
        }
        if (action == ItemActionType::clean) {
            for (int slot = 1; slot <= 3; ++slot) {
                if (tools[static_cast<size_t>(slot - 1)] != data.TOOL) continue;
                itemObject->SetLayer(ProjectSettings::NameToLayer(RoomKit::DirtLayer(slot)));
                ToolActionsLeft[static_cast<size_t>(slot - 1)] += 1;
            }
            anchor->SetPosition(anchor->Position() + Vec3{0, 0, 0.1f});
        }
        const bool getsHint = action == ItemActionType::rotate || action == ItemActionType::changeSprite ||
                              ((action == ItemActionType::move || action == ItemActionType::moveAndChangeSprite) &&
                               !data.DESTROY_WITH_I_H);
        if (getsHint) CreateHintImage(*itemObject, name, startAnchorName, data);
    }
    FadeOutHint2();
    SetText(txtAllTasks, std::to_string(GameData::TotalTasks));
    SetText(txtCompletedTasks, "0");
}

void RoomScene::CreateHintImage(Object& itemObject, const std::string& name, const std::string& startAnchor,
                                const ItemData& data) {
    const int room = selectedRoom;
    const std::string hintName = ItemNames::VariantB(name);
    Object* hint = Instantiate("Items/" + RoomName(room) + "/" + hintName);
    if (!hint) return;
    hint->SetName("HLP_" + hintName);
    const Item* item = itemObject.Get<Item>();
    const std::string anchorName = data.ACTION == ItemActionType::rotate
                                       ? startAnchor
                                       : (item && item->EndPosition ? item->EndPosition->Name() : data.END_POS_ANCHOR);
    Object* anchor = FindAnchor("HelpImageBG", room, anchorName);
    if (!anchor) {
        Log::Warning("hint '" + hint->Name() + "': no anchor HelpImageBG/" + RoomName(room) + "/" + anchorName);
        Destroy(hint);
        return;
    }
    hint->SetParent(anchor, false);
    anchor->SetLocalScale({1, 1, 1});
    hint->SetLocalPosition({0, 0, 0});
    hint->SetLocalScale({data.SCALE.x * data.END_SCALE_FACTOR, data.SCALE.y * data.END_SCALE_FACTOR, 1});
    hint->SetLocalRotation(data.EndRotation());
    auto addHintSprite = [this](Object& o) {
        if (SpriteRenderer* r = o.Get<SpriteRenderer>()) {
            r->sortingLayerName = "HINT";
            HintSprites.push_back(Ref<SpriteRenderer>(std::static_pointer_cast<SpriteRenderer>(r->shared_from_this())));
        }
    };
    addHintSprite(*hint);
    if (hint->Name() == "HLP_Chandelier" && hint->ChildCount() > 0 && hint->Child(0)->Name() == "Chandelier") {
        Log::Line("SP SL");
        addHintSprite(*hint->Child(0));
    }
    if (Collider2D* collider = hint->Get<Collider2D>()) collider->SetEnabled(false);
    if (Item* hintItem = hint->Get<Item>()) hintItem->SetEnabled(false);
}

void RoomScene::FadeOutHint2() {
    for (const Ref<SpriteRenderer>& r : HintSprites) {
        if (r) r->color = Color(1, 1, 1, 0);
    }
    if (HintBg) {
        HintBg->SetAlpha(0);
        HintBg->object().SetActive(false);
    }
}

void RoomScene::TaskCompleted(Vec3 itemPos) {
    if (SoundManager* sound = Sound()) sound->Play_TaskCompleted();
    if (psController && animTasks) psController->ShootPS(itemPos, animTasks->object().Position());
    GameData::CompletedTasks += 1;
    if (GameData::CompletedTasks < GameData::TotalTasks) {
        if (animTasks) animTasks->SetTrigger("tTaskCompleted");
    } else {
        // A report after the last one keeps the count at the total.
        GameData::CompletedTasks = GameData::TotalTasks;
        bPause = true;
        if (animTasks) animTasks->SetTrigger("tAllTasksCompleted");
        StartSequence("End");
    }
    SetText(txtCompletedTasks, std::to_string(GameData::CompletedTasks));
}

Sequence RoomScene::End() {
    object().SendMessage("StopTimer");
    // The next room opens with the last task, not with the popup: leaving the room during the
    // second's wait must not lose it.
    const bool lastRoom = GameData::CurrentLevel > 7;
    if (!lastRoom) GameData::UnlockLevel();
    co_await WaitSeconds(1.0f);
    // The last room has no next one: its win popup carries no next-level button.
    ShowPopUp(lastRoom ? PopUpWIN : PopUpLevelCompleted);
}

void RoomScene::OutOfTime() {
    bPause = true;
    if (GameData::bWatchVideoReady && videoBonusTime == 0) {
        ShowPopUp(PopUpWatchVideoForTime);
        videoBonusTime += 1;
    } else {
        ShowPopUp(PopUpLevelFailed);
    }
}

void RoomScene::ShowPopUp(const Ref<Object>& popup) {
    if (menuManager) menuManager->ShowPopUpMenu(popup);
}

void RoomScene::ClosePopUp(const Ref<Object>& popup) {
    if (menuManager) menuManager->ClosePopUpMenu(popup);
}

void RoomScene::SetBlockRays(bool blockRays) {
    if (BlockAll) BlockAll->SetBlocksRaycasts(blockRays);
}

void RoomScene::btnPauseClick() {
    if (bPause || Tutorial::bTutorial || bTaskAnim || AllTasksDone()) return;
    bPause = true;
    if (bMoreOptionsMenu) btnMenuClick();
    SetBlockRays(true);
    StartSequence("SetBlockAll", SetBlockAll(GameData::AnimationInactiveTime, false));
    ShowPopUp(PopUpPause);
}

void RoomScene::btnResumeGameClick() {
    ClickSound();
    StartSequence("DelayPause");
    ClosePopUp(PopUpPause);
    SetBlockRays(true);
    StartSequence("SetBlockAll", SetBlockAll(GameData::AnimationInactiveTime, false));
}

Sequence RoomScene::DelayPause() {
    co_await WaitSeconds(0.7f);
    bPause = false;
}

Sequence RoomScene::SetBlockAll(float time, bool blockRays) {
    if (!BlockAll) {
        if (Object* foreground = World::Current().Find("ForegroundBlockAll"))
            BlockAll = BehaviourRefOf<Group>(foreground);
    }
    co_await WaitSeconds(time);
    if (!BlockAll) co_return;
    BlockAll->SetBlocksRaycasts(blockRays);
    BlockAll->SetAlpha(blockRays ? 1.0f : 0.0f);
}

void RoomScene::btnMenuClick() {
    ClickSound();
    bMoreOptionsMenu = !bMoreOptionsMenu;
    if (BtnMenuBG) {
        // The button's background mirrors on every toggle, so its arrow points the way it will go.
        Object& bg = BtnMenuBG->object();
        bg.SetLocalScale({-bg.LocalScale().x, 1, 1});
    }
    if (bMoreOptionsMenu) {
        if (animMoreOptionsMenu) {
            animMoreOptionsMenu->ResetTrigger("tHide");
            animMoreOptionsMenu->SetTrigger("tShow");
        }
        StopSequence("AutoHideMoreOptionsMenu");
        StartSequence("AutoHideMoreOptionsMenu");
    } else {
        if (animMoreOptionsMenu) {
            animMoreOptionsMenu->ResetTrigger("tShow");
            animMoreOptionsMenu->SetTrigger("tHide");
        }
        StopSequence("AutoHideMoreOptionsMenu");
    }
}

Sequence RoomScene::AutoHideMoreOptionsMenu() {
    float waited = 0;
    while (true) {
        if (!bPause) waited += 0.5f;
        co_await WaitSeconds(0.5f);
        if (waited >= 5.0f) break;
    }
    Log::Line("HIDE MORE OPTIONS");
    HideMoreOptionsMenu();
}

void RoomScene::HideMoreOptionsMenu() {
    if (animMoreOptionsMenu) {
        animMoreOptionsMenu->ResetTrigger("tShow");
        animMoreOptionsMenu->SetTrigger("tHide");
    }
    bMoreOptionsMenu = false;
    if (BtnMenuBG) BtnMenuBG->object().SetLocalScale({1, 1, 1});
}

void RoomScene::btnMoreAppsClick() {
    // Unlike the pause, this does not look at bPause.
    if (Tutorial::bTutorial || bTaskAnim || AllTasksDone()) return;
    bPause = true;
    ClickSound();
    ShowPopUp(PopUpCrossPromotion);
    EscapeButtonManager::AddEscapeButonFunction("btnCloseMoreAppsClick", "");
}

void RoomScene::btnCloseMoreAppsClick() {
    auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
    Log::Line(stack.empty() ? std::string() : stack.top());
    // The back key pops this entry before it calls here; the popup's own button must pop it too, or
    // a later press would "close" a popup that is gone and lift the pause from under another one.
    if (!stack.empty() && stack.top() == "btnCloseMoreAppsClick") stack.pop();
    if (!PopUpCrossPromotion || !PopUpCrossPromotion->ActiveSelf()) return;
    StartSequence("DelayPause");
    ClickSound();
    ClosePopUp(PopUpCrossPromotion);
}

void RoomScene::btnHomeClick() {
    ClickSound();
    // A map that cannot be loaded leaves the level as it was: the clock running, touches let through.
    if (!SceneManager::LoadScene("Map")) return;
    AdController::ShowInterstitialAds = true;
    object().SendMessage("StopTimer");
    SetBlockRays(true);
}

void RoomScene::btnReplayClick() {
    AdController::ShowInterstitialAds = true;
    object().SendMessage("StopTimer");
    ClickSound();
    SetBlockRays(true);
    SceneManager::LoadScene("Room");  // the same room: selectedRoom is unchanged
}

void RoomScene::btnNextLevelClick() {
    AdController::ShowInterstitialAds = true;
    ClickSound();
    const int next = GameData::CurrentLevel + 1;
    if (!ItemsData::HasContent(next) || !ItemsData::Playable(next)) {
        // An empty or refused room would leave the player paused in front of nothing: say so, then the map.
        ClosePopUp(PopUpLevelCompleted);
        if (menuManager)
            menuManager->ShowPopUpMessage("Coming soon", "Room " + std::to_string(next) +
                                                             " is still being set up. Pick another room on the map!");
        StartSequence("LeaveForMap", LeaveForMap());
        return;
    }
    GameData::CurrentLevel = next;
    selectedRoom = next;
    SetBlockRays(true);
    SceneManager::LoadScene("Room");
}

Sequence RoomScene::LeaveForMap() {
    co_await WaitSeconds(2.5f);
    SetBlockRays(true);
    if (!SceneManager::LoadScene("Map")) SetBlockRays(false);
}

void RoomScene::btnSoundClick() { SoundButton::Toggle(BtnSoundIcon, SoundOn, SoundOff); }

void RoomScene::ClickSound() { SoundButton::Click(); }

namespace {
engine::ClassLoadValues classLoad{RoomScene::bTaskAnim, RoomScene::bPause, RoomScene::bMoreOptionsMenu,
                                  RoomScene::selectedRoom, RoomScene::ToolActionsLeft};
}  // namespace

void RoomScene::ResetStatics() { classLoad.Restore(); }

void RoomScene::Describe(ClassInfo<RoomScene>& info) {
    info.Field("PopUpCrossPromotion", &RoomScene::PopUpCrossPromotion);
    info.Field("PopUpPause", &RoomScene::PopUpPause);
    info.Field("PopUpLevelCompleted", &RoomScene::PopUpLevelCompleted);
    info.Field("PopUpLevelFailed", &RoomScene::PopUpLevelFailed);
    info.Field("PopUpWatchVideoForTime", &RoomScene::PopUpWatchVideoForTime);
    info.Field("PopUpVideoNotAvailable", &RoomScene::PopUpVideoNotAvailable);
    info.Field("PopUpWIN", &RoomScene::PopUpWIN);
    info.Field("menuManager", &RoomScene::menuManager);
    info.Field("SoundOn", &RoomScene::SoundOn);
    info.Field("SoundOff", &RoomScene::SoundOff);
    info.Field("BtnSoundIcon", &RoomScene::BtnSoundIcon);
    info.Field("BtnMenuBG", &RoomScene::BtnMenuBG);
    info.Field("animMoreOptionsMenu", &RoomScene::animMoreOptionsMenu);
    info.Field("BlockAll", &RoomScene::BlockAll);
    info.Field("HintBg", &RoomScene::HintBg);
    info.Field("LevelBg", &RoomScene::LevelBg);
    info.Field("animTasks", &RoomScene::animTasks);
    info.Field("txtAllTasks", &RoomScene::txtAllTasks);
    info.Field("txtCompletedTasks", &RoomScene::txtCompletedTasks);
    info.Field("txtHintsLeft", &RoomScene::txtHintsLeft);
    info.Field("imgHintsLeft", &RoomScene::imgHintsLeft);
    info.Field("imgHintsLeftOff", &RoomScene::imgHintsLeftOff);
    info.Field("hintsLeft", &RoomScene::hintsLeft);
    info.Field("btnHintsLeft", &RoomScene::btnHintsLeft);
    info.Field("psController", &RoomScene::psController);
    info.Message("TaskCompleted", &RoomScene::TaskCompleted);
    info.Message("OutOfTime", &RoomScene::OutOfTime);
    info.Message("btnPauseClick", &RoomScene::btnPauseClick);
    info.Message("btnResumeGameClick", &RoomScene::btnResumeGameClick);
    info.Message("btnMenuClick", &RoomScene::btnMenuClick);
    info.Message("btnMoreAppsClick", &RoomScene::btnMoreAppsClick);
    info.Message("btnCloseMoreAppsClick", &RoomScene::btnCloseMoreAppsClick);
    info.Message("btnHomeClick", &RoomScene::btnHomeClick);
    info.Message("btnReplayClick", &RoomScene::btnReplayClick);
    info.Message("btnNextLevelClick", &RoomScene::btnNextLevelClick);
    info.Message("btnSoundClick", &RoomScene::btnSoundClick);
    info.Message("ClickSound", &RoomScene::ClickSound);
    info.Message("ShowHint", &RoomScene::ShowHint);
    info.Message("btnWatchVideoTime", &RoomScene::btnWatchVideoTime);
    info.Message("btnTimeNoThanksClick", &RoomScene::btnTimeNoThanksClick);
    info.Message("btnClosePopUpVideoNotAvailable", &RoomScene::btnClosePopUpVideoNotAvailable);
    info.Message("FinishWatchingVideo", &RoomScene::FinishWatchingVideo);
    info.Message("FinishWatchingVideoError", &RoomScene::FinishWatchingVideoError);
    info.Message("RewardedVideoFinished", &RoomScene::RewardedVideoFinished);
    info.Sequence("WaitStart", &RoomScene::WaitStart);
    info.Sequence("End", &RoomScene::End);
    info.Sequence("LeaveForMap", &RoomScene::LeaveForMap);
    info.Sequence("DelayPause", &RoomScene::DelayPause);
    info.Sequence("AutoHideMoreOptionsMenu", &RoomScene::AutoHideMoreOptionsMenu);
    info.Sequence("FadeInHint", &RoomScene::FadeInHint);
    info.Sequence("FadeOutHint", &RoomScene::FadeOutHint);
    info.Sequence("TimeNoThanks", &RoomScene::TimeNoThanks);
    info.Sequence("ErrorWatchVideoUnblock", &RoomScene::ErrorWatchVideoUnblock);
    info.Sequence("CloseHintError", &RoomScene::CloseHintError);
    info.Sequence("DelayErrorMessage", &RoomScene::DelayErrorMessage);
}
