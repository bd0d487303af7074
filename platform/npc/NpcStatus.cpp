/*
 * Copies an agent's live state into plain fields just before a visitor sees them. Reflect pulls
 * the values from the NpcAgent on the same object and then hands them over, so whatever a visitor
 * writes is replaced by the next refresh.
 */
#include "platform/npc/NpcStatus.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/npc/NpcAgent.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<NpcStatus>().done();
}

void NpcStatus::Reflect(FieldVisitor& v) {
    Refresh();
    Field(v, "State", m_State);
    Field(v, "Target", m_Target);
    Field(v, "Health", m_Health);
    Field(v, "SeesTarget", m_SeesTarget);
    Field(v, "LastSeen", m_LastSeen);
    Field(v, "PatrolIndex", m_PatrolIndex);
    Field(v, "RagdollBodies", m_RagdollBodies);
}

void NpcStatus::Refresh() {
    // Not while a scene file is still being read into it.
    if (!isActiveAndEnabled()) return;
    // With no agent beside it, the fields keep their last values.
    const NpcAgent* agent = GetComponent<NpcAgent>();
    if (!agent) return;
    m_State = agent->state();
    const GameObject* target = agent->currentTarget();
    // Held as text, so no pointer to the target outlives this call.
    m_Target = target ? target->Path() : std::string();
    m_Health = agent->currentHealth();
    m_SeesTarget = agent->seesTarget();
    m_LastSeen = agent->lastSeenPosition();
    m_PatrolIndex = agent->patrolIndex();
    m_RagdollBodies = agent->ragdoll().bodyCount();
}

}  // namespace platform
