#include "engine/adsdk/AdSystem.h"

#include "engine/adsdk/AdNetwork.h"

namespace engine {

void AdSystem::OnInput(const std::vector<InputEvent>& events) {
    AdNetwork::Current().Step(events);
    AdNetwork::DeliverEvents();
}

std::optional<double> AdSystem::SecondsToNextChange() const {
    if (AdNetwork::HasQueuedEvents() || AdNetwork::Current().Showing()) return 0.0;
    return AdNetwork::Current().SecondsToNextAnswer();
}

}  // namespace engine
