/*
 * Turns JSON records into object trees in two passes. The first walks the records, creates objects
 * and components, registers each object in its file's ReferenceScope and queues component fields
 * as layers without reading them. The second, ReadFields, runs once the trees exist, applies the
 * layers in order and then calls OnAfterLoad. Scenes go through Builder, one root per call, while
 * Instantiate runs both passes at once for a prefab; both share Build, whose first error stops the
 * work. The queue only points at the JSON and the scopes, so these must stay in place until the
 * second pass is over.
 */
#include "platform/data/SceneReader.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"
#include "platform/data/Prefab.h"
#include "platform/data/ReferenceScope.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {

// The members each kind of record may have. OnlyKeys rejects others, so a misspelt key is reported
// instead of being silently ignored.
const std::initializer_list<std::string_view> kObjectKeys = {
    "name",     "id",    "tag",        "layer",    "active", "position",
    "rotation", "scale", "components", "children", "prefab", "overrides"};
const std::initializer_list<std::string_view> kComponentKeys = {"type", "enabled", "fields"};
// An override entry addresses one object and at most one component of it, so changing two
// components takes two entries.
const std::initializer_list<std::string_view> kOverrideKeys = {"object",    "name",     "tag",      "layer",
                                                               "active",    "position", "rotation", "scale",
                                                               "component", "enabled",  "fields"};

// Where a record is: its file and its JSON pointer there.
struct Place {
    // Borrowed: the string must outlive every Place made from it, including those kept in field
    // layers. The operators return extended copies, so "/objects" / 2 / "layer" gives
    // "/objects/2/layer" and leaves the original as it was.
    const std::string* file;
    std::string location;
    Place operator/(std::string_view key) const { return {file, location + "/" + std::string(key)}; }
    Place operator/(size_t index) const { return {file, location + "/" + std::to_string(index)}; }
};

// The field values a component receives, in order: its own record's, then each override's.
struct FieldLayer {
    // Both pointers are borrowed and are followed only in ReadFields. Neither the JSON value nor
    // the scope may move or be destroyed before then.
    const Json* fields;
    const ReferenceScope* scope;
    Place place;
};

// A component waiting for its fields. The list of layers may be empty; the component is still
// queued, because OnAfterLoad is called for it too.
struct PendingComponent {
    Component* component;
    std::vector<FieldLayer> layers;
};

// Holds what one read gathers across its records: the queued components, the scopes of prefab
// instances and the first error. Object, Instance and Override call one another to build the
// trees; ReadFields follows when they are complete. A Build that has failed is not reused, since a
// non-empty error_ is the failure flag and nothing clears it.
class Build {
public:
    explicit Build(Engine& engine) : engine_(engine) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    GameObject* Object(const Json& record, const Place& at, GameObject* parent, Scene* scene, bool held,
                       ReferenceScope& scope, const std::string& parentPath);
    GameObject* Instance(const Prefab& prefab, GameObject* parent, Scene* scene, bool held);
    bool ReadFields();

private:
    void Fail(const Place& at, const GameObject* object, std::string_view what);
    bool OnlyKeys(const Json& record, const Place& at, const GameObject* object,
                  std::initializer_list<std::string_view> keys, const char* what);
    const std::string* String(const Json& record, std::string_view key, const Place& at,
                              const GameObject* object);
    bool Properties(const Json& record, const Place& at, GameObject& object);
    template <class T>
    bool ReadValue(const Json& value, const Place& at, GameObject& object, std::string_view key, T& out);
    Component* AddComponent(const Json& entry, const Place& at, GameObject& object,
                            const ReferenceScope& scope);
    bool Override(const Json& entry, const Place& at, GameObject& instance, const ReferenceScope& scope);
    PendingComponent& PendingFor(Component& component);

