// The figure on its animator: steps by speed with its soles on the floor, a blow and a flinch on
// the agent's calls; and on a whole agent, the ragdoll taking over at death and the animated
// figure coming back with a reset.
#include <algorithm>
#include <cmath>

#include "NpcScene.h"
#include "platform/anim/Animator.h"
#include "platform/npc/NpcFigure.h"
#include "platform/physics/Rigidbody.h"

namespace npc_test {
namespace {

class NpcFigureTest : public NpcScene {
protected:
    NpcFigure& Figure(float scale = 1) {
        GameObject* object = engine.CreateObject("Walker", nullptr, nullptr, true);
        figure = object->AddComponent<NpcFigure>();
        figure->figureScale = scale;
        engine.Release(*object);
        return *figure;
    }
    float Pitch(NpcFigure::PartIndex part) const {
        return std::remainder(figure->parts()[part].pivot->localEulerAngles().x, 360.f);
    }
    // Height of the middle of a leg's sole above the floor.
    float Sole(NpcFigure::PartIndex leg) const {
        return figure->parts()[leg].shape->TransformPoint({0, -0.5f, 0}).y;
    }
    Animator& animator() const { return *figure->animator(); }
    // Drawn things in a subtree, shown or not. (By name: the renderer's header and the navigation
    // mesh's do not go together in one file.)
    static int Renderers(const GameObject& root) {
        int count = 0;
        for (const auto& component : root.components())
            count += std::string_view(component->TypeName()) == "MeshRenderer" && root.activeInHierarchy();
        for (const auto& child : root.children()) count += Renderers(*child);
        return count;
    }

