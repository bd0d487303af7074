#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// The settings screen of the pause panel: one row per player preference, made by cloning a row
// template (a slider row or a choice row) into a vertical list. The rows are built once at load;
// a new setting is one AddSlider or AddChoice call. Values are read again each time it opens, and
// every change is written to the preference store at once.
class SettingsPanel : public platform::Component {
    HM_COMPONENT(SettingsPanel)

public:
    struct SliderSetting {
        std::string label;
        float min = 0;
        float max = 1;
        std::function<float()> get;
        std::function<void(float)> set;
        std::function<std::string(float)> format;  // the value as the row shows it
    };
    struct ChoiceSetting {
        std::string label;
        std::vector<std::string> choices;  // a click steps to the next one, round to the first
        std::function<int()> get;          // index into choices
        std::function<void(int)> set;
    };

    platform::Ref<platform::GameObject> Panel;      // the settings screen; starts hidden
    platform::Ref<platform::GameObject> PauseCard;  // the pause panel's own card, hidden meanwhile
    // Templates under the list: "Label" text, "Slider" slider and "Value" text; "Label" text and
    // "Choice" button whose first child is the value text.
    platform::Ref<platform::GameObject> SliderRow;
    platform::Ref<platform::GameObject> ChoiceRow;
    // The pause panel's quit button: only where a game may close itself (not on phones).
    platform::Ref<platform::GameObject> QuitButton;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    // While open: shows a display change made elsewhere (F11).
    void Update() override;

    void AddSlider(SliderSetting setting);
    void AddChoice(ChoiceSetting setting);

    // The pause panel's SETTINGS button, and Back.
    void Open();
    void Close();
    bool isOpen() const;

    // The row with this label, or nullptr.
    platform::GameObject* Row(const std::string& label) const;

private:
    struct BuiltRow {
        platform::Ref<platform::GameObject> object;
        std::string label;
        std::function<void()> refresh;  // shows the stored value
    };

    void AddPlayerSettings();
    void AddSoundSettings();
    void AddDisplaySettings();
    platform::GameObject* NewRow(const platform::Ref<platform::GameObject>& original, const std::string& label);

    std::vector<BuiltRow> rows_;
    unsigned displayChanges_ = 0;  // DisplaySettings::changes() when the rows last showed them
};
