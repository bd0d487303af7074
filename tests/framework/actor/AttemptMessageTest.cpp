/*
 * Exercises two ways of notifying listeners: an Attempt, which can ask a tryer first, and a
 * Message, which goes straight to them. The callbacks write into one shared journal, so a single
 * comparison shows who was called, in what order and with which arguments. Both remember the game
 * time of their last call, but only when a listener was there to receive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actor/Attempt.h"
#include "framework/actor/Message.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace Varnholt;

namespace {

struct Calls {
    std::vector<std::string> seen;
    bool allow = true;
    bool Tryer() {
        seen.push_back("tryer");
        return allow;
    }
    // Spells its arguments into the entry, so 3 and "ammo" become "tryer 3 ammo" and a lost or
    // swapped argument shows up in the comparison.
    bool TryerWith(int amount, const std::string& what) {
        seen.push_back("tryer " + std::to_string(amount) + " " + what);
        return allow;
    }
    void Listener() { seen.push_back("listener"); }
    void ListenerWith(int amount, const std::string& what) {
        seen.push_back("listener " + std::to_string(amount) + " " + what);
    }
};

class AttemptMessageTest : public ::testing::Test {
protected:
    // Ten steps of 0.1 s bring the clock to about 1 s; at time 0 a stamp would look the same as
    // none.
    void SetUp() override { engine.StepFrames(10, 0.1f); }
    platform::Engine engine;
    Calls calls;
};

TEST_F(AttemptMessageTest, ParameterlessAttemptWithoutTryerSucceeds) {
    Attempt<> attempt;
    attempt.AddListener({&calls, &Calls::Listener});
    EXPECT_TRUE(attempt.Try());
    EXPECT_EQ(calls.seen, std::vector<std::string>{"listener"});
    EXPECT_FLOAT_EQ(attempt.LastExecutionTime(), platform::Time::time());
}

TEST_F(AttemptMessageTest, AttemptWithArgumentsAndNoTryerFails) {
    Attempt<int, std::string> attempt;
    attempt.AddListener({&calls, &Calls::ListenerWith});
    // With parameters a missing tryer means refusal, the reverse of the parameterless attempt, so
    // the listener stays silent and no time is stamped.
    EXPECT_FALSE(attempt.Try(3, "ammo"));
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_EQ(attempt.LastExecutionTime(), 0.f);
}

TEST_F(AttemptMessageTest, TryerDecidesAndListenersGetTheSameArguments) {
    Attempt<int, std::string> attempt;
    attempt.SetTryer({&calls, &Calls::TryerWith});
    attempt.AddListener({&calls, &Calls::ListenerWith});
    EXPECT_TRUE(attempt.Try(3, "ammo"));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"tryer 3 ammo", "listener 3 ammo"}));
    EXPECT_FLOAT_EQ(attempt.LastExecutionTime(), platform::Time::time());
}

TEST_F(AttemptMessageTest, RefusingTryerCallsNoListenerAndKeepsTheTime) {
    Attempt<> plain;
    Attempt<int, std::string> typed;
    plain.SetTryer({&calls, &Calls::Tryer});
    plain.AddListener({&calls, &Calls::Listener});
    typed.SetTryer({&calls, &Calls::TryerWith});
    typed.AddListener({&calls, &Calls::ListenerWith});
    // One success gives plain a stamp that the later refusal must keep; typed never succeeds and
    // so has to stay at 0.
    ASSERT_TRUE(plain.Try());
    const float stamped = plain.LastExecutionTime();
    engine.Step(0.5f);
    calls.allow = false;
    // Drops the entries of the successful try, which leaves those of the two refusals to compare.
    calls.seen.clear();
    EXPECT_FALSE(plain.Try());
    EXPECT_FALSE(typed.Try(1, "x"));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"tryer", "tryer 1 x"}));
    EXPECT_EQ(plain.LastExecutionTime(), stamped);
    EXPECT_EQ(typed.LastExecutionTime(), 0.f);
}

TEST_F(AttemptMessageTest, SuccessWithoutListenersStampsNoTime) {
    Attempt<> attempt;
    EXPECT_TRUE(attempt.Try());
    EXPECT_EQ(attempt.LastExecutionTime(), 0.f);
}

TEST_F(AttemptMessageTest, MessageStampsItsCallTimeOnlyWhenSomeoneListens) {
    Message<> message;
    message.Send();
    EXPECT_EQ(message.LastCallTime(), 0.f);
    message.AddListener({&calls, &Calls::Listener});
    message.Send();
    EXPECT_FLOAT_EQ(message.LastCallTime(), platform::Time::time());
    EXPECT_EQ(calls.seen.size(), 1u);
    // Removal goes by equality: a new callback with the same object and method matches the one
    // that was added.
    message.RemoveListener({&calls, &Calls::Listener});
    // Moves the clock on, so a stamp wrongly made by the next Send would differ from the one kept
    // in before.
    engine.Step(0.5f);
    const float before = message.LastCallTime();
    message.Send();
    EXPECT_EQ(message.LastCallTime(), before);
}

TEST_F(AttemptMessageTest, TypedMessagePassesItsArguments) {
    Message<int, std::string> message;
    // Sent before the listener is added and not held back for it, so only the second message
    // reaches the journal.
    message.Send(1, "nobody listens");
    message.AddListener({&calls, &Calls::ListenerWith});
    message.Send(2, "impact");
    EXPECT_EQ(calls.seen, std::vector<std::string>{"listener 2 impact"});
}

}  // namespace
