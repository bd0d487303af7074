#pragma once
// A clip: curves over time for an object and the objects below it, and events at given times
// that call a bindable operation on the animator's object ("Fire", "MagazineOut"). A data asset,
//   {"type": "AnimationClip", "fields": {"length": 1.2, "loop": false,
//     "curves": [{"path": "Hinge", "property": "localEulerAngles", "interpolation": "Smooth",
//                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.2, "value": [0, 90, 0]}]}],
//     "events": [{"time": 0.1, "function": "Fire"}]}}
// or an animation of a glTF model: "models/figure.gltf#Walk".
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/data/FieldVisitor.h"

namespace platform {

class AnimationClip {
public:
    static constexpr const char* kAssetType = "AnimationClip";

    struct Event {
        float time = 0;        // seconds into the clip
        std::string function;  // an operation registered on a component of the animator's object
        // The argument, for an operation that takes one: the kind the operation declares is used.
        std::string stringParameter;
        float floatParameter = 0;
        int intParameter = 0;
        void Reflect(FieldVisitor& v);
    };

    std::string name;
    float length = 0;  // seconds; 0 takes the last key's time
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<Event> events;

    void Reflect(FieldVisitor& v);

    static std::shared_ptr<AnimationClip> LoadAsset(const std::string& path, std::string& error);
    // Checks the curves, fixes the length and sorts the events; every loader calls it.
    bool Prepare(std::string& error);
    // The length, never zero, so normalised time is always defined.
    float duration() const { return length > 0 ? length : kMinimumLength; }

    static constexpr float kMinimumLength = 1.f / 60;
};

}  // namespace platform
