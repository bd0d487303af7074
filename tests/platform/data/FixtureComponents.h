/*
 * Defines small reflected types for tests to read, write, clone and inspect. Their Reflect methods
 * hand members to a FieldVisitor under fixed names, and scene and prefab JSON must use those same
 * names. Level and Task are plain records reached through the lists that hold them. Some
 * components also note what they saw in Awake, in OnAfterLoad or in a bound call, so a test can
 * check order as well as values. The constant at the end registers the components and their
 * callable methods during static initialization.
 */
#pragma once
// Reflected components and a data asset for the data-layer fixtures (tests/fixtures/data). Included
// by the data and app tests; registration is inline so each test program registers them once.
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/data/DataAssetFile.h"
#include "platform/data/EventBinding.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace fixtures {
enum class Mode { Idle, Walk, Run };
}  // namespace fixtures

// The strings follow the order of the enumerators, so a new Mode value needs its name at the same
// position. A value in JSON that matches none of them is refused with this list in the message.
HM_ENUM_NAMES(fixtures::Mode, "Idle", "Walk", "Run");

namespace fixtures {

using namespace platform;

struct Sample {
    static constexpr const char* kAssetType = "Sample";
    // The result is a shared_ptr, so several fields can point at one loaded Sample; a clone's
    // field is expected to hold the same pointer as the original's.
    static std::shared_ptr<Sample> LoadAsset(const std::string& path, std::string& error) {
        return DataAssetFile::Load<Sample>(path, error);
    }
    std::string title;
    int value = 0;
    std::vector<float> weights;
    void Reflect(FieldVisitor& v) {
        Field(v, "title", title);
        Field(v, "value", value);
        Field(v, "weights", weights);
    }
};

// A job-like record with a nested list, as scene managers hold them.
struct Task {
    int TaskId = 0;
    std::string TasksTitle;
    Ref<GameObject> TaskObject;
    bool Complete = false;
    void Reflect(FieldVisitor& v) {
        Field(v, "TaskId", TaskId);
        Field(v, "TasksTitle", TasksTitle);
        Field(v, "TaskObject", TaskObject);
        // Being run-time state, Complete can be set and read through the inspector, but it is left
        // out of written scenes and is false again in a clone.
        Field(v, "Complete", Complete, FieldKind::RunTime);
    }
};

// The strings in Reflect are the JSON keys, so their spelling is part of the data format: changing
// one means changing the data that uses it. Through Probe, a task's number is addressed as
// Levels[0].LevelTask[0].TaskId.
struct Level {
    std::string HouseAdress;
    Ref<GameObject> LevelObj;
    std::vector<Task> LevelTask;
    void Reflect(FieldVisitor& v) {
        Field(v, "HouseAdress", HouseAdress);
        Field(v, "LevelObj", LevelObj);
        Field(v, "LevelTask", LevelTask);
    }
};

// Every kind of field, and a note of what was wired when it woke.
class Probe : public Component {
    HM_COMPONENT(Probe)
public:
    bool flag = false;
    int count = 0;
    float speed = 1.5f;
    std::string label = "probe";
    Vector2 size{0};
    Vector3 offset{0};
    Vector4 extra{0};
    // JSON lists w last, so [0, 0, 0, 1] reads back with w = 1, although w is not the first number
    // there.
    Quaternion facing{1, 0, 0, 0};
    Color tint{1, 1, 1, 1};
    Mode mode = Mode::Idle;
    Ref<GameObject> target;
    Ref<Probe> buddy;
    Asset<Sample> sample;
    EventBinding onHit;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> items;
    std::vector<Level> Levels;

    // Neither note is reflected, so they cannot be set from JSON and a clone does not inherit
    // them: it counts its own wake-ups from 0.
    bool targetSetAtAwake = false;
    int awakeCount = 0;

