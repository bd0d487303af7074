#pragma once
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// What the player carries in both hands: a box, a ladder or the laptop. Only one at a time, so a
// pick-up is refused while anything is carried.
class CarryState {
public:
    static bool AnythingCarried();
    // Nothing is picked up in a job's house until its tasks are done: says so with the alert.
    static bool RefusedInJobHouse();
    // The carry controls: hidden while carrying, shown again after the put-down.
    static void Show(platform::GameObject* control, bool shown);
    // The buttons a carrier hides: those that need free hands, and the tools when asked.
    struct Controls {
        platform::GameObject *inventory, *run, *fight, *jump, *tools;
    };
    static void ShowControls(const Controls& controls, bool shown, bool withTools);
    // The box check: colliders on `mask` in a box 0.4 above the held box, a third of its scale.
    static bool BoxBlocked(const platform::Transform& held, int mask);
    // The ladder check: anything on `mask` along `ray`'s forward within `reach`.
    static bool RayBlocked(const platform::Transform& ray, float reach, int mask);
    // A placed ladder copy becomes climbable and known to the navigation mesh.
    static void StandLadder(platform::GameObject& placed);
    // A free copy of the held model where the model is now, made under `handlerParent` and then
    // detached to the world root, falling under gravity.
    static platform::GameObject* PlaceCopy(const platform::GameObject& model, platform::GameObject* handlerParent);
};
