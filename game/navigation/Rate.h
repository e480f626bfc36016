#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Sequence.h"

// The rate prompt "PopUpRate" of the home screen: one to five stars, and a high rating opens the
// game's store page. Any answer, no-thanks included, ends the asking for good ("alreadyRated").
// When it is shown is MenuManager's start-of-run check, from the launch count of the loading screen.
class Rate : public engine::Behaviour {
public:
    std::string rateURL;
    std::string rateUrlAndroid;  // the game's store page, a setting of the scene
    std::string rateUrlIOS;      // the other platform's page; not opened on this one
    inline static int appStartedNumber = 0;
    inline static int alreadyRated = 0;  // 1 once the player answered
    bool rateClicked = false;

    // Runs before the first frame: the address a high rating opens.
    void OnStart() override;

    // A star, 1 to 5: only the first tap on this popup counts.
    void RateClicked(int number);
    void NoThanks();
    void HideRateMenu(engine::Ref<engine::Object> menu);
    void ShowRateMenu();

    static void Describe(engine::ClassInfo<Rate>& info);

private:
    static void StoreAnswered();
    void ShowStars(int number);
    void HideRatePopUp();
    // Shows the stars, opens the store for 4 or 5, and closes the popup half a second later.
    engine::Sequence ActivateStars(int number);
};
