/*
 * Checks that a slider keeps min <= max and its value between them, whether the numbers come from
 * setters, scene data or an inspector edit. Load turns inline scene records into live objects and
 * hands back the slider of the first one. Scene fields are clamped after the prefab and its
 * overrides are both read, while setters and inspector edits take effect at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ObjectInspector.h"
#include "platform/data/SceneReader.h"
#include "platform/ui/Slider.h"

using namespace platform;

namespace {

// The assets path and the asset cache are shared by the process, so the destructor resets both.
// Its body runs before the engine member is destroyed.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() { Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/fixtures/data"); }
    ~SliderTest() override {
        Paths::SetStreamingAssetsPath("");
        AssetDatabase::Clear();
    }
    // A slider read from `objects` (scene records), woken.
    Slider* Load(const char* objects) {
        std::vector<GameObject*> roots;
        std::string error;
        const Json document = Json::parse(std::string(R"({"objects": )") + objects + "}");
        // A failed read doesn't stop here, because a fatal assertion needs a function that returns
        // void. Callers therefore check the returned pointer before they use it.
        EXPECT_TRUE(SceneReader::Read(document, "scenes/Inline.json", engine.activeScene(), roots, error))
            << error;
        // Releasing comes after the whole document is read, so the objects wake with their final
        // fields.
        for (GameObject* root : roots) engine.Release(*root);
        return roots.empty() ? nullptr : roots[0]->GetComponent<Slider>();
    }
    Engine engine;
};

TEST_F(SliderTest, TheRangeSettersKeepMaxAboveMinAndTheValueInside) {
    Slider* slider = Load(R"([{"name": "Bar", "components": [{"type": "Slider",
                             "fields": {"maxValue": 10, "value": 6}}]}])");
    ASSERT_NE(slider, nullptr);
    int changes = 0;
    slider->onValueChanged.AddListener([&] { ++changes; });
    struct Case {
        const char* what;
        void (Slider::*set)(float);
        float argument;
        float min, max, value;
        int changes;
    };
    // The steps run on one slider, each starting from the range the last one left, and changes is
    // a running total. It starts at 0..10 with the value 6. Setting max to 1 when the range is
    // 2..4 stops at 2 and pulls the value from 4 to 2. Setting min to 5 then lifts all three to 5.
    // Reordering the rows changes the expected numbers.
    const Case cases[] = {
        {"max below the value pulls the value down", &Slider::SetMaxValue, 4, 0, 4, 4, 1},
        {"max below min stops at min", &Slider::SetMinValue, 2, 2, 4, 4, 1},
        {"", &Slider::SetMaxValue, 1, 2, 2, 2, 2},
        {"min above max raises max", &Slider::SetMinValue, 5, 5, 5, 5, 3},
        {"a wider range leaves the value alone", &Slider::SetMaxValue, 9, 5, 9, 5, 3},
    };
    for (const Case& c : cases) {
        (slider->*c.set)(c.argument);
        EXPECT_FLOAT_EQ(slider->minValue(), c.min) << c.what;
        EXPECT_FLOAT_EQ(slider->maxValue(), c.max) << c.what;
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.what;
        EXPECT_EQ(changes, c.changes) << c.what << ": a range change that moves the value reports it";
    }
}

TEST_F(SliderTest, TheValueIsClampedOnceEveryLayerIsRead) {
    // The prefab's value lies outside the default range until the instance widens it.
    Slider* slider = Load(R"([{"prefab": "prefabs/Gauge",
                              "overrides": [{"component": "Slider", "fields": {"maxValue": 10}}]}])");
    ASSERT_NE(slider, nullptr);
    // Clamping while the prefab was being read would have cut the 8 to the default maximum, and
    // widening the range later couldn't bring it back.
    EXPECT_FLOAT_EQ(slider->value(), 8);

    std::string error;
    ASSERT_TRUE(ObjectInspector::Set(slider->gameObject(), "Slider.value", 30, error)) << error;
    EXPECT_FLOAT_EQ(slider->value(), 10) << "a console edit is clamped too";
    Json read;
    ASSERT_TRUE(ObjectInspector::Get(slider->gameObject(), "Slider.maxValue", read, error)) << error;
    EXPECT_FLOAT_EQ(slider->value(), 10) << "reading the fields changes nothing";
}

TEST_F(SliderTest, AnInvertedAuthoredRangeIsReportedAndMended) {
    // The capture has to exist before the load, which is when the warning is logged.
    LogCapture log;
    Slider* slider = Load(R"([{"name": "Bar", "components": [{"type": "Slider",
                             "fields": {"minValue": 3, "maxValue": 1, "value": 2}}]}])");
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(log.Contains("Bar")) << "the warning names the object";
    EXPECT_FLOAT_EQ(slider->maxValue(), 3);
    // Max is raised to min, which leaves the single point 3, so the authored value 2 moves up to
    // it.
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

}  // namespace
