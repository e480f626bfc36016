#include "engine/adsdk/AdSystem.h"

#include "engine/adsdk/AdNetwork.h"

namespace engine {

void AdSystem::OnInput(const std::vector<InputEvent>& events) {
    AdNetwork::Current().Step(events);
    AdNetwork::DeliverEvents();
}

}  // namespace engine
