#include "game/ads/AdController.h"

#include <nlohmann/json.hpp>

#include "engine/adsdk/Ad.h"
#include "engine/adsdk/AdNetwork.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/state/GameData.h"
#include "game/state/GameStatics.h"
#include "game/state/PrefKeys.h"

using engine::Ad;
using engine::Log;

namespace {

constexpr const char* kSettingsSource = "settings/ads.json";

void ReadText(const nlohmann::json& j, const char* field, std::string& out) {
    if (!j.contains(field)) return;
    if (j.at(field).is_string())
        out = j.at(field).get<std::string>();
    else
        Log::Line(std::string(kSettingsSource) + ": controller field '" + field +
                  "' must be a text; the default stays");
}

void ReadInt(const nlohmann::json& j, const char* field, int& out, int min, int max) {
    if (!j.contains(field)) return;
    const nlohmann::json& v = j.at(field);
    if (v.is_number_integer() && v.get<int>() >= min && v.get<int>() <= max)
        out = v.get<int>();
    else
        Log::Line(std::string(kSettingsSource) + ": controller field '" + field + "' must be a whole number from " +
                  std::to_string(min) + " to " + std::to_string(max) + "; the default stays");
}

}  // namespace

engine::AdSize AdController::SizeFor(BannerAdType type) {
    switch (type) {
        case BannerAdType::Banner:
            return engine::AdSize::Fixed(320, 50);
        case BannerAdType::SmartBanner:
            return engine::AdSize::FullWidth();
        case BannerAdType::LeaderBoard:
            return engine::AdSize::Fixed(728, 90);
        case BannerAdType::IABBanner:
            return engine::AdSize::Fixed(468, 60);
        case BannerAdType::MediumRectangle:
            return engine::AdSize::Fixed(300, 250);
    }
    return engine::AdSize::Fixed(320, 50);
}

void AdController::ReadSettings() {
    if (!engine::Resources::Exists(engine::Resources::Kind::Settings, "ads")) {
        Log::Line(std::string(kSettingsSource) + " is missing from the assets; the built-in ad settings are used");
        return;
    }
    const auto settings = engine::Resources::LoadJson(engine::Resources::Kind::Settings, "ads");
    if (!settings || !settings->contains("controller") || !settings->at("controller").is_object()) {
        Log::Line(std::string(kSettingsSource) + ": no 'controller' object; the built-in ad settings are used");
        return;
    }
    const nlohmann::json& c = settings->at("controller");
    ReadText(c, "appId", appId);
    ReadText(c, "AndroidBannerId", AndroidBannerId);
    ReadText(c, "AndroidInterstitialId", AndroidInterstitialId);
    ReadText(c, "AndroidRewardedAd", AndroidRewardedAd);
    ReadInt(c, "BannerPosition", BannerPosition, 0, 6);
    int type = static_cast<int>(BannerType);
    ReadInt(c, "BannerType", type, 0, 4);
    BannerType = static_cast<BannerAdType>(type);
    if (c.contains("IsTestAds")) {
        if (c.at("IsTestAds").is_boolean())
            IsTestAds = c.at("IsTestAds").get<bool>();
        else
            Log::Line(std::string(kSettingsSource) +
                      ": controller field 'IsTestAds' must be true or false; the default stays");
    }
}

std::vector<std::string> AdController::SettingsFaults() {
    // A controller of its own reads into its fields alone: it needs no scene object.
    const auto reader = std::make_shared<AdController>();
    Log::StartCapture();
    reader->ReadSettings();
    return Log::StopCapture();
}

void AdController::UseTestUnitsWhenAsked() {
    if (engine::AdNetwork::Current().ServesTestAdsOnly()) IsTestAds = true;
    if (!IsTestAds) return;
    const engine::AdTestUnits test = engine::AdNetwork::Current().TestUnits();
    AndroidBannerId = test.banner;
    AndroidInterstitialId = test.interstitial;
    AndroidRewardedAd = test.rewardedVideo;
}

void AdController::OnCreate() {
    ReadSettings();
    UseTestUnitsWhenAsked();
    ShowRewardedAds = false;
    ShowInterstitialAds = false;
}

void AdController::OnStart() {
    object().MarkPersistent();
    engine::AdNetwork::Current().Initialize(appId);
    rewardBasedVideo = Ad::SharedRewardedVideo();
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
    ShowBannerFor(engine::SceneManager::ActiveSceneName());
    // Attached after the first load and never detached: a handler checks that its controller still exists.
    Attach(rewardBasedVideo->events, &AdController::HandleRewardBasedVideoLoaded,
           &AdController::HandleRewardBasedVideoFailedToLoad, &AdController::HandleRewardBasedVideoOpened,
           &AdController::HandleRewardBasedVideoClosed, &AdController::HandleRewardBasedVideoLeftApplication);
    const engine::Ref<AdController> self = Self();
    rewardBasedVideo->events.started.Connect([self] {
        if (self) self->HandleRewardBasedVideoStarted();
    });
    rewardBasedVideo->events.rewarded.Connect([self](const engine::AdReward& r) {
        if (self) self->HandleRewardBasedVideoRewarded(r);
    });
}

void AdController::OnSceneLoaded(const std::string& scene) { ShowBannerFor(scene); }

void AdController::ShowBannerFor(const std::string& scene) {
    if (!bannerView) return;
    // The banner stands on the screens a player browses (the title, the map), never over the intro,
    // the loading screen or a room.
    if (scene == "Home" || scene == "Map")
        bannerView->ShowBanner();
    else
        bannerView->HideBanner();
}

