// A guard against broken content: every job of the gameplay scene has its hour on both rounds,
// and a job done by day comes round again by night, or the other way round.
#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "framework/world/TimeOfDay.h"
#include "game/career/JobTimeOfDay.h"
#include "game/career/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"

namespace {

TEST(JobHoursContent, EveryJobHasAnHourOnEachRoundAndDayAndNightChangePlaces) {
    savetest::DataFolder folder;
    platform::Engine engine;
    platform::SceneManager scenes(engine);
    std::string error;
    ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
    engine.StepFrames(1, 1.f / 60);
    ASSERT_NE(LevelManager::instance, nullptr);
    const JobTimeOfDay* clock = engine.FindObjectOfType<JobTimeOfDay>();
    ASSERT_NE(clock, nullptr);
    const Varnholt::TimeOfDay* sky = clock->Sun ? clock->Sun->GetComponent<Varnholt::TimeOfDay>() : nullptr;
    ASSERT_NE(sky, nullptr) << "JobTimeOfDay.Sun";

    bool dayJob = false, nightJob = false;
    const int jobs = static_cast<int>(LevelManager::instance->Levels.size());
    for (int job = 0; job < jobs; ++job) {
        SCOPED_TRACE("job " + std::to_string(job));
        const float first = clock->HourFor(job, 0), later = clock->HourFor(job, 1);
        ASSERT_GE(first, 0);
        ASSERT_GE(later, 0);
        const float up = sky->ElevationAt(first), again = sky->ElevationAt(later);
        dayJob = dayJob || up > 20;
        nightJob = nightJob || up < 0;
        if (up > 20) {
            EXPECT_LT(again, 0) << "by day first, by night after";
        }
        if (up < 0) {
            EXPECT_GT(again, 20) << "by night first, by day after";
        }
    }
    EXPECT_TRUE(dayJob);
    EXPECT_TRUE(nightJob || jobs <= 3) << "the jobs after the first three include night jobs";
}

}  // namespace