    void Reflect(FieldVisitor& v) override {
        Field(v, "flag", flag);
        Field(v, "count", count);
        Field(v, "speed", speed);
        Field(v, "label", label);
        Field(v, "size", size);
        Field(v, "offset", offset);
        Field(v, "extra", extra);
        Field(v, "facing", facing);
        Field(v, "tint", tint);
        Field(v, "mode", mode);
        Field(v, "target", target);
        Field(v, "buddy", buddy);
        Field(v, "sample", sample);
        Field(v, "onHit", onHit);
        Field(v, "numbers", numbers);
        Field(v, "items", items);
        Field(v, "Levels", Levels);
    }
    void Awake() override {
        ++awakeCount;
        // Written nowhere else, so it stays false for good if the reference is wired after the
        // component woke, even when target is valid later.
        targetSetAtAwake = static_cast<bool>(target);
    }
};

// Operations for bound calls, one per argument kind.
class Receiver : public Component {
    HM_COMPONENT(Receiver)
public:
    int pings = 0;
    int lastInt = 0;
    float lastFloat = 0;
    std::string lastString;
    bool lastBool = false;
    // A plain pointer, not a Ref, so it does not turn null when the object is destroyed.
    GameObject* lastObject = nullptr;
    std::vector<std::string> calls;

    // Reflects pings alone. The last values and the call list are not carried into a clone, which
    // lets a test tell which of the two received a call.
    void Reflect(FieldVisitor& v) override { Field(v, "pings", pings); }
    void Ping() {
        ++pings;
        calls.push_back("Ping");
    }
    void TakeInt(int value) {
        lastInt = value;
        calls.push_back("TakeInt");
    }
    void TakeFloat(float value) {
        lastFloat = value;
        calls.push_back("TakeFloat");
    }
    void TakeString(std::string value) {
        lastString = std::move(value);
        calls.push_back("TakeString");
    }
    void TakeBool(bool value) {
        lastBool = value;
        calls.push_back("TakeBool");
    }
    void TakeObject(GameObject* value) {
        lastObject = value;
        calls.push_back("TakeObject");
    }
};

// A transform subtype, as UI objects have.
class PanelTransform : public Transform {
    HM_COMPONENT(PanelTransform)
public:
    Vector2 sizeDelta{100, 100};
    // Covers sizeDelta alone. Position is not a field here: scene files give it as a member of the
    // object itself, next to the component list.
    void Reflect(FieldVisitor& v) override { Field(v, "sizeDelta", sizeDelta); }
};

// A counter with run-time state and an after-load hook that notes what it saw.
class Tally : public Component {
    HM_COMPONENT(Tally)
public:
    int goal = 3;
    std::vector<Task> tasks;
    int counted = 0;  // run time
    int afterLoads = 0;
    // Starts at -1 to keep "the hook never ran" apart from a real goal. The same start in
    // afterLoadsAtAwake separates "never woke" from 0, which would mean Awake came before the
    // hook.
    int goalAtAfterLoad = -1;
    int afterLoadsAtAwake = -1;

    void Reflect(FieldVisitor& v) override {
        Field(v, "goal", goal);
        Field(v, "tasks", tasks);
        Field(v, "counted", counted, FieldKind::RunTime);
    }
    void OnAfterLoad() override {
        // Counts calls rather than setting a flag, so a hook that runs twice for one load is
        // noticed.
        ++afterLoads;
        goalAtAfterLoad = goal;
    }
    void Awake() override { afterLoadsAtAwake = afterLoads; }
};

// An abstract base whose operation is bound through the derived type, and the other way round.
class Switch : public Component {
    HM_COMPONENT(Switch)
public:
    int flips = 0;
    // Written once on the base and inherited by LightSwitch, so the registration below names it
    // for Switch alone.
    void Flip() { ++flips; }
};
class LightSwitch : public Switch {
    HM_COMPONENT(LightSwitch)
};

// The && chain runs from left to right and stops at the first done() that returns false, which
// would leave the later types unregistered. A new component has to join it, or files that name it
// are refused as an unknown component type. The same goes for methods: an event can call
// "Receiver.TakeInt" because that name is registered here.
inline const bool registered = TypeRegistry::Add<Probe>().done() &&
                               TypeRegistry::Add<Receiver>()
                                   .Method("Ping", &Receiver::Ping)
                                   .Method("TakeInt", &Receiver::TakeInt)
                                   .Method("TakeFloat", &Receiver::TakeFloat)
                                   .Method("TakeString", &Receiver::TakeString)
                                   .Method("TakeBool", &Receiver::TakeBool)
                                   .Method("TakeObject", &Receiver::TakeObject)
                                   .done() &&
                               TypeRegistry::Add<PanelTransform>().done() &&
                               TypeRegistry::AddAbstract<Switch>().Method("Flip", &Switch::Flip).done() &&
                               TypeRegistry::Add<LightSwitch>().done() && TypeRegistry::Add<Tally>().done();

}  // namespace fixtures
