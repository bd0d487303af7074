// Healing items over their use time and cut short, the flashlight's switch, the compass's heading.
#include <optional>

#include "EquipmentTestSupport.h"
#include "framework/actor/GenericVitals.h"
#include "framework/actor/LightEffect.h"
#include "framework/equipment/Compass.h"
#include "framework/equipment/CompassGameLink.h"
#include "framework/equipment/Flashlight.h"
#include "framework/equipment/HealingItem.h"
#include "framework/equipment/HealsManager.h"
#include "platform/render/Light.h"

namespace equipment_test {
namespace {

// A player holding a box, with bandages to heal with. Besides the item itself the rig gets a heals
// manager and vitals. StartHealing leads each test to the same point, with the box put away, the
// bandage in hand and its use just begun, so the waits that follow can be read as time into the
// use.
class HealingFixture : public ControllerFixture {
protected:
    void AddItems(GameObject& handlerObject) override {
        bandage = AddItem<HealingItem>(handlerObject, "Bandage", "bandage", HealInfo());
    }
    void AddParts(GameObject& root) override {
        ControllerFixture::AddParts(root);
        root.AddComponent<HealsManager>();
        root.AddComponent<Varnholt::GenericVitals>();
    }
    void AuthorParts() override {
        ControllerFixture::AuthorParts();
        // Regeneration is off so that health moves through the heal alone; the tests compare it
        // exactly with 30 and 70.
        Author(*player->GetComponent<Varnholt::GenericVitals>(),
               R"({"m_HealthStat": {"m_RegenEnabled": false}})");
    }
    // Names the heal info that AddItems gives the bandage; a derived fixture changes the timing by
    // overriding this and keeps the rest of the rig.
    virtual const char* HealInfo() const { return "HealQuickInfo"; }

    void StartHealing(float health) {
        // Two are put in so that one is left after a finished use.
        inventory->GetContainerWithName("Backpack")->AddItem("bandage", 2, false);
        Draw(held);
        player->Health.Set(health);
        ASSERT_TRUE(player->Healing.TryStart());
        UntilDrawn();
    }
    // The held item goes away first; the use is timed from the bandage's draw.
    void UntilDrawn() {
        // Stops at the first frame the bandage reports healing, or after 120 steps of kDt; the
        // assertion below tells a real start from a loop that ran out.
        for (int frame = 0; frame < 120 && !bandage->IsHealing(); ++frame) engine.Step(kDt);
        ASSERT_TRUE(bandage->IsHealing());
    }

    std::shared_ptr<Item> held = Item::Create("box", 1);
    HealingItem* bandage = nullptr;
};

// The same rig with an info whose heal falls at the end of the 4 s use instead of halfway through
// it.
class SlowHealing : public HealingFixture {
    const char* HealInfo() const override { return "HealSlowInfo"; }
};

TEST_F(HealingFixture, TheAnimationSpeedBringsTheHealForwardButNotTheEnd) {
    StartHealing(30);
    Wait(1.9f);
    EXPECT_FLOAT_EQ(player->Health.Val(), 30) << "not before 4 / 2 s";
    EXPECT_TRUE(bandage->IsHealing());
    // 1.9 + 0.2 = 2.1 s, just past the heal at 4 / 2 = 2 s, which adds 40 to the 30.
    Wait(0.2f);
    EXPECT_FLOAT_EQ(player->Health.Val(), 70);
    EXPECT_TRUE(player->Healing.Active()) << "the use lasts 4 s in all";
    // 4.1 s in all, past the end of the use.
    Wait(2);
    EXPECT_FALSE(player->Healing.Active());
    EXPECT_EQ(inventory->GetItemCount("bandage"), 1) << "one used up";
    EXPECT_FLOAT_EQ(player->Health.Val(), 70) << "healed once";
}

TEST_F(SlowHealing, AtFullSpeedTheHealComesAtTheEndAndEndsTheUseAtOnce) {
    StartHealing(30);
    Wait(3.9f);
    EXPECT_FLOAT_EQ(player->Health.Val(), 30);
    Wait(0.2f);
    EXPECT_FLOAT_EQ(player->Health.Val(), 70);
    EXPECT_FALSE(player->Healing.Active());
}

TEST_F(HealingFixture, AHealingCutShortGivesNothingAndTheNextOneWorks) {
    StartHealing(30);
    Wait(1);
    // Stopped at 1 s, before the heal due at 2 s. The 3 s that follow reach past that mark, so a
    // heal still pending would show, and they give the box time to come back to hand.
    player->Healing.ForceStop();
    Wait(3);
    EXPECT_FLOAT_EQ(player->Health.Val(), 30) << "put away before the heal";
    EXPECT_FALSE(bandage->IsHealing());
    EXPECT_EQ(player->EquippedItem.Val(), held);

    ASSERT_TRUE(player->Healing.TryStart());
    UntilDrawn();
    Wait(2.1f);
    EXPECT_FLOAT_EQ(player->Health.Val(), 70) << "not ignored as still running";
}

class FlashlightFixture : public ControllerFixture {
protected:
    void AddItems(GameObject& handlerObject) override {
        torch = AddItem<Flashlight>(handlerObject, "Torch", "clock", "TorchInfo");
        // The beam hangs below the torch, at the path the settings then name.
        GameObject* beam = engine.CreateObject("Beam", &torch->gameObject());
        beam->AddComponent<platform::Light>()->type = platform::Light::Type::Spot;
        light = beam->AddComponent<Varnholt::LightEffect>();
        Author(*torch, R"({"m_FlashlightSettings": {"Light": {"path": "Player/Equipment/Torch/Beam"}}})");
    }
    // One single use of the torch; false means the press was refused.
    bool Press() { return torch->TryUseOnce({}, 0); }

