#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"

namespace engine {

// The root of an ad drawn by the local network (a full-screen card or a banner). Its close button
// sends "CloseAd" here; the network decides whether that closes anything.
class AdCard : public Behaviour {
public:
    static void Describe(ClassInfo<AdCard>& info);

    void CloseAd();
    std::function<void()> onClose;
};

}  // namespace engine
