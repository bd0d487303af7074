/*
 * Checks which reflected fields count as authored data and which as run-time state, and when the
 * after-load hook fires. The tests read one Counter prefab instance from inline JSON, whose
 * override sets goal to 7, then pass its Tally through the inspector, the writer, the cloner or a
 * second read. Fields marked FieldKind::RunTime must show in the inspector yet stay out of written
 * scenes and clones. The hook is followed through counters that Tally keeps itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/DataTestSupport.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/ObjectInspector.h"
#include "platform/data/SceneReader.h"
#include "platform/data/SceneWriter.h"

using namespace platform;
using namespace fixtures;

namespace {

class FieldKindTest : public DataTest {
protected:
    // A Counter instance whose goal an override changes, held until the read is done.
    GameObject* Load() {
        Scene& scene = engine.CreateScene("Inline");
        std::vector<GameObject*> roots;
        std::string error;
        const Json document = Json::parse(R"({"objects": [
            {"prefab": "prefabs/Counter", "overrides": [{"component": "Tally", "fields": {"goal": 7}}]}]})");
        // A fatal ASSERT needs a void function, so a failed read is only recorded here; callers
        // must check for null before they use the result.
        EXPECT_TRUE(SceneReader::Read(document, "scenes/Inline.json", scene, roots, error)) << error;
        for (GameObject* root : roots) engine.Release(*root);
        return roots.empty() ? nullptr : roots[0];
    }
    // The member path starts with the component type and indexes lists, as in
    // "Tally.tasks[0].Complete". A failed ASSERT leaves this helper but does not stop the calling
    // test.
    static void Set(GameObject& object, const std::string& member, const Json& value) {
        std::string error;
        ASSERT_TRUE(ObjectInspector::Set(object, member, value, error)) << error;
    }
};

TEST_F(FieldKindTest, RunTimeStateIsSeenByTheConsoleButNotWrittenIntoScenesNorCloned) {
    GameObject* counter = Load();
    ASSERT_NE(counter, nullptr);
    Set(*counter, "Tally.counted", 4);
    Set(*counter, "Tally.tasks[0].Complete", true);
    Json value;
    std::string error;
    ASSERT_TRUE(ObjectInspector::Get(*counter, "Tally.counted", value, error)) << error;
    EXPECT_EQ(value, 4);
    // The dump holds Tally at index 1 while the writer below holds it at index 0, so the two
    // component arrays cannot be indexed alike.
    const Json dumped = ObjectInspector::Dump(*counter)["components"][1]["fields"];
    EXPECT_EQ(dumped["counted"], 4) << "the dump shows the live state";

    const Json written = SceneWriter::Write(*counter)["components"][0]["fields"];
    // The whole object is compared, so an extra "counted" or "Complete" member would fail here as
    // surely as a wrong goal.
    EXPECT_EQ(written, Json::parse(R"({"goal": 7, "tasks": [{"TaskId": 0, "TasksTitle": "Take the vase",
                                      "TaskObject": null}]})"))
        << written.dump();

    GameObject* clone = ObjectCloner::Clone(*counter);
    const Tally* copy = clone->GetComponent<Tally>();
    EXPECT_EQ(copy->goal, 7);
    ASSERT_EQ(copy->tasks.size(), 1u);
    EXPECT_EQ(copy->tasks[0].TasksTitle, "Take the vase");
    EXPECT_EQ(copy->counted, 0) << "a clone starts with fresh run-time state";
    EXPECT_FALSE(copy->tasks[0].Complete);
}

TEST_F(FieldKindTest, AWrittenObjectReadsBackAsTheSameAuthoredState) {
    GameObject* counter = Load();
    ASSERT_NE(counter, nullptr);
    counter->transform().SetLocalPosition({1, 2, 3});
    Scene& scene = engine.CreateScene("Again");
    std::vector<GameObject*> roots;
    std::string error;
    const Json document = {{"objects", Json::array({SceneWriter::Write(*counter)})}};
    ASSERT_TRUE(SceneReader::Read(document, "scenes/Again.json", scene, roots, error)) << error;
    ASSERT_EQ(roots.size(), 1u);
    // Compares written forms, so the moved position and the authored fields count, while run-time
    // state plays no part.
    EXPECT_EQ(SceneWriter::Write(*roots[0]), SceneWriter::Write(*counter));
}

TEST_F(FieldKindTest, TheAfterLoadHookRunsOnceAfterEveryFieldLayerAndBeforeAwake) {
    GameObject* counter = Load();
    ASSERT_NE(counter, nullptr);
    const Tally* tally = counter->GetComponent<Tally>();
    EXPECT_EQ(tally->afterLoads, 1);
    // Tally starts with goal 3 and goalAtAfterLoad -1, so a 7 here proves that the hook ran and
    // that the override was already in place.
    EXPECT_EQ(tally->goalAtAfterLoad, 7) << "after the prefab's fields and the instance's override";
    EXPECT_EQ(tally->afterLoadsAtAwake, 1);

    const Tally* copy = ObjectCloner::Clone(*counter)->GetComponent<Tally>();
    EXPECT_EQ(copy->afterLoads, 1) << "once for a clone";
    EXPECT_EQ(copy->afterLoadsAtAwake, 1);

    // Set runs the hook before it returns: no frame is stepped, yet the count goes from 1 to 2 and
    // the hook has seen 9.
    Set(*counter, "Tally.goal", 9);
    EXPECT_EQ(tally->afterLoads, 2) << "and after an edit from the console";
    EXPECT_EQ(tally->goalAtAfterLoad, 9);
}

}  // namespace
