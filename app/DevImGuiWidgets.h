#pragma once
// The inspector's widgets as Dear ImGui draws them, inside the current window: a label column on the
// left, the value on the right. Numbers drag (ctrl-click or double-click to type).
#include "app/DevWidgets.h"

namespace app {

class DevImGuiWidgets final : public DevWidgets {
public:
    bool Checkbox(std::string_view label, bool& value) override;
    bool Int(std::string_view label, int& value) override;
    bool Float(std::string_view label, float& value) override;
    bool Floats(std::string_view label, std::span<float> values) override;
    bool Colour(std::string_view label, std::span<float, 4> rgba) override;
    bool Text(std::string_view label, std::string& value) override;
    bool Reference(std::string_view label, std::string& text) override;
    bool Choice(std::string_view label, int& index, std::span<const char* const> names) override;
    bool Button(std::string_view label) override;
    void Note(std::string_view label, std::string_view text) override;
    bool BeginGroup(std::string_view label, bool defaultOpen) override;
    void EndGroup() override;
    void PushId(int id) override;
    void PopId() override;

private:
    // Draws the label and leaves the cursor where the value goes, its id pushed.
    void BeginRow(std::string_view label);
    void EndRow();
};

}  // namespace app
