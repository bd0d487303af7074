#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// Turns its object about its own vertical axis (a revolving door, a fan, a turnstile).
class moveObstacle : public platform::Component {
    HM_COMPONENT(moveObstacle)

public:
    float speed = 5;  // degrees per second of game time

    void Reflect(platform::FieldVisitor& v) override;
    void Update() override;
};
