#pragma once
// The widgets the developer inspector edits values with. Each edits the value in place and returns
// true when the user changed it this frame; the window's ImGui widgets implement it (DevImGuiWidgets),
// tests script it. Labels are unique among their siblings; groups nest.
#include <span>
#include <string>
#include <string_view>

namespace app {

class DevWidgets {
public:
    virtual ~DevWidgets() = default;

    virtual bool Checkbox(std::string_view label, bool& value) = 0;
    virtual bool Int(std::string_view label, int& value) = 0;
    virtual bool Float(std::string_view label, float& value) = 0;
    virtual bool Floats(std::string_view label, std::span<float> values) = 0;
    // Red, green, blue, alpha, 0 to 1.
    virtual bool Colour(std::string_view label, std::span<float, 4> rgba) = 0;
    // Changes with every keystroke.
    virtual bool Text(std::string_view label, std::string& value) = 0;
    // Changes once the user confirms the whole text (Enter): names of other objects and assets,
    // which only mean something when complete.
    virtual bool Reference(std::string_view label, std::string& text) = 0;
    // `index` into `names`; a value outside them shows as its number.
    virtual bool Choice(std::string_view label, int& index, std::span<const char* const> names) = 0;
    virtual bool Button(std::string_view label) = 0;
    virtual void Note(std::string_view label, std::string_view text) = 0;
    // Returns whether the group is open; EndGroup only follows an open group.
    virtual bool BeginGroup(std::string_view label, bool defaultOpen) = 0;
    virtual void EndGroup() = 0;
    // Keeps apart siblings that share a label (two components of one type).
    virtual void PushId(int id) = 0;
    virtual void PopId() = 0;
};

}  // namespace app
