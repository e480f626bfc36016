#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "game/navigation/OverlayPanel.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The six-day reward calendar on the "DailyReward" panel. Each time its scene loads it compares
// today with the last visit stored under "VremeQuit": the next calendar day advances the calendar
// (after day 6 it starts at day 1 again), a longer absence starts it at day 1, and the same day or
// a clock that went back shows nothing. Collecting adds the day's amount to the coins ("MoneyCount")
// once, counts the panel's coin display up to it and slides the panel out; the screen's main camera
// object hears "ShowCoins" when the coins have landed. In sight, it holds the screen's popups back
// and the back key sends it away (an OverlayPanel).
class DailyRewards : public engine::Behaviour, public OverlayPanel {
public:
    // Coins per calendar day; index 0 belongs to no day. Every amount is a multiple of 10.
    inline static const std::array<int, 7> DailyRewardAmount = {0, 100, 200, 300, 400, 500, 1000};
    // The calendar day: 0 before the first due reward, then 1 to 6.
    inline static int LevelReward = 0;

    bool rewardCompleted = false;
    engine::Ref<engine::Text> moneyText;
    engine::DateTime quitTime;
    std::string lastPlayDate, timeQuitString;
    std::string enterDay, enterMonth, enterYear;
    std::string quitDay, quitMonth, quitYear;
    // Where collected coins would go on the screen (the title screen's coin display); optional.
    engine::Ref<engine::Object> coinDisplay;

    // How today's visit relates to the last one, by calendar dates.
    enum class Visit {
        None,     // the same day, or a clock that went back: nothing is shown or stored
        NextDay,  // exactly one calendar day later: the calendar advances
        Reset,    // later, in another month or year: day 1, animated on Day1
        Gap,      // later, within the same month: day 1, animated on "DayOne"
    };
    static Visit ClassifyVisit(const engine::DateTime& lastVisit, const engine::DateTime& today);

    // Runs when the panel's scene loads: the start-up check, which may bring the panel in.
    void OnCreate() override;
    // Runs before the first frame, after the screen's back-key stack is made: a calendar in sight
    // puts "CloseDailyReward" on it, so the back key sends the calendar away before anything else.
    void OnStart() override;
    // Runs when the app goes to the background or comes back; going stores the time of the visit.
    void OnAppPause(bool paused) override;
    // Runs once when the app quits; stores the time of the visit.
    void OnAppQuit() override;

    void TakeReward();
    void TakeSixthReward();
    void Collect();
    void HideAfterSixtDay();
    // From its arrival until it has slid out.
    bool InSight() const override { return inSight_; }
    // The back key's way to send the calendar out.
    void SendAway() override { HideAfterSixtDay(); }
    void SetActiveDay(int dayNumber);
    // Tells the days apart by more than their colour: a tick on each day before today (collected on
    // the days before), a glow behind today, neither on the days to come.
    void MarkDays(int today);
    // The end event of the departing animation: the panel lets touches through again and its
    // back-key entry goes.
    void DailyRewardGone();

    // Counts the coin display up by kolicina in ten steps of 0.07 s, stores the time of the visit
    // and, 0.2 s later, slides the panel out. Ends there, when the panel is sent out before, or
    // with the panel's scene.
    engine::Sequence moneyCounter(int kolicina);

    static void Describe(engine::ClassInfo<DailyRewards>& info);

private:
    void StoreVisitTime();
    void ShowPanel(int dayNumber, const std::string& animatedDay);
    // Slides the panel out, once whatever sends it (the close button, the end of the count).
    void Depart();
    // Adds coins to "MoneyCount" (stopping at its top) and saves.
    static void Credit(int coins);
    static void ShowCoinsOnScreen();
    void PlayOnPanel(const std::string& state);
    void CatchTouches(bool on);

    bool offered_ = false;  // the panel came in on this visit: there is a reward to take
    bool departing_ = false;
    bool inSight_ = false;
};
