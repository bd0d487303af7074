#pragma once

namespace platform {

// A service that the frame calls at fixed points: input before the fixed steps, physics after
// each fixed step's updates, rendering at the end.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    virtual void AfterUpdate() {}
    virtual void EndFrame() {}
};

}  // namespace platform
