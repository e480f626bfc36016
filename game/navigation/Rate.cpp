#include "game/navigation/Rate.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/OpenUrl.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/navigation/MenuManager.h"
#include "game/state/GameStatics.h"
#include "game/state/PrefKeys.h"

using namespace engine;

void Rate::OnStart() { rateURL = rateUrlAndroid; }

void Rate::StoreAnswered() {
    alreadyRated = 1;
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(PrefKeys::AlreadyRated, 1);
    store.Save();
}

void Rate::RateClicked(int number) {
    if (rateClicked) return;
    StoreAnswered();
    rateClicked = true;
    StartSequence("ActivateStars", Value(number));
}

void Rate::NoThanks() {
    StoreAnswered();
    HideRatePopUp();
}

void Rate::HideRatePopUp() {
    if (Object* popup = World::Current().Find("PopUpRate")) HideRateMenu(popup->GetRef());
}

void Rate::HideRateMenu(Ref<Object> menu) {
    Object* canvas = World::Current().Find("Canvas");
    if (MenuManager* manager = canvas ? canvas->Get<MenuManager>() : nullptr) manager->ClosePopUpMenu(menu);
}

void Rate::ShowRateMenu() {
    if (Animator* animator = object().Get<Animator>()) animator->Play("Open");
}

void Rate::ShowStars(int number) {
    for (int i = 1; i <= number; ++i) {
        const std::string n = std::to_string(i);
        const std::string path = "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + n + "/Star" + n;
        if (Object* star = World::Current().Find(path)) {
            if (Image* image = star->Get<Image>()) image->SetEnabled(true);
        }
    }
}

Sequence Rate::ActivateStars(int number) {
    if (number >= 1 && number <= 3) {
        ShowStars(number);
        co_await WaitSeconds(0.5f);
        HideRatePopUp();
        co_await NextFrame();
    } else if (number == 4 || number == 5) {
        ShowStars(number);
        OpenUrl(rateURL);
        co_await WaitSeconds(0.5f);
        HideRatePopUp();
        co_await WaitSeconds(0.5f);
        co_await NextFrame();
    } else {
        co_await NextFrame();
    }
    StoreAnswered();
}

void Rate::Describe(ClassInfo<Rate>& info) {
    info.Field("rateUrlAndroid", &Rate::rateUrlAndroid);
    info.Field("rateUrlIOS", &Rate::rateUrlIOS);
    info.Message("RateClicked", &Rate::RateClicked);
    info.Message("NoThanks", &Rate::NoThanks);
    info.Message("HideRateMenu", &Rate::HideRateMenu);
    info.Message("ShowRateMenu", &Rate::ShowRateMenu);
    info.Sequence("ActivateStars", &Rate::ActivateStars);
}

namespace {
engine::ClassLoadValues classLoad{GameStatics(), Rate::appStartedNumber, Rate::alreadyRated};
}  // namespace
