#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class MeshRenderer;
}

namespace Varnholt::Equipment {

// A cartridge model in a gun, shown loaded or spent.
class CartridgeObject : public platform::Component {
    HM_COMPONENT(CartridgeObject)

public:
    void Reflect(platform::FieldVisitor& v) override;

    // Loaded (true) or spent (false).
    void ChangeState(bool enable);
    void SetFOV(float fov);

private:
    std::string m_FOVProperty = "_FOV";
    platform::Ref<platform::MeshRenderer> m_ObjectToDisable;  // the loaded look
    platform::Ref<platform::MeshRenderer> m_ObjectToEnable;   // the spent look
};

}  // namespace Varnholt::Equipment
