/*
 * Wraps a Detour crowd so that callers deal in plain indices and vectors. An agent is added, given
 * a target or stopped, and then moved by Update, which does the steering for all agents together.
 * The getters read the state that the last Update left in the crowd.
 */
#include "platform/nav/NavCrowd.h"

#include <DetourCrowd.h>

#include <cstring>

#include "platform/nav/NavMesh.h"

namespace platform {

namespace {
// Where a move target may lie from the mesh (half extents).
constexpr float kTargetSearch[3] = {2.f, 4.f, 2.f};

Vector3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}
}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh) : crowd_(dtAllocCrowd(), dtFreeCrowd) {
    crowd_->init(kMaxAgents, mesh.settings().agentRadius * 2, mesh.detourMesh());
    // A light avoidance sampling: a handful of agents in a house need no more.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::AddAgent(const Vector3& position, const NavCrowdAgentParams& params) {
    dtCrowdAgentParams p{};
    p.radius = params.radius;
    p.height = params.height;
    p.maxAcceleration = params.maxAcceleration;
    p.maxSpeed = params.maxSpeed;
    // Both ranges grow with the agent: a radius of 0.35 looks 4.2 around itself for neighbours and
    // walls and shortcuts its path up to 10.5 ahead.
    p.collisionQueryRange = params.radius * 12;
    p.pathOptimizationRange = params.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return crowd_->addAgent(&position.x, &p);
}

void NavCrowd::RemoveAgent(int agent) {
    if (agent >= 0) crowd_->removeAgent(agent);
}

void NavCrowd::SetMaxSpeed(int agent, float speed) {
    const dtCrowdAgent* a = agent >= 0 ? crowd_->getAgent(agent) : nullptr;
    if (!a || !a->active) return;
    // Detour replaces the whole parameter set, so the current one is copied and only the speed
    // changed.
    dtCrowdAgentParams p = a->params;
    p.maxSpeed = speed;
    crowd_->updateAgentParameters(agent, &p);
}

bool NavCrowd::RequestMove(int agent, const Vector3& target) {
    if (agent < 0) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    // The target is snapped to the mesh because Detour wants a polygon and a point on it. A zero
    // reference means nothing lay within the search box, and the agent keeps its former order.
    crowd_->getNavMeshQuery()->findNearestPoly(&target.x, kTargetSearch, crowd_->getFilter(0), &ref, nearest);
    if (!ref) return false;
    return crowd_->requestMoveTarget(agent, ref, nearest);
}

void NavCrowd::Stop(int agent) {
    if (agent < 0) return;
    crowd_->resetMoveTarget(agent);
    const float zero[3] = {0, 0, 0};
    // A zero velocity is an order of its own: the agent stays under the crowd's steering and
    // brakes within its acceleration limit.
    crowd_->requestMoveVelocity(agent, zero);
}

Vector3 NavCrowd::position(int agent) const {
    const dtCrowdAgent* a = agent >= 0 ? crowd_->getAgent(agent) : nullptr;
    return a ? ToVec(a->npos) : Vector3(0);
}

Vector3 NavCrowd::velocity(int agent) const {
    const dtCrowdAgent* a = agent >= 0 ? crowd_->getAgent(agent) : nullptr;
    return a ? ToVec(a->vel) : Vector3(0);
}

bool NavCrowd::PathEnd(int agent, Vector3& end) const {
    const dtCrowdAgent* a = agent >= 0 ? crowd_->getAgent(agent) : nullptr;
    // A stopped agent follows a velocity rather than a path, so it too gets false, and `end` stays
    // untouched.
    if (!a || !a->active || a->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    end = ToVec(a->corridor.getTarget());
    return true;
}

Vector3 NavCrowd::steerTarget(int agent) const {
    const dtCrowdAgent* a = agent >= 0 ? crowd_->getAgent(agent) : nullptr;
    if (!a) return Vector3(0);
    // Corners are packed as x, y, z with the nearest first, so the start of the array is the next
    // one.
    return a->ncorners > 0 ? ToVec(a->cornerVerts) : ToVec(a->npos);
}

int NavCrowd::activeAgentCount() const {
    int count = 0;
    for (int i = 0; i < crowd_->getAgentCount(); ++i) count += crowd_->getAgent(i)->active ? 1 : 0;
    return count;
}

void NavCrowd::Update(float deltaTime) {
    if (deltaTime > 0) crowd_->update(deltaTime, nullptr);
}

}  // namespace platform