    Engine& engine_;
    // A deque, because field layers keep pointers to these scopes and adding at the end does not
    // move the existing elements. A vector would move them as it grows.
    std::deque<ReferenceScope> scopes_;
    std::vector<PendingComponent> pending_;
    // Maps a component to its position in pending_. A position stays valid when the vector
    // reallocates, where a pointer would not.
    std::unordered_map<Component*, size_t> pendingIndex_;
    // The prefabs being instantiated at this moment, outermost first; Object searches it to detect
    // a prefab that contains itself.
    std::vector<std::string> prefabStack_;
    std::string error_;
};

// Keeps the first problem only, so errors that follow from it on the way out do not replace the
// cause. A wrong layer on the third root reads like "FILE: at /objects/2/layer: object 'Door': a
// layer is 0 to 31, not 40".
void Build::Fail(const Place& at, const GameObject* object, std::string_view what) {
    if (failed()) return;
    error_ = *at.file + ": at " + (at.location.empty() ? "/" : at.location) + ": ";
    if (object) error_ += "object '" + object->Path() + "': ";
    error_ += what;
}

bool Build::OnlyKeys(const Json& record, const Place& at, const GameObject* object,
                     std::initializer_list<std::string_view> keys, const char* what) {
    for (const auto& [key, unused] : record.items()) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        Fail(at / key, object, std::string(what) + " has no member '" + key + "'");
        return false;
    }
    return true;
}

// Returns nullptr both for an absent key and for a value that is not a string; only the second
// sets the error, so callers that must tell them apart check failed(). The result points into the
// record and lives as long as it does.
const std::string* Build::String(const Json& record, std::string_view key, const Place& at,
                                 const GameObject* object) {
    const auto it = record.find(key);
    if (it == record.end()) return nullptr;
    if (!it->is_string()) {
        Fail(at / key, object, "'" + std::string(key) + "' must be a string");
        return nullptr;
    }
    return &it->get_ref<const std::string&>();
}

// Reads one value through the component field reader, so object properties get the same
// conversions and messages as fields. It uses the World scope, not that of the file, and is called
// while the trees are still incomplete. The reader's message already names file, location and
// object, so it is stored as it is instead of going through Fail.
template <class T>
bool Build::ReadValue(const Json& value, const Place& at, GameObject& object, std::string_view key, T& out) {
    JsonFieldReader reader(ReferenceScope::World(), FieldSource{*at.file, at.location, object.Path(), ""});
    reader.BeginValue(value, std::string(key));
    reader.Visit("", out);
    if (reader.failed() && !failed()) error_ = reader.error();
    return !reader.failed();
}

// Shared by object records and overrides. A key that is absent leaves the object's value alone,
// which lets an override move an object without touching its rotation or scale. Values are applied
// as they are read, so a failure can leave the object partly changed; the failed read then
// discards it.
bool Build::Properties(const Json& record, const Place& at, GameObject& object) {
    if (const std::string* tag = String(record, "tag", at, &object)) object.SetTag(*tag);
    if (const auto it = record.find("layer"); it != record.end()) {
        int layer = 0;
        if (!ReadValue(*it, at / "layer", object, "layer", layer)) return false;
        if (layer < 0 || layer > 31) {
            Fail(at / "layer", &object, "a layer is 0 to 31, not " + std::to_string(layer));
            return false;
        }
        object.SetLayer(layer);
    }
    if (const auto it = record.find("active"); it != record.end()) {
        bool active = true;
        if (!ReadValue(*it, at / "active", object, "active", active)) return false;
        object.SetActive(active);
    }
    Transform& transform = object.transform();
    if (const auto it = record.find("position"); it != record.end()) {
        Vector3 position{0};
        if (!ReadValue(*it, at / "position", object, "position", position)) return false;
        transform.SetLocalPosition(position);
    }
    if (const auto it = record.find("rotation"); it != record.end()) {
        Quaternion rotation{1, 0, 0, 0};
        if (!ReadValue(*it, at / "rotation", object, "rotation", rotation)) return false;
        transform.SetLocalRotation(rotation);
    }
    if (const auto it = record.find("scale"); it != record.end()) {
        Vector3 scale{1};
        if (!ReadValue(*it, at / "scale", object, "scale", scale)) return false;
        transform.SetLocalScale(scale);
    }
    // Catches a tag that is not a string, which String reports without stopping the steps above.
    return !failed();
}

