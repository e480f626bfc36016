#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"

namespace engine {
class Group;
class Image;
class Text;
}  // namespace engine

class MenuManager;

// The title screen's controller, on its main camera object: play (to the map), sound, help, more
// games, the settings panel and the coin count. The back key's base entry "ExitGame" asks for an
// interstitial; the app stays open.
class HomeScene : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Sprite> SoundOn;
    std::shared_ptr<const engine::Sprite> SoundOff;
    engine::Ref<engine::Image> BtnSoundIcon;
    engine::Ref<engine::Object> PopUpCrossPromotion;
    engine::Ref<engine::Object> PopUpRate;
    engine::Ref<engine::Object> PopUpInterstitial;
    engine::Ref<engine::Object> PopUpHelp;
    engine::Ref<MenuManager> menuManager;
    engine::Ref<engine::Group> BlockAll;
    engine::Ref<engine::Object> PopUpSettings;
    engine::Ref<engine::Text> txtCoins;

    // Runs before the first frame: one touch at a time, the blocker down, the sound icon, the
    // tutorial state re-read and the coins shown.
    void OnStart() override;

    void btnPlayClick();
    void btnSoundClick();
    void btnHelpClick();
    void btnCloseHelpClick();
    void btnMoreGamesClick();
    void btnSettingsClick();
    void btnCloseSettingsClick();
    void ExitGame();
    // The back key's entry while the reward calendar is in sight: sends the calendar away.
    void CloseDailyReward();
    void ClickSound();
    // Shows the stored coin count; whoever changes "MoneyCount" may call it to refresh the display.
    void ShowCoins();
    // A coin count as the title shows it, its thousands set apart as the language does: 9999999 is
    // "9,999,999" in English, "9.999.999" in German.
    static std::string CoinText(int coins);
    // Shows the sound switch on the sound button; the settings panel calls it when it turns it.
    void ShowSoundState();

    static void Describe(engine::ClassInfo<HomeScene>& info);

private:
    // Ends with the load of "Map" 0.3 s after the play button.
    engine::Sequence LoadMap();
};
