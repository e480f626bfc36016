#include "game/extras/DailyRewards.h"

#include <charconv>
#include <cstdint>
#include <stack>

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/state/GameStatics.h"
#include "game/state/PrefKeys.h"

using namespace engine;

namespace {

constexpr const char* kPanel = "DailyReward";
constexpr const char* kCoinText = "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";
constexpr int kDays = PrefKeys::kRewardDays;
// The back-key entry of a calendar in sight; the screen's controller sends it away.
constexpr const char* kBackEntry = "CloseDailyReward";

PreferenceStore& Store() { return PreferenceStore::Current(); }

// What the coin display shows, read back as a number; anything else counts as 0.
int ShownNumber(const Text* text) {
    if (!text) return 0;
    const std::string& s = text->GetText();
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

void PlayState(const std::string& objectName, const std::string& state) {
    if (Object* o = World::Current().Find(objectName)) {
        if (Animator* animator = o->Get<Animator>()) animator->Play(state);
    }
}

}  // namespace

DailyRewards::Visit DailyRewards::ClassifyVisit(const DateTime& lastVisit, const DateTime& today) {
    const int64_t days = DateTime::DaysBetween(lastVisit, today);
    if (days < 1) return Visit::None;
    if (days == 1) return Visit::NextDay;
    // The calendar has always let February's 28th lead into March, leap year or not; players who
    // come back on 1 March after the 28th keep their run.
    if (lastVisit.month == 2 && lastVisit.day == 28 && today.month == 3 && today.day == 1 &&
        today.year == lastVisit.year)
        return Visit::NextDay;
    if (today.year == lastVisit.year && today.month == lastVisit.month) return Visit::Gap;
    return Visit::Reset;
}

void DailyRewards::OnCreate() {
    Object* coinText = World::Current().Find(kCoinText);
    moneyText = coinText ? BehaviourRefOf<Text>(coinText) : Ref<Text>();
    if (moneyText) moneyText->SetText("0");
    if (Object* coin = object().FindChild("FlyingCoin")) coin->SetActive(false);

    const DateTime today = Clock::Now();
    enterDay = std::to_string(today.day);
    enterMonth = std::to_string(today.month);
    enterYear = std::to_string(today.year);

    LevelReward = PrefKeys::ReadInt(PrefKeys::LevelReward, 0);

    std::optional<DateTime> last;
    if (Store().HasKey(PrefKeys::VremeQuit)) {
        lastPlayDate = Store().GetString(PrefKeys::VremeQuit);
        last = DateTime::Parse(lastPlayDate);
        if (!last)
            Log::Warning("daily rewards: the stored visit '" + Store().StoredText(PrefKeys::VremeQuit) +
                         "' cannot be read (" + PrefKeys::Refusal(PrefKeys::VremeQuit) +
                         "); the calendar starts afresh");
    }
    if (!last) {
        LevelReward = 0;
        Store().SetInt(PrefKeys::LevelReward, 0);
        Store().Save();
        return;
    }
    quitTime = *last;
    quitDay = std::to_string(quitTime.day);
    quitMonth = std::to_string(quitTime.month);
    quitYear = std::to_string(quitTime.year);

    switch (ClassifyVisit(quitTime, today)) {
        case Visit::None:
            return;
        case Visit::NextDay:
            LevelReward = LevelReward <= kDays - 1 ? LevelReward + 1 : 1;
            ShowPanel(LevelReward, "Day" + std::to_string(LevelReward));
            break;
        case Visit::Reset:
            LevelReward = 1;
            ShowPanel(1, "Day1");
            break;
        case Visit::Gap:
            LevelReward = 1;
            ShowPanel(1, "DayOne");
            break;
    }
    Store().SetInt(PrefKeys::LevelReward, LevelReward);
    // The visit counts from now on: loading this screen again today finds a same-day visit, so the
    // calendar advances at most once per calendar day.
    StoreVisitTime();
}

void DailyRewards::OnStart() {
    if (offered_) EscapeButtonManager::AddEscapeButonFunction(kBackEntry);
}

void DailyRewards::ShowPanel(int dayNumber, const std::string& animatedDay) {
    offered_ = true;
    inSight_ = true;
    PlayOnPanel("DailyRewardArrival");
    CatchTouches(true);
    SetActiveDay(dayNumber);
    MarkDays(dayNumber);
    PlayState(animatedDay, "DailyRewardDay");
}

void DailyRewards::MarkDays(int today) {
    for (int day = 1; day <= kDays; ++day) {
        Object* tile = World::Current().Find("Day" + std::to_string(day));
        if (!tile) continue;
        if (Object* tick = tile->FindChild("Claimed")) tick->SetActive(day < today);
        if (Object* glow = tile->FindChild("Glow")) glow->SetActive(day == today);
    }
}

void DailyRewards::PlayOnPanel(const std::string& state) { PlayState(kPanel, state); }

void DailyRewards::CatchTouches(bool on) {
    if (Object* panel = World::Current().Find(kPanel)) {
        if (Group* group = panel->Get<Group>()) group->SetBlocksRaycasts(on);
    }
}

void DailyRewards::StoreVisitTime() {
    timeQuitString = Clock::Now().ToText();
    Store().SetString(PrefKeys::VremeQuit, timeQuitString);
    Store().Save();
}

void DailyRewards::OnAppPause(bool paused) {
    if (paused) StoreVisitTime();
}

void DailyRewards::OnAppQuit() { StoreVisitTime(); }

void DailyRewards::TakeReward() {
    // A panel on its way out has nothing left to take: a count started now would bring it back.
    if (rewardCompleted || departing_ || !offered_) return;
    rewardCompleted = true;
    const int amount = DailyRewardAmount[static_cast<size_t>(LevelReward)];
    Credit(amount);
    StartSequence("moneyCounter", moneyCounter(amount));
}

void DailyRewards::TakeSixthReward() { rewardCompleted = true; }

// Every day's reward is collected the same way, the sixth's too.
void DailyRewards::Collect() { TakeReward(); }

void DailyRewards::Credit(int coins) {
    PrefKeys::AddToCounter(PrefKeys::MoneyCount, coins);
    Store().Save();
    Log::Line("daily reward: day " + std::to_string(LevelReward) + " adds " + std::to_string(coins) + " coins");
}

void DailyRewards::ShowCoinsOnScreen() {
    if (Camera* camera = Camera::Main()) camera->object().SendMessage("ShowCoins");
}

void DailyRewards::HideAfterSixtDay() { Depart(); }

void DailyRewards::Depart() {
    if (departing_) return;
    departing_ = true;
    // A count still running would send the panel out a second time when it ends, and its coin
    // would stay behind on the screen.
    StopSequence("moneyCounter");
    if (Object* coin = object().FindChild("FlyingCoin")) coin->SetActive(false);
    if (rewardCompleted) ShowCoinsOnScreen();
    PlayOnPanel("DailyRewardDeparting");
}

void DailyRewards::DailyRewardGone() {
    CatchTouches(false);
    inSight_ = false;
    // Taken off only now, so a press while the panel slides out still lands on the panel. The back
    // key has used it up already when it sent the panel away.
    std::stack<std::string>& entries = EscapeButtonManager::EscapeButonFunctionStack;
    if (!entries.empty() && entries.top() == kBackEntry) entries.pop();
}

void DailyRewards::SetActiveDay(int dayNumber) {
    if (Object* o = World::Current().Find("Day" + std::to_string(dayNumber) + "/Image")) {
        if (Image* image = o->Get<Image>()) image->SetColor({1, 1, 1, 1});
    }
}

Sequence DailyRewards::moneyCounter(int kolicina) {
    int current = ShownNumber(moneyText.Get());
    const int target = current + kolicina;
    // Every amount of the table is a multiple of ten; any other still ends on the amount.
    const int step = kolicina / 10 > 0 ? kolicina / 10 : 1;

    Object* coin = object().FindChild("FlyingCoin");
    Ref<Object> flying;
    Vec3 from, to;
    if (coin && coinDisplay && kolicina > 0) {
        from = moneyText ? moneyText->object().Position() : coin->Position();
        to = coinDisplay->Position();
        coin->SetPosition(from);
        coin->SetActive(true);
        flying = coin->GetRef();
    }
    while (current < target) {
        current = current + step < target ? current + step : target;
        if (moneyText) moneyText->SetText(std::to_string(current));
        // A coin travels with the count to where the coins would go.
        if (flying)
            flying->SetPosition(
                Vec3::Lerp(from, to, static_cast<float>(current - target + kolicina) / static_cast<float>(kolicina)));
        co_await WaitSeconds(0.07f);
    }
    if (flying) flying->SetActive(false);
    // The coins, credited when collected, reach the screen's count as the coin lands.
    ShowCoinsOnScreen();
    StoreVisitTime();
    co_await WaitSeconds(0.2f);
    Depart();
}

namespace {
engine::ClassLoadValues classLoad{GameStatics(), DailyRewards::LevelReward};
}  // namespace

void DailyRewards::Describe(ClassInfo<DailyRewards>& info) {
    info.Field("coinDisplay", &DailyRewards::coinDisplay);
    info.Message("TakeReward", &DailyRewards::TakeReward);
    info.Message("TakeSixthReward", &DailyRewards::TakeSixthReward);
    info.Message("Collect", &DailyRewards::Collect);
    info.Message("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay);
    info.Message("SetActiveDay", &DailyRewards::SetActiveDay);
    info.Message("DailyRewardGone", &DailyRewards::DailyRewardGone);
    info.Sequence("moneyCounter", &DailyRewards::moneyCounter);
}