// Finds or creates the queue entry of a component. With two entries queued, a new component is
// offered index 2 and appended there; a known one keeps its old index and nothing is added. The
// returned reference is good only until the next new component is queued, as the vector may then
// reallocate.
PendingComponent& Build::PendingFor(Component& component) {
    const auto [it, added] = pendingIndex_.emplace(&component, pending_.size());
    if (added) pending_.push_back(PendingComponent{&component, {}});
    return pending_[it->second];
}

// Creates the component and applies "enabled" at once, but only queues "fields", since these may
// refer to objects that later records create. A nullptr means the error is set; the component may
// already be on the object by then.
Component* Build::AddComponent(const Json& entry, const Place& at, GameObject& object,
                               const ReferenceScope& scope) {
    if (!entry.is_object() || !entry.contains("type")) {
        Fail(at, &object, "a component is {\"type\": \"Name\", \"fields\": {...}}");
        return nullptr;
    }
    if (!OnlyKeys(entry, at, &object, kComponentKeys, "a component")) return nullptr;
    const std::string* type = String(entry, "type", at, &object);
    if (!type) return nullptr;
    const TypeRegistry::TypeInfo* info = TypeRegistry::Find(*type);
    // A registered type with neither way of being made is reported as abstract, an unregistered
    // one as unknown.
    if (!info || (!info->create && !info->installTransform)) {
        Fail(
            at / "type", &object,
            (info ? "component type '" + *type + "' is abstract" : "unknown component type '" + *type + "'"));
        return nullptr;
    }
    // A type that has installTransform is set up through it on the object, even if it could also
    // be created; the others are created and then added.
    Component* component =
        info->installTransform ? info->installTransform(object) : object.AddComponent(info->create());
    PendingFor(*component);  // loaded, fields or none
    if (const auto it = entry.find("enabled"); it != entry.end()) {
        bool enabled = true;
        if (!ReadValue(*it, at / "enabled", object, "enabled", enabled)) return nullptr;
        component->SetEnabled(enabled);
    }
    if (const auto it = entry.find("fields"); it != entry.end())
        PendingFor(*component).layers.push_back(FieldLayer{&*it, &scope, at / "fields"});
    return component;
}

// Applies one entry to an instance that is already built. The scope is that of the file holding
// the override, not the prefab's, so references written in the override are resolved among the
// objects of its own file.
bool Build::Override(const Json& entry, const Place& at, GameObject& instance, const ReferenceScope& scope) {
    if (!entry.is_object()) {
        Fail(at, &instance,
             "an override is {\"object\": \"Child/Path\", \"component\": \"Type\", \"fields\": {...}}");
        return false;
    }
    if (!OnlyKeys(entry, at, &instance, kOverrideKeys, "an override")) return false;
    const std::string* path = String(entry, "object", at, &instance);
    if (failed()) return false;
    // Without "object" the entry applies to the instance's root.
    GameObject* target = path ? instance.Find(*path) : &instance;
    if (!target) {
        Fail(at / "object", &instance, "the override names no object '" + *path + "' in the instance");
        return false;
    }
    if (const std::string* name = String(entry, "name", at, target)) target->SetName(*name);
    if (failed() || !Properties(entry, at, *target)) return false;
    const std::string* type = String(entry, "component", at, target);
    if (failed()) return false;
    // An entry without "component" ends here and may only have set object properties; fields or an
    // enabled flag would have nothing to apply to.
    if (!type) {
        if (entry.contains("fields") || entry.contains("enabled"))
            Fail(at, target, "an override with fields names their \"component\"");
        return !failed();
    }
    Component* component = TypeRegistry::FindComponent(*target, *type);
    if (!component) {
        // A component the instance adds.
        Json added = {{"type", *type}};
        // "fields" is deliberately not copied: `added` dies with this block, and a layer queued
        // from it would point to freed memory. The layer is queued below from the entry itself.
        if (const auto it = entry.find("enabled"); it != entry.end()) added["enabled"] = *it;
        component = AddComponent(added, at, *target, scope);
        if (!component) return false;
    } else if (const auto it = entry.find("enabled"); it != entry.end()) {
        bool enabled = true;
        if (!ReadValue(*it, at / "enabled", *target, "enabled", enabled)) return false;
        component->SetEnabled(enabled);
    }
    // Appended after the layers already queued, so the override wins: a speed of 2 from the prefab
    // followed by 3 from the override ends as 3. With nested prefabs the outermost file's override
    // comes last.
    if (const auto it = entry.find("fields"); it != entry.end())
        PendingFor(*component).layers.push_back(FieldLayer{&*it, &scope, at / "fields"});
    return true;
}

