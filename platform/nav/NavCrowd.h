#pragma once
// Detour's crowd over a navigation mesh: agents that follow their paths and step around each
// other. Agents are small indices; positions and velocities come back after each Update.
#include <memory>

#include "platform/core/Math.h"

class dtCrowd;

namespace platform {

class NavMesh;

struct NavCrowdAgentParams {
    float radius = 0.35f;
    float height = 1.8f;
    float maxSpeed = 2.f;         // metres per second
    float maxAcceleration = 10.f; // metres per second squared
};

class NavCrowd {
public:
    static constexpr int kMaxAgents = 128;

    explicit NavCrowd(NavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // -1 when the crowd is full or `position` is not near the mesh.
    int AddAgent(const Vector3& position, const NavCrowdAgentParams& params);
    void RemoveAgent(int agent);
    void SetMaxSpeed(int agent, float speed);
    // Walks to the mesh point nearest `target`; false when there is none within a few metres.
    bool RequestMove(int agent, const Vector3& target);
    void Stop(int agent);
    Vector3 position(int agent) const;
    Vector3 velocity(int agent) const;
    // Where the agent's current path ends: its target, or the nearest reachable point to it.
    // False while the path is still being planned.
    bool PathEnd(int agent, Vector3& end) const;
    // The corner the agent heads for next, or its position when it has none.
    Vector3 steerTarget(int agent) const;
    int activeAgentCount() const;

    void Update(float deltaTime);

private:
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
};

}  // namespace platform
