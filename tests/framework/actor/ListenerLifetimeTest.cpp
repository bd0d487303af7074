#include <gtest/gtest.h>

#include <string>

#include "framework/actor/Activity.h"
#include "framework/actor/Attempt.h"
#include "framework/actor/Message.h"
#include "framework/actor/Value.h"
#include "framework/player/PlayerTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"

using namespace Varnholt;
using platform::GameObject;

namespace {

int heardAnywhere = 0;

// The members of an actor that outlives the parts listening to it.
struct Hub {
    Activity aim;
    Attempt<int> equip;
    Message<> died;
    Value<float> health{100};
};

// A part that registers at its start, as actor parts do: member functions bound to itself and
// lambdas capturing `this`, none of which it ever removes.
class Listener : public platform::Component {
    HM_COMPONENT(LifetimeListener)
public:
    explicit Listener(Hub* hub) : hub_(hub) {}
    int heard = 0;
    void Start() override {
        hub_->died.AddListener({this, &Listener::Hear});
        hub_->aim.AddStartListener([this] { ++heard; });
        hub_->aim.SetStartTryer([this] { return ++heard > 0; });
        hub_->equip.SetTryer([this](int) { return ++heard > 0; });
        hub_->health.SetFilter([this](float, float written) {
            ++heard;
            return written;
        });
        hub_->health.AddChangeListener({this, &Listener::HearValue});
    }
    void Hear() {
        ++heard;
        ++heardAnywhere;
    }
    void HearValue(float) { ++heard; }
    // Registered from inside a dispatch: it belongs to this part as well.
    void ListenLater() {
        hub_->died.AddListener([this] { ++heard; });
    }

private:
    Hub* hub_;
};

class ListenerLifetimeTest : public ::testing::Test {
protected:
    Listener* Spawn() {
        auto* listener = GameObject::Create("Part")->AddComponent<Listener>(&hub);
        engine.Step(0.02f);
        return listener;
    }
    void Kill(platform::Component* component) {
        engine.Destroy(component);
        engine.Step(0.02f);
    }
    platform::Engine engine;
    Hub hub;
};

TEST_F(ListenerLifetimeTest, ADestroyedComponentsListenersTryersAndFiltersAreNoLongerReached) {
    Listener* doomed = Spawn();
    int survivorCalls = 0;
    hub.died.AddListener([&] { ++survivorCalls; });  // made outside any component: kept
    hub.died.Send();
    ASSERT_GT(doomed->heard, 0);
    ASSERT_EQ(survivorCalls, 1);

    Kill(doomed);
    platform::LogCapture log;
    hub.died.Send();
    EXPECT_EQ(survivorCalls, 2);
    EXPECT_FALSE(hub.aim.TryStart()) << "its approver went with it";
    EXPECT_EQ(log.entries().size(), 1u) << "the activity has no tryer again";
    EXPECT_FALSE(hub.equip.Try(3)) << "an attempt with no tryer refuses";
    hub.health.Set(250);
    EXPECT_FLOAT_EQ(hub.health.Val(), 250) << "no filter, no listener, nothing reached";
}

TEST_F(ListenerLifetimeTest, ExplicitRemovalStillWorksAndOthersRegistrationsStay) {
    Listener* first = Spawn();
    Listener* second = Spawn();
    hub.died.RemoveListener({first, &Listener::Hear});
    first->heard = second->heard = 0;
    hub.died.Send();
    EXPECT_EQ(first->heard, 0) << "removed by hand";
    EXPECT_EQ(second->heard, 1);

    Kill(first);
    hub.died.Send();
    EXPECT_EQ(second->heard, 2) << "a neighbour's death leaves this part's registrations alone";
    hub.health.Set(5);
    EXPECT_EQ(second->heard, 4) << "its filter and its change listener";
}

TEST_F(ListenerLifetimeTest, ARegistrationMadeDuringADispatchBelongsToTheListenerCalled) {
    Listener* listener = Spawn();
    Message<> later;
    later.AddListener({listener, &Listener::ListenLater});
    later.Send();  // from the test body: no component is running
    int lent = 0;
    hub.died.AddListener({listener, [&lent] { ++lent; }});  // a lambda given its owner
    Kill(listener);
    EXPECT_NO_FATAL_FAILURE(hub.died.Send());
    EXPECT_FLOAT_EQ(hub.died.LastCallTime(), 0) << "nothing left to call";
    EXPECT_EQ(lent, 0);
}

// A listener that destroys another part at once, in the middle of a dispatch.
struct Assassin {
    platform::Engine* engine;
    GameObject* victim;
    void Strike() { engine->DestroyImmediate(victim); }
};

TEST_F(ListenerLifetimeTest, AnOwnerDestroyedDuringADispatchIsSkippedInIt) {
    Assassin assassin{&engine, nullptr};
    hub.died.AddListener({&assassin, &Assassin::Strike});
    Listener* victim = Spawn();
    assassin.victim = &victim->gameObject();
    heardAnywhere = 0;
    hub.died.Send();
    EXPECT_EQ(heardAnywhere, 0) << "the victim's Hear is not called on a freed object";
}

TEST_F(ListenerLifetimeTest, AListDestroyedFirstLeavesItsListenersFreeToDie) {
    auto early = std::make_unique<Hub>();
    auto* listener = GameObject::Create("Part")->AddComponent<Listener>(early.get());
    engine.Step(0.02f);
    early.reset();
    Kill(listener);  // must not tell the freed lists anything
    SUCCEED();
}

// The part that used to leave its registrations behind.
class DestroyedMovementTest : public player_test::PlayerFixture {};

TEST_F(DestroyedMovementTest, ItsTryersAndListenersGoWithIt) {
    Floor();
    SpawnPlayer({0, 0, 0});
    Wake();
    Settle();
    engine.Destroy(movement);
    engine.Step(kDt);
    platform::LogCapture log;
    EXPECT_FALSE(player->Run.TryStart());
    EXPECT_FALSE(player->Jump.TryStart());
    EXPECT_FALSE(player->Crouch.TryStart()) << "its lambda tryers too";
    EXPECT_EQ(log.entries().size(), 3u) << "each of them has no tryer any more";
    player->Death.Send();
    player->IsGrounded.Set(!player->IsGrounded.Val());
}

}  // namespace
