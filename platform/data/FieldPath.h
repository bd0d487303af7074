#pragma once
// A path to one field of a component, as the console writes it: "CurrentLevel",
// "Levels[0].LevelTask[1].Complete".
#include <string>
#include <string_view>

namespace platform {

class Component;
class FieldVisitor;

class FieldPath {
public:
    // Visits the field at `path` with `visitor`, which sees it under the name "". False with
    // `error` set when the component declares no such field.
    static bool Apply(Component& component, std::string_view path, FieldVisitor& visitor, std::string& error);
};

}  // namespace platform
