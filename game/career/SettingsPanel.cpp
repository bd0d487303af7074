/*
 * Builds the settings rows from two templates and ties each row to a live setting through a get
 * and a set function. Awake adds the rows once; AddSlider and AddChoice clone a template, wire its
 * widget and keep a refresh closure in rows_. A player's change goes through set to the
 * preferences, input, audio, rendering or window settings, and the row's text follows. Open and
 * Update run the refresh closures, so the rows keep no copies of the values that could grow stale.
 */
#include "game/career/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/player/CameraFOVHandler.h"
#include "game/career/SoundManager.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/BuildTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/core/Log.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/InputSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using platform::GameObject;

namespace {
const bool registered = platform::TypeRegistry::Add<SettingsPanel>()
                            .Method("Open", &SettingsPanel::Open)
                            .Method("Close", &SettingsPanel::Close)
                            .done();

// No window to set up on a phone, and phones leave through the system.
constexpr bool kDesktop = !platform::BuildTarget::kPhone;

// In the order of the frame rate row's labels, because that row's set function indexes this array
// with the chosen position.
constexpr int kFrameCaps[] = {30, 60, 0};  // 0: no cap

// Finds the row position for a cap: 60 gives 1. A cap outside the list, such as 144, gives 2, and
// the next click then wraps round to 30.
int FrameCapChoice(int cap) {
    for (int i = 0; i < 3; ++i)
        if (kFrameCaps[i] == cap) return i;
    return 2;
}

// Reads the whole set of display settings, changes it and applies it again, so changing one field
// keeps the others as they are.
void ChangeDisplay(const std::function<void(platform::DisplaySettings&)>& change) {
    platform::DisplaySettings display = platform::DisplaySettings::Current();
    change(display);
    platform::DisplaySettings::Apply(display);
}

// The running input system's settings, or those in the preference store when none runs.
platform::InputSettings CurrentInput() {
    if (platform::InputSystem* input = platform::InputSystem::current()) return input->settings();
    platform::InputSettings stored;
    stored.LoadPlayerChoices();
    return stored;
}

// Starts from the current settings, so saving one choice does not put defaults in place of the
// others. The result is saved first and then handed to the input system, if one runs, so it counts
// without a restart.
void ChangeInput(const std::function<void(platform::InputSettings&)>& change) {
    platform::InputSettings stored = CurrentInput();
    change(stored);
    stored.SavePlayerChoices();
    if (platform::InputSystem* input = platform::InputSystem::current()) input->settings() = stored;
}

// Rounds to the nearest whole percent: 0.756 becomes "76%", where a plain cast would give 75.
std::string Percent(float value) {
    return std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

std::string Multiplier(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1fx", value);
    return text;
}

void SetText(GameObject* object, const std::string& text) {
    if (auto* widget = object ? object->GetComponent<platform::Text>() : nullptr) widget->text = text;
}

const std::vector<std::string> kOffOn = {"Off", "On"};
const std::vector<std::string> kHoldToggle = {"Hold", "Toggle"};

// A hold-or-toggle row for one of the input settings' choices.
SettingsPanel::ChoiceSetting HoldOrToggle(const char* label, bool platform::InputSettings::*toggles) {
    // The captured member pointer names a field, not an object, so get and set look up the current
    // settings afresh on each call.
    return {.label = label, .choices = kHoldToggle,
            .get = [toggles] { return CurrentInput().*toggles ? 1 : 0; },
            .set = [toggles](int index) { ChangeInput([toggles, index](auto& input) { input.*toggles = index != 0; }); }};
}

// The field of view in degrees across the idle view (the player camera's authored 90), kept as an
// integer preference; the camera takes it as a factor on every state's width.
constexpr const char* kFieldOfViewKey = "FieldOfView";
// The divisor that makes 90 degrees a factor of 1. The ends of the slider give 70 / 90, about
// 0.78, and 110 / 90, about 1.22.
constexpr float kBaseFieldOfView = 90;

// The clamp keeps a stored number within the slider's range: 150 reads as 110.
int StoredFieldOfView() { return std::clamp(platform::Preferences::GetInt(kFieldOfViewKey, 90), 70, 110); }

// Without an engine or a camera handler this does nothing; the preference stays stored and is
// applied when a settings panel next wakes.
void ApplyFieldOfView(int degrees) {
    if (!platform::Engine::exists()) return;
    if (auto* handler = platform::Engine::current().FindObjectOfType<Varnholt::CameraFOVHandler>())
        handler->SetGlobalFOVMod(static_cast<float>(degrees) / kBaseFieldOfView);
}

std::string Degrees(float value) { return std::to_string(static_cast<int>(std::lround(value))) + "\u00B0"; }
}  // namespace

void SettingsPanel::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Panel", Panel);
    platform::Field(v, "PauseCard", PauseCard);
    platform::Field(v, "SliderRow", SliderRow);
    platform::Field(v, "ChoiceRow", ChoiceRow);
    platform::Field(v, "QuitButton", QuitButton);
}

