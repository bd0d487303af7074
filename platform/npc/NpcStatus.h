#pragma once
// An agent's run-time state as fields, for the console and the inspector
// ("get Guard NpcStatus.State"). Filled whenever they are read; writing them changes nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/npc/NpcState.h"

namespace platform {

class NpcStatus : public Component {
    HM_COMPONENT(NpcStatus)

public:
    void Reflect(FieldVisitor& v) override;

private:
    void Refresh();

    NpcState m_State = NpcState::Idle;
    std::string m_Target;  // path of the target object, "" for none
    float m_Health = 0;
    bool m_SeesTarget = false;
    Vector3 m_LastSeen{0};
    int m_PatrolIndex = 0;
    int m_RagdollBodies = 0;
};

}  // namespace platform
