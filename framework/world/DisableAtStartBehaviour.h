#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace Varnholt {

// Switches off the listed objects as the scene starts: helpers visible while authoring only.
class DisableAtStartBehaviour : public platform::Component {
    HM_COMPONENT(DisableAtStartBehaviour)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;

private:
    std::vector<platform::Ref<platform::GameObject>> m_Objects;
};

}  // namespace Varnholt
