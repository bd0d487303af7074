/*
 * Checks routines, which are coroutines a component starts and the engine resumes frame by frame,
 * along with delayed calls and the fixed-step clock. StartRoutine runs the body up to its first
 * wait; after that it goes on only when the test steps the engine and the wait is over. Host
 * writes what its routines reach into a log, which the tests compare after known stretches of
 * time. Routines and delayed calls belong to the component that started them and end with it,
 * which the engine's counts confirm.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
    // The frame number depends on how the frames fall, so the test compares only the "ping@" in
    // front of it.
    void Ping() { log.push_back("ping@" + std::to_string(Time::frameCount())); }
    void Tick() { log.push_back("tick"); }

    Routine WaitGame(float seconds) {
        co_await WaitForSeconds{seconds};
        log.push_back("game");
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        log.push_back("real");
    }
    // Never returns by itself, so it ends only by being stopped. It counts before its first wait,
    // which makes the start itself count as one. `frames` must stay valid for as long as the
    // routine may be resumed.
    Routine CountFrames(int* frames) {
        while (true) {
            ++*frames;
            co_await NextFrame{};
        }
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await WaitForSeconds{0.1f};
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        // Starts Inner and stays suspended until it has finished, so "outer end" cannot come
        // before "inner end".
        co_await Inner();
        log.push_back("outer end");
    }
    Routine DisableSelf() {
        co_await NextFrame{};
        // Stops this very routine while it is running. The stop takes hold at the next wait, so
        // the line after it is still logged but the one after the wait is not.
        SetEnabled(false);
        log.push_back("after disable");  // the routine still finishes this resumption
        co_await NextFrame{};
        log.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Declared before `host`, because members are built in this order and the initializer of
    // `host` already creates an object.
    Engine engine;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    void Run(float seconds) { engine.StepSeconds(seconds, 0.02f); }
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    int frames = 0;
    host->StartRoutine(host->CountFrames(&frames));
    EXPECT_EQ(frames, 1);
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(frames, 4);
}

TEST_F(RoutineTest, GameTimeWaitStopsWithTheTimeScaleButRealTimeDoesNot) {
    Time::SetTimeScale(0);
    host->StartRoutine(host->WaitGame(0.5f));
    host->StartRoutine(host->WaitReal(0.5f));
    // 0.4 s is short of the 0.5 s wait and the next 0.2 s go past it. With a time scale of 0 only
    // the real-time wait gets there; the other still needs its full half second of game time
    // later.
    Run(0.4f);
    EXPECT_TRUE(host->log.empty());
    Run(0.2f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real"}));
    Run(5);
    EXPECT_EQ(host->log.size(), 1u) << "game time is frozen";
    Time::SetTimeScale(1);
    Run(0.6f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, AwaitedRoutineResumesItsCaller) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner start"}));
    Run(0.2f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDisabledDeactivatedOrDestroyed) {
    int frames = 0;
    host->StartRoutine(host->CountFrames(&frames));
    host->SetEnabled(false);
    engine.StepFrames(3, 0.02f);
    // Still the 1 from the start: none of the three frames resumed the routine. The total then
    // grows by one for each new start, to 2 and 3.
    EXPECT_EQ(frames, 1);

    host->SetEnabled(true);
    host->StartRoutine(host->CountFrames(&frames));
    host->gameObject().SetActive(false);
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(frames, 2);

    host->gameObject().SetActive(true);
    host->StartRoutine(host->CountFrames(&frames));
    engine.Destroy(&host->gameObject());
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, DisablingItselfFromInsideIsSafe) {
    host->StartRoutine(host->DisableSelf());
    engine.StepFrames(4, 0.02f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"after disable"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StopByHandleStopsOnlyThatRoutineAndItsChild) {
    int a = 0, b = 0;
    RoutineHandle first = host->StartRoutine(host->CountFrames(&a));
    host->StartRoutine(host->CountFrames(&b));
    RoutineHandle outer = host->StartRoutine(host->Outer());
    host->StopRoutine(first);
    // Outer is waiting for Inner at this point, so stopping it must end both; "inner end" would
    // otherwise be logged during the 0.3 s below.
    host->StopRoutine(outer);
    host->StopRoutine(RoutineHandle{9999});  // stale: nothing happens
    Run(0.3f);
    EXPECT_EQ(a, 1);
    // 0.3 s are about 15 frames, plus the count at the start, so the other routine clearly went
    // on.
    EXPECT_GT(b, 10);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner start"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool open = false;
    // Host and flag are passed as parameters, which a coroutine copies into its own frame.
    // Captures would stay in the lambda object and dangle if that were gone before the routine
    // resumed.
    auto routine = [](Host* h, bool* flag) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        h->log.push_back("opened");
    };
    host->StartRoutine(routine(host, &open));
    engine.StepFrames(5, 0.02f);
    EXPECT_TRUE(host->log.empty());
    open = true;
    engine.Step(0.02f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"opened"}));
}

TEST_F(RoutineTest, DelayedCallsRunInGameTimeAndCanBeCancelled) {
    host->Invoke(&Host::Ping, 0.1f);
    host->Invoke(&Host::Tick, 0.1f);
    EXPECT_TRUE(host->IsInvoking(&Host::Ping));
    // Delayed calls are found by their method, so cancelling Tick leaves Ping waiting.
    host->CancelInvoke(&Host::Tick);
    EXPECT_FALSE(host->IsInvoking(&Host::Tick));
    Time::SetTimeScale(0);
    Run(1);
    EXPECT_TRUE(host->log.empty()) << "delayed calls wait in game time";
    Time::SetTimeScale(1);
    // Six frames, just past the 0.1 s delay. None of the frozen second before counts towards it.
    Run(0.12f);
    ASSERT_EQ(host->log.size(), 1u);
    EXPECT_EQ(host->log[0].substr(0, 5), "ping@");
    EXPECT_FALSE(host->IsInvoking(&Host::Ping));
}

TEST_F(RoutineTest, RepeatingCallsRepeatUntilCancelledAndEndWithTheirOwner) {
    host->InvokeRepeating(&Host::Tick, 0, 0.1f);
    // Ends midway between the calls at 0.3 s and 0.4 s, so a frame more or less does not change
    // the count.
    Run(0.35f);
    EXPECT_EQ(host->log.size(), 4u);  // at 0, 0.1, 0.2, 0.3
    engine.Destroy(&host->gameObject());
    engine.Step(0.02f);
    EXPECT_EQ(engine.invokes().count(), 0u);
}

TEST(ClockTest, FixedStepsFollowScaledTimeWithACap) {
    Engine engine;
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    engine.StepFrames(10, 0.02f);
    EXPECT_EQ(counter->steps, 10);
    Time::SetTimeScale(0.5f);
    engine.StepFrames(10, 0.02f);
    // Ten frames of 0.02 s at half speed are 0.1 s of game time, enough for 5 fixed steps on top
    // of the first 10.
    EXPECT_EQ(counter->steps, 15);
    Time::SetTimeScale(1);
    engine.Step(5.f);  // a stall: capped game time, capped steps
    EXPECT_EQ(counter->steps, 15 + engine.clock().maxFixedStepsPerFrame);
    // The cap applies to game time only. Real time takes in the whole stall and ignores the time
    // scale: 0.2 + 0.2 + 5 = 5.4 s, over 10 + 10 + 1 = 21 frames.
    EXPECT_NEAR(engine.clock().realtimeSinceStartup, 5.4, 1e-4);
    EXPECT_EQ(engine.clock().frameCount, 21);
}

}  // namespace
