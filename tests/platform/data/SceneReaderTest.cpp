/*
 * Checks that scene JSON becomes the right objects, and that bad input is refused with a message
 * that leads to the spot. The first test loads the Fixture scene and follows prefabs, overrides
 * and references through it; later ones pass small documents to ReadText, which reads them into a
 * scene of their own. The error cases share one table of inputs and expected message parts. The
 * last tests go through the scene manager and the Prefab asset, where a failed load must keep the
 * current scene and instances must not share references.
 */
#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/Prefab.h"
#include "platform/data/SceneReader.h"

using namespace platform;
using namespace fixtures;

namespace {

class SceneReaderTest : public DataTest {
protected:
    // Reads a scene document given as text; returns the error ("" on success).
    std::string ReadText(const std::string& text) {
        // Every call makes a new scene, so one case of the error table does not read into the
        // leftovers of another.
        Scene& scene = engine.CreateScene("Inline");
        std::vector<GameObject*> roots;
        std::string error;
        // The last two arguments of parse allow exceptions and comments. Text that is not JSON
        // therefore throws and fails the test, so an error returned from here comes from the
        // reader and not from the parser.
        if (SceneReader::Read(Json::parse(text, nullptr, true, true), "scenes/Inline.json", scene, roots,
                              error)) {
            // The roots are held after the read and have to be released before a test can expect
            // their components to be awake.
            for (GameObject* root : roots) engine.Release(*root);
            return "";
        }
        EXPECT_TRUE(scene.roots().empty()) << "a failed read leaves nothing behind";
        return error;
    }
};

TEST_F(SceneReaderTest, LoadsNestedPrefabsWithOverridesAndWiresReferences) {
    ASSERT_TRUE(scenes.LoadNow("Fixture"));

    Probe* top = Get<Probe>("World/Shelf/Top");
    Probe* bottom = Get<Probe>("World/Shelf/Bottom");
    Probe* shelf = Get<Probe>("World/Shelf");
    Probe* manager = Get<Probe>("World/Manager");
    // Fatal, since everything below dereferences these four pointers.
    ASSERT_TRUE(top && bottom && shelf && manager);

    // The prefab's own references follow the instance, renamed from "Crate" to "Top".
    EXPECT_EQ(top->target.get(), At("World/Shelf/Top/Lid"));
    // A reference to the prefab's own root: it has to lead to this instance, although the instance
    // bears another name.
    EXPECT_EQ(top->buddy.get(), top);
    EXPECT_EQ(top->label, "crate");
    EXPECT_EQ(top->count, 2) << "override inside the shelf prefab";
    EXPECT_EQ(top->gameObject().tag(), "Loot");
    EXPECT_NE(At("World/Shelf/Top")->GetComponent<Receiver>(), nullptr) << "a component the scene adds";

    // Overrides from the scene, reaching into the nested instance, with the scene's own references.
    EXPECT_EQ(bottom->label, "bottom crate");
    // The shelf prefab raises the count of Top to 2, while Bottom stays at 1: an override changes
    // its own instance and not the crate prefab.
    EXPECT_EQ(bottom->count, 1);
    // In an instance without this override, such as Top, target leads to the crate's own Lid. Here
    // the scene's value wins over the prefab's.
    EXPECT_EQ(bottom->target.get(), At("World/Manager"));
    // Both lids come from the same crate prefab, so the pair of checks shows that switching off
    // one leaves the other active.
    EXPECT_FALSE(At("World/Shelf/Bottom/Lid")->activeSelf());
    EXPECT_TRUE(At("World/Shelf/Top/Lid")->activeSelf());

    // References from the shelf into its nested instances.
    ASSERT_EQ(shelf->items.size(), 2u);
    EXPECT_EQ(shelf->items[0].get(), At("World/Shelf/Top"));
    EXPECT_EQ(shelf->items[1].get(), At("World/Shelf/Top/Lid"));
    EXPECT_EQ(shelf->buddy.get(), top);

    // Nested records, a forward reference by id, enums and transforms.
    EXPECT_EQ(manager->target.get(), At("World/Door"));
    // The door is named before it exists in the document order, so references can be resolved only
    // once the objects are built, and waking has to wait for that.
    EXPECT_TRUE(manager->targetSetAtAwake) << "fields are wired before anything wakes";
    EXPECT_EQ(manager->mode, Mode::Run);
    ASSERT_EQ(manager->Levels.size(), 1u);
    ASSERT_EQ(manager->Levels[0].LevelTask.size(), 1u);
    EXPECT_EQ(manager->Levels[0].LevelObj.get(), At("World/Shelf"));
    EXPECT_EQ(manager->Levels[0].LevelTask[0].TaskId, 7);
    EXPECT_EQ(manager->Levels[0].LevelTask[0].TaskObject.get(), At("World/Shelf/Top/Lid"));
    EXPECT_NEAR(At("World/Shelf/Top")->transform().position().y, 2.f, 1e-5f);
    EXPECT_NEAR(At("World/Shelf/Top")->transform().position().x, 3.f, 1e-5f);
    // A quarter turn takes forward from the z axis to the x axis, so x should be 1; the tolerance
    // allows for float rounding in the rotation.
    EXPECT_NEAR(At("World/Door")->transform().forward().x, 1.f, 1e-5f) << "yaw 90 faces right";
    ASSERT_TRUE(manager->sample);
    EXPECT_EQ(manager->sample->value, 42);

    // An inactive object sleeps; a disabled component stays disabled.
    GameObject* lamp = At("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(lamp->GetComponent<Probe>()->awakeCount, 0);
    EXPECT_FALSE(lamp->GetComponent<Probe>()->enabled());
    // The contrast to the lamp's 0: an active object with an enabled component wakes, and does so
    // exactly once.
    EXPECT_EQ(manager->awakeCount, 1);
}

TEST_F(SceneReaderTest, ReadsEveryFieldKind) {
    // Whole numbers are accepted for float fields, as "speed" shows, and null is accepted for an
    // asset and for an object reference, which leaves them empty.
    ASSERT_EQ(ReadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {
        "flag": true, "count": -3, "speed": 2, "label": "x", "size": [1, 2], "offset": [1, 2, 3],
        "extra": [1, 2, 3, 4], "facing": [0, 0, 0, 1], "tint": "#FF800080", "mode": "Walk",
        "numbers": [4, 5, 6], "sample": null, "target": null}}]}]})"),
              "");
    Probe* probe = Get<Probe>("A");
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -3);
    EXPECT_FLOAT_EQ(probe->speed, 2.f);
    EXPECT_EQ(probe->size, Vector2(1, 2));
    EXPECT_EQ(probe->offset, Vector3(1, 2, 3));
    EXPECT_EQ(probe->extra, Vector4(1, 2, 3, 4));
    // The four numbers are x, y, z, w, so the 1 at the end is w.
    EXPECT_NEAR(probe->facing.w, 1.f, 1e-6f);
    // The colour text is read as pairs of hex digits in the order red, green, blue, alpha: FF 80
    // 00 80. Hex 80 is 128, so green and alpha are both 128 / 255, about 0.502.
    EXPECT_NEAR(probe->tint.g, 128.f / 255.f, 1e-6f);
    EXPECT_NEAR(probe->tint.a, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(probe->mode, Mode::Walk);
    EXPECT_EQ(probe->numbers, (std::vector<int>{4, 5, 6}));
}

