/*
 * Draws the scene tree and the selected object's details, writing edits through the setters of the
 * objects. The two halves meet in selected_, which a click in the tree sets and DrawSelected
 * reads. Toggling an object's active flag or pressing a method button only records the request;
 * ApplyDeferred carries it out at the end of DrawTree or DrawSelected, after the loops have
 * finished.
 */
#include "app/DevInspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>

#include "app/DevFieldEditor.h"
#include "app/DevWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace app {

using namespace platform;

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        // The casts matter: tolower is undefined for negative arguments other than EOF, which
        // bytes beyond ASCII become where char is signed.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

}  // namespace

// ---- The tree ------------------------------------------------------------------------------------

void DevInspector::DrawTree(float height) {
    ImGui::SetNextItemWidth(-1.f);
    ImGui::InputTextWithHint("##filter", "filter by name", &filter_);
    const bool shown = ImGui::BeginChild("tree", ImVec2(0, height), true);
    if (shown) DrawSceneTrees();
    // A child window must be ended even when BeginChild returned false.
    ImGui::EndChild();
    // A request to reveal the selection waits through frames in which the tree was not visible and
    // is used up by the first one that draws it.
    reveal_ = reveal_ && !shown;
    ApplyDeferred();
}

void DevInspector::DrawSceneTrees() {
    // Checkboxes take their height from the frame padding; at zero they are no taller than a line
    // of text.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
    for (const auto& scene : engine_.scenes()) {
        if (scene->roots().empty()) continue;
        if (!filter_.empty()) {
            for (const auto& root : scene->roots()) DrawMatches(*root);
            continue;
        }
        // The scene's address is the ID, so scenes with equal names fold separately.
        if (!ImGui::TreeNodeEx(scene.get(), ImGuiTreeNodeFlags_DefaultOpen, "%s", scene->name().c_str()))
            continue;
        for (const auto& root : scene->roots()) DrawNode(*root);
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
}

void DevInspector::DrawNode(GameObject& object) {
    // An object waiting for destruction is left out together with everything below it.
    if (object.destroyRequested()) return;
    ImGui::PushID(&object);
    bool active = object.activeSelf();
    if (ImGui::Checkbox("##active", &active)) {
        activeTarget_ = &object;
        activeValue_ = active;
    }
    ImGui::SameLine();
    const bool leaf = object.children().empty();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick |
                               ImGuiTreeNodeFlags_SpanAvailWidth;
    // A leaf pushes nothing on the tree stack, which is why the end of this method tests for a
    // leaf before popping.
    if (leaf) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    GameObject* selected = selected_.get();
    if (selected == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // Opens the ancestors of the selection, one level per call on the way down; the selected node
    // itself keeps its state.
    if (reveal_ && selected && selected != &object && selected->IsChildOf(&object))
        ImGui::SetNextItemOpen(true);
    // The same test decides the pop below. It cannot turn out differently there, because the
    // checkbox above has only recorded its toggle.
    if (!object.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", object.name().c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    if (reveal_ && selected == &object) ImGui::SetScrollHereY();
    // This asks about the last item, so it must stay behind the tree node. A click that folds or
    // unfolds the node does not select it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &object;
    if (open && !leaf) {
        for (const auto& child : object.children()) DrawNode(*child);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevInspector::DrawMatches(GameObject& object) {
    if (object.destroyRequested()) return;
    if (ContainsIgnoringCase(object.name(), filter_)) {
        // The address keeps rows apart when two objects have the same path.
        ImGui::PushID(&object);
        const std::string path = object.Path();
        if (!object.activeInHierarchy())
            ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        if (ImGui::Selectable(path.c_str(), selected_.get() == &object)) selected_ = &object;
        if (!object.activeInHierarchy()) ImGui::PopStyleColor();
        ImGui::PopID();
    }
    // Children are searched whether or not their parent matched, since a match may lie below an
    // object that does not.
    for (const auto& child : object.children()) DrawMatches(*child);
}

// ---- The selected object -------------------------------------------------------------------------

bool DevInspector::DrawSelected(DevWidgets& widgets) {
    GameObject* object = selected_.get();
    if (!object) {
        widgets.Note("selection", "none: pick an object in the tree");
        return false;
    }
    bool changed = DrawObjectHeader(*object, widgets);
    // The call stands first so that the components are drawn even when the header has already
    // reported a change.
    changed = DrawComponents(*object, widgets) || changed;
    ApplyDeferred();
    return changed;
}

bool DevInspector::DrawObjectHeader(GameObject& object, DevWidgets& widgets) {
    widgets.Note("path", object.Path());
    bool changed = false;
    std::string name = object.name();
    if (widgets.Text("name", name)) {
        object.SetName(std::move(name));
        changed = true;
    }
    bool active = object.activeSelf();
    if (widgets.Checkbox("active", active)) {
        activeTarget_ = &object;
        activeValue_ = active;
        // Reported now, though the flag is set by ApplyDeferred, which DrawSelected calls before
        // it returns.
        changed = true;
    }
    if (!object.activeInHierarchy() && object.activeSelf())
        widgets.Note("activeInHierarchy", "false (a parent is inactive)");
    std::string tag = object.tag();
    if (widgets.Text("tag", tag)) {
        object.SetTag(std::move(tag));
        changed = true;
    }
    int layer = object.layer();
    if (widgets.Int("layer", layer)) {
        // A layer typed as 40 becomes 31 and -1 becomes 0.
        object.SetLayer(std::clamp(layer, 0, 31));
        changed = true;
    }
    return changed;
}

bool DevInspector::DrawTransform(Transform& transform, DevWidgets& widgets) {
    bool changed = false;
    Vector3 position = transform.localPosition();
    if (widgets.Floats("position", std::span<float>(&position.x, 3))) {
        transform.SetLocalPosition(position);
        changed = true;
    }
    // The degrees are read back only for another transform or when the rotation was changed
    // elsewhere. An angle typed as 370 thus stays 370, although the quaternion cannot tell it from
    // 10. The owner pointer is only compared, never followed, so it may outlive its transform.
    if (eulerOwner_ != &transform || eulerRotation_ != transform.localRotation()) {
        eulerOwner_ = &transform;
        eulerRotation_ = transform.localRotation();
        eulerDegrees_ = transform.localEulerAngles() + Vector3(0);  // shows -0 as 0
    }
    Vector3 degrees = eulerDegrees_;
    if (widgets.Floats("rotation", std::span<float>(&degrees.x, 3))) {
        transform.SetLocalEulerAngles(degrees);
        eulerDegrees_ = degrees;
        // Stored as the transform returns it, so the comparison in the next frame still holds if
        // the setter adjusted the rotation.
        eulerRotation_ = transform.localRotation();
        changed = true;
    }
    Vector3 scale = transform.localScale();
    if (widgets.Floats("scale", std::span<float>(&scale.x, 3))) {
        transform.SetLocalScale(scale);
        changed = true;
    }
    return changed;
}

bool DevInspector::DrawComponents(GameObject& object, DevWidgets& widgets) {
    bool changed = false;
    DevFieldEditor editor(widgets);
    // By index: a field edit runs no game code, but the list is read afresh each step all the same.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.destroyRequested()) continue;
        // The index separates two components of the same type, whose groups have the same label.
        widgets.PushId(static_cast<int>(i));
        if (widgets.BeginGroup(component.TypeName(), true)) {
            auto* transform = dynamic_cast<Transform*>(&component);
            if (!transform) {
                bool enabled = component.enabled();
                if (widgets.Checkbox("enabled", enabled)) {
                    component.SetEnabled(enabled);
                    changed = true;
                }
            } else {
                changed = DrawTransform(*transform, widgets) || changed;
            }
            changed = editor.Edit(component) || changed;
            if (const TypeRegistry::TypeInfo* type = TypeRegistry::Find(component.TypeName())) {
                for (const TypeRegistry::MethodInfo& method : type->methods) {
                    // A button has no argument to give, so methods that take one are not offered.
                    if (method.argument != CallArgument::Kind::None || !widgets.Button(method.name)) continue;
                    callTarget_ = &component;
                    // Kept by name and looked up again when the call is made.
                    callMethod_ = method.name;
                }
            }
            widgets.EndGroup();
        }
        widgets.PopId();
    }
    return changed;
}

void DevInspector::ApplyDeferred() {
    // Activation goes first and may run code that destroys the call's target; the handle is read
    // only afterwards, so the call is then skipped. Both handles are cleared, so a request is
    // carried out once.
    if (GameObject* target = activeTarget_.get()) target->SetActive(activeValue_);
    activeTarget_.reset();
    if (Component* target = callTarget_.get()) {
        Log::Info("inspector: {} {}.{}", target->gameObject().Path(), target->TypeName(), callMethod_);
        if (const TypeRegistry::MethodInfo* method =
                TypeRegistry::FindMethod(target->TypeName(), callMethod_))
            method->call(*target, CallArgument{});
    }
    callTarget_.reset();
}

}  // namespace app
