#pragma once
#include "framework/actor/SpringForce.h"
#include "framework/actor/SpringSettings.h"
#include "framework/player/BobModule.h"
#include "framework/player/NoiseModule.h"
#include "framework/player/OffsetModule.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt::Equipment {

// How the held equipment moves in one player activity (idle, walk, run, aim, crouch, prone).
struct EquipmentMotionState {
    // An offset played for a while on entering the state before the state's own one takes over.
    struct EntryOffsetModule {
        bool Enabled = false;
        float EntryOffsetDuration = 1;
        float LerpToOffsetSpeed = 4;
        OffsetModule Offset;
        void Reflect(platform::FieldVisitor& v) {
            Field(v, "Enabled", Enabled);
            Field(v, "EntryOffsetDuration", EntryOffsetDuration);
            Field(v, "LerpToOffsetSpeed", LerpToOffsetSpeed);
            Field(v, "Offset", Offset);
        }
    };

    Varnholt::SpringSettings SpringSettings;
    EntryOffsetModule EntryOffset;
    OffsetModule Offset;
    BobModule Bob;
    NoiseModule Noise;
    SpringForce PosEnterForce;
    SpringForce PosExitForce;
    SpringForce EnterForce;
    SpringForce ExitForce;

    void Reflect(platform::FieldVisitor& v) {
        Field(v, "SpringSettings", SpringSettings);
        Field(v, "EntryOffset", EntryOffset);
        Field(v, "Offset", Offset);
        Field(v, "Bob", Bob);
        Field(v, "Noise", Noise);
        Field(v, "PosEnterForce", PosEnterForce);
        Field(v, "PosExitForce", PosExitForce);
        Field(v, "EnterForce", EnterForce);
        Field(v, "ExitForce", ExitForce);
    }
};

}  // namespace Varnholt::Equipment
