// The town's lamps follow the sun: lit below the switching height, out above it, switched again when
// the hour changes; TimeOfDay turns the sun and darkens the sky at night.
#include <gtest/gtest.h>

#include "framework/world/StreetLights.h"
#include "framework/world/TimeOfDay.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace {

using namespace platform;
using Varnholt::StreetLights;
using Varnholt::TimeOfDay;

// A small street: three lamps on posts, a sign without a light under the same root, and a window
// elsewhere that is listed in NightOnly. Together they show what the switch reaches and what it
// leaves alone.
class StreetLightsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60;

    void SetUp() override {
        settings = engine.CreateObject("Sky")->AddComponent<RenderSettings>();
        GameObject* sunObject = engine.CreateObject("Sun");
        sunLight = sunObject->AddComponent<Light>();
        sunLight->type = Light::Type::Directional;
        sun = sunObject->AddComponent<TimeOfDay>();
        GameObject* root = engine.CreateObject("StreetLights");
        // Taken by reference to the pointer, so the loop fills the array itself.
        for (GameObject*& lamp : lamps) {
            GameObject* post = engine.CreateObject("Post", root);
            lamp = engine.CreateObject("Lamp", post);
            lamp->AddComponent<Light>();
        }
        lamps[1]->SetActive(false);  // authored either way: the sun decides
        sign = engine.CreateObject("Sign", root);
        window = engine.CreateObject("Window");
        // Added after the posts and lamps, so they already exist when the component looks for
        // lights below its root.
        lights = root->AddComponent<StreetLights>();
        lights->Sun = sunObject;
        lights->NightOnly = {window, nullptr};  // an empty entry is passed over
    }
    // Setting the field alone is not enough for a change of hour: OnAfterLoad makes TimeOfDay take
    // it up, and the frame after it lets the street lights respond to the moved sun.
    void SetHour(float hour) {
        sun->Hour = hour;
        sun->OnAfterLoad();  // what the console does after setting a field
        engine.Step(kDt);
    }
    // Checks the component's own answer as well as the objects, so the two cannot drift apart
    // unnoticed.
    void ExpectLamps(bool on, const char* when) {
        EXPECT_EQ(lights->lit(), on) << when;
        for (GameObject* lamp : lamps) EXPECT_EQ(lamp->activeSelf(), on) << when;
        EXPECT_EQ(window->activeSelf(), on) << when << ": a lit window goes with the lamps";
        EXPECT_TRUE(sign->activeSelf()) << when << ": an object without a light is not a lamp";
    }

    Engine engine;
    RenderSettings* settings = nullptr;
    Light* sunLight = nullptr;
    TimeOfDay* sun = nullptr;
    StreetLights* lights = nullptr;
    GameObject* lamps[3] = {};
    GameObject* sign = nullptr;
    GameObject* window = nullptr;
};

// The hours close in on the switch from both sides: between 6.2 and 7.5 in the morning, and
// between 17.2 and 18.5 in the evening. Their order has steps that change the lamps and steps that
// must leave them as they are.
TEST_F(StreetLightsTest, LampsBurnWhileTheSunIsBelowTheSwitchingHeight) {
    struct Case {
        float hour;
        bool lit;
    } cases[] = {{12, false}, {22, true}, {3, true}, {6.2f, true}, {7.5f, false}, {17.2f, false}, {18.5f, true}};
    engine.Step(kDt);
    for (const Case& c : cases) {
        SetHour(c.hour);
        // Takes the height from the sun object as it stands and compares it with what TimeOfDay
        // calculates for the hour, so a sun turned the wrong way is caught even if the lamps
        // happen to be right.
        const float elevation = StreetLights::SunElevation(sun->gameObject());
        EXPECT_NEAR(elevation, sun->ElevationAt(c.hour), 0.01f) << c.hour;
        ExpectLamps(c.lit, ("hour " + std::to_string(c.hour)).c_str());
    }
}

// The lamps start out mixed, two on and one off. A switch that acted only on a change from its own
// starting state could leave them that way, so the first frame has to set them all.
TEST_F(StreetLightsTest, TheFirstFrameSetsTheLampsWhateverTheyWereAuthoredAs) {
    sun->Hour = 13;
    engine.Step(kDt);
    ExpectLamps(false, "by day");
}

// A missing sun counts as night. It is taken away before the first frame, so the lamps have no
// earlier state to keep.
TEST_F(StreetLightsTest, WithoutASunTheLampsBurn) {
    lights->Sun = nullptr;
    engine.Step(kDt);
    ExpectLamps(true, "no sun");
}

TEST_F(StreetLightsTest, NightPutsTheSunOutAndDarkensTheSky) {
    engine.Step(kDt);
    EXPECT_NEAR(sun->ElevationAt(12), sun->MaxElevation, 0.01f);
    // Kept from the first frame, before any change of hour, to compare with noon at the end.
    const Color daySky = settings->skyZenith;
    EXPECT_TRUE(sunLight->enabled());
    EXPECT_NEAR(sunLight->intensity, sun->DayIntensity, 0.01f);
    SetHour(23);
    EXPECT_FALSE(sunLight->enabled()) << "a sun below the horizon lights nothing";
    EXPECT_LT(settings->skyZenith.b, daySky.b * 0.5f);
    EXPECT_LT(settings->ambientIntensity, 0.5f);
    SetHour(12);
    EXPECT_TRUE(sunLight->enabled());
    // An exact match: the sky has to be worked out afresh from its day colours each time.
    // Darkening the current colour step by step would not come back to the same value.
    EXPECT_EQ(settings->skyZenith, daySky) << "noon again gives the same sky";
}

}  // namespace
