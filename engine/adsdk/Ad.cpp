#include "engine/adsdk/Ad.h"

#include "engine/adsdk/AdNetwork.h"

namespace engine {

namespace {
std::shared_ptr<Ad>& SharedVideo() {
    static std::shared_ptr<Ad> video;
    return video;
}
}  // namespace

Ad::Ad(AdKind kind, std::string unitId, AdSize size, AdPosition position)
    : kind_(kind), unitId_(std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<Ad> Ad::CreateBanner(std::string unitId, AdSize size, AdPosition position) {
    return std::shared_ptr<Ad>(new Ad(AdKind::Banner, std::move(unitId), size, position));
}

std::shared_ptr<Ad> Ad::CreateInterstitial(std::string unitId) {
    return std::shared_ptr<Ad>(new Ad(AdKind::Interstitial, std::move(unitId), {}, AdPosition::Center));
}

std::shared_ptr<Ad> Ad::SharedRewardedVideo() {
    std::shared_ptr<Ad>& video = SharedVideo();
    if (!video) video.reset(new Ad(AdKind::RewardedVideo, "", {}, AdPosition::Center));
    return video;
}

void Ad::ResetShared() { SharedVideo().reset(); }

void Ad::Load(const AdRequest& request) {
    if (destroyed_) return;
    AdNetwork::Current().Load(*this, request);
}

void Ad::Load(const AdRequest& request, std::string unitId) {
    unitId_ = std::move(unitId);
    Load(request);
}

bool Ad::Show() {
    if (!IsLoaded() || kind_ == AdKind::Banner) return false;
    return AdNetwork::Current().Show(*this);
}

void Ad::HideBanner() {
    if (kind_ != AdKind::Banner || bannerHidden_ || destroyed_) return;
    bannerHidden_ = true;
    AdNetwork::Current().BannerVisibilityChanged(*this);
}

void Ad::ShowBanner() {
    if (kind_ != AdKind::Banner || !bannerHidden_ || destroyed_) return;
    bannerHidden_ = false;
    AdNetwork::Current().BannerVisibilityChanged(*this);
}

void Ad::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    AdNetwork::Current().Forget(*this);
}

}  // namespace engine