void SettingsPanel::Awake() {
    if (QuitButton) QuitButton->SetActive(kDesktop);
    // The first call adds seven rows, a full column; the other two add six between them, or five
    // on a phone.
    AddPlayerSettings();
    AddSoundSettings();
    AddDisplaySettings();
}

// The rows fill two columns of seven, top to bottom: controls and the view, then sound and the window.
void SettingsPanel::AddPlayerSettings() {
    AddSlider({.label = "Look sensitivity", .min = 0.1f, .max = 5.f,
               .get = [] { return CurrentInput().lookSensitivity; },
               .set = [](float value) { ChangeInput([value](auto& input) { input.lookSensitivity = value; }); },
               .format = Multiplier});
    AddChoice({.label = "Invert look", .choices = kOffOn,
               .get = [] { return CurrentInput().invertY ? 1 : 0; },
               .set = [](int on) { ChangeInput([on](auto& input) { input.invertY = on != 0; }); }});
    AddSlider({.label = "Field of view", .min = 70, .max = 110,
               .get = [] { return static_cast<float>(StoredFieldOfView()); },
               .set =
                   [](float value) {
                       // Rounded before it is used, so the stored number and the camera agree:
                       // 84.6 is kept as 85 and applied as 85 / 90.
                       const int degrees = static_cast<int>(std::lround(value));
                       platform::Preferences::SetInt(kFieldOfViewKey, degrees);
                       ApplyFieldOfView(degrees);
                   },
               .format = Degrees});
    // Building a row only reads its setting, so the stored angle has to be applied here to reach
    // the camera before the player touches the slider.
    ApplyFieldOfView(StoredFieldOfView());
    AddChoice(HoldOrToggle("Run", &platform::InputSettings::toggleRun));
    AddChoice(HoldOrToggle("Crouch", &platform::InputSettings::toggleCrouch));
    AddChoice(HoldOrToggle("Aim", &platform::InputSettings::toggleAim));
    // The position in this list is cast straight to a quality level and back, so the labels must
    // stay in the order of the enum's values.
    AddChoice({.label = "Graphics quality", .choices = {"Low", "Medium", "High"},
               .get = [] { return static_cast<int>(platform::RenderQuality::level()); },
               .set = [](int index) { platform::RenderQuality::SetLevel(static_cast<platform::RenderQuality::Level>(index)); }});
}

void SettingsPanel::AddSoundSettings() {
    // The sound rows keep the default range of 0 to 1, which Percent shows as 0% to 100%.
    AddSlider({.label = "Master volume", .get = platform::AudioSettings::masterVolume,
               .set = platform::AudioSettings::SetMasterVolume, .format = Percent});
    AddSlider({.label = "Music volume", .get = platform::AudioSettings::musicVolume,
               .set = platform::AudioSettings::SetMusicVolume, .format = Percent});
    AddSlider({.label = "Effects volume", .get = platform::AudioSettings::effectsVolume,
               .set = platform::AudioSettings::SetEffectsVolume, .format = Percent});
}

// What the window shows now; a change reaches it at once and is kept for the next start.
void SettingsPanel::AddDisplaySettings() {
    using platform::DisplaySettings;
    AddChoice({.label = "Vertical sync", .choices = kOffOn,
               .get = [] { return DisplaySettings::Current().vsync ? 1 : 0; },
               .set = [](int on) { ChangeDisplay([on](auto& display) { display.vsync = on != 0; }); }});
    AddChoice({.label = "Frame rate cap", .choices = {"30", "60", "No cap"},
               .get = [] { return FrameCapChoice(DisplaySettings::Current().frameCap); },
               .set =
                   [](int index) { ChangeDisplay([index](auto& display) { display.frameCap = kFrameCaps[index]; }); }});
    if (kDesktop)
        AddChoice({.label = "Fullscreen", .choices = kOffOn,
                   .get = [] { return DisplaySettings::Current().fullscreen ? 1 : 0; },
                   .set = [](int on) { ChangeDisplay([on](auto& display) { display.fullscreen = on != 0; }); }});
}

GameObject* SettingsPanel::NewRow(const platform::Ref<GameObject>& original, const std::string& label) {
    if (!original) {
        platform::Log::Warning("SettingsPanel: no row template for '{}'", label);
        return nullptr;
    }
    GameObject* row = platform::ObjectCloner::Clone(*original);
    row->SetName(label);
    SetText(row->Find("Label"), label);
    // Turned on explicitly, so a template kept inactive in the scene still gives visible rows.
    row->SetActive(true);
    return row;
}

