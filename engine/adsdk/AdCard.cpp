#include "engine/adsdk/AdCard.h"

#include "engine/core/ClassRegistry.h"

namespace engine {

void AdCard::Describe(ClassInfo<AdCard>& info) { info.Message("CloseAd", &AdCard::CloseAd); }

void AdCard::CloseAd() {
    if (onClose) onClose();
}

}  // namespace engine