// Builds the prefab's tree in a scope of its own, with paths starting at the prefab's root. Two
// instances of one prefab can thus repeat the same ids without a clash. The path stays on
// prefabStack_ only while the tree is being built, so using a prefab twice side by side is allowed
// and only nesting it in itself is an error.
GameObject* Build::Instance(const Prefab& prefab, GameObject* parent, Scene* scene, bool held) {
    prefabStack_.push_back(prefab.path());
    ReferenceScope& scope = scopes_.emplace_back();
    GameObject* root = Object(prefab.root(), Place{&prefab.file(), ""}, parent, scene, held, scope, "");
    prefabStack_.pop_back();
    return root;
}

// Builds one record and, recursively, its children. It returns nullptr only when nothing was
// created; if a later step fails it returns the partly built object with the error set, so that
// the caller still has the root to remove.
GameObject* Build::Object(const Json& record, const Place& at, GameObject* parent, Scene* scene, bool held,
                          ReferenceScope& scope, const std::string& parentPath) {
    if (!record.is_object()) {
        Fail(at, parent,
             "expected an object record {\"name\": ..., \"components\": [...], \"children\": [...]}");
        return nullptr;
    }
    if (!OnlyKeys(record, at, parent, kObjectKeys, "an object")) return nullptr;
    const std::string* name = String(record, "name", at, parent);
    const std::string* prefabPath = String(record, "prefab", at, parent);
    if (failed()) return nullptr;

    GameObject* object = nullptr;
    std::string authoredName;
    if (prefabPath) {
        std::string problem;
        const std::shared_ptr<Prefab> prefab = AssetDatabase::TryLoad<Prefab>(*prefabPath, problem);
        if (!prefab) {
            Fail(at / "prefab", parent, problem);
            return nullptr;
        }
        // Checked before Instance, which would otherwise recurse without end. If A holds B and B
        // holds A, the stack is A, B and the message shows "A > B > A".
        if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab->path()) != prefabStack_.end()) {
            std::string chain;
            for (const std::string& p : prefabStack_) chain += p + " > ";
            Fail(at / "prefab", parent, "the prefab contains itself (" + chain + prefab->path() + ")");
            return nullptr;
        }
        object = Instance(*prefab, parent, scene, held);
        if (!object) return nullptr;
        // The record's own name wins; without one the instance keeps the name of the prefab's
        // root.
        authoredName = name ? *name : object->name();
        if (name) object->SetName(*name);
    } else {
        if (record.contains("overrides")) {
            Fail(at / "overrides", parent, "only prefab instances have overrides");
            return nullptr;
        }
        authoredName = name ? *name : "GameObject";
        object = engine_.CreateObject(authoredName, parent, scene, held);
    }
    // Scope paths are made from the names in the records, not from the object's Path(), so they do
    // not depend on a parent outside the file or on a later override that renames the object. A
    // "Door" under "House" is registered as "House/Door".
    const std::string path = parentPath.empty() ? authoredName : parentPath + "/" + authoredName;
    scope.Add(path, *object);
    // Ids are unique within one scope, that is, one scene or one prefab instance.
    if (const std::string* id = String(record, "id", at, object); id && !scope.AddId(*id, *object)) {
        Fail(at / "id", object, "the id '" + *id + "' is used twice in the file");
        return object;
    }
    if (failed() || !Properties(record, at, *object)) return object;

    // Returns the value even when it is not a list, with the error set, so each use below also
    // checks failed() before indexing.
    const auto list = [&](const char* key) -> const Json* {
        const auto it = record.find(key);
        if (it == record.end()) return nullptr;
        if (!it->is_array()) Fail(at / key, object, std::string("'") + key + "' must be a list");
        return &*it;
    };
    if (const Json* components = list("components"); components && !failed()) {
        for (size_t i = 0; i < components->size() && !failed(); ++i)
            AddComponent((*components)[i], at / "components" / i, *object, scope);
    }
    // Children get no scene and are not held themselves: they hang under a root that is held, and
    // only roots are released. On a prefab instance these children are added to the prefab's own
    // and belong to the outer file's scope.
    if (const Json* children = list("children"); children && !failed()) {
        for (size_t i = 0; i < children->size() && !failed(); ++i)
            Object((*children)[i], at / "children" / i, object, nullptr, false, scope, path);
    }
    // Last, so that overrides can also reach the components and children this record has just
    // added.
    if (const Json* overrides = list("overrides"); overrides && !failed()) {
        for (size_t i = 0; i < overrides->size() && !failed(); ++i)
            Override((*overrides)[i], at / "overrides" / i, *object, scope);
    }
    return object;
}

