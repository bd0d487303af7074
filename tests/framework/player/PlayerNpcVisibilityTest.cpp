// The player as the agents see it: crouching and lying prone bring it closer before it is seen,
// and so does the dark; lamps, the sun and the player's own flashlight show it from afar.
#include "PlayerTestSupport.h"
#include "framework/player/PlayerNpcVisibility.h"
#include "framework/world/TimeOfDay.h"
#include "platform/npc/NpcAgent.h"
#include "platform/npc/NpcVisibility.h"
#include "platform/render/Light.h"

namespace player_test {
namespace {

// Has no sky, lamps or torch, so the light factor stays at 1 and only the stance decides what the
// agent sees.
class PlayerNpcVisibilityTest : public PlayerFixture {};

// The player on open ground under a sky whose hour the test sets; lamps, walls and a roof come
// and go per case.
class PlayerLightTest : public PlayerFixture {
protected:
    // The scene is complete before the player wakes, with the torch as a child of the player so
    // that it moves along. The visibility is looked up last: no line here adds it, as it comes
    // with the component that measures the light.
    void SetUp() override {
        PlayerFixture::SetUp();
        Floor();
        GameObject* sunObject = GameObject::Create("Sun");
        sunObject->AddComponent<Light>()->type = Light::Type::Directional;
        sky = sunObject->AddComponent<Varnholt::TimeOfDay>();
        SpawnPlayer({0, 0, 0});
        root->SetTag("Player");
        lighting = root->AddComponent<Varnholt::PlayerNpcVisibility>();
        GameObject* torchObject = engine.CreateObject("Torch", root);
        torchObject->transform().SetLocalPosition({0.2f, 1.4f, 0.4f});
        torch = torchObject->AddComponent<Light>();
        torch->type = Light::Type::Spot;
        torch->intensity = 3;
        torch->range = 18;
        torch->spotAngle = 50;
        Wake();
        Settle();
        visibility = root->GetComponent<NpcVisibility>();
    }

    // Leaves the light's type at its default and returns the object, so a test can destroy it or
    // switch its light off.
    GameObject* Lamp(const Vector3& at, float intensity, float range) {
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->transform().SetPosition(at);
        Light* light = lamp->AddComponent<Light>();
        light->intensity = intensity;
        light->range = range;
        return lamp;
    }
    float MeasuredLight() {
        // Lamps, walls and roofs were placed without a frame in between. Without this the
        // measurement could meet colliders where they stood before.
        Physics::SyncTransforms();
        // Measured on request, so a case does not have to wait for the component's own next
        // measurement.
        lighting->MeasureLight();
        return visibility->light;
    }
    void Clear(std::vector<GameObject*>& made) {
        for (GameObject* object : made) engine.Destroy(object);
        made.clear();
        // The frame lets the destruction take effect, so no lamp or wall reaches into the next
        // case.
        Frames(1);
    }

    // Set in SetUp and owned by the scene. The visibility is const because the tests only read
    // what the component writes there.
    Varnholt::TimeOfDay* sky = nullptr;
    Varnholt::PlayerNpcVisibility* lighting = nullptr;
    Light* torch = nullptr;
    const NpcVisibility* visibility = nullptr;
};

TEST_F(PlayerNpcVisibilityTest, AnAgentTwelveMetresAwaySeesThePlayerStandButNotCrouchOrLie) {
    Floor();
    SpawnPlayer({0, 0, 0});
    root->AddComponent<Varnholt::PlayerNpcVisibility>();
    Wake();
    Settle();
    GameObject* guard = GameObject::Create("Guard");
    guard->transform().SetPosition({0, 0, 12});
    // Agents look along +z, so half a turn points this one from z = 12 back at the player.
    guard->transform().SetEulerAngles({0, 180, 0});  // facing the player
    const NpcAgent* agent = guard->AddComponent<NpcAgent>();
    Frames(1);
    const NpcVisibility* visibility = root->GetComponent<NpcVisibility>();
    ASSERT_NE(visibility, nullptr) << "the player carries one";

    struct Step {
        const char* what;
        Varnholt::Activity* activity;
        bool start;
        float stance;
        bool seen;
    };
    // The order matters: each step starts from the stance the one before it left, and prone and
    // crouch replace each other without standing up first.
    const Step steps[] = {
        {"crouch", &player->Crouch, true, 0.6f, false},
        {"prone from crouched", &player->Prone, true, 0.3f, false},
        {"crouch from prone", &player->Crouch, true, 0.6f, false},
        {"stand up", &player->Crouch, false, 1, true},
    };
    EXPECT_FLOAT_EQ(visibility->stance, 1);
    EXPECT_TRUE(agent->CanSee(*root)) << "standing";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.start ? step.activity->TryStart() : step.activity->TryStop());
        // The stance factor changes within the call itself; the agent gets a frame before its
        // sight is checked.
        EXPECT_FLOAT_EQ(visibility->stance, step.stance);
        EXPECT_FLOAT_EQ(visibility->light, 1);
        Frames(1);
        EXPECT_EQ(agent->CanSee(*root), step.seen);
        // Without this wait the next change of height would be refused and the assertion at the
        // top of the loop would fail.
        Seconds(0.6f);  // past the height change's transition
    }
}