TEST_F(SceneReaderTest, ReplacesTheTransformWithASubtypeNamedInTheFile) {
    ASSERT_EQ(ReadText(R"({"objects": [{"name": "Panel", "position": [1, 2, 3], "components": [
        {"type": "PanelTransform", "fields": {"sizeDelta": [300, 40]}}]}]})"),
              "");
    // Naming a transform subtype among the components replaces the object's transform instead of
    // adding a second one. The cast gives null if the plain Transform is still there.
    auto* panel = dynamic_cast<PanelTransform*>(&At("Panel")->transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sizeDelta, Vector2(300, 40));
    // The position stands on the object and not in the component's fields, and it must survive the
    // replacement.
    EXPECT_EQ(panel->localPosition(), Vector3(1, 2, 3));
}

// Each bad input stops the read with one message that names the file, the JSON location, the
// object and the field.
TEST_F(SceneReaderTest, ReportsBadInputWithItsPlace) {
    // The mentions are parts that must all occur in the one message, in no fixed order, so the
    // wording around them may change. The text in "what" is used just to name the case when it
    // fails.
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> mentions;
    };
    // A place is given twice: as a JSON location such as /Levels/0/LevelTask/0/TaskId and as a
    // field path such as Probe.Levels[0].LevelTask[0].TaskId. Object names include their parents,
    // as in 'A/B'. The file named is the one that holds the mistake: an error inside a prefab
    // names the prefab's file, while a bad override of a prefab names the scene's.
    const std::vector<Case> cases = {
        {"unknown component type",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"scenes/Inline.json", "/objects/0/components/0/type", "object 'A'",
          "unknown component type 'Nope'"}},
        {"unknown field",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
            {"type": "Probe", "fields": {"sped": 1}}]}]}]})",
         {"scenes/Inline.json", "/objects/0/children/0/components/0/fields/sped", "object 'A/B'",
          "Probe.sped", "no such field"}},
        {"wrong value type",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {
            "Levels": [{"LevelTask": [{"TaskId": "seven"}]}]}}]}]})",
         {"/objects/0/components/0/fields/Levels/0/LevelTask/0/TaskId", "object 'A'",
          "Probe.Levels[0].LevelTask[0].TaskId", "whole number"}},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {
            "target": {"path": "A/Missing"}}}]}]})",
         {"/objects/0/components/0/fields/target", "object 'A'", "Probe.target", "names no object"}},
        {"unknown id",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {
            "items": [null, {"id": "ghost"}]}}]}]})",
         {"/objects/0/components/0/fields/items/1", "Probe.items[1]", "ghost"}},
        {"reference to a missing component",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "fields": {"buddy": {"path": "B"}}}]}, {"name": "B"}]})",
         {"/objects/0/components/0/fields/buddy", "object 'B' has no Probe component"}},
        {"enum name",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"mode": "Fly"}}]}]})",
         {"fields/mode", "Idle, Walk, Run"}},
        {"unknown operation",
         R"({"objects": [{"name": "A", "components": [{"type": "Receiver"}, {"type": "Probe",
            "fields": {"onHit": [{"target": {"path": "A"}, "method": "Receiver.Pong"}]}}]}]})",
         {"fields/onHit/0", "Probe.onHit[0]", "'Receiver.Pong' is not a registered operation"}},
        {"argument of the wrong kind",
         R"({"objects": [{"name": "A", "components": [{"type": "Receiver"},
            {"type": "Probe", "fields": {"onHit": [{"target": {"path": "A"}, "method": "Receiver.TakeInt",
            "argument": 2.5}]}}]}]})",
         {"fields/onHit/0", "takes an int"}},
        {"missing asset",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {
            "sample": "items/Nothing"}}]}]})",
         {"fields/sample", "'items/Nothing' not found"}},
        {"object property",
         R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         {"/objects/0/position", "object 'A'", "[x, y, z]"}},
        {"unknown object member",
         R"({"objects": [{"name": "A", "colour": 1}]})",
         {"/objects/0/colour", "'colour'"}},
        {"duplicate id",
         R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         {"/objects/1/id", "used twice"}},
        {"missing prefab",
         R"({"objects": [{"prefab": "prefabs/Nothing"}]})",
         {"/objects/0/prefab", "prefabs/Nothing"}},
        {"prefab that holds itself",
         R"({"objects": [{"prefab": "prefabs/Loop"}]})",
         {"prefabs/Loop.json: at /children/0/prefab", "object 'Loop'", "contains itself"}},
        {"prefab that is not JSON",
         R"({"objects": [{"prefab": "prefabs/Truncated"}]})",
         {"prefabs/Truncated.json", "not valid JSON", "line 2"}},
        {"override of a missing child",
         R"({"objects": [{"prefab": "prefabs/Crate", "overrides": [
            {"object": "Handle", "active": false}]}]})",
         {"/objects/0/overrides/0/object", "object 'Crate'", "no object 'Handle'"}},
        {"bad field in a prefab override",
         R"({"objects": [{"prefab": "prefabs/Crate", "overrides": [
            {"component": "Probe", "fields": {"count": true}}]}]})",
         {"scenes/Inline.json", "/objects/0/overrides/0/fields/count", "object 'Crate'", "Probe.count"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const std::string error = ReadText(c.text);
        // Fatal: a case that reads without an error ends the whole table, whereas a missing
        // mention below is recorded and the next one is still checked.
        ASSERT_FALSE(error.empty()) << c.what;
        for (const std::string& mention : c.mentions)
            EXPECT_NE(error.find(mention), std::string::npos)
                << c.what << ": '" << mention << "' missing in: " << error;
    }
}

