#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// Removes its object a while after it first runs (spent effects, thrown-away props).
class DestroyWithDelay : public platform::Component {
    HM_COMPONENT(DestroyWithDelay)

public:
    float m_Delay = 0;  // seconds of game time

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
};
