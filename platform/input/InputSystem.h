#pragma once
// The input layer: named axes and buttons, keys, the mouse and touches, as the frame sees them.
//
// Devices report between frames (HandleEvent with SDL's events, or the plain calls below that tests
// and the console use); BeginFrame, the first thing in every frame, latches what they reported into
// the state that every component reads during the frame. So a value never changes within a frame,
// and "pressed this frame" is true in exactly one frame, even for a tap shorter than a frame.
//
// Keyboard and mouse, game controllers and the on-screen touch rig all drive the same named
// controls. The rig hides while keyboard, mouse or a controller is in use and returns on a touch (on
// desktop it waits for the first touch); with a free (unlocked) cursor the left mouse button acts as
// a finger on the rig. While a full-screen UI is open (FullScreenUi) the rig is hidden and takes no
// touches at all: they go to the screen.
//
// Touches and the free mouse that the rig does not take go on to the UI's event system, so HUD
// buttons and screens get their pointer events from here too.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_events.h>

#include "platform/core/BuildTarget.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/CursorLockPolicy.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSettings.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchRig.h"

namespace platform {

class Engine;

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int64_t fingerId = 0;
    Vector2 position{0};       // pixels from the bottom left
    Vector2 deltaPosition{0};  // since the previous frame
    Phase phase = Phase::Began;
};

class InputSystem final : public EngineSystem {
public:
    enum class Device { Touch, Desktop, Pad };  // Desktop: keyboard and mouse
    // On a desktop the rig waits for a touch.
    static constexpr Device kFirstDevice = BuildTarget::kPhone ? Device::Touch : Device::Desktop;
    // The finger a free mouse cursor plays on the touch rig.
    static constexpr int64_t kMouseFinger = -1;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The most recently created input system still alive, or nullptr.
    static InputSystem* current();

    // ---- Reading: the state latched at the start of this frame ----------------------------------
    float GetAxisRaw(std::string_view axis) const;
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKeyDown() const { return anyKeyDown_; }
    // The text typed during the previous frame.
    const std::string& inputString() const { return inputString_; }
    // 0 left, 1 right, 2 middle. Button 0 is also the first finger, so "the primary pointer went
    // down" reads the same with a mouse and on a phone.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }  // pixels from the bottom left
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[index]; }

    // Controls by id, for readers that look one up once.
    int ButtonId(std::string_view button) const;
    int AxisId(std::string_view axis) const;
    bool GetButton(int id) const { return id >= 0 && buttons_[id].held; }
    bool GetButtonDown(int id) const { return id >= 0 && buttons_[id].down; }
    bool GetButtonUp(int id) const { return id >= 0 && buttons_[id].up; }
    float GetAxisRaw(int id) const { return id >= 0 ? axes_[id] : 0.f; }
    // Adds a named button or axis beyond the player's controls (returns the id of an existing one).
    int AddButton(std::string_view name);
    int AddAxis(std::string_view name);

    // ---- Devices: called between frames -----------------------------------------------------------
    void HandleEvent(const SDL_Event& event);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void TypeText(std::string_view text);
    // Mouse motion: the new position (pixels from the bottom left) and the motion (y up).
    void MouseMotion(const Vector2& position, const Vector2& delta);
    // button: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    void MouseButton(int button, bool down, const Vector2& position);
    void MouseWheel(float notches);  // positive away from the player
    void PadAdded(int32_t pad);
    void PadRemoved(int32_t pad);
    void PadButton(int32_t pad, SDL_GameControllerButton button, bool down);
    void PadAxis(int32_t pad, SDL_GameControllerAxis axis, float value);  // -1..1, y down as SDL gives it
    void TouchDown(int64_t finger, const Vector2& position);
    void TouchMove(int64_t finger, const Vector2& position);
    void TouchUp(int64_t finger, const Vector2& position);
    // Lets go of everything held (the window lost focus, the app went to the background).
    void ReleaseAll();

    // ---- Scripted input (console, tests) ----------------------------------------------------------
    // Each of these is false for an unknown name.
    bool PressButton(std::string_view button);                // down in the next frame, up in the one after
    bool HoldButton(std::string_view button, float seconds);  // real seconds, so a pause cannot stall it
    bool SetAxis(std::string_view axis, float value, float seconds);
    // A scripted key does what the key does at the keyboard: the buttons and axes bound to it too.
    void PressKey(KeyCode key);
    void HoldKey(KeyCode key, float seconds);
    // The named buttons, sorted, for messages that list them.
    std::vector<std::string> ButtonNames() const;

    // ---- Configuration -----------------------------------------------------------------------------
    InputSettings& settings() { return settings_; }
    const InputBindings& bindings() const { return bindings_; }
    void SetBindings(InputBindings bindings);
    TouchRig& rig() { return rig_; }
    void SetRigLayout(TouchRigLayout layout);
    // Tells whether another widget lies under a screen point: a touch there is not the view's. By
    // default the current event system's ray cast.
    void SetUiHitTest(TouchRig::UiHitTest test) { uiHitTest_ = std::move(test); }
    Device lastDevice() const { return lastDevice_; }
    bool rigVisible() const;
    // Mouse look's cursor lock; a window run turns it on.
    CursorLockPolicy& cursorLock() { return cursorLock_; }
    // Something drawn over the game (the developer overlay) may take the keyboard or the pointer:
    // the test is asked about every key press, typed text, mouse press, motion and wheel turn and
    // every new finger from the window, and what it takes reaches neither the game, the rig nor the
    // UI. Releases always go through, so nothing held before the overlay took over stays held.
    using CaptureTest = std::function<bool(const SDL_Event& event)>;
    void SetCaptureTest(CaptureTest test) { captureTest_ = std::move(test); }

    void BeginFrame() override;