// Must run after all the objects exist, or a reference to a later one would find nothing.
// Components are handled in the order they were queued, and the layers of each in order, so later
// values replace earlier ones. A failure stops at once with some fields already set and no
// OnAfterLoad called; the caller then removes the trees.
bool Build::ReadFields() {
    for (const PendingComponent& entry : pending_) {
        Component& component = *entry.component;
        for (const FieldLayer& layer : entry.layers) {
            JsonFieldReader reader(*layer.scope,
                                   FieldSource{*layer.place.file, layer.place.location,
                                               component.gameObject().Path(), component.TypeName()});
            if (!reader.ReadComponent(component, *layer.fields)) {
                error_ = reader.error();
                return false;
            }
        }
    }
    // A separate pass, so that each OnAfterLoad sees the fields of all the other components
    // already set, whatever their order in the file.
    for (const PendingComponent& entry : pending_) entry.component->OnAfterLoad();
    return true;
}

void Discard(std::vector<GameObject*>& roots) {
    Engine& engine = Engine::current();
    for (GameObject* root : roots) engine.DestroyImmediate(root);
    roots.clear();
}

}  // namespace

// Keeps everything the queued layers point to: the document, the file name and the scope of the
// scene. It lives on the heap and is not moved, so those pointers hold from the first BuildNext to
// Finish. The scene is only referenced and must outlive the builder.
struct SceneReader::Builder::State {
    State(Json doc, std::string name, Scene& into)
        : document(std::move(doc)), file(std::move(name)), scene(into), build(Engine::current()) {}
    Json document;
    std::string file;
    Scene& scene;
    Build build;
    ReferenceScope scope;
    std::vector<GameObject*> roots;
    // The index of the next root record, which is also the number of records tried so far.
    size_t next = 0;
    bool finished = false;
};

SceneReader::Builder::Builder(Json document, std::string file, Scene& scene)
    : state_(std::make_unique<State>(std::move(document), std::move(file), scene)) {}

// Read relies on this for its early returns: its local builder goes out of scope and removes the
// roots built up to the failure.
SceneReader::Builder::~Builder() {
    if (!state_->finished) Discard(state_->roots);
}

