#pragma once
#include "platform/core/Component.h"

namespace Varnholt {

// Keeps its object (and what lies below it) across scene loads.
class DontDestroyOnLoad : public platform::Component {
    HM_COMPONENT(DontDestroyOnLoad)

public:
    void Awake() override;
};

}  // namespace Varnholt
