#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/adsdk/AdTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Ad;
}

// The banner's size setting, in the order settings files use (0 to 4).
enum class BannerAdType { Banner, SmartBanner, LeaderBoard, IABBanner, MediumRectangle };

// The game's only contact with the ad network (the app only chooses which network it talks to).
// Other code never calls it: it raises one of the two requests, ShowRewardedAds or
// ShowInterstitialAds, which the controller serves on its next frame. It shows a banner on every
// screen but the room, and keeps one interstitial and one rewarded video loaded in advance; a paid
// video adds kVideoCoins to "MoneyCount". One controller lives for the whole run, on a persistent
// object.
//
// The room learns how the video it asked for ended: the controller sends "RewardedVideoFinished"
// (true: paid) to the screen's "Main Camera" when a video closes, or at once (false) when none
// could be shown. GameData.bWatchVideoReady follows whether a rewarded video is loaded.
class AdController : public engine::Behaviour {
public:
    inline static bool ShowRewardedAds = false;
    inline static bool ShowInterstitialAds = false;
    // Coins a paid video adds, whatever the network says it pays.
    static constexpr int kVideoCoins = 50;

    std::shared_ptr<engine::Ad> bannerView;
    std::shared_ptr<engine::Ad> interstitial;
    std::shared_ptr<engine::Ad> rewardBasedVideo;
    std::string appId = "tidyrooms-app";
    std::string AndroidBannerId = "tidyrooms/banner";
    std::string AndroidInterstitialId = "tidyrooms/interstitial";
    std::string AndroidRewardedAd = "tidyrooms/rewarded-video";
    int BannerPosition = 1;  // engine::AdPosition: bottom
    BannerAdType BannerType = BannerAdType::Banner;
    bool IsTestAds = false;

    // With IsTestAds (or a network in test mode) the three unit ids become the network's test
    // units; the app id stays.
    void UseTestUnitsWhenAsked();
    // The size the network is asked for.
    static engine::AdSize SizeFor(BannerAdType type);
    // What reading settings/ads.json's controller settings finds wrong, one line each (the asset
    // check's question): the file or the section missing, a field of the wrong kind or range.
    static std::vector<std::string> SettingsFaults();

    // Runs when the object is created: takes the settings, swaps in the test units when asked,
    // clears both requests.
    void OnCreate() override;
    // Runs before the first frame: starts the network, loads all three ad kinds, then listens to
    // the shared rewarded video for the rest of the run.
    void OnStart() override;
    // Runs every frame: serves the requests, the rewarded video first.
    void OnUpdate() override;
    // Runs after every scene load: the banner stays off the room, whose things reach the screen's
    // bottom edge, and shows on every other screen.
    void OnSceneLoaded(const std::string& scene) override;
    void ShowBannerFor(const std::string& scene);

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    static engine::AdRequest CreateAdRequest() { return {}; }
    void ShowInterstitial();
    void ShowRewardBasedVideo();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    static void Describe(engine::ClassInfo<AdController>& info);

private:
    using Handler = void (AdController::*)();
    using MessageHandler = void (AdController::*)(const std::string&);
    engine::Ref<AdController> Self();
    // Connects the five events every ad kind has to this controller's handlers.
    void Attach(engine::AdEvents& events, Handler loaded, MessageHandler failed, Handler opened, Handler closed,
                Handler left);
    void ReadSettings();
    void TellScreen(bool paid);

    bool videoPaid_ = false;
};
