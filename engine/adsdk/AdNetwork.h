#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/adsdk/AdTypes.h"
#include "engine/core/Input.h"

namespace engine {

class Ad;
class World;

// The unit ids a network publishes for testing: they always serve a labelled test ad.
struct AdTestUnits {
    std::string banner;
    std::string interstitial;
    std::string rewardedVideo;
};

// The ad network behind every Ad: one per run, chosen before the first scene. An adapter for a
// phone's ad SDK implements this; the local network (LocalAdNetwork) is the one this machine has.
// Events are queued and delivered on the frame loop, at the start of the frame after they happen,
// so the game runs no threads and no handler runs inside the call that caused it (AdSystem runs both).
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // The network in use; until one is chosen, a local network that answers nothing.
    static AdNetwork& Current();
    static void Use(std::unique_ptr<AdNetwork> network);
    // A fresh run: no network chosen, no queued event, no shared rewarded video.
    static void Reset();

    // Queues an event of the ad; it is dropped when the ad is gone by then, or destroyed unless
    // the event belongs to a showing that had begun (the viewer still sees that ad to its end).
    static void Post(Ad& ad, std::function<void(Ad&)> event, bool evenIfDestroyed = false);
    // Hands every queued event to its ad's handlers, oldest first; events posted meanwhile wait.
    static void DeliverEvents();
    static bool HasQueuedEvents();

    virtual void Initialize(const std::string& appId) = 0;
    virtual void Load(Ad& ad, const AdRequest& request) = 0;
    virtual bool Show(Ad& ad) = 0;
    // The ad was destroyed: no more loading or showing it.
    virtual void Forget(Ad& ad) = 0;
    // A banner was hidden or shown again (Ad::BannerHidden tells which).
    virtual void BannerVisibilityChanged(Ad& ad) = 0;
    virtual AdTestUnits TestUnits() const = 0;
    // A network in test mode serves its test units only; apps should ask for those.
    virtual bool ServesTestAdsOnly() const = 0;
    // Whether a full-screen ad is on screen (the game is paused meanwhile).
    virtual bool Showing() const = 0;
    // Runs once per frame, before the game's updates, with the frame's input.
    virtual void Step(const std::vector<InputEvent>& input) = 0;
    // In how many real seconds (of the app in the foreground) the network next answers by itself,
    // so a still screen sleeps until then; none when nothing is pending. An adapter whose SDK
    // answers on threads of its own must wake the frame loop when it does.
    virtual std::optional<double> SecondsToNextAnswer() const { return std::nullopt; }

protected:
    // An ad is loaded when its network says so, and no longer once shown or destroyed: only networks
    // set it, never the app holding the ad.
    static void SetLoaded(Ad& ad, bool loaded);
};

}  // namespace engine
