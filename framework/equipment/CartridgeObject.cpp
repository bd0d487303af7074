/*
 * Switches a cartridge model between its loaded and spent looks, and passes a field-of-view value
 * to the materials of both.
 */
#include "framework/equipment/CartridgeObject.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<CartridgeObject>().done();
}

void CartridgeObject::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_FOVProperty", m_FOVProperty);
    Field(v, "m_ObjectToDisable", m_ObjectToDisable);
    Field(v, "m_ObjectToEnable", m_ObjectToEnable);
}

void CartridgeObject::ChangeState(bool enable) {
    // The two renderers get opposite values, so one look shows at a time; a reference left empty
    // is skipped.
    if (platform::MeshRenderer* loaded = m_ObjectToDisable.get()) loaded->SetEnabled(enable);
    if (platform::MeshRenderer* spent = m_ObjectToEnable.get()) spent->SetEnabled(!enable);
}

void CartridgeObject::SetFOV(float fov) {
    // The hidden look is updated too, so it already has the right value when ChangeState reveals
    // it.
    for (platform::MeshRenderer* renderer : {m_ObjectToDisable.get(), m_ObjectToEnable.get()})
        if (renderer)
            for (size_t i = 0; i < renderer->materialCount(); ++i) renderer->material(i).SetFloat(m_FOVProperty, fov);
}

}  // namespace Varnholt::Equipment