void SettingsPanel::AddSlider(SliderSetting setting) {
    GameObject* row = NewRow(SliderRow, setting.label);
    GameObject* handle = row ? row->Find("Slider") : nullptr;
    auto* slider = handle ? handle->GetComponent<platform::Slider>() : nullptr;
    if (!slider) return;
    // The range is set before the listener is attached, so if the new limits move the slider's
    // value, nothing stores that as the player's choice.
    slider->SetMinValue(setting.min);
    slider->SetMaxValue(setting.max);
    const platform::Ref<GameObject> value = row->Find("Value");
    // The closure holds its own copies because it outlives this call. A setting without a format
    // falls back to std::to_string, which writes 0.5 as 0.500000.
    auto show = [value, format = setting.format](float shown) {
        SetText(value.get(), format ? format(shown) : std::to_string(shown));
    };
    slider->onValueChanged.AddListener([slider = platform::Ref<platform::Slider>(slider), set = setting.set, show] {
        if (!slider) return;
        set(slider->value());
        show(slider->value());
    });
    auto refresh = [slider = platform::Ref<platform::Slider>(slider), get = setting.get, show] {
        if (!slider) return;
        // Setting the value without notifying keeps a refresh from running the listener above,
        // which would write the value just read back into the settings.
        slider->SetValueWithoutNotify(get());
        // The text is made from the slider's own value, so it agrees with the handle even if the
        // slider limits what get returned.
        show(slider->value());
    };
    refresh();
    // A setting whose template or widget is absent has returned before this point, so Open and
    // Update do not refresh it and Row does not find it.
    rows_.push_back({row, setting.label, std::move(refresh)});
}

void SettingsPanel::AddChoice(ChoiceSetting setting) {
    GameObject* row = NewRow(ChoiceRow, setting.label);
    GameObject* choice = row ? row->Find("Choice") : nullptr;
    auto* button = choice ? choice->GetComponent<platform::Button>() : nullptr;
    // An empty list is turned away here because the closures below rely on at least one choice:
    // with a count of 0 the clamp would have its limits reversed and the step would divide by
    // zero.
    if (!button || setting.choices.empty()) return;
    const platform::Ref<GameObject> value = choice->GetChild(0);
    auto refresh = [value, setting] {
        const int count = static_cast<int>(setting.choices.size());
        // An index outside the list shows the nearest choice instead of reading past the end: 7
        // among three choices shows the last one.
        const int index = std::clamp(setting.get(), 0, count - 1);
        SetText(value.get(), setting.choices[index]);
    };
    button->onClick.AddListener([setting, refresh] {
        const int count = static_cast<int>(setting.choices.size());
        // Steps on from the setting's present value, not from one remembered by the row, so a
        // change made elsewhere is respected. With three choices, 2 goes to (2 + 1) % 3 = 0. The
        // clamp comes first so that a negative index cannot survive the remainder.
        setting.set((std::clamp(setting.get(), 0, count - 1) + 1) % count);
        // Reads the value back through get, so the row shows what the setting now holds and not
        // what was asked for.
        refresh();
        SoundManager::Play(&SoundManager::buttonclick);
    });
    refresh();
    rows_.push_back({row, setting.label, std::move(refresh)});
}

void SettingsPanel::Update() {
    // A change made while the screen is closed is not marked as seen here; Open picks it up when
    // it refreshes the rows.
    if (displayChanges_ == platform::DisplaySettings::changes() || !isOpen()) return;
    // Noted before the rows refresh, so a change that arrives during the refresh still differs on
    // the next update.
    displayChanges_ = platform::DisplaySettings::changes();
    for (const BuiltRow& row : rows_) row.refresh();
}

void SettingsPanel::Open() {
    displayChanges_ = platform::DisplaySettings::changes();
    // The rows are refreshed before the panel is turned on, so it does not appear with old values.
    for (const BuiltRow& row : rows_) row.refresh();
    if (PauseCard) PauseCard->SetActive(false);
    if (Panel) Panel->SetActive(true);
    SoundManager::Play(&SoundManager::buttonclick);
}

void SettingsPanel::Close() {
    if (Panel) Panel->SetActive(false);
    if (PauseCard) PauseCard->SetActive(true);
    SoundManager::Play(&SoundManager::buttonclick);
}

// An unwired Panel counts as closed, which also keeps Update from refreshing the rows.
bool SettingsPanel::isOpen() const {
    return Panel && Panel->activeSelf();
}

// The match is exact, and if two rows share a label the one added first is returned.
GameObject* SettingsPanel::Row(const std::string& label) const {
    for (const auto& row : rows_)
        if (row.label == label) return row.object.get();
    return nullptr;
}
