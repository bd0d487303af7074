/*
 * Feeds scripted buttons, axes and keys to the player's input component and checks which
 * activities, item uses, drops and damage it asks for. The fixture replaces the player's tryers
 * with ones that approve and record, so a refusal seen in a test comes from the input or from a
 * tryer the test set itself. A test sets input, steps the engine at 60 frames a second, and reads
 * the player's values or the recorded requests. Held buttons let go after their given time, so the
 * number of frames stepped matters.
 */
#include <memory>

#include "PlayerTestSupport.h"
#include "framework/player/DamageInfo.h"

namespace player_test {
namespace {

// The input part alone on a player whose tryers only count requests, so that each case sees
// exactly what the input asked for.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = engine.CreateObject("Player", nullptr, nullptr, true);
        player = object->AddComponent<Player>();
        object->AddComponent<Varnholt::PlayerInput_PC>();
        engine.Release(*object);
        // One frame runs before the tryers are installed, so nothing the components do in it can
        // replace them.
        engine.Step(1.f / 60);
        for (auto* activity : {&player->Jump, &player->Run, &player->Crouch, &player->Prone, &player->Reload,
                               &player->Aim, &player->Healing}) {
            activity->SetStartTryer([] { return true; });
            activity->SetStopTryer([] { return true; });
        }
        player->UseItem.SetTryer([this](bool continuously, int useType) {
            uses.push_back({continuously, useType});
            return true;
        });
        player->DropItem.SetTryer([this](const std::shared_ptr<Varnholt::Items::Item>&) {
            ++drops;
            return true;
        });
        player->ChangeHealth.SetTryer([this](const Varnholt::DamageInfo& damage) {
            damages.push_back(damage.Delta);
            return true;
        });
    }
    void Frame() { engine.Step(1.f / 60); }
    // An item handle for EquippedItem; the item class belongs to the items module, so any object
    // stands in for it here (only emptiness is read).
    void Equip() {
        // The handle shares ownership of the int but points to it as an Item, so it must never be
        // dereferenced as one. The new int is made while the old handle is still equipped, so a
        // second call gives a different pointer and reads as a swap.
        auto stand = std::make_shared<int>(0);
        player->EquippedItem.Set(std::shared_ptr<Varnholt::Items::Item>(
            stand, reinterpret_cast<Varnholt::Items::Item*>(stand.get())));
    }

    struct Use {
        bool continuously;
        int useType;
    };
    std::vector<Use> uses;
    std::vector<float> damages;
    int drops = 0;
    // Declared after the recording vectors and the drop count, so it is destroyed before them and
    // the tryers it still holds never outlive what they write to. The input system takes a
    // reference to it and must therefore follow it.
    Engine engine;
    InputSystem input{engine};
    Player* player = nullptr;
};

TEST_F(InputTest, PauseAndTheItemWheelZeroMovementButScrollStillFollows) {
    for (int lock = 0; lock < 2; ++lock) {
        if (lock == 0)
            player->Pause.ForceStart();
        else
            player->ViewLocked.Set(true);
        input.SetAxis("Vertical", 1, 1);
        input.SetAxis("Mouse X", 3, 1);
        input.SetAxis("Mouse ScrollWheel", 0.5f, 1);
        input.PressButton("Jump");
        input.PressButton("UseEquipment");
        Frame();
        // The second frame lets the presses go while still locked, so neither can act once the
        // lock is lifted.
        Frame();
        EXPECT_EQ(player->MoveInput.Val(), Vector2(0)) << lock;
        EXPECT_EQ(player->LookInput.Val(), Vector2(0)) << lock;
        EXPECT_FLOAT_EQ(player->ScrollValue.Val(), 0.5f) << lock;
        EXPECT_FALSE(player->Jump.Active()) << lock;
        EXPECT_TRUE(uses.empty()) << lock;
        player->Pause.ForceStop();
        player->ViewLocked.Set(false);
    }
    input.SetAxis("Mouse ScrollWheel", 0, 1);
    Frame();
    // No new stick or mouse value is set after the loop: the ones from inside it are still in
    // force and only the lock was suppressing them.
    EXPECT_FLOAT_EQ(player->MoveInput.Val().y, 1) << "unlocked: the stick counts again";
    EXPECT_FLOAT_EQ(player->LookInput.Val().x, 3);
}

TEST_F(InputTest, AimingWhileProneGivesNoMovement) {
    player->Aim.ForceStart();
    player->Prone.ForceStart();
    input.SetAxis("Vertical", 1, 1);
    // With the button held, the input does not end the forced aim as a release would, so it is
    // still the aim that blocks movement in the frame below.
    input.HoldButton("Aim", 1);
    Frame();
    EXPECT_EQ(player->MoveInput.Val(), Vector2(0));
    player->Prone.ForceStop();
    Frame();
    EXPECT_FLOAT_EQ(player->MoveInput.Val().y, 1);
}

