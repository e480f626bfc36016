#include "engine/adsdk/AdNetwork.h"

#include <deque>

#include "engine/adsdk/Ad.h"
#include "engine/adsdk/LocalAdNetwork.h"

namespace engine {

namespace {

struct QueuedEvent {
    std::weak_ptr<Ad> ad;
    std::function<void(Ad&)> event;
    bool evenIfDestroyed = false;
};

std::unique_ptr<AdNetwork>& Chosen() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}

std::deque<QueuedEvent>& Queue() {
    static std::deque<QueuedEvent> queue;
    return queue;
}

}  // namespace

AdNetwork& AdNetwork::Current() {
    std::unique_ptr<AdNetwork>& network = Chosen();
    if (!network) {
        LocalAdNetwork::Settings silent;
        silent.mode = LocalAdNetwork::Mode::Off;
        network = std::make_unique<LocalAdNetwork>(silent);
    }
    return *network;
}

void AdNetwork::Use(std::unique_ptr<AdNetwork> network) { Chosen() = std::move(network); }

void AdNetwork::Reset() {
    Queue().clear();
    Chosen().reset();
    Ad::ResetShared();
}

void AdNetwork::SetLoaded(Ad& ad, bool loaded) { ad.loaded_ = loaded; }

void AdNetwork::Post(Ad& ad, std::function<void(Ad&)> event, bool evenIfDestroyed) {
    Queue().push_back({ad.weak_from_this(), std::move(event), evenIfDestroyed});
}

bool AdNetwork::HasQueuedEvents() { return !Queue().empty(); }

void AdNetwork::DeliverEvents() {
    std::deque<QueuedEvent> now;
    now.swap(Queue());
    for (QueuedEvent& e : now) {
        const std::shared_ptr<Ad> ad = e.ad.lock();
        if (ad && (e.evenIfDestroyed || !ad->Destroyed())) e.event(*ad);
    }
}

}  // namespace engine
