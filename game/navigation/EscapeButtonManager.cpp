#include "game/navigation/EscapeButtonManager.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Group.h"
#include "game/state/GameStatics.h"

using namespace engine;

namespace {

constexpr char kSeparator = '*';

void SendToMainCamera(const std::string& method, const Value& argument = {}) {
    if (Camera* camera = Camera::Main()) camera->object().SendMessage(method, argument);
}

// The screen's input blocker is up while a popup opens or closes and while the screen is on its
// way to another: the back key is input too, and what it would act on is still moving.
bool ScreenTakesNoInput() {
    const Object* blocker = World::Current().Find("Canvas/BlockAll");
    const Group* group = blocker ? blocker->Get<Group>() : nullptr;
    return group && group->BlocksRaycasts();
}

}  // namespace

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam) {
    EscapeButonFunctionStack.push(functionParam.empty() ? functionName : functionName + kSeparator + functionParam);
}

EscapeButtonManager::Entry EscapeButtonManager::SplitEntry(const std::string& entry) {
    const size_t star = entry.find(kSeparator);
    if (star == std::string::npos) return {entry, ""};
    const size_t end = entry.find(kSeparator, star + 1);
    return {entry.substr(0, star),
            entry.substr(star + 1, end == std::string::npos ? std::string::npos : end - star - 1)};
}

void EscapeButtonManager::OnStart() { object().MarkPersistent(); }

void EscapeButtonManager::OnSceneLoaded(const std::string& sceneName) {
    EscapeButonFunctionStack = {};
    bDisableEsc = false;
    if (sceneName == "Home")
        AddEscapeButonFunction("ExitGame");
    else if (sceneName == "Map")
        AddEscapeButonFunction("btnBackClick");
    else if (sceneName == "Room")
        AddEscapeButonFunction("btnPauseClick");
}

void EscapeButtonManager::OnUpdate() {
    if (bDisableEsc || !Input::BackPressed() || ScreenTakesNoInput()) return;
    if (!EscapeButonFunctionStack.empty()) {
        Log::Line(std::to_string(EscapeButonFunctionStack.size()) + "    " + EscapeButonFunctionStack.top());
        bDisableEsc = true;
        SendTopEntry();
    }
    // Started on an empty stack too: a lock taken by a later press may then end early.
    StartSequence("DisableEsc", DisableEsc());
}

void EscapeButtonManager::SendTopEntry() {
    const std::string entry = EscapeButonFunctionStack.top();
    if (entry.find(kSeparator) != std::string::npos) {
        const auto [name, param] = SplitEntry(entry);
        Log::Line(name);
        if (name == "ClosePopUpMenuEsc") {
            // The entry stays: closing the popup removes it.
            if (Object* canvas = World::Current().Find("Canvas")) canvas->SendMessage(name, param);
        } else {
            SendToMainCamera(name, param);
            EscapeButonFunctionStack.pop();
        }
        return;
    }
    // A room's or a map's sole base entry is never used up: every press in a room asks for the
    // pause, and every press on the map asks before leaving, however often the player said no.
    if (EscapeButonFunctionStack.size() == 1 && (entry == "btnPauseClick" || entry == "btnBackClick")) {
        SendToMainCamera(entry);
        return;
    }
    EscapeButonFunctionStack.pop();
    SendToMainCamera(entry);
}

Sequence EscapeButtonManager::DisableEsc() {
    co_await WaitSeconds(2.0f);
    bDisableEsc = false;
}

namespace {
engine::ClassLoadValues classLoad{GameStatics(), EscapeButtonManager::EscapeButonFunctionStack};
}  // namespace

void EscapeButtonManager::Describe(ClassInfo<EscapeButtonManager>& info) {
    info.Field("bDisableEsc", &EscapeButtonManager::bDisableEsc);
    info.Sequence("DisableEsc", &EscapeButtonManager::DisableEsc);
}
