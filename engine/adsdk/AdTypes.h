#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Where a banner sits on the screen; the values are the order settings files use (0 to 6).
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in density-independent points. A full-width banner takes the screen's width and
// a height the network chooses for the screen.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static AdSize Fixed(int width, int height) { return {width, height, false}; }
    static AdSize FullWidth() { return {0, 0, true}; }
    bool operator==(const AdSize&) const = default;
};

// What a load asks for. Nothing is targeted: no test devices, keywords or extras.
struct AdRequest {};

// What a rewarded video says it pays.
struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdKind { Banner, Interstitial, RewardedVideo };

// One event of an ad: every handler connected, in the order they were connected. Handlers are
// never removed; a handler that outlives its owner must check that the owner still exists.
template <class... Args>
class AdSignal {
public:
    void Connect(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void Emit(Args... args) const {
        // A handler may connect another; the walk covers the handlers of the moment of the event.
        const std::vector<std::function<void(Args...)>> now = handlers_;
        for (const auto& h : now) h(args...);
    }
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

// Everything an ad can report. Banners and interstitials never start or reward.
struct AdEvents {
    AdSignal<> loaded;
    AdSignal<const std::string&> failedToLoad;
    AdSignal<> opening;
    AdSignal<> started;
    AdSignal<const AdReward&> rewarded;
    AdSignal<> closed;
    AdSignal<> leftApplication;
};

}  // namespace engine
