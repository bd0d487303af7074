#pragma once
// The character controller's move on plain frame data: where the capsule's centre starts, this
// frame's displacement and time step, whether it stood on the ground, and the world to sweep. It
// reads no clock and allocates nothing: the surfaces it touches go into a buffer the caller keeps.
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterStepUp.h"
#include "platform/physics/CharacterSweepHit.h"

namespace platform {

class CharacterController;
class PhysicsWorld;

class CharacterMoveSolver {
public:
    struct Frame {
        Vector3 centre{0};  // of the capsule, world space
        Vector3 motion{0};  // world metres this frame
        float dt = 0;       // seconds, for the velocity only
        bool grounded = false;
    };
    struct Result {
        Vector3 centre{0};
        Vector3 velocity{0};  // the displacement made, per second of the frame
        int flags = 0;        // CollisionFlags
    };

    // `hits` is cleared and refilled by every move.
    CharacterMoveSolver(const CharacterController& controller, const PhysicsWorld& world,
                        std::vector<CharacterSweepHit>& hits);

    Result Move(const Frame& frame);

private:
    // Where the ground under a capsule about to press down on it stands.
    enum class Support { Ground, Steep, Ledge };
    struct Pass {
        Vector3 centre{0};
        int flags = 0;
        bool valid = true;  // false: a step up that has to be undone
        bool caughtOverhead = false;  // lifted for a step, it met something above its unlifted head
    };

    Vector3 Depenetrate(Vector3 centre) const;
    Pass Solve(const Vector3& start, const Vector3& motion, bool allowStep, bool pressed);
    CharacterSweepHit Sweep(const Vector3& from, const Vector3& delta, Vector3& to) const;
    Support Classify(const CharacterSweepHit& hit, const Vector3& centre, bool landing) const;
    bool FaceUnderEdgeWalkable(const CharacterSweepHit& hit) const;
    bool GroundBelowAxis(const Vector3& centre, float edgeHeight) const;
    bool OnTop(const CharacterSweepHit& hit, const Vector3& centre) const;
    float HalfHeight() const;
    void SlideSide(Pass& pass, Vector3 remaining, float stepTop);
    void SlideDown(Pass& pass, float drop, const CharacterStepUp& step);
    void PressDown(Pass& pass, const Vector3& motion, const CharacterStepUp& step);
    static Vector3 SlideAlong(const Vector3& motion, const Vector3& plane, const Vector3& previous);

    const CharacterController& controller_;
    const PhysicsWorld& world_;
    std::vector<CharacterSweepHit>& hits_;
    float radius_;
    btCapsuleShape capsule_;
    float skin_;
    float cosSlopeLimit_;
    float tanSlopeLimit_;
    float startFeet_ = 0;  // bottom of the capsule as the pass began
};

}  // namespace platform
