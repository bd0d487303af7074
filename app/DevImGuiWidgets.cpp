/*
 * Lays out the inspector's widgets as ImGui rows. A value is drawn between BeginRow, which pushes
 * the label as an ID scope and places the cursor, and EndRow, which pops it. The items can
 * therefore share the ID ##value, provided labels differ within the enclosing scope. Editing calls
 * write to the caller's variable and return true when it changed; the nesting of groups and IDs
 * lives on ImGui's own stack.
 */
#include "app/DevImGuiWidgets.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

namespace {

// Dragging moves a value by about a hundredth of its size per pixel, never less than a step of 0.01.
float DragSpeed(float value) {
    // A value of 250 moves by 2.5 per pixel and one of 0.5 by 0.01. NaN and infinity get the
    // smallest step, since a step computed from them would be no finite number.
    return std::isfinite(value) ? std::max(0.01f, std::abs(value) * 0.01f) : 0.01f;
}

}  // namespace

void DevImGuiWidgets::BeginRow(std::string_view label) {
    // Both ends are passed because a string_view need not end in a null character.
    ImGui::PushID(label.data(), label.data() + label.size());
    const float start = ImGui::GetCursorPosX();
    // Two fifths of the width but at least five font heights: 300 pixels with a 15-pixel font give
    // 120, while 150 pixels give 75 instead of 60.
    const float labelWidth = std::max(ImGui::GetContentRegionAvail().x * 0.4f, ImGui::GetFontSize() * 5.f);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label.data(), label.data() + label.size());
    ImGui::SameLine(start + labelWidth);
    ImGui::SetNextItemWidth(-1.f);
}

void DevImGuiWidgets::EndRow() {
    ImGui::PopID();
}

bool DevImGuiWidgets::Checkbox(std::string_view label, bool& value) {
    BeginRow(label);
    const bool changed = ImGui::Checkbox("##value", &value);
    EndRow();
    return changed;
}

bool DevImGuiWidgets::Int(std::string_view label, int& value) {
    BeginRow(label);
    // Five pixels of dragging make one whole step.
    const bool changed = ImGui::DragInt("##value", &value, 0.2f);
    EndRow();
    return changed;
}

bool DevImGuiWidgets::Float(std::string_view label, float& value) {
    BeginRow(label);
    // Equal limits, here both 0, tell ImGui not to clamp the value.
    const bool changed = ImGui::DragFloat("##value", &value, DragSpeed(value), 0.f, 0.f, "%.3f");
    EndRow();
    return changed;
}

bool DevImGuiWidgets::Floats(std::string_view label, std::span<float> values) {
    BeginRow(label);
    float largest = 0;
    // The components share one step, taken from the largest: (200, 0, 0) drags at 2 per pixel on
    // all three.
    for (const float v : values) largest = std::max(largest, std::isfinite(v) ? std::abs(v) : 0.f);
    const bool changed =
        ImGui::DragScalarN("##value", ImGuiDataType_Float, values.data(), static_cast<int>(values.size()),
                           DragSpeed(largest), nullptr, nullptr, "%.3f");
    EndRow();
    return changed;
}

bool DevImGuiWidgets::Colour(std::string_view label, std::span<float, 4> rgba) {
    BeginRow(label);
    const bool changed = ImGui::ColorEdit4("##value", rgba.data(), ImGuiColorEditFlags_Float);
    EndRow();
    return changed;
}

bool DevImGuiWidgets::Text(std::string_view label, std::string& value) {
    BeginRow(label);
    const bool changed = ImGui::InputText("##value", &value);
    EndRow();
    return changed;
}

bool DevImGuiWidgets::Reference(std::string_view label, std::string& text) {
    BeginRow(label);
    // Returns true on Enter, not on each keystroke. ImGui keeps its own copy of the text while the
    // field is active, so a caller may pass the current path afresh in each frame without losing
    // what is being typed.
    const bool changed =
        ImGui::InputTextWithHint("##value", "none", &text, ImGuiInputTextFlags_EnterReturnsTrue);
    if (ImGui::IsItemHovered() && !ImGui::IsItemActive())
        ImGui::SetTooltip("a path; Enter to set, empty for none");
    EndRow();
    return changed;
}

bool DevImGuiWidgets::Choice(std::string_view label, int& index, std::span<const char* const> names) {
    BeginRow(label);
    const int count = static_cast<int>(names.size());
    // A position outside the names, such as -1 for an unnamed value, shows as its number.
    const std::string shown = index >= 0 && index < count ? names[index] : std::to_string(index);
    bool changed = false;
    if (ImGui::BeginCombo("##value", shown.c_str())) {
        for (int i = 0; i < count; ++i) {
            // Picking the current entry again is not a change, so the caller writes nothing back.
            if (ImGui::Selectable(names[i], i == index) && i != index) {
                index = i;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    EndRow();
    return changed;
}

bool DevImGuiWidgets::Button(std::string_view label) {
    ImGui::PushID(label.data(), label.data() + label.size());
    const std::string text(label);
    const bool pressed = ImGui::SmallButton(text.c_str());
    ImGui::PopID();
    return pressed;
}

void DevImGuiWidgets::Note(std::string_view label, std::string_view text) {
    BeginRow(label);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    EndRow();
}

bool DevImGuiWidgets::BeginGroup(std::string_view label, bool defaultOpen) {
    const std::string text(label);
    // The node stays pushed while open, so EndGroup belongs only after a true result. The default
    // applies until ImGui has a stored state for the node.
    return ImGui::TreeNodeEx(text.c_str(), defaultOpen ? ImGuiTreeNodeFlags_DefaultOpen : 0);
}

void DevImGuiWidgets::EndGroup() {
    ImGui::TreePop();
}

void DevImGuiWidgets::PushId(int id) {
    ImGui::PushID(id);
}

void DevImGuiWidgets::PopId() {
    ImGui::PopID();
}

}  // namespace app
