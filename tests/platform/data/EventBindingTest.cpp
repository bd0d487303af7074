/*
 * Checks how an EventBinding delivers its calls, whether they are authored in scene JSON or added
 * in code. Invoke reaches a method by its "Type.Method" name on the target object, with the
 * authored argument or the value given to Invoke, and also runs listeners added at run time. The
 * tests also cover targets and listening components that are destroyed while the binding lives on.
 * Destruction there is followed by an engine step before the next Invoke.
 */
#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/SceneReader.h"

using namespace platform;
using namespace fixtures;

namespace {

class EventBindingTest : public DataTest {};

TEST_F(EventBindingTest, AuthoredCallsReachTheirMethodWithTheirArgument) {
    Scene& scene = engine.CreateScene("Inline");
    std::vector<GameObject*> roots;
    std::string error;
    const Json document = Json::parse(R"({"objects": [
        {"name": "Target", "components": [{"type": "Receiver"}]},
        {"name": "Button", "components": [{"type": "Probe", "fields": {"onHit": [
            {"target": {"path": "Target"}, "method": "Receiver.Ping"},
            {"target": {"path": "Target"}, "method": "Receiver.TakeInt", "argument": 3},
            {"target": {"path": "Target"}, "method": "Receiver.TakeFloat", "argument": 2},
            {"target": {"path": "Target"}, "method": "Receiver.TakeString", "argument": "Hollowmere"},
            {"target": {"path": "Target"}, "method": "Receiver.TakeBool", "argument": true},
            {"target": {"path": "Target"}, "method": "Receiver.TakeObject", "argument": {"path": "Button"}}
        ]}}]}]})");
    ASSERT_TRUE(SceneReader::Read(document, "scenes/Inline.json", scene, roots, error)) << error;
    // Read fills roots, and each one is passed to Release before the objects are looked up by path
    // and the event fires.
    for (GameObject* root : roots) engine.Release(*root);

    Probe* button = Get<Probe>("Button");
    Receiver* target = Get<Receiver>("Target");
    int listened = 0;
    button->onHit.AddListener([&] { ++listened; });
    // One Invoke without a value makes all six authored calls, each with its own argument, in the
    // order of the JSON list.
    button->onHit.Invoke();
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Ping", "TakeInt", "TakeFloat", "TakeString",
                                                       "TakeBool", "TakeObject"}));
    EXPECT_EQ(target->pings, 1);
    EXPECT_EQ(target->lastInt, 3);
    EXPECT_FLOAT_EQ(target->lastFloat, 2.f) << "a whole number widens to a float argument";
    EXPECT_EQ(target->lastString, "Hollowmere");
    EXPECT_TRUE(target->lastBool);
    // The argument refers back to the object that holds the event.
    EXPECT_EQ(target->lastObject, At("Button"));
    EXPECT_EQ(listened, 1) << "listeners run after the authored calls";
}

TEST_F(EventBindingTest, ADynamicValueFillsAnOpenArgumentAndAMissingTargetIsReported) {
    GameObject* object = GameObject::Create("Slider");
    auto* receiver = object->AddComponent<Receiver>();
    EventBinding changed;
    // The empty third member leaves the argument open, so the 0.75 given to Invoke reaches
    // TakeFloat.
    changed.AddCall({object, "Receiver.TakeFloat", {}});
    CallArgument value;
    value.kind = CallArgument::Kind::Float;
    value.floatValue = 0.75f;
    changed.Invoke(value);
    EXPECT_FLOAT_EQ(receiver->lastFloat, 0.75f);

    engine.Destroy(object);
    // The step follows Destroy so that the target is gone before the next Invoke; the binding
    // itself is a local and outlives it.
    engine.Step(0.02f);
    LogCapture log;
    changed.Invoke(value);
    EXPECT_TRUE(log.Contains("Receiver.TakeFloat")) << "a call whose target is gone is reported, not made";
}

TEST_F(EventBindingTest, OperationsOfABaseTypeAreReachedThroughEitherName) {
    GameObject* object = GameObject::Create("Wall");
    auto* light = object->AddComponent<LightSwitch>();
    EventBinding pressed;
    pressed.AddCall({object, "Switch.Flip", {}});
    pressed.AddCall({object, "LightSwitch.Flip", {}});
    pressed.Invoke();
    // Each name must reach the same method once; if either failed to resolve, the count would be
    // 1.
    EXPECT_EQ(light->flips, 2);
}

// A part that listens to a button from its start and never unregisters.
class ClickCounter : public Component {
    HM_COMPONENT(ClickCounter)
public:
    // The binding is borrowed, so it must still exist when Start runs.
    explicit ClickCounter(EventBinding* click) : click_(click) {}
    // Points to a count outside the component, so it can be read after the component is destroyed.
    // It must be set before the event fires.
    int* clicks = nullptr;
    void Start() override {
        // The lambda holds this, so it must not run once the component is gone. No owner is passed
        // here, yet the binding is expected to drop the listener along with the component.
        click_->AddListener([this] { ++*clicks; });
    }

private:
    EventBinding* click_;
};

TEST_F(EventBindingTest, AListenerDiesWithTheComponentThatAddedItAndIsNotCopied) {
    EventBinding click;
    int clicks = 0, kept = 0;
    auto* counter = GameObject::Create("Counter")->AddComponent<ClickCounter>(&click);
    counter->clicks = &clicks;
    // The step runs Start, which adds the first listener.
    engine.Step(0.02f);
    click.AddListener([&] { ++kept; });  // made by no component: stays
    // The copy is made while two listeners are attached, so a count of 0 shows that neither came
    // along.
    const EventBinding copy = click;
    EXPECT_EQ(copy.listenerCount(), 0u) << "run-time listeners are not cloned";
    click.Invoke();
    ASSERT_EQ(clicks, 1);

    engine.Destroy(&counter->gameObject());
    engine.Step(0.02f);
    click.Invoke();
    EXPECT_EQ(clicks, 1) << "the destroyed counter is not reached";
    // One call before the destruction and one after make 2, while clicks stays at 1.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(click.listenerCount(), 1u);
}

}  // namespace
