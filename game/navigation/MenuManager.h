#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class Menu;

// The popup manager of a screen, on its "Canvas": opens and closes popups through their Menu,
// keeps the back-key stack in step with them (on every screen but "Room"), fills and shows the
// message popup "PopUps/PopUpMessage", and on the first "Home" of a run decides whether to ask for
// a rating. Which popup is open is one static for all screens.
class MenuManager : public engine::Behaviour {
public:
    engine::Ref<Menu> currentMenu;
    engine::Ref<Menu> currentPopUpMenu;
    inline static std::string activeMenu;  // "" when no popup is open
    std::vector<engine::Ref<engine::Object>> disabledObjects;
    engine::Ref<engine::Object> ratePopUp;
    engine::Ref<engine::Object> crossPromotionInterstitial;
    inline static bool bStartInterstitalShown = false;
    // Wired in the scene: parts of the screen a popup's ribbon would stand on (the map's own title
    // ribbon), hidden while a popup is open so two ribbons never stack.
    std::vector<engine::Ref<engine::Object>> hiddenUnderPopUps;

    // Runs before the first frame of every screen: no popup open, the listed objects hidden, and on
    // the run's first "Home" the rate check.
    void OnStart() override;

    void ShowPopUpMenu(engine::Ref<engine::Object> menu);
    void ClosePopUpMenu(engine::Ref<engine::Object> menu);
    // The back key's way of closing: by the popup's name, and only when it is active.
    void ClosePopUpMenuEsc(std::string menuName);

    void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
    void ShowPopUpMessageTitleText(std::string messageTitleText);
    void ShowPopUpMessageCustomMessageText(std::string messageText);
    void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
    void ShowPopUpDialogTitleText(std::string dialogTitleText);
    void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);
    void ShowMessage(std::string message);

    void LoadScene(std::string levelName);
    void LoadSceneAsync(std::string levelName);
    void EnableObject(engine::Ref<engine::Object> target);
    void DisableObject(engine::Ref<engine::Object> target);
    void PlayButtonClicked();

    static void Describe(engine::ClassInfo<MenuManager>& info);

private:
    // Closes a panel one frame later, animation only: no sound, no stack change, activeMenu kept.
    engine::Sequence HidePopUp(engine::Ref<engine::Object> menu);
    void StartOfRunRateCheck();
    // Opens the rate popup once no reward calendar is in sight; ends there or with the screen.
    engine::Sequence ShowRateAfterCalendar();
    engine::Ref<engine::Object> ChildRef(const char* path) const;
    engine::Object* MessagePopUp() const;
    void SetMessageText(const char* path, const std::string& text) const;
    // The message's title, or in its place the header's icon when the title is empty.
    void SetMessageTitle(const std::string& title) const;
    void ShowUnderPopUps(bool shown) const;
};