TEST_F(InputTest, RunStartsOnlyMovingForwardOnTheGroundAndStopsOnRelease) {
    input.HoldButton("Run", 0.5f);
    Frame();
    EXPECT_FALSE(player->Run.Active()) << "held while standing still";
    // The button is not pressed again. Run is judged from the held state in each frame, so pushing
    // the stick later is enough to start it.
    input.SetAxis("Vertical", 1, 1);
    Frame();
    EXPECT_TRUE(player->Run.Active()) << "the stick pushed forward while held";
    player->IsGrounded.Set(false);
    // The 0.6 s outlast the 0.5 s hold, so the button is released while the player is off the
    // ground.
    engine.StepSeconds(0.6f, 1.f / 60);
    EXPECT_FALSE(player->Run.Active()) << "released: stops at once, in the air too";
}

TEST_F(InputTest, CrouchTogglesAndTakesPrecedenceOverProne) {
    bool standTried = false;
    // Records the attempt and refuses it, which separates the input asking to stand up from the
    // player actually standing up. Crouch therefore stays active to the end.
    player->Crouch.SetStopTryer([&standTried] {
        standTried = true;
        return false;  // no head room
    });
    input.PressButton("Crouch");
    input.PressButton("Prone");
    Frame();
    EXPECT_TRUE(player->Crouch.Active());
    EXPECT_FALSE(player->Prone.Active()) << "one toggle a frame, crouch first";
    Frame();  // the press lets go
    input.PressButton("Crouch");
    Frame();
    EXPECT_TRUE(standTried) << "pressing crouch while crouched tries to stand up";
    EXPECT_TRUE(player->Crouch.Active());
}

TEST_F(InputTest, DropSkipsTheOtherEquipmentControlsUnlessReloadingOrHealing) {
    Equip();
    input.PressButton("Drop");
    input.PressButton("UseEquipment");
    input.PressButton("ReloadEquipment");
    input.HoldButton("Aim", 0.05f);
    Frame();
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(uses.empty());
    EXPECT_FALSE(player->Reload.Active());
    EXPECT_FALSE(player->Aim.Active());

    player->Reload.ForceStart();
    Frame();  // the presses let go
    input.PressButton("Drop");
    input.PressButton("UseEquipment");
    input.HoldButton("AlternateUse", 0.05f);
    Frame();
    EXPECT_EQ(drops, 1) << "no drop while reloading";
    // UseEquipment and AlternateUse are both down, yet just one use arrives and it has type 1, so
    // the alternate use wins over the plain one, which is type 0.
    ASSERT_EQ(uses.size(), 1u) << "the other controls still count in that frame";
    EXPECT_FALSE(uses[0].continuously);
    EXPECT_EQ(uses[0].useType, 1);
}

TEST_F(InputTest, HeldUseIsAContinuedUse) {
    input.HoldButton("UseEquipment", 0.2f);
    Frame();
    Frame();
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_FALSE(uses[0].continuously) << "the frame it went down";
    EXPECT_TRUE(uses[1].continuously);
    EXPECT_EQ(uses[1].useType, 0);
}

TEST_F(InputTest, HealWhileAimingNeverStarts) {
    input.HoldButton("Heal", 0.2f);
    input.HoldButton("Aim", 0.2f);
    Frame();
    Frame();
    EXPECT_TRUE(player->Aim.Active());
    EXPECT_FALSE(player->Healing.Active());
    // Outlasts both 0.2 s holds. Healing then starts from a fresh hold of the same button, which
    // shows that the aim was what kept it from starting before.
    engine.StepSeconds(0.3f, 1.f / 60);
    EXPECT_FALSE(player->Aim.Active()) << "released: aiming stops";
    input.HoldButton("Heal", 0.1f);
    Frame();
    EXPECT_TRUE(player->Healing.Active());
}

// Each chosen way of run, crouch and aim, played as a script of player actions; after each step
// the activity under test must be on or off as given. The tryers approve everything, so what is
// seen is what the input asked for.
enum class Act { Press, Hold, LetGo, StopMoving, MoveAgain, Jump, Reload, PutAway, Swap, PressCrouch, TiredOut };
// One action and whether the activity under test must be on two frames later.
struct Step {
    Act act;
    bool on;
};
// Pointers to members choose the activity on the player and the setting that switches it between
// hold and toggle, so one loop can play the script of each row.
struct HoldOrToggleCase {
    const char* name;
    const char* button;
    Varnholt::Activity Player::*activity;
    bool InputSettings::*choice;
    bool toggles;
    std::vector<Step> steps;
};

