/*
 * Exercises how actor parts find the entity they belong to, how an entity's start reaches the
 * parts beneath it, and how component references are checked against a registered type name.
 * Objects come from GameObject::Create, which is not handed the engine, so the fixture's engine
 * has to exist before a test body runs. Lookups are asserted without stepping a frame, since they
 * resolve on request; the start notice needs frames to pass. The parts report through a journal in
 * the fixture, which shows both the order and the number of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "framework/actor/EntityComponent.h"
#include "framework/actor/ForwardRef.h"
#include "framework/actor/HumanoidComponent.h"
#include "framework/actor/Player.h"
#include "framework/actor/PlayerComponent.h"
#include "platform/core/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

using namespace Varnholt;
using platform::GameObject;

namespace {

// An actor part that notes when the entity starts it.
class Part : public EntityComponent {
    HM_COMPONENT(Part)
public:
    Part(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    // Looks the entity up inside the callback, so a test can tell that the lookup already works at
    // that moment, even for a part on an inactive object.
    void OnEntityStart() override {
        journal_->push_back(label_);
        entityAtStart = Entity();
    }
    // Null until OnEntityStart has run, so a match with the player proves both the call and the
    // lookup.
    Varnholt::Entity* entityAtStart = nullptr;

private:
    // Not owned; it points at the fixture's vector.
    std::vector<std::string>* journal_;
    std::string label_;
};

class PlayerPart : public PlayerComponent {
    HM_COMPONENT(PlayerPart)
};

class HumanoidPart : public HumanoidComponent {
    HM_COMPONENT(HumanoidPart)
};

// Stands in for a component type that a later module registers (a hit box, say).
class Marker : public platform::Component {
    HM_COMPONENT(ActorTestMarker)
};
// Registers during static initialisation, before main runs the tests. The constant exists only to
// trigger the call. Tests refer to the type by the name given in its macro, ActorTestMarker, not
// by the class name.
const bool markerRegistered = platform::TypeRegistry::Add<Marker>().done();

class EntityTest : public ::testing::Test {
protected:
    // Declared before the engine because members are destroyed in reverse order: the engine goes
    // first, while the journal its parts point at still exists.
    std::vector<std::string> journal;
    platform::Engine engine;
};

TEST_F(EntityTest, PartOnAChildFindsThePlayerThroughItsParentsAndKeepsIt) {
    GameObject* root = GameObject::Create("Player");
    Player* player = root->AddComponent<Player>();
    // The inner call runs first, so the chain is Player, Camera, Arms and the parts must climb two
    // levels to reach the player.
    GameObject* arms = GameObject::Create("Arms", GameObject::Create("Camera", root));
    auto* playerPart = arms->AddComponent<PlayerPart>();
    auto* humanoidPart = arms->AddComponent<HumanoidPart>();
    EXPECT_EQ(playerPart->Player(), player);
    EXPECT_EQ(playerPart->Entity(), player);
    EXPECT_EQ(humanoidPart->Humanoid(), player);
    // This player is nearer than the root's, but playerPart has already resolved its own and must
    // not switch.
    Player* closer = arms->AddComponent<Player>();
    EXPECT_EQ(playerPart->Player(), player) << "found once, kept";
    // A part that has not looked yet starts at its own object and stops there, so it gets the
    // nearer player.
    auto* latePart = arms->AddComponent<PlayerPart>();
    EXPECT_EQ(latePart->Player(), closer) << "its own object first";
}

TEST_F(EntityTest, PartWithoutAnActorFindsNothingUntilOneAppears) {
    GameObject* root = GameObject::Create("Crate");
    auto* part = GameObject::Create("Lid", root)->AddComponent<HumanoidPart>();
    root->AddComponent<Entity>();
    // The failed lookup must not be remembered: the same part is asked again below, once a
    // humanoid exists.
    EXPECT_EQ(part->Humanoid(), nullptr) << "an entity that is no humanoid does not count";
    EXPECT_NE(part->Entity(), nullptr);
    Humanoid* humanoid = root->AddComponent<Humanoid>();
    EXPECT_EQ(part->Humanoid(), humanoid) << "looks again while it has none";
}

TEST_F(EntityTest, EntityStartTellsEveryPartBelowOnceInHierarchyOrderInactiveOnesIncluded) {
    GameObject* root = GameObject::Create("Player");
    Player* player = root->AddComponent<Player>();
    root->AddComponent<Part>(&journal, "root");
    GameObject* holster = GameObject::Create("Holster", root);
    GameObject* rifle = GameObject::Create("Rifle", holster);
    rifle->AddComponent<Part>(&journal, "rifle");
    // Deactivated only after the part was added; the torch below keeps its object active and has
    // just the component disabled, so both ways of being off are covered.
    rifle->SetActive(false);
    auto* disabled = GameObject::Create("Torch", holster)->AddComponent<Part>(&journal, "torch");
    disabled->SetEnabled(false);
    // The cast is unchecked and relies on the Part being the last component added to the rifle.
    auto* inactive = static_cast<Part*>(rifle->components().back().get());
    GameObject::Create("Feet", root)->AddComponent<Part>(&journal, "feet");
    EXPECT_TRUE(journal.empty()) << "before the first frame";
    // Three frames instead of one, so a start notice repeated each frame would show up as
    // duplicate labels.
    engine.StepFrames(3, 0.02f);
    // The order is depth first: everything under the holster comes before its sibling, the feet.
    EXPECT_EQ(journal, (std::vector<std::string>{"root", "rifle", "torch", "feet"}));
    EXPECT_EQ(inactive->entityAtStart, player) << "an inactive part finds its actor too";
}

// No frame is stepped, so these are the values other code meets before the first frame.
TEST_F(EntityTest, MembersStartWithTheirInitialValues) {
    Player* player = GameObject::Create("Player")->AddComponent<Player>();
    EXPECT_EQ(player->Health.Val(), 100.f);
    EXPECT_TRUE(player->IsGrounded.Val());
    EXPECT_EQ(player->Velocity.Val(), platform::Vector3(0));
    EXPECT_EQ(player->MovementSpeedFactor.Val(), 1.f);
    EXPECT_EQ(player->EquippedItem.Val(), nullptr);
    EXPECT_FALSE(player->Interact.Val());
    EXPECT_EQ(player->Stamina.Val(), 100.f);
    EXPECT_EQ(player->MoveInput.Val(), platform::Vector2(0));
    EXPECT_EQ(player->RaycastInfo.Val(), nullptr);
    EXPECT_FALSE(player->ObjectInProximity.Val());
    EXPECT_FALSE(player->ViewLocked.Val());
    EXPECT_FALSE(player->Camera());
    EXPECT_FALSE(player->PathDraw);
    EXPECT_FALSE(player->Inventory());
}

TEST_F(EntityTest, MovementsNoPartStartsStayInactiveAndRefuseToStop) {
    Player* player = GameObject::Create("Player")->AddComponent<Player>();
    engine.StepFrames(3, 0.02f);
    for (Activity* activity : {&player->Swimming, &player->OnLadder, &player->Sliding}) {
        EXPECT_FALSE(activity->Active());
        EXPECT_FALSE(activity->TryStop()) << "as a respawn tries it";
    }
}

TEST_F(EntityTest, ActorTypesAreRegistered) {
    for (const char* name : {"Entity", "Humanoid", "Player"}) {
        auto created = platform::TypeRegistry::Create(name);
        ASSERT_TRUE(created) << name;
        EXPECT_NE(dynamic_cast<Entity*>(created.get()), nullptr) << name;
    }
    for (const char* name : {"EntityComponent", "HumanoidComponent", "PlayerComponent"})
        EXPECT_NE(platform::TypeRegistry::Find(name), nullptr) << name;
}

TEST_F(EntityTest, ForwardRefTakesOnlyComponentsOfItsRegisteredType) {
    GameObject* object = GameObject::Create("Thing");
    Marker* marker = object->AddComponent<Marker>();
    Entity* entity = object->AddComponent<Entity>();
    ForwardRef<Marker> ref{"ActorTestMarker"};
    // A refused assignment returns false and leaves the reference empty.
    EXPECT_FALSE(ref.Assign(entity));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.Assign(marker));
    EXPECT_EQ(ref.get(), marker);
    // Null is a valid value: it clears the reference and returns true, unlike a refusal.
    EXPECT_TRUE(ref.Assign(nullptr));
    EXPECT_FALSE(ref);
    ForwardRef<Marker> unknown{"NoSuchType"};
    EXPECT_FALSE(unknown.Assign(marker)) << "a type nobody registered takes nothing";
}

TEST_F(EntityTest, AuthoredReferencesRefuseComponentsOfAnotherType) {
    GameObject* object = GameObject::Create("Player");
    Player* player = object->AddComponent<Player>();
    // Kept as a base pointer so that the field has to judge the object's actual type and not the
    // static type of the argument.
    platform::Component* marker = object->AddComponent<Marker>();
    for (const char* field : {"m_Inventory", "m_PlayerCamera", "PathDraw"}) {
        EXPECT_FALSE(actor_test::SetField(*player, field, marker)) << field;
        EXPECT_TRUE(actor_test::SetField(*player, field, static_cast<platform::Component*>(nullptr)))
            << field;
    }
}

TEST_F(EntityTest, CollectsComponentsOfARegisteredTypeInActiveChildren) {
    GameObject* root = GameObject::Create("Player");
    Marker* own = root->AddComponent<Marker>();
    GameObject* hidden = GameObject::Create("Hidden", root);
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    Marker* leg = GameObject::Create("Leg", root)->AddComponent<Marker>();
    std::vector<platform::Component*> found;
    CollectComponentsOfType(*root, "ActorTestMarker", false, found);
    EXPECT_EQ(found, (std::vector<platform::Component*>{own, leg}));
    // Emptied so that the count below holds whether the function appends or replaces.
    found.clear();
    CollectComponentsOfType(*root, "ActorTestMarker", true, found);
    EXPECT_EQ(found.size(), 3u);
}

}  // namespace
