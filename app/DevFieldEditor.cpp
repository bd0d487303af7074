/*
 * Draws a component's fields as widgets and writes edits back into them. Edit clears a flag and
 * passes this visitor to the component's Reflect, which calls back with the fields; an edit
 * reported by a widget goes through Mark, which gathers it in that flag. Rotations, colours,
 * valued enums and references are shown through a local copy that is written back only on an edit.
 * Lists and records send their contents to this same visitor, so nested edits reach the same flag.
 */
#include "app/DevFieldEditor.h"

#include <algorithm>
#include <array>

#include "app/DevWidgets.h"
#include "platform/core/Log.h"
#include "platform/data/ObjectPath.h"

namespace app {

using namespace platform;

namespace {

// An empty result tells VisitEvent to leave out the parentheses. Strings are quoted, so even an
// empty one still shows as an argument, while an object argument that is unset has an empty path
// and shows nothing.
std::string ArgumentText(const CallArgument& argument) {
    switch (argument.kind) {
        case CallArgument::Kind::None:
            return "";
        case CallArgument::Kind::Int:
            return std::to_string(argument.intValue);
        case CallArgument::Kind::Float:
            return std::to_string(argument.floatValue);
        case CallArgument::Kind::String:
            return '"' + argument.stringValue + '"';
        case CallArgument::Kind::Bool:
            return argument.boolValue ? "true" : "false";
        case CallArgument::Kind::Object:
            return DevFieldEditor::PathOf(argument.objectValue.get());
    }
    return "";
}

// The object a typed path names; false (and a log line) when it names nothing. An empty path is
// the empty reference.
bool FindTyped(std::string_view field, const std::string& path, GameObject*& found) {
    // Cleared first, so the caller sees null both for an empty path and for a failed lookup; the
    // return value tells the two apart.
    found = nullptr;
    if (path.empty()) return true;
    found = ObjectPath::Find(path);
    if (!found) Log::Warning("inspector: {}: no object at path '{}'", field, path);
    return found != nullptr;
}

}  // namespace

std::string DevFieldEditor::PathOf(const GameObject* object) {
    return object ? object->Path() : std::string();
}

bool DevFieldEditor::Edit(Component& component) {
    // Starts over on each call, so one editor can serve several components in turn and each result
    // speaks for its own component.
    changed_ = false;
    component.Reflect(*this);
    // An edit is a load of one field: rules that span fields (a slider's range) apply again.
    if (changed_) component.OnAfterLoad();
    return changed_;
}

void DevFieldEditor::Visit(std::string_view name, bool& value) {
    Mark(widgets_.Checkbox(Label(name), value));
}

void DevFieldEditor::Visit(std::string_view name, int& value) {
    Mark(widgets_.Int(Label(name), value));
}

void DevFieldEditor::Visit(std::string_view name, float& value) {
    Mark(widgets_.Float(Label(name), value));
}

void DevFieldEditor::Visit(std::string_view name, std::string& value) {
    Mark(widgets_.Text(Label(name), value));
}

void DevFieldEditor::Visit(std::string_view name, Vector2& value) {
    // The span runs from x over the following members, so the vector's floats must lie next to
    // each other in order. The widget then edits the field itself, without a copy.
    Mark(widgets_.Floats(Label(name), std::span<float>(&value.x, 2)));
}

void DevFieldEditor::Visit(std::string_view name, Vector3& value) {
    Mark(widgets_.Floats(Label(name), std::span<float>(&value.x, 3)));
}

void DevFieldEditor::Visit(std::string_view name, Vector4& value) {
    Mark(widgets_.Floats(Label(name), std::span<float>(&value.x, 4)));
}

void DevFieldEditor::Visit(std::string_view name, Quaternion& value) {
    Vector3 degrees = math::EulerAngles(value) + Vector3(0);  // shows -0 as 0
    // The quaternion is written only on an edit. Showing a rotation therefore never sends it
    // through degrees and back, which would let it drift.
    if (Mark(widgets_.Floats(Label(name), std::span<float>(&degrees.x, 3)))) value = math::Euler(degrees);
}

void DevFieldEditor::Visit(std::string_view name, Color& value) {
    std::array<float, 4> rgba{value.r, value.g, value.b, value.a};
    if (!Mark(widgets_.Colour(Label(name), rgba))) return;
    value = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

void DevFieldEditor::VisitEnum(std::string_view name, int& value, EnumNames names) {
    // Without separate values the field is itself the position in the list of names.
    if (names.values.empty()) {
        Mark(widgets_.Choice(Label(name), value, names.names));
        return;
    }
    // Names with their own values (flag sets): the choice is by position, the field by value.
    const auto named = std::find(names.values.begin(), names.values.end(), value);
    // No name matches a combination of flags: with the values 1, 2 and 4, a field of 4 gives
    // position 2, but a field of 3 gives -1. Picking a name then replaces the whole value instead
    // of adding a flag.
    int index = named == names.values.end() ? -1 : static_cast<int>(named - names.values.begin());
    if (Mark(widgets_.Choice(Label(name), index, names.names)))
        value = names.values[static_cast<size_t>(index)];
}

void DevFieldEditor::VisitObject(std::string_view name, Ref<GameObject>& value) {
    const std::string_view label = Label(name);
    std::string path = PathOf(value.get());
    if (!widgets_.Reference(label, path)) return;
    GameObject* found = nullptr;
    // A path that names nothing leaves the old reference in place and counts as no edit. An
    // emptied text passes with a null object and clears the reference.
    if (!FindTyped(label, path, found)) return;
    value = found;
    Mark(true);
}

void DevFieldEditor::VisitComponent(std::string_view name, ComponentRefAccess& value) {
    const std::string_view label = Label(name);
    const Component* current = value.get();
    std::string path = current ? PathOf(&current->gameObject()) : std::string();
    if (!widgets_.Reference(label, path)) return;
    GameObject* found = nullptr;
    if (!FindTyped(label, path, found)) return;
    // Null has two meanings here: with an object found, it lacks the wanted component and the
    // reference stays as it was; with no object, the path was empty and the reference is cleared.
    Component* component = found ? value.FindOn(*found) : nullptr;
    if (found && !component) {
        Log::Warning("inspector: {}: '{}' has no {} component", label, path, value.typeName());
        return;
    }
    value.Set(component);
    Mark(true);
}

void DevFieldEditor::VisitAsset(std::string_view name, AssetRefBase& value) {
    std::string path = value.path();
    if (!widgets_.Reference(Label(name), path)) return;
    // The path is handed over as typed; unlike object references, it is not looked up here first.
    value.SetPath(path);
    Mark(true);
}

void DevFieldEditor::VisitEvent(std::string_view name, EventBinding& value) {
    if (!widgets_.BeginGroup(Label(name), false)) return;
    if (value.calls().empty()) widgets_.Note("calls", "none");
    int index = 0;
    // Display only, with no Mark. A target whose path is Door, the method Open and the integer 3
    // read as Door Open(3); without a target the text is (no target) Open(3).
    for (const EventBinding::Call& call : value.calls()) {
        std::string text = PathOf(call.target.get());
        text += (text.empty() ? "(no target) " : " ") + call.method;
        if (const std::string argument = ArgumentText(call.argument); !argument.empty())
            text += "(" + argument + ")";
        widgets_.Note("[" + std::to_string(index++) + "]", text);
    }
    if (value.listenerCount() > 0)
        widgets_.Note("listeners", std::to_string(value.listenerCount()) + " added at run time");
    widgets_.EndGroup();
}

void DevFieldEditor::VisitList(std::string_view name, ListAccess& list) {
    if (!widgets_.BeginGroup(Label(name), false)) return;
    int size = static_cast<int>(list.size());
    // A size of 5000 becomes 4096 and -2 becomes 0. Resizing comes before the loop, so the
    // elements drawn are already those of the new size.
    if (Mark(widgets_.Int("size", size))) list.Resize(static_cast<size_t>(std::clamp(size, 0, kMaxListSize)));
    for (size_t i = 0; i < list.size(); ++i) {
        // Set again for each element, because a list nested in the previous one has overwritten
        // it.
        elementLabel_ = "[" + std::to_string(i) + "]";
        list.VisitElement(*this, i);
    }
    widgets_.EndGroup();
}

void DevFieldEditor::VisitRecord(std::string_view name, RecordAccess& record) {
    // While the group is closed its fields are not visited, and EndGroup must not be called.
    if (!widgets_.BeginGroup(Label(name), false)) return;
    record.VisitFields(*this);
    widgets_.EndGroup();
}

}  // namespace app
