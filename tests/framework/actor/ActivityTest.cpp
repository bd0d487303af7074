/*
 * Drives an Activity between inactive and active, through Try calls that an approver decides and
 * Force calls that ask nobody. The fixture's Watcher serves as approver and listener at once, so
 * its counters tell which route a call took. Tests install the approvers and the listeners
 * separately, because lacking either changes the behaviour: without an approver a Try is refused,
 * and without listeners no time is stamped.
 */
#include <gtest/gtest.h>

#include "framework/actor/Activity.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"

using namespace Varnholt;

namespace {

// The log test compares this text as a whole, so a change of wording in the activity has to be
// made here too.
constexpr const char* kNoTryerWarning =
    "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can "
    "start, it won't start).";

// Counts approvals and notifications, and reads the state the activity shows its listeners.
struct Watcher {
    Activity* activity = nullptr;
    bool allow = true;
    int asked = 0;
    int starts = 0;
    int stops = 0;
    bool activeSeenByListener = false;
    bool Approve() {
        ++asked;
        return allow;
    }
    void OnStart() {
        ++starts;
        activeSeenByListener = activity->Active();
    }
    void OnStop() {
        ++stops;
        activeSeenByListener = activity->Active();
    }
};

class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.StepFrames(10, 0.1f);  // game time 1 s, so stamps are visible
        // OnStart and OnStop read the state through this pointer, so it must be set before a
        // listener can be called.
        watcher.activity = &activity;
    }
    // One Approve serves both directions: asked counts start and stop requests together, and allow
    // set to false refuses both.
    void Approvers() {
        activity.SetStartTryer({&watcher, &Watcher::Approve});
        activity.SetStopTryer({&watcher, &Watcher::Approve});
    }
    void Listeners() {
        activity.AddStartListener({&watcher, &Watcher::OnStart});
        activity.AddStopListener({&watcher, &Watcher::OnStop});
    }
    platform::Engine engine;
    Activity activity;
    Watcher watcher;
};

TEST_F(ActivityTest, StartsAndStopsThroughItsApproversAndStampsTimes) {
    Approvers();
    Listeners();
    EXPECT_TRUE(activity.TryStart());
    EXPECT_TRUE(activity.Active());
    EXPECT_TRUE(watcher.activeSeenByListener) << "the state changes before the listeners run";
    EXPECT_FLOAT_EQ(activity.LastStartTime(), platform::Time::time());
    // Moves the clock from about 1 s to 1.5 s, so the end stamp has to come out later than the
    // start stamp.
    engine.Step(0.5f);
    EXPECT_TRUE(activity.TryStop());
    EXPECT_FALSE(activity.Active());
    EXPECT_FALSE(watcher.activeSeenByListener);
    EXPECT_FLOAT_EQ(activity.LastEndTime(), platform::Time::time());
    EXPECT_GT(activity.LastEndTime(), activity.LastStartTime());
    EXPECT_EQ(watcher.starts, 1);
    EXPECT_EQ(watcher.stops, 1);
}

TEST_F(ActivityTest, StartOnAnActiveActivityIsRefusedWithoutAskingUnlessBypassed) {
    Approvers();
    Listeners();
    ASSERT_TRUE(activity.TryStart());
    const int askedBefore = watcher.asked;
    EXPECT_FALSE(activity.TryStart(false));
    EXPECT_EQ(watcher.asked, askedBefore) << "the approver is not asked";
    // Passing true lifts the refusal for being active already but still asks the approver, so
    // asked goes from 1 to 2 and the listeners hear a second start.
    EXPECT_TRUE(activity.TryStart(true));
    EXPECT_EQ(watcher.asked, askedBefore + 1);
    EXPECT_EQ(watcher.starts, 2) << "a bypassed start notifies again";
    EXPECT_TRUE(activity.Active());
}

