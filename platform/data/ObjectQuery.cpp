/*
 * Finds live objects by walking the loaded scenes depth first and keeping those a predicate
 * accepts. WithType and Named differ only in that predicate. Resolve hands plain paths to
 * ObjectPath and treats "#Type[N]/child" as an index into WithType's result, so the order of the
 * walk decides which object N means.
 */
#include "platform/data/ObjectQuery.h"

#include <charconv>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {

using Match = std::function<bool(const GameObject&)>;

void Collect(GameObject& object, const Match& match, std::vector<GameObject*>& out) {
    // Ends the whole branch: nothing below an inactive or dying object is visited.
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    // A parent is added before its children, and siblings follow in list order. Changing this
    // would renumber "#Type[N]".
    if (match(object)) out.push_back(&object);
    for (const auto& child : object.children()) Collect(*child, match, out);
}

std::vector<GameObject*> CollectAll(const Match& match) {
    std::vector<GameObject*> found;
    if (!Engine::exists()) return found;
    Engine& engine = Engine::current();
    const auto scene = [&](const Scene& s) {
        for (const auto& root : s.roots()) Collect(*root, match, found);
    };
    scene(engine.activeScene());
    for (const auto& other : engine.scenes())
        if (other.get() != &engine.activeScene() && other.get() != &engine.persistentScene()) scene(*other);
    scene(engine.persistentScene());
    return found;
}

struct TypedPath {
    std::string_view type;
    int index = 0;
    bool valid = false;
};

// "#Type" or "#Type[N]"; valid is false for a malformed index.
TypedPath ParseTyped(std::string_view path) {
    // The caller has checked for the leading '#', so removing one character is in range.
    TypedPath typed;
    path.remove_prefix(1);
    const size_t open = path.find('[');
    typed.type = path.substr(0, open);
    if (open == std::string_view::npos) {
        typed.valid = !typed.type.empty();
        return typed;
    }
    if (!path.ends_with(']')) return typed;
    // For "Door[12]" the size is 8 and `open` is 4, so 8 - 4 - 2 = 2 digits are taken from
    // position 5. The closing bracket checked above keeps the subtraction from going below zero.
    const std::string_view digits = path.substr(open + 1, path.size() - open - 2);
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, typed.index);
    // The number must fill the brackets: "2x" stops before `end`, a value too large for int sets
    // `ec`, and "-1" parses but is refused by the last test.
    typed.valid = !typed.type.empty() && !digits.empty() && ec == std::errc() && ptr == end && typed.index >= 0;
    return typed;
}

}  // namespace

std::vector<GameObject*> ObjectQuery::WithType(std::string_view typeName) {
    if (!TypeRegistry::Find(typeName)) return {};
    return CollectAll([typeName](const GameObject& object) {
        // An object with two components of the type still counts once.
        return TypeRegistry::FindComponent(object, typeName) != nullptr;
    });
}

std::vector<GameObject*> ObjectQuery::Named(std::string_view name) {
    return CollectAll([name](const GameObject& object) { return object.name() == name; });
}

GameObject* ObjectQuery::Resolve(std::string_view path, std::string& error) {
    if (!path.starts_with('#')) {
        GameObject* object = ObjectPath::Find(path);
        if (!object) error = "no object at path '" + std::string(path) + "'";
        return object;
    }
    const size_t slash = path.find('/');
    // "#Door[2]/A/B" splits into "#Door[2]" and "A/B". With no slash, or nothing after it, the
    // carrier itself is the answer.
    const std::string_view below = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const TypedPath typed = ParseTyped(path.substr(0, slash));
    if (!typed.valid) {
        error = "'" + std::string(path) + "': write #Type or #Type[N] with N from 0";
        return nullptr;
    }
    // WithType returns an empty list for an unknown type as well, so this check is what gives a
    // misspelt name its own message.
    if (!TypeRegistry::Find(typed.type)) {
        error = "'" + std::string(path) + "': no component type '" + std::string(typed.type) + "'";
        return nullptr;
    }
    const std::vector<GameObject*> found = WithType(typed.type);
    if (typed.index < static_cast<int>(found.size())) {
        if (below.empty()) return found[typed.index];
        if (GameObject* child = found[typed.index]->Find(below)) return child;
        error = "'" + std::string(path) + "': " + found[typed.index]->Path() + " has no '" + std::string(below) + "'";
        return nullptr;
    }
    // Reports how many there are, which shows whether the index was too high or no active object
    // has the type.
    error = "'" + std::string(path) + "': " + std::to_string(found.size()) +
            (found.size() == 1 ? " active object carries " : " active objects carry ") + std::string(typed.type);
    return nullptr;
}

}  // namespace platform