TEST_F(SceneReaderTest, BrokenSceneFileKeepsTheCurrentScene) {
    ASSERT_TRUE(scenes.LoadNow("Other"));
    LogCapture log;
    std::string error;
    EXPECT_FALSE(scenes.LoadNow("Broken", &error));
    // The one place that checks a message as a connected text: file, JSON location, object, field,
    // then what was expected and what was found.
    EXPECT_NE(error.find("scenes/Broken.json: at /objects/0/components/0/fields/speed: object 'Root', field "
                         "'Probe.speed': expected a number, found a string"),
              std::string::npos)
        << error;
    EXPECT_TRUE(log.Contains("scenes/Broken.json"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    EXPECT_NE(At("Other"), nullptr);
    // "Root" is the object that the broken file describes, so its absence shows that the half-read
    // scene was thrown away.
    EXPECT_EQ(At("Root"), nullptr);
    EXPECT_FALSE(scenes.LoadNow("../Other", &error)) << "scene names stay inside the scenes folder";
}

TEST_F(SceneReaderTest, InstantiatesAPrefabFromAnAssetField) {
    // The asset is named by its path without the .json ending, the same form that scene files use
    // for "prefab".
    Asset<Prefab> crate("prefabs/Crate");
    ASSERT_TRUE(crate);
    GameObject* first = crate->Instantiate();
    // The second crate becomes a child of the first, so two sets of equal names lie in one tree
    // and a reference resolved by name alone could end at the wrong Lid.
    GameObject* second = crate->Instantiate(first);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->parent(), first);
    EXPECT_EQ(first->GetComponent<Probe>()->target.get(), first->Find("Lid"));
    EXPECT_EQ(second->GetComponent<Probe>()->target.get(), second->Find("Lid"));
    // The instance is already awake when Instantiate returns; the test neither releases it nor
    // steps a frame.
    EXPECT_EQ(second->GetComponent<Probe>()->awakeCount, 1);
}

}  // namespace
