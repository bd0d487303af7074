#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// An authored marker pointing at a highlight object; read by no code.
class HighLighter : public platform::Component {
    HM_COMPONENT(HighLighter)

public:
    platform::Ref<platform::GameObject> Highlight;

    void Reflect(platform::FieldVisitor& v) override;
};
