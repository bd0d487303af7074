#pragma once
#include "framework/actor/Message.h"
#include "platform/core/Math.h"

namespace Varnholt {

// Where something shook the world; every camera and player audio nearby listens.
class ShakeManager {
public:
    enum class ShakeType { Explosion };

    struct ShakeEventData {
        platform::Vector3 Position{0};
        float Radius = 0;
        float Scale = 1;
        ShakeManager::ShakeType ShakeType = ShakeType::Explosion;
    };

    static inline Message<ShakeEventData> ShakeEvent;
};

}  // namespace Varnholt