TEST_F(ActivityTest, RefusingApproverChangesNothing) {
    Approvers();
    Listeners();
    watcher.allow = false;
    EXPECT_FALSE(activity.TryStart());
    EXPECT_FALSE(activity.Active());
    // ForceStart asks nobody, so it works while allow is false and gives TryStop an active
    // activity to be refused on.
    activity.ForceStart();
    EXPECT_FALSE(activity.TryStop());
    EXPECT_TRUE(activity.Active());
    EXPECT_EQ(watcher.starts, 1) << "only the forced start notified";
    EXPECT_EQ(watcher.stops, 0);
}

// A held button asks every frame: one warning, until a tryer has come and gone again.
TEST_F(ActivityTest, StartWithoutApproverWarnsOnceUntilATryerExistsAgainAndStaysInactive) {
    platform::LogCapture log;
    Listeners();
    EXPECT_FALSE(activity.TryStart());
    EXPECT_FALSE(activity.TryStart());
    EXPECT_FALSE(activity.Active());
    EXPECT_EQ(log.Count(platform::Log::Level::Warning, kNoTryerWarning), 1);
    // Goes over each captured entry, so a message with other wording fails here even when the
    // count above is right.
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.text, kNoTryerWarning) << "word for word";

    Approvers();
    EXPECT_TRUE(activity.TryStart());
    // The activity has to be inactive before the tryer is taken away, or the next TryStart would
    // be refused for being active and not for the missing tryer.
    activity.ForceStop();
    activity.SetStartTryer({});
    EXPECT_FALSE(activity.TryStart());
    EXPECT_FALSE(activity.TryStart());
    EXPECT_EQ(log.Count(platform::Log::Level::Warning, kNoTryerWarning), 2) << "once more after the tryer went";

    activity.ForceStart();
    EXPECT_TRUE(activity.Active());
    // One start came through TryStart and one through ForceStart; the four refused calls notified
    // nobody.
    EXPECT_EQ(watcher.starts, 2);
}

TEST_F(ActivityTest, StopWithoutApproverIsSilentAndOnlyForceStopStops) {
    platform::LogCapture log;
    Listeners();
    activity.ForceStart();
    EXPECT_FALSE(activity.TryStop());
    EXPECT_TRUE(activity.Active());
    EXPECT_EQ(log.Count(platform::Log::Level::Warning), 0);
    activity.ForceStop();
    EXPECT_FALSE(activity.Active());
    EXPECT_EQ(watcher.stops, 1);
    EXPECT_FALSE(activity.TryStop()) << "not active";
}

TEST_F(ActivityTest, WithoutListenersNoTimeIsStamped) {
    Approvers();
    EXPECT_TRUE(activity.TryStart());
    EXPECT_TRUE(activity.TryStop());
    activity.ForceStart();
    activity.ForceStop();
    // The clock stands at about 1 s, so exactly 0 means that neither the approved nor the forced
    // changes left a stamp.
    EXPECT_EQ(activity.LastStartTime(), 0.f);
    EXPECT_EQ(activity.LastEndTime(), 0.f);
}

TEST_F(ActivityTest, ForcingIntoTheCurrentStateDoesNothing) {
    Listeners();
    // A new activity is inactive, so this stop has nothing to change and must not notify.
    activity.ForceStop();
    activity.ForceStart();
    activity.ForceStart();
    EXPECT_EQ(watcher.starts, 1);
    EXPECT_EQ(watcher.stops, 0);
}

TEST_F(ActivityTest, SettingATryerReplacesTheEarlierOne) {
    // This watcher has no activity pointer, which is enough for approving: Approve does not read
    // it, while OnStart and OnStop would.
    Watcher refuser;
    refuser.allow = false;
    activity.SetStartTryer({&refuser, &Watcher::Approve});
    activity.SetStartTryer({&watcher, &Watcher::Approve});
    EXPECT_TRUE(activity.TryStart());
    EXPECT_EQ(refuser.asked, 0);
}

}  // namespace
