// The hour of each job, on its first and later rounds; the house in the dark on a night job; the
// stealth hint told once.
#include "JobTestSupport.h"
#include "framework/world/TimeOfDay.h"
#include "game/career/JobTimeOfDay.h"
#include "game/career/MessageBanner.h"
#include "platform/core/Preferences.h"
#include "platform/render/Light.h"

namespace jobtest {
namespace {

class JobTimeOfDayTest : public JobScene {
protected:
    // Preferences are reached through static calls rather than through the engine, so they are
    // read again before each test's scene is loaded.
    void BeforeLoad() override { platform::Preferences::Reload(); }

    void SetUp() override {
        // The base has to run first: the lines below need the loaded scene for World, and the
        // tests need house0.
        JobScene::SetUp();
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<platform::Light>()->type = platform::Light::Type::Directional;
        sky = sun->AddComponent<Varnholt::TimeOfDay>();
        clock = Find("World")->AddComponent<JobTimeOfDay>();
        clock->Sun = sun;
        // One hour per job index. The third job, index 2, gets 22 on its first round and 10 on
        // later ones. No hour appears twice in the two lists and HomeHour is in neither, so a
        // wrong pick cannot pass by chance.
        clock->FirstRoundHours = {13, 11, 22};
        clock->LaterRoundHours = {23, 21, 10};
        clock->HomeHour = 15;
        Wait(0.1f);
    }

    // Writes a career that has finished the jobs in `done` into the live record, then takes the
    // next job. The list is cleared first because one test calls this several times.
    void Accept(int gameLevels, std::vector<int> done) {
        record().StartGame = done.empty();
        record().GameLevels = gameLevels;
        record().CompleteLevels.clear();
        for (int job : done) record().CompleteLevels.push_back({.EmailName = "", .LevelNumber = job});
        OfferAndAccept();
        Wait(0.1f);
    }
    void EndJob() {
        // Clearing the running flag is enough for the clock to see the job end, without going
        // through the completion or failure screens.
        levels->LeveStart = false;
        Wait(0.1f);
    }
    // Hangs a light of intensity 1.5 in the house interior, with a tag if one is given.
    platform::Light* InteriorLight(const char* name, const char* tag = nullptr) {
        GameObject* lamp = GameObject::Create(name, house0->interior.get());
        if (tag) lamp->SetTag(tag);
        platform::Light* light = lamp->AddComponent<platform::Light>();
        light->intensity = 1.5f;
        return light;
    }

    Varnholt::TimeOfDay* sky = nullptr;
    JobTimeOfDay* clock = nullptr;
};

TEST_F(JobTimeOfDayTest, EachJobSetsItsHourForItsRoundAndTheHourGoesBackHomeAfter) {
    struct Case {
        const char* what;
        int gameLevels;
        std::vector<int> done;  // the completed list, oldest first
        float hour;
    };
    // The round depends on the completed list. {0, 1} holds no 2, so the third job is on its first
    // round at 22; {0, 1, 2, 0, 1} does, so it gets 10. A third round keeps using the later hours.
    const Case cases[] = {
        {"a new career's first job", 0, {}, 13},
        {"the second job, first round", 1, {0}, 11},
        {"the third job, first round", 2, {0, 1}, 22},
        {"the first job again", 0, {0, 1, 2}, 23},
        {"the third job again", 2, {0, 1, 2, 0, 1}, 10},
        {"the first job a third time", 0, {1, 2, 0, 1, 2}, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so each starts from the home hour the one before it went back
        // to.
        Accept(c.gameLevels, c.done);
        EXPECT_EQ(levels->CurrentLevel, c.gameLevels);
        EXPECT_FLOAT_EQ(sky->Hour, c.hour);
        EndJob();
        EXPECT_FLOAT_EQ(sky->Hour, 15) << "between jobs";
    }
}

TEST_F(JobTimeOfDayTest, ANightJobDarkensTheHouseButALampLeftOnAndTellsTheHintOnceAtTheDoor) {
    // One entry is enough, as this test accepts job 0 alone.
    clock->FirstRoundHours = {22};
    platform::Light* ceiling = InteriorLight("Ceiling");
    platform::Light* leftOn = InteriorLight("ReadingLamp", "LeftOn");
    MessageBanner* banner = game->Banner.get();
    ASSERT_NE(banner, nullptr);

    Accept(0, {});
    EXPECT_FLOAT_EQ(ceiling->intensity, 1.5f * clock->NightInteriorLight);
    EXPECT_FLOAT_EQ(leftOn->intensity, 1.5f);
    EXPECT_FALSE(banner->isShown()) << "not on the laptop: at the door";
    levels->EnterInHouse = true;
    Wait(0.1f);
    EXPECT_TRUE(banner->isShown());
    // The stored value is what keeps the hint from being told again by a new component.
    EXPECT_EQ(platform::Preferences::GetInt(JobTimeOfDay::kHintKey), 1);
    EndJob();
    EXPECT_FLOAT_EQ(ceiling->intensity, 1.5f) << "as authored again";
    // The banner has to be gone by now, or the last check on it could see this showing instead of
    // a second one.
    Wait(5);
    ASSERT_FALSE(banner->isShown());

    // As after the scene is loaded again: a new component, the preference kept.
    JobTimeOfDay* reloaded = Find("World")->AddComponent<JobTimeOfDay>();
    reloaded->Sun = clock->Sun;
    reloaded->FirstRoundHours = {22};
    // The old component goes away so that a single one drives the sky and the lights, and `clock`
    // is moved on to the new one.
    engine.Destroy(clock);
    clock = reloaded;
    // Set back to false so that the later true is a fresh entry through the door.
    levels->EnterInHouse = false;
    Accept(0, {});
    // The dimmed light shows the new component is at work, so the missing banner below is not just
    // a component that does nothing.
    EXPECT_FLOAT_EQ(ceiling->intensity, 1.5f * clock->NightInteriorLight);
    levels->EnterInHouse = true;
    Wait(0.1f);
    EXPECT_FALSE(banner->isShown()) << "told once";
    EndJob();

    clock->FirstRoundHours = {13};
    Accept(0, {});
    EXPECT_FLOAT_EQ(ceiling->intensity, 1.5f) << "by day the lights stay as they are";
}

}  // namespace
}  // namespace jobtest