void AdController::OnUpdate() {
    // The room's set-up clears the flag; the loaded video is still there, so it is put back here.
    GameData::bWatchVideoReady = rewardBasedVideo && rewardBasedVideo->IsLoaded();
    if (ShowRewardedAds) {
        ShowRewardBasedVideo();
        RequestRewardBasedVideo();
    }
    ShowRewardedAds = false;
    if (ShowInterstitialAds) {
        ShowInterstitial();
        RequestInterstitial();
    }
    ShowInterstitialAds = false;
}

engine::Ref<AdController> AdController::Self() {
    return engine::Ref<AdController>(std::static_pointer_cast<AdController>(shared_from_this()));
}

void AdController::Attach(engine::AdEvents& events, Handler loaded, MessageHandler failed, Handler opened,
                          Handler closed, Handler left) {
    const engine::Ref<AdController> self = Self();
    auto call = [self](Handler h) {
        return [self, h] {
            if (self) (self.Get()->*h)();
        };
    };
    events.loaded.Connect(call(loaded));
    events.failedToLoad.Connect([self, failed](const std::string& m) {
        if (self) (self.Get()->*failed)(m);
    });
    events.opening.Connect(call(opened));
    events.closed.Connect(call(closed));
    events.leftApplication.Connect(call(left));
}

void AdController::RequestBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView =
        Ad::CreateBanner(AndroidBannerId, SizeFor(BannerType), static_cast<engine::AdPosition>(BannerPosition));
    Attach(bannerView->events, &AdController::HandleAdLoaded, &AdController::HandleAdFailedToLoad,
           &AdController::HandleAdOpened, &AdController::HandleAdClosed, &AdController::HandleAdLeftApplication);
    bannerView->Load(engine::AdRequest{});
}

void AdController::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = Ad::CreateInterstitial(AndroidInterstitialId);
    Attach(interstitial->events, &AdController::HandleInterstitialLoaded, &AdController::HandleInterstitialFailedToLoad,
           &AdController::HandleInterstitialOpened, &AdController::HandleInterstitialClosed,
           &AdController::HandleInterstitialLeftApplication);
    interstitial->Load(CreateAdRequest());
}

void AdController::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->Load(CreateAdRequest(), AndroidRewardedAd);
}

void AdController::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        if (!interstitial->Show()) Log::Line("Interstitial could not be shown");
    } else {
        Log::Line("Interstitial is not ready yet");
    }
}

void AdController::ShowRewardBasedVideo() {
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
        Log::Line("Reward based video ad is not ready yet");
        TellScreen(false);
        return;
    }
    videoPaid_ = false;
    if (!rewardBasedVideo->Show()) {
        Log::Line("Reward based video ad could not be shown");
        TellScreen(false);
    }
}

// The screen that asked decides what the outcome means; the room ignores videos it did not ask for.
void AdController::TellScreen(bool paid) {
    if (engine::Object* camera = engine::World::Current().Find("Main Camera"))
        camera->SendMessage("RewardedVideoFinished", paid);
}

void AdController::HandleAdLoaded() { Log::Line("HandleAdLoaded event received"); }
void AdController::HandleAdFailedToLoad(const std::string& message) {
    Log::Line("HandleFailedToReceiveAd event received with message: " + message);
}
void AdController::HandleAdOpened() { Log::Line("HandleAdOpened event received"); }
void AdController::HandleAdClosed() { Log::Line("HandleAdClosed event received"); }
void AdController::HandleAdLeftApplication() { Log::Line("HandleAdLeftApplication event received"); }

void AdController::HandleInterstitialLoaded() { Log::Line("HandleInterstitialLoaded event received"); }
void AdController::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::Line("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdController::HandleInterstitialOpened() { Log::Line("HandleInterstitialOpened event received"); }
void AdController::HandleInterstitialClosed() { Log::Line("HandleInterstitialClosed event received"); }
void AdController::HandleInterstitialLeftApplication() {
    Log::Line("HandleInterstitialLeftApplication event received");
}

void AdController::HandleRewardBasedVideoLoaded() { Log::Line("HandleRewardBasedVideoLoaded event received"); }
void AdController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Line("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdController::HandleRewardBasedVideoOpened() { Log::Line("HandleRewardBasedVideoOpened event received"); }
void AdController::HandleRewardBasedVideoStarted() { Log::Line("HandleRewardBasedVideoStarted event received"); }

void AdController::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    const int coins = PrefKeys::AddToCounter(PrefKeys::MoneyCount, kVideoCoins);
    videoPaid_ = true;
    // What the network offered and what the game gave: the two differ, and the line says both.
    Log::Line("HandleRewardBasedVideoRewarded event received for " + engine::NumberText(reward.amount) + " " +
              reward.type + "; the game adds " + std::to_string(kVideoCoins) + " coins (MoneyCount " +
              std::to_string(coins) + ")");
}

void AdController::HandleRewardBasedVideoClosed() {
    Log::Line("HandleRewardBasedVideoClosed event received");
    TellScreen(videoPaid_);
    videoPaid_ = false;
}

void AdController::HandleRewardBasedVideoLeftApplication() {
    Log::Line("HandleRewardBasedVideoLeftApplication event received");
}

void AdController::Describe(engine::ClassInfo<AdController>& info) {
    info.Field("appId", &AdController::appId);
    info.Field("AndroidBannerId", &AdController::AndroidBannerId);
    info.Field("AndroidInterstitialId", &AdController::AndroidInterstitialId);
    info.Field("AndroidRewardedAd", &AdController::AndroidRewardedAd);
    info.Field("BannerPosition", &AdController::BannerPosition);
    info.Field("IsTestAds", &AdController::IsTestAds);
}

namespace {
engine::ClassLoadValues classLoad{GameStatics(), AdController::ShowRewardedAds, AdController::ShowInterstitialAds};
}  // namespace
