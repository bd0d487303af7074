#pragma once
// Places a glTF model with its skins below this object as it wakes: the model's nodes become
// children of this object, so an Animator here plays the model's clips
// ("models/figure.gltf#Walk") by the same paths. A model that cannot be read is logged, naming
// the object, and leaves the object empty.
#include <string>

#include "platform/core/Component.h"

namespace platform {

class SkinnedModel final : public Component {
    HM_COMPONENT(SkinnedModel)

public:
    std::string model;  // "models/figure.gltf"

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace platform