    NpcFigure* figure = nullptr;
};

TEST_F(NpcFigureTest, StepsHarderTheFasterItGoesWithItsSolesOnTheFloor) {
    struct Case {
        float scale, speed;
        float leastSwing, mostSwing;  // degrees of leg swing at its widest
        bool alwaysAFootDown;
    };
    const Case cases[] = {
        {1, 0, 0, 3, true},        // standing
        {1, 1.6f, 19, 27, true},   // walking
        {1, 4, 36, 44, true},      // running: the feet leave the floor only a little
        {1, 9, 36, 44, true},      // past a run it stays a run
        {1.5f, 2.4f, 19, 27, true},  // a bigger figure walks at a higher speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", " << c.speed << " m/s");
        Figure(c.scale).SetLocomotionSpeed(c.speed);
        float widest = 0, lowest = 1, highestLowerFoot = 0;
        for (int frame = 0; frame < 90; ++frame) {
            Frames(1);
            widest = std::max({widest, std::abs(Pitch(NpcFigure::kLegLeft)), std::abs(Pitch(NpcFigure::kLegRight))});
            const float left = Sole(NpcFigure::kLegLeft), right = Sole(NpcFigure::kLegRight);
            lowest = std::min({lowest, left, right});
            highestLowerFoot = std::max(highestLowerFoot, std::min(left, right));
        }
        EXPECT_GE(widest, c.leastSwing);
        EXPECT_LE(widest, c.mostSwing);
        EXPECT_GT(lowest, -0.03f) << "a sole sank into the floor";
        EXPECT_LT(highestLowerFoot, c.speed >= 4 ? 0.15f : 0.03f) << "both feet off the floor";
        Engine::current().Destroy(&figure->gameObject());
        Frames(1);
    }
}

TEST_F(NpcFigureTest, StrikesAndFlinchesOnTheCallsWhileItsLegsWalkOn) {
    Figure().SetLocomotionSpeed(1.6f);
    Seconds(0.5f);

    figure->PlayAttack();
    Frames(1);
    EXPECT_TRUE(animator().IsInState("Attack", 1));
    float handAboveShoulder = -1;
    for (int frame = 0; frame < 20; ++frame, Frames(1)) {
        const Vector3 hand = figure->parts()[NpcFigure::kArmRight].shape->TransformPoint({0, -0.5f, 0});
        handAboveShoulder = std::max(handAboveShoulder, hand.y - figure->JointPosition(NpcFigure::kArmRight).y);
    }
    EXPECT_GT(handAboveShoulder, 0.3f) << "the blow is drawn back over the head";
    Seconds(0.6f);
    EXPECT_TRUE(animator().IsInState("NoAction", 1)) << "back to its steps";

    figure->PlayHit();
    Frames(1);
    EXPECT_TRUE(animator().IsInState("Hit", 1));
    Frames(8);
    figure->PlayHit();  // a second hit cuts into the first
    Frames(1);
    EXPECT_TRUE(animator().IsInState("Hit", 1));
    EXPECT_LT(animator().GetNormalizedTime(1), 0.1f);
    float mostBack = 0, widestLeg = 0;
    for (int frame = 0; frame < 20; ++frame, Frames(1)) {
        mostBack = std::min(mostBack, Pitch(NpcFigure::kTorso));
        widestLeg = std::max(widestLeg, std::abs(Pitch(NpcFigure::kLegLeft)));
    }
    EXPECT_LT(mostBack, -10) << "thrown back";
    EXPECT_GT(widestLeg, 15) << "the flinch is the upper body's only";
}

TEST_F(NpcFigureTest, TheRagdollTakesOverAtDeathAndAResetBringsTheAnimatedFigureBack) {
    Ground();
    Player({0, 0, -6});
    NpcAgent* agent = Agent({0, 0, 0}, {{{0, 0, 8}, 1}, {{0, 0, -3}, 1}});
    figure = agent->GetComponent<NpcFigure>();
    ASSERT_NE(figure->animator(), nullptr) << "an agent made in code gets an animator";
    Seconds(1.2f);  // mid-stride
    const Quaternion stride = figure->parts()[NpcFigure::kLegLeft].shape->rotation();
    ASSERT_GT(std::abs(Pitch(NpcFigure::kLegLeft)), 3) << "walking";

    agent->Damage(500, NpcAttackerKind::NonAiTarget, nullptr, 0, false);
    EXPECT_FALSE(animator().enabled());
    ASSERT_EQ(agent->ragdoll().bodyCount(), 6);
    const Transform& leg = agent->gameObject().Find("Ragdoll/LegLeft")->transform();
    EXPECT_GT(std::abs(glm::dot(leg.rotation(), stride)), 0.9999f) << "the body falls from the pose it died in";
    EXPECT_EQ(Renderers(*agent->gameObject().Find("Ragdoll")), 7) << "six parts and the eyes, seen";
    EXPECT_EQ(Renderers(*agent->gameObject().Find("Figure")), 0) << "as the figure is hidden";
    const Quaternion frozen = figure->parts()[NpcFigure::kLegLeft].pivot->localRotation();
    Seconds(1);
    EXPECT_EQ(figure->parts()[NpcFigure::kLegLeft].pivot->localRotation(), frozen) << "nothing animates the dead";
    const Transform& fallenLeg = leg.gameObject().Find("Shape")->transform();
    EXPECT_LT(glm::distance(fallenLeg.position(), leg.position()), 1e-3f) << "drawn where the body lies";

    agent->ResetAI();
    EXPECT_TRUE(animator().enabled());
    EXPECT_EQ(figure->parts()[NpcFigure::kLegLeft].pivot->localRotation(), Quaternion(1, 0, 0, 0)) << "at rest";
    Frames(1);
    EXPECT_TRUE(animator().IsInState("NoAction", 1));
    EXPECT_LT(animator().GetNormalizedTime(0), 0.1f) << "started again";
    float widest = 0;
    for (int frame = 0; frame < 90; ++frame, Frames(1)) widest = std::max(widest, std::abs(Pitch(NpcFigure::kLegLeft)));
    EXPECT_GT(widest, 15) << "walks its round again";
}

}  // namespace
}  // namespace npc_test
