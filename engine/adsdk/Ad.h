#pragma once
#include <memory>
#include <string>

#include "engine/adsdk/AdTypes.h"

namespace engine {

// One ad of the network: a banner, an interstitial, or the rewarded video that the whole app
// shares. Its events reach its handlers on the frame loop, never from inside the call that caused
// them. A destroyed ad loads, shows and reports nothing more.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    static std::shared_ptr<Ad> CreateBanner(std::string unitId, AdSize size, AdPosition position);
    static std::shared_ptr<Ad> CreateInterstitial(std::string unitId);
    // The one rewarded-video object of the run; it is never destroyed.
    static std::shared_ptr<Ad> SharedRewardedVideo();
    // A fresh run: the network lets go of the shared rewarded video; whoever still holds it keeps a
    // video that loads and shows through the network of the day.
    static void ResetShared();

    // Banners and interstitials load the unit they were made for; the rewarded video is told its unit.
    void Load(const AdRequest& request);
    void Load(const AdRequest& request, std::string unitId);
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    // Puts a loaded interstitial or rewarded video on screen; false when it is not loaded or the
    // network cannot show it now. A loaded banner shows itself.
    bool Show();
    // A banner off the screen and back, kept loaded meanwhile (a screen with no room for it).
    void HideBanner();
    void ShowBanner();
    bool BannerHidden() const { return bannerHidden_; }
    void Destroy();

    AdKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    bool Destroyed() const { return destroyed_; }

    AdEvents events;

private:
    // Only the network behind the interface says whether an ad is loaded (AdNetwork::SetLoaded).
    friend class AdNetwork;
    Ad(AdKind kind, std::string unitId, AdSize size, AdPosition position);

    AdKind kind_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool bannerHidden_ = false;
};

}  // namespace engine
