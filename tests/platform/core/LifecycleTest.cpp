/*
 * Pins down when the engine calls component callbacks, what destruction does and when, and which
 * objects lookups find. Probe components write their callbacks to one journal; a test changes
 * objects, steps frames and compares the lines since the last Take. Awake and OnEnable come at
 * once when an object becomes active, Start waits for the next frame, and Destroy is carried out
 * at the end of a frame. Many tests run one frame and drop its lines first, so that Start does not
 * show up in the frame they examine. The last test covers replacing the Transform of a live
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

// Records every callback as "name.Callback" into a shared journal.
class Probe : public Component {
public:
    Probe(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so whatever the hook causes appears in the journal behind this
        // probe's own "Update".
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    void Note(const char* what) { journal_->push_back(label_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    Probe* AddProbe(GameObject* object, const std::string& label) {
        return object->AddComponent<Probe>(&journal, label);
    }
    // The same length as a fixed step at normal time scale, so the expected lines hold one
    // FixedUpdate per frame.
    void Frame() { engine.Step(0.02f); }
    // Hands over the lines and leaves the journal empty, so that each comparison covers only what
    // happened since the previous call. Calling it without using the result discards them.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CallsInOrderAcrossTheFirstFrames) {
    GameObject* object = GameObject::Create("a");
    AddProbe(object, "a");
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    engine.Destroy(object);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    // The object is doomed already, so this frame gives it no further updates, only the two
    // closing callbacks.
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is active itself, but an inactive parent keeps it from waking.
    GameObject* child = GameObject::Create("child", parent);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    Frame();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // Parents come before children, and an object gets both Awake and OnEnable before its child
    // gets either. A child may therefore count on its parent being set up.
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p.OnEnable", "c.OnEnable"})) << "Awake runs only once";
}

// OnDestroy is the counterpart of Awake: a component that never set anything up is not asked to
// clean up.
TEST_F(LifecycleTest, DestroyingAnObjectNeverAwokenCallsNoOnDestroy) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    AddProbe(object, "a");
    engine.Destroy(object);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabled) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    Probe* probe = AddProbe(object, "a");
    // Disabled before the object is first activated. Awake follows the object's activation and
    // still comes, while OnEnable, Start and the updates depend on the component being enabled.
    probe->SetEnabled(false);
    object->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.Awake"}));
    probe->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisablingDuringUpdateStopsLaterCallsThatFrame) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    Probe* a = AddProbe(first, "a");
    AddProbe(second, "b");
    Frame();
    Take();
    // The probes update in the order they were added, so b's Update is still ahead when a switches
    // it off. OnDisable is called right inside a's Update, and b gets neither Update nor
    // LateUpdate in that frame.
    a->onUpdate = [&] { second->SetActive(false); };
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateSkipsTheRestOfTheFrameAndReadsEmptyAfter) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    Probe* a = AddProbe(first, "a");
    Probe* b = AddProbe(second, "b");
    // A Ref turns empty once its object is destroyed, whereas the raw pointers would dangle. That
    // is why only the Refs are looked at after the frame.
    Ref<GameObject> secondRef = second;
    Ref<Probe> bRef = b;
    Frame();
    Take();
    a->onUpdate = [&] {
        engine.Destroy(second);
        a->onUpdate = nullptr;
    };
    Frame();
    // Compared with deactivation, b.OnDisable comes at the end of the frame instead of inside a's
    // Update, yet b's Update and LateUpdate are skipped all the same.
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "a.LateUpdate", "b.OnDisable",
                             "b.OnDestroy"}));
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(bRef.get(), nullptr);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    GameObject* object = GameObject::Create("a");
    Probe* a = AddProbe(object, "a");
    Frame();
    Take();
    a->onUpdate = [&] {
        AddProbe(GameObject::Create("late"), "n");
        a->onUpdate = nullptr;
    };
    Frame();
    // The new probe wakes in the middle of a's Update but joins no update of the running frame,
    // not even LateUpdate. Otherwise it could get LateUpdate before its Start.
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"n.Start", "a.FixedUpdate", "n.FixedUpdate", "a.Update", "n.Update",
                             "a.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingManyDuringIterationIsSafe) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 20; ++i) {
        objects.push_back(GameObject::Create("o" + std::to_string(i)));
        AddProbe(objects.back(), std::to_string(i));
    }
    Probe* killer = AddProbe(GameObject::Create("killer"), "k");
    Frame();
    Take();
    killer->onUpdate = [&] {
        for (GameObject* o : objects) engine.Destroy(o);
        // The killer dooms its own object too while its Update is running, so the object has to
        // stay alive until that call has returned.
        engine.Destroy(&killer->gameObject());
    };
    Frame();
    // Destruction is complete after the first frame; a second one would show callbacks to objects
    // already gone or a repeated OnDestroy in the count.
    Frame();
    size_t destroyed = 0;
    for (const auto& line : Take()) destroyed += line.ends_with(".OnDestroy");
    // Twenty objects and the killer, with OnDestroy called once for each.
    EXPECT_EQ(destroyed, 21u);
    EXPECT_EQ(engine.activeScene().roots().size(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    GameObject* object = GameObject::Create("a");
    Ref<GameObject> ref = object;
    engine.Destroy(object, 0.1f);
    // Four frames make 0.08 s, short of the delay, and two more make 0.12 s, past it. The test
    // avoids stopping at exactly 0.1 s, where rounding would decide.
    engine.StepFrames(4, 0.02f);
    EXPECT_TRUE(ref);
    engine.StepFrames(2, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* object = GameObject::Create("a");
    Probe* probe = AddProbe(object, "a");
    Frame();
    Take();
    engine.Destroy(probe);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr) << "a doomed component is not found any more";
    Frame();
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
    // Only the Transform is left; destroying a component does not take its object along.
    EXPECT_EQ(object->components().size(), 1u);
}

TEST_F(LifecycleTest, LookupsFindInactiveChildrenOnlyWhenAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* bChild = GameObject::Create("b1", b);
    a->SetActive(false);
    Probe* inA = AddProbe(a, "a");
    Probe* inB1 = AddProbe(bChild, "b1");

    // The probe on the inactive "a" comes first in the hierarchy but is passed over unless `true`
    // is given.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), inB1);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), inA) << "hierarchy order: a comes before b";
    std::vector<Probe*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<Probe*>{inA, inB1}));
    // The search starts at the object itself, so its own Transform is found before those of its
    // parents.
    EXPECT_EQ(bChild->GetComponentInParent<Transform>(), &bChild->transform());
    EXPECT_EQ(root->Find("b/b1"), bChild);
    EXPECT_EQ(root->Find("b/missing"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), inB1) << "only active ones by default";
}

TEST_F(LifecycleTest, InParentSkipsInactiveAncestorsUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    Probe* onRoot = AddProbe(root, "r");
    child->SetActive(false);
    // Only the state of the ancestor counts: an inactive starting object still finds a component
    // on its active parent.
    EXPECT_EQ(child->GetComponentInParent<Probe>(), onRoot);
    root->SetActive(false);
    EXPECT_EQ(child->GetComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(child->GetComponentInParent<Probe>(true), onRoot);
}

TEST_F(LifecycleTest, HeldTreeWakesOnRelease) {
    // The last argument holds the object back: it and the children created under it stay asleep
    // until Release, so a whole tree can be put together before the first Awake runs.
    GameObject* root = engine.CreateObject("root", nullptr, nullptr, true);
    GameObject* child = GameObject::Create("child", root);
    AddProbe(root, "r");
    AddProbe(child, "c");
    EXPECT_TRUE(Take().empty());
    engine.Release(*root);
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneUnload) {
    Scene& level = engine.CreateScene("level");
    // New objects go into the active scene, so both objects below belong to the level that is
    // unloaded.
    engine.SetActiveScene(level);
    GameObject* keep = GameObject::Create("keep");
    GameObject* lose = GameObject::Create("lose");
    AddProbe(lose, "lose");
    engine.DontDestroyOnLoad(*keep);
    Ref<GameObject> keepRef = keep, loseRef = lose;
    engine.UnloadScene(level);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    // Unloading destroys at once, without a frame being stepped. There is no Start in the list for
    // the same reason: no frame has run.
    EXPECT_EQ(Take(), (Lines{"lose.Awake", "lose.OnEnable", "lose.OnDisable", "lose.OnDestroy"}));
}

}  // namespace

namespace {

class SpecialTransform : public Transform {
public:
    int awakes = 0;
    // Counts calls, because the replacement has to be woken exactly once, although its object was
    // awake long before.
    void Awake() override { ++awakes; }
};

TEST(TransformReplacement, ALiveObjectsNewTransformWakesAndTheOldOneIsForgotten) {
    Engine engine;
    GameObject* object = GameObject::Create("ui");
    object->transform().SetLocalPosition({1, 2, 3});
    Ref<Transform> old = &object->transform();
    // The object is already live, so the new transform wakes within this call instead of in a
    // later frame. It takes over the local position of the old one.
    auto* replacement = object->ReplaceTransform<SpecialTransform>();
    EXPECT_FALSE(old) << "handles to the replaced transform read empty";
    EXPECT_EQ(replacement->awakes, 1);
    EXPECT_EQ(replacement->localPosition(), Vector3(1, 2, 3));
    engine.StepFrames(2, 0.02f);  // the old one was waiting for Start: it must not be touched
    EXPECT_EQ(&object->transform(), replacement);
}

}  // namespace
