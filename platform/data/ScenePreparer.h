#pragma once
#include <vector>

namespace platform {

class GameObject;

// Work a stepped scene load does after its objects exist and before it is switched to, a step at
// a time while the loading screen shows progress (the renderer builds the programs the scene needs
// and uploads its textures, so that the first frame that shows it compiles nothing).
class ScenePreparer {
public:
    virtual ~ScenePreparer() = default;
    // A load's objects are built and wired, but held: not awake and not drawn.
    virtual void Begin(const std::vector<GameObject*>& roots) = 0;
    // One step of the work (the load takes as many as its frame's budget allows); returns the
    // share done, 0 to 1, and 1 once finished.
    virtual float Step() = 0;
    // The load was switched to or dropped: its objects are no longer the preparer's to read.
    virtual void End() = 0;
};

}  // namespace platform
