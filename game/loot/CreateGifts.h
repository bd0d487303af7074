#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// Authored gifts placed on demand: gift number id appears at a marker, raised by Up.
class CreateGifts : public platform::Component {
    HM_COMPONENT(CreateGifts)

public:
    std::vector<platform::Ref<platform::GameObject>> Gifts;
    float Up = 0;  // metres above the marker
    static inline CreateGifts* instance = nullptr;

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    void ShowGifts(platform::Transform& pos, int id);
};
