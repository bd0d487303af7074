#pragma once

namespace platform {
class Transform;
}

namespace Varnholt {

// What damage and death ask of the game: the job's sleeping target has a health of its own, the
// player's death is recorded, a death during a job fails the job, and the save file is written
// after a respawn. The game registers its implementation at start; until then every call goes to
// a stand-in that does nothing and says so once in the log.
class VitalsGameLink {
public:
    virtual ~VitalsGameLink() = default;

    // DummyPlayerHealth on `hitObject`: deducts `amount` and returns true; false when it has none.
    virtual bool DeductTargetHealth(platform::Transform& hitObject, int amount) = 0;
    // MyGameManager.PlayerDead: a respawn follows the player's death.
    virtual void SetPlayerDead() = 0;
    // MyGameManager.LevelFailed(0) when a job is running; false, doing nothing, when none is (the
    // caller then respawns the player instead of leaving it dead with no panel).
    virtual bool FailRunningJob() = 0;
    // DataHandler.SaveDatatoJSON.
    virtual void Save() = 0;

    // `link` stays registered until it is replaced or unregistered (nullptr); the caller keeps it
    // alive meanwhile.
    static void Register(VitalsGameLink* link);
    // The registered link, or the stand-in.
    static VitalsGameLink& Current();
};

}  // namespace Varnholt