TEST_F(InputTest, RunCrouchAndAimFollowTheChosenHoldOrToggle) {
    // The rows that end an activity from outside and press once more check that the toggle was
    // cleared with it. After TiredOut a single press must start the run again; a toggle still
    // remembered as on would swallow that press by switching off.
    const HoldOrToggleCase cases[] = {
        {"held run", "Run", &Player::Run, &InputSettings::toggleRun, false,
         {{Act::Hold, true}, {Act::LetGo, false}}},
        {"toggled run, pressed again", "Run", &Player::Run, &InputSettings::toggleRun, true,
         {{Act::Press, true}, {Act::Press, false}}},
        {"toggled run ends when the player stops", "Run", &Player::Run, &InputSettings::toggleRun, true,
         {{Act::Press, true}, {Act::StopMoving, false}, {Act::MoveAgain, false}}},
        {"toggled run ended by movement stays off", "Run", &Player::Run, &InputSettings::toggleRun, true,
         {{Act::Press, true}, {Act::TiredOut, false}, {Act::Press, true}}},
        {"toggled run gives way to a crouch", "Run", &Player::Run, &InputSettings::toggleRun, true,
         {{Act::Press, true}, {Act::PressCrouch, false}}},
        {"toggled crouch", "Crouch", &Player::Crouch, &InputSettings::toggleCrouch, true,
         {{Act::Press, true}, {Act::Press, false}, {Act::Press, true}, {Act::Jump, false}}},
        {"held crouch", "Crouch", &Player::Crouch, &InputSettings::toggleCrouch, false,
         {{Act::Hold, true}, {Act::LetGo, false}}},
        {"held crouch, a jump stands up for good", "Crouch", &Player::Crouch, &InputSettings::toggleCrouch, false,
         {{Act::Hold, true}, {Act::Jump, false}, {Act::LetGo, false}, {Act::Hold, true}}},
        {"held aim", "Aim", &Player::Aim, &InputSettings::toggleAim, false,
         {{Act::Hold, true}, {Act::LetGo, false}}},
        {"toggled aim, pressed again", "Aim", &Player::Aim, &InputSettings::toggleAim, true,
         {{Act::Press, true}, {Act::Press, false}}},
        {"toggled aim ends on reload", "Aim", &Player::Aim, &InputSettings::toggleAim, true,
         {{Act::Press, true}, {Act::Reload, false}, {Act::Press, true}}},
        {"toggled aim ends when put away", "Aim", &Player::Aim, &InputSettings::toggleAim, true,
         {{Act::Press, true}, {Act::PutAway, false}}},
        {"toggled aim ends on a swap", "Aim", &Player::Aim, &InputSettings::toggleAim, true,
         {{Act::Press, true}, {Act::Swap, false}}},
    };
    // As movement does: a jump while crouched only stands up.
    player->Jump.SetStartTryer([this] {
        if (!player->Crouch.Active()) return true;
        player->Crouch.TryStop();
        return false;
    });
    for (const HoldOrToggleCase& c : cases) {
        // Nothing else ends these activities, as the tryers approve everything. Settings go back
        // to their defaults before the row's own choice is made, and Equip replaces the item that
        // a PutAway step removed.
        for (auto* activity : {&player->Run, &player->Crouch, &player->Aim, &player->Reload, &player->Jump})
            activity->ForceStop();
        input.settings() = InputSettings{};
        input.settings().*c.choice = c.toggles;
        player->IsGrounded.Set(true);
        Equip();
        input.SetAxis("Vertical", 1, 1000);
        engine.StepSeconds(0.5f, 1.f / 60);  // every earlier hold and press has let go
        int index = 0;
        for (const Step& step : c.steps) {
            switch (step.act) {
            // The extra frame lets the press go before the next step, so two Press steps in a row
            // are two separate presses.
            case Act::Press: input.PressButton(c.button); Frame(); break;
            // Held for 0.5 s, so a Jump step played right after falls within the hold and crouch
            // must stay off although its button is still down. LetGo then waits 0.6 s to outlast
            // it.
            case Act::Hold: input.HoldButton(c.button, 0.5f); break;
            case Act::LetGo: engine.StepSeconds(0.6f, 1.f / 60); break;
            case Act::StopMoving: input.SetAxis("Vertical", 0, 1000); break;
            case Act::MoveAgain: input.SetAxis("Vertical", 1, 1000); break;
            case Act::Jump: input.PressButton("Jump"); break;
            case Act::Reload:  // a reload of one frame
                input.PressButton("ReloadEquipment");
                Frame();
                player->Reload.ForceStop();
                break;
            case Act::PutAway: player->EquippedItem.Set(nullptr); break;
            case Act::Swap: Equip(); break;
            case Act::PressCrouch: input.PressButton("Crouch"); break;
            case Act::TiredOut: player->Run.ForceStop(); break;
            }
            Frame();
            Frame();
            EXPECT_EQ((player->*c.activity).Active(), step.on) << c.name << ", step " << index;
            ++index;
        }
        // The run ending is only half of this row; the crouch that replaced it must have started
        // too.
        if (c.activity == &Player::Run && c.steps.back().act == Act::PressCrouch) {
            EXPECT_TRUE(player->Crouch.Active()) << c.name;
        }
    }
}

TEST_F(InputTest, KeyKDealsAThousandToThePlayer) {
    // One press gives exactly one damage request, recorded by the tryer. The negative delta means
    // health is taken away.
    input.PressKey(KeyCode::K);
    Frame();
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_FLOAT_EQ(damages[0], -1000);
}

}  // namespace
}  // namespace player_test
