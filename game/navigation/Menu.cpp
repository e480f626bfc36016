#include "game/navigation/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

Ref<Group> GroupAt(std::string_view path) {
    Object* o = World::Current().Find(path);
    return o ? BehaviourRefOf<Group>(o) : Ref<Group>();
}

}  // namespace

void Menu::OnCreate() {
    _animtor = BehaviourRefOf<Animator>(&object());
    if (RectTransform* rect = object().Get<RectTransform>()) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

void Menu::OnStart() { BlockAll = GroupAt("Canvas/BlockAll"); }

Group* Menu::Blocker() {
    if (!BlockAll) BlockAll = GroupAt("BlockAll");
    return BlockAll.Get();
}

void Menu::OpenMenu() {
    Group* blocker = Blocker();
    if (_animtor) {
        _animtor->SetTrigger("tOpen");
        _animtor->ResetTrigger("tClose");
    }
    if (blocker) blocker->SetBlocksRaycasts(true);
}

void Menu::CloseMenu() {
    Group* blocker = Blocker();
    if (_animtor) {
        _animtor->SetTrigger("tClose");
        _animtor->ResetTrigger("tOpen");
    }
    // A panel that is already put away plays no closing animation, so nothing would lower the
    // blocker again: the screen would stay locked.
    if (blocker && object().ActiveInHierarchy()) blocker->SetBlocksRaycasts(true);
}

void Menu::MenuOpened() {
    Group* blocker = Blocker();
    Log::Line("Menu opened");
    if (blocker) blocker->SetBlocksRaycasts(false);
}

void Menu::MenuClosed() {
    Group* blocker = Blocker();
    Log::Line("Menu closed");
    if (blocker) blocker->SetBlocksRaycasts(false);
    object().SetActive(false);
}

void Menu::ResetObject() { object().SetActive(false); }

void Menu::DisableObject(std::string name) {
    if (Object* o = World::Current().Find(name)) o->SetActive(false);
}

void Menu::Describe(ClassInfo<Menu>& info) {
    info.Message("OpenMenu", &Menu::OpenMenu);
    info.Message("CloseMenu", &Menu::CloseMenu);
    info.Message("MenuOpened", &Menu::MenuOpened);
    info.Message("MenuClosed", &Menu::MenuClosed);
    info.Message("ResetObject", &Menu::ResetObject);
    info.Message("DisableObject", &Menu::DisableObject);
}