// Has to be called before BuildNext. Without it a document with no object list would count zero
// roots and pass for an empty scene, and unknown members beside "objects" would go unnoticed.
bool SceneReader::Builder::Begin(std::string& error) {
    const Json& document = state_->document;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        error = state_->file + ": at /: a scene file is {\"objects\": [object records]}";
        return false;
    }
    for (const auto& [key, unused] : document.items()) {
        if (key == "objects") continue;
        error = state_->file + ": at /" + key + ": a scene file has no member '" + key + "'";
        return false;
    }
    return true;
}

size_t SceneReader::Builder::built() const {
    return state_->next;
}

// Zero when "objects" is absent or not a list, so it can be asked before Begin has checked the
// document.
size_t SceneReader::Builder::total() const {
    const auto it = state_->document.find("objects");
    return it != state_->document.end() && it->is_array() ? it->size() : 0;
}

// Does nothing and succeeds when no record is left. The index moves on before the build, so a
// record that failed is not tried again.
bool SceneReader::Builder::BuildNext(std::string& error) {
    State& s = *state_;
    if (allBuilt()) return true;
    const size_t i = s.next++;
    const Place top{&s.file, "/objects"};
    // The root is kept even if its record failed halfway, since the destructor removes only what
    // is in this list.
    if (GameObject* root = s.build.Object(s.document["objects"][i], top / i, nullptr, &s.scene, true, s.scope, ""))
        s.roots.push_back(root);
    if (!s.build.failed()) return true;
    error = s.build.error();
    return false;
}

// To be called once, after all the roots are built: the layers are applied to the whole queue, and
// the references in them need the complete scope. Success also ends the builder's duty to remove
// the roots.
bool SceneReader::Builder::Finish(std::string& error) {
    State& s = *state_;
    if (!s.build.ReadFields()) {
        error = s.build.error();
        return false;
    }
    s.finished = true;
    return true;
}

// Empty before Finish has succeeded. The list is moved out, so a second call gives an empty one.
std::vector<GameObject*> SceneReader::Builder::TakeRoots() {
    if (!state_->finished) return {};
    return std::move(state_->roots);
}

// Runs the builder from start to end in one call. `roots` is cleared first and filled only on
// success, so after a failure it holds no pointers to removed objects. An empty object list is
// valid and gives no roots.
bool SceneReader::Read(const Json& document, const std::string& file, Scene& scene,
                       std::vector<GameObject*>& roots, std::string& error) {
    roots.clear();
    Builder builder(document, file, scene);
    if (!builder.Begin(error)) return false;
    while (!builder.allBuilt())
        if (!builder.BuildNext(error)) return false;
    if (!builder.Finish(error)) return false;
    roots = builder.TakeRoots();
    return true;
}

bool SceneReader::ReadDocument(const std::string& name, Json& document, std::string& file, std::string& error) {
    // The name becomes part of a file path, so separators and a leading dot are refused: "level1"
    // gives "scenes/level1.json", while "../level1" and "a/level1" are errors.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.starts_with('.')) {
        error = "'" + name + "' is not a scene name";
        return false;
    }
    return JsonFile::ReadAsset("scenes/" + name + ".json", document, file, error);
}

bool SceneReader::ReadFile(const std::string& name, Scene& scene, std::vector<GameObject*>& roots,
                           std::string& error) {
    Json document;
    std::string file;
    if (!ReadDocument(name, document, file, error)) return false;
    return Read(document, file, scene, roots, error);
}

GameObject* SceneReader::Instantiate(const Prefab& prefab, GameObject* parent, std::string& error) {
    Engine& engine = Engine::current();
    Build build(engine);
    // With a parent the scene is left null; without one the instance becomes a root of the active
    // scene. It is held, so nothing wakes before its fields are set.
    GameObject* root = build.Instance(prefab, parent, parent ? nullptr : &engine.activeScene(), true);
    // The result is not tested here because a failure is recorded in the build, which the next
    // line checks for both passes.
    if (!build.failed()) build.ReadFields();
    if (build.failed()) {
        error = build.error();
        // The root is null if the failure came before any object was created.
        if (root) engine.DestroyImmediate(root);
        return nullptr;
    }
    engine.Release(*root);
    return root;
}

}  // namespace platform
