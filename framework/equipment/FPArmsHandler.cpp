/*
 * Registers the arms component with the type registry during static initialization and shows its
 * animator reference to the field visitor.
 */
#include "framework/equipment/FPArmsHandler.h"

#include "platform/anim/Animator.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<FPArmsHandler>().done();
}

void FPArmsHandler::Reflect(platform::FieldVisitor& v) { Field(v, "m_Animator", m_Animator); }

}  // namespace Varnholt::Equipment