TEST_F(PlayerLightTest, TheLightFactorFollowsWhatLightsThePlayer) {
    enum class Source { None, Overhead, NineMetresOff, BehindAWall, RoomLight };
    struct Case {
        const char* what;
        float hour;
        Source lamp;
        bool roof;
        bool torchOn;
        // Both bounds are inclusive, so equal values demand exactly that number: 0.35 is what
        // remains in the dark.
        float low, high;
    };
    // The flashlight lifts the dark from 0.35 to 0.9, indoors and out, but does not pull the 0.99
    // of daylight down to its own value.
    const Case cases[] = {
        {"day, outdoors", 14, Source::None, false, false, 0.99f, 1},
        {"day, indoors", 14, Source::None, true, false, 0.5f, 0.75f},
        {"night, outdoors", 23, Source::None, false, false, 0.35f, 0.35f},
        {"night, under a street lamp", 23, Source::Overhead, false, false, 0.99f, 1},
        {"night, a street lamp nine metres off", 23, Source::NineMetresOff, false, false, 0.35f, 0.5f},
        {"night, a lamp behind a wall", 23, Source::BehindAWall, false, false, 0.35f, 0.35f},
        {"night, indoors by the room's light", 23, Source::RoomLight, true, false, 0.9f, 1},
        {"night, indoors in the dark", 23, Source::None, true, false, 0.35f, 0.35f},
        {"night, flashlight on", 23, Source::None, false, true, 0.9f, 0.9f},
        {"night indoors, flashlight on", 23, Source::None, true, true, 0.9f, 0.9f},
        {"day, flashlight on", 14, Source::None, false, true, 0.99f, 1},
    };
    std::vector<GameObject*> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hour and torch are set in every case, so no case depends on the one before.
        sky->SetHour(c.hour);
        torch->SetEnabled(c.torchOn);
        // The underside is at 2.85 m, above the room lamp at 2.3 m, which therefore still lights
        // the player.
        if (c.roof) made.push_back(Box("Roof", {0, 3, 0}, {8, 0.3f, 8}));
        switch (c.lamp) {
            case Source::None: break;
            case Source::Overhead: made.push_back(Lamp({0.9f, 4.7f, 0}, 2.6f, 13)); break;
            // The same lamp as overhead, moved away. Its distance to the feet is about sqrt(81 +
            // 22) = 10.1 m, still inside the range of 13, so it may add a little light but at most
            // up to 0.5.
            case Source::NineMetresOff: made.push_back(Lamp({9, 4.7f, 0}, 2.6f, 13)); break;
            case Source::BehindAWall:
                // As strong as the room lamp. The wall, 3 m high at x = 1.2, stands between it and
                // the player, and that alone brings the result down to 0.35.
                made.push_back(Lamp({2.5f, 2.3f, 0}, 1.3f, 6));
                made.push_back(Box("Wall", {1.2f, 1.5f, 0}, {0.2f, 3, 6}));
                break;
            case Source::RoomLight: made.push_back(Lamp({1, 2.3f, 0}, 1.3f, 6)); break;
        }
        const float light = MeasuredLight();
        EXPECT_GE(light, c.low);
        EXPECT_LE(light, c.high);
        Clear(made);
    }
}

TEST_F(PlayerLightTest, AGuardSeesALitStandingPlayerFromAfarAndACrouchingOneInTheDarkOnlyUpClose) {
    sky->SetHour(23);
    // One lamp serves all cases and is switched on or off, so its place and strength stay the same
    // throughout.
    Light* lamp = Lamp({0.9f, 4.7f, 0}, 2.6f, 13)->GetComponent<Light>();
    struct Case {
        const char* what;
        bool lampOn, crouched, torchOn;
        float distance;
        bool seen;
    };
    // Distance and stance are varied against the light: 10 m is near enough to be seen under the
    // lamp or with the flashlight on, while in the dark a crouching player is seen only at 2.5 m.
    const Case cases[] = {
        {"standing under the lamp", true, false, false, 10, true},
        {"standing in the dark", false, false, false, 10, false},
        {"crouching in the dark", false, true, false, 10, false},
        {"crouching in the dark, close by", false, true, false, 2.5f, true},
        {"standing in the dark, flashlight on", false, false, true, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lamp->SetEnabled(c.lampOn);
        torch->SetEnabled(c.torchOn);
        // The stance carries over between cases, so it is changed only where the next case
        // differs; the third and fourth both crouch and need no call.
        if (c.crouched != player->Crouch.Active()) {
            ASSERT_TRUE(c.crouched ? player->Crouch.TryStart() : player->Crouch.TryStop());
        }
        Seconds(0.6f);  // past the height change and a measurement of the light
        // Created anew for each case, so a chase begun earlier cannot count as having seen the
        // player now.
        GameObject* guard = GameObject::Create("Guard");
        guard->transform().SetPosition({0, 0, c.distance});
        guard->transform().SetEulerAngles({0, 180, 0});  // facing the player
        const NpcAgent* agent = guard->AddComponent<NpcAgent>();
        Frames(3);
        EXPECT_EQ(agent->CanSee(*root), c.seen);
        // Compares both ways: the agent must chase when it sees the player and must not when it
        // does not.
        EXPECT_EQ(agent->state() == NpcState::Chase, c.seen) << "it gives chase only to what it sees";
        engine.Destroy(guard);
        Frames(1);
    }
}

}  // namespace
}  // namespace player_test
