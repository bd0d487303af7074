/*
 * Presents the refill settings of a stat to a field visitor, with the next refill time marked as
 * run-time state, unlike the settings.
 */
#include "framework/actor/GenericStatData.h"

#include "platform/data/FieldVisitor.h"

namespace Varnholt {

void GenericStatData::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_InitialValue", m_InitialValue);
    Field(v, "m_RegenEnabled", m_RegenEnabled);
    Field(v, "m_RegenPause", m_RegenPause);
    Field(v, "m_RegenSpeed", m_RegenSpeed);
    Field(v, "m_NextRegenTime", m_NextRegenTime, platform::FieldKind::RunTime);
}

}  // namespace Varnholt