private:
    struct ButtonFrame {
        bool held = false, down = false, up = false;
    };
    struct ScriptedAxis {
        float value = 0;
        double until = -1;
    };
    struct Pad {
        int32_t id = 0;
        void* controller = nullptr;  // SDL_GameController, when opened through SDL
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttons;
    };
    // Named buttons resolved to ids, so the latch does no lookups.
    struct ResolvedButton {
        std::vector<KeyCode> keys;
        std::vector<SDL_GameControllerButton> padButtons;
        SDL_GameControllerAxis padTrigger = SDL_CONTROLLER_AXIS_INVALID;
    };
    struct RigTarget {
        int button = -1;
        KeyCode key = KeyCode::None;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using NameMap = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

    void ResolveBindings();
    void ResolveRigTargets();
    void UseDesktop();
    void UsePad() { lastDevice_ = Device::Pad; }
    void UseTouch();
    void TapKey(KeyCode key) { keysTapped_.set(static_cast<size_t>(key)); }
    void TapButtonsOfKey(KeyCode key);
    void TapButtonsOfPad(SDL_GameControllerButton button);
    Pad* FindPad(int32_t pad);
    Vector2 PadStick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;
    bool AnyPadButton(SDL_GameControllerButton button) const;
    float PadAxisMax(SDL_GameControllerAxis axis) const;
    bool AnyKeyLive(const std::vector<KeyCode>& keys, bool mouseCounts) const;
    bool KeyLive(KeyCode key, bool mouseCounts) const;
    Vector2 ToScreen(float normalizedX, float normalizedY) const;
    void LatchScriptedKeys(double now);
    void LatchKeys();
    void LatchButtons(double now, bool mouseCounts);
    void LatchAxes(double now, bool mouseCounts);
    void LatchTouches();
    void LayoutRig();
    void LatchRig();
    double Now() const;
    bool RigTakes(TouchRig::Owner owner) const;
    int UiPointerOf(int64_t finger) const;
    int AssignUiPointer(int64_t finger);
    void ReleaseUiPointer(int64_t finger);

    Engine& engine_;
    InputSystem* previous_ = nullptr;
    int windowListener_ = -1;
    InputSettings settings_;
    InputBindings bindings_;
    TouchRig rig_;
    TouchRig::UiHitTest uiHitTest_;
    CaptureTest captureTest_;
    Device lastDevice_ = kFirstDevice;
    CursorLockPolicy cursorLock_;
    bool screenWasOpen_ = false;  // a full-screen UI was open at the previous latch

    NameMap buttonIds_;
    NameMap axisIds_;
    std::vector<ResolvedButton> resolved_;
    std::vector<RigTarget> rigTargets_;
    int horizontal_ = -1, vertical_ = -1, mouseX_ = -1, mouseY_ = -1, scroll_ = -1;

    // Live device state, as reported since the last latch.
    std::bitset<kKeyCodeCount> keysLive_;
    std::bitset<kKeyCodeCount> keysTapped_;
    std::array<double, kKeyCodeCount> keyHeldUntil_{};
    std::bitset<kKeyCodeCount> keysScripted_;  // held by script in this frame
    std::vector<bool> buttonsTapped_;
    std::vector<double> buttonHeldUntil_;
    std::vector<ScriptedAxis> scriptedAxes_;
    std::vector<bool> rigHeld_;  // by button id, gathered at the latch
    std::bitset<kKeyCodeCount> rigKeys_;
    Vector2 mouseDelta_{0};
    float wheelNotches_ = 0;
    float padScroll_ = 0;
    bool mouseFingerDown_ = false;
    uint8_t mouseUiButtons_ = 0;                       // mouse buttons whose press went to the UI
    std::vector<std::pair<int64_t, int>> uiPointers_;  // fingers given to the UI, with their pointer id
    std::vector<Pad> pads_;
    std::string typed_;
    struct LiveFinger {
        int64_t id;
        Vector2 position;
        Vector2 latchedPosition;
        bool began, ended, moved, remove;
    };
    std::vector<LiveFinger> fingers_;
    int64_t primaryFinger_ = 0;
    bool primaryFingerDown_ = false;
    bool primaryFingerTapped_ = false;

    // The frame's state.
    std::vector<ButtonFrame> buttons_;
    std::vector<float> axes_;
    std::array<ButtonFrame, kKeyCodeCount> keys_{};
    ButtonFrame primaryPointer_;
    bool anyKeyDown_ = false;
    std::string inputString_;
    Vector2 mousePosition_{0};
    std::vector<Touch> touches_;
};

}  // namespace platform
