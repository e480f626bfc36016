#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/adsdk/AdNetwork.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// An ad network that runs inside the app: it "loads" an ad after a delay, fills a share of the
// loads, and shows an interstitial or a rewarded video as a full-screen card in the window (the
// house ads its settings list), with a countdown and a close button that appears when closing is
// allowed. A rewarded video pays only once its countdown has run out. Its clock is the frame's
// unscaled time, so a headless run plays an ad to its end in the fixed step, deterministically.
// While a card is up the game's time scale is 0, the sound is ducked and the back key belongs to
// the card: it closes the card only when the close button is showing.
class LocalAdNetwork : public AdNetwork {
public:
    enum class Mode {
        On,    // loads fill at the fill rate
        Off,   // no ads: loads are never answered, nothing is drawn
        Fail,  // every load fails with a message
    };
    // One house ad: its art (a sprite resource path), the picture a banner shows (drawn at the
    // banner's size, so it is not the big art shrunk to a jagged stamp; the art when empty) and the
    // string table's ids of its texts.
    struct Creative {
        std::string sprite;
        std::string thumbnail;
        std::string headline;
        std::string body;
    };
    struct Settings {
        Mode mode = Mode::On;
        bool testUnitsOnly = false;  // only the test units fill; every ad is labelled a test ad
        float loadDelay = 1.5f;      // seconds from a load to its answer
        float fillRate = 1.0f;       // share of loads that get an ad, 0 to 1
        float interstitialSeconds = 5;
        float interstitialCloseAfter = 2;
        float videoSeconds = 15;
        float videoCloseAfter = 5;
        bool closeAtEnd = false;  // the card closes itself when its countdown is over (headless runs)
        float designPixelsPerPoint = 2;
        std::string rewardType = "coins";
        double rewardAmount = 10;
        std::string cardTemplate = "Prefabs/Ads/AdCard";
        std::string bannerTemplate = "Prefabs/Ads/AdBanner";
        std::vector<Creative> creatives;
        std::uint64_t seed = 1;

        // Reads the fields a settings object names; a field of the wrong kind or range keeps its
        // default and gets one log line naming source and field.
        void Read(const nlohmann::json& j, const std::string& source);
        // The defaults with the assets' settings over them (the "network" object of
        // settings/ads.json); a file or object that is missing leaves the defaults, with a line.
        static Settings FromAssets();
    };

    explicit LocalAdNetwork(Settings settings);
    ~LocalAdNetwork() override;

    void Initialize(const std::string& appId) override;
    void Load(Ad& ad, const AdRequest& request) override;
    bool Show(Ad& ad) override;
    void Forget(Ad& ad) override;
    void BannerVisibilityChanged(Ad& ad) override;
    AdTestUnits TestUnits() const override;
    bool ServesTestAdsOnly() const override { return settings_.testUnitsOnly; }
    bool Showing() const override { return showing_.has_value(); }
    void Step(const std::vector<InputEvent>& input) override;
    std::optional<double> SecondsToNextAnswer() const override;

    const Settings& GetSettings() const { return settings_; }
    // The card's state, for tests and bots.
    bool CloseButtonShown() const;
    float SecondsLeft() const;
    // What the close button does; a no-op while the button is hidden.
    void CloseRequested();
    // The banner drawn for the ad, or null.
    Object* BannerObject(const Ad& ad) const;
    Object* CardObject() const;

    // The banner's size in design pixels for a screen whose canvas is canvasSize design pixels.
    static Vec2 BannerDesignSize(AdSize size, Vec2 canvasSize, float designPixelsPerPoint);

private:
    struct PendingLoad {
        std::weak_ptr<Ad> ad;
        double readyAt = 0;
    };
    struct ShownCard {
        std::weak_ptr<Ad> ad;
        AdKind kind = AdKind::Interstitial;
        double elapsed = 0;
        bool paid = false;
        Ref<Object> card;
        float savedTimeScale = 1;
    };
    struct BannerView {
        std::weak_ptr<Ad> ad;
        Ref<Object> view;
    };

    void Answer(Ad& ad);
    void ShowBanner(Ad& ad);
    void DropBanner(const Ad& ad);
    void UpdateCard();
    void CloseCard();
    bool CloseAllowed() const;
    const Creative* NextCreative();
    // The ad's label, texts and picture into root's children; a banner takes the creative's thumbnail.
    void FillTexts(Object& root, const Creative* creative, bool test, bool banner = false);
    std::string FailureFor(const Ad& ad);

    Settings settings_;
    bool initialized_ = false;
    double clock_ = 0;
    std::vector<PendingLoad> pending_;
    std::optional<ShownCard> showing_;
    std::vector<BannerView> banners_;
    std::mt19937_64 random_;
    size_t nextCreative_ = 0;
};

}  // namespace engine