    Flashlight* torch = nullptr;
    Varnholt::LightEffect* light = nullptr;
};

TEST_F(FlashlightFixture, EachPressTogglesTheLightAfterTheSwitchButNotTwiceWithinIt) {
    Draw(Item::Create("clock", 1));
    ASSERT_EQ(player->ActiveEquipmentItem.Val().get(), torch);
    EXPECT_TRUE(Press());
    EXPECT_FALSE(Press()) << "within the switch time";
    EXPECT_FALSE(light->IsPlaying()) << "the light follows the switch";
    Wait(0.55f);
    EXPECT_TRUE(light->IsPlaying());
    EXPECT_TRUE(torch->SwitchedOn());
    EXPECT_TRUE(Press());
    Wait(0.55f);
    EXPECT_FALSE(light->IsPlaying());

    // The light is off here, so this press asks for on. Drawing the box interrupts the switch, and
    // drawing the clock item brings the same torch back with that press still to be honoured.
    EXPECT_TRUE(Press());
    Draw(Item::Create("box", 1));
    Draw(Item::Create("clock", 1));
    EXPECT_TRUE(light->IsPlaying()) << "put away mid-switch, it still comes back on";
}

// Gives back the place a test has set, or none, in which case the rose is expected to show north.
class HouseAhead final : public CompassGameLink {
public:
    std::optional<Vector3> target;
    std::optional<Vector3> CompassTarget() override { return target; }
};

class CompassFixture : public EquipmentFixture {
protected:
    void AddItems(GameObject& handlerObject) override {
        compass = AddItem<Compass>(handlerObject, "Compass", "", "CompassInfo");
        engine.CreateObject("Rose", &compass->gameObject());
        Author(*compass,
               R"({"m_CompassSettings": {"CompassRose": {"path": "Player/Equipment/Compass/Rose"}}})");
    }
    // The link registered in the test is a member of this fixture, so it is taken off before the
    // fixture is destroyed.
    void TearDown() override { CompassGameLink::Register(nullptr); }
    // Updates the compass directly, so a new yaw or target is read without stepping the engine.
    float RoseAngle() {
        compass->LateUpdate();
        return compass->CurrentRoseRotation().z;
    }

    Compass* compass = nullptr;
    HouseAhead house;
};

TEST_F(CompassFixture, TheRosePointsNorthOrToTheJobsHouse) {
    struct Case {
        const char* what;
        float yaw;
        std::optional<Vector3> house;
        float rose;
    };
    // The expected angle is the yaw less the bearing of the target, with north at 0 and +x at 90.
    // At yaw 0 with the house towards +x that is 0 - 90 = -90, and at yaw 90 it is 0. The heights
    // 5 and 3 must not matter, and a house straight above leaves no direction to point in.
    const Case cases[] = {
        {"facing north", 0, std::nullopt, 0},
        {"facing east, north is on the left", 90, std::nullopt, 90},
        {"facing south", 180, std::nullopt, 180},
        {"the house to the east while facing north", 0, Vector3(10, 5, 0), -90},
        {"the house dead ahead", 90, Vector3(10, 0, 0), 0},
        {"standing on the house: north", 0, Vector3(0, 3, 0), 0},
    };
    CompassGameLink::Register(&house);
    for (const Case& c : cases) {
        player->transform().SetRotation(platform::math::AngleAxis(c.yaw, platform::math::kUp));
        house.target = c.house;
        // Compared as an angle difference, so that -90 and 270 count as the same.
        EXPECT_NEAR(platform::math::DeltaAngle(RoseAngle(), c.rose), 0, 0.01) << c.what;
    }
    player->transform().SetRotation(platform::math::AngleAxis(90, platform::math::kUp));
    house.target.reset();
    // From here the raw numbers are compared, without the wrap, so the rose must give signed
    // angles: 90 and -90 pass, 90 and 270 would not.
    const float east = RoseAngle();
    player->transform().SetRotation(platform::math::AngleAxis(-90, platform::math::kUp));
    EXPECT_NEAR(RoseAngle(), -east, 0.01) << "the two sides turn the rose opposite ways";
    EXPECT_NEAR(std::fabs(east), 90, 0.01);
}

}  // namespace
}  // namespace equipment_test
