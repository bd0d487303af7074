/*
 * Turns SDL events, touch-rig fingers and scripted calls into input state that stays fixed for a
 * whole frame. Event handlers and scripted calls write live state as they arrive: keys that are
 * down, taps, motion sums and fingers. BeginFrame then latches that state once into the held, down
 * and up flags and the axis values that the getters read. Presses are also kept as taps, so one
 * that starts and ends between two latches still shows for a frame. A press goes to the rig or the
 * event system depending on the cursor lock, open screens and where it lands, and its release
 * follows it there.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/ControlNames.h"
#include "platform/input/Cursor.h"
#include "platform/input/FullScreenUi.h"
#include "platform/render/WindowEvents.h"
#include "platform/ui/EventSystem.h"

namespace platform {

namespace {
// The newest instance. Each one keeps the instance it displaced in previous_ and puts it back when
// destroyed, if it is still the current one.
InputSystem* g_current = nullptr;

constexpr float kMillimetresPerInch = 25.4f;
// A scripted hold ends in the first frame past its time; the slack absorbs float steps.
constexpr double kTimeSlack = 1e-6;
// A stick pushed this far counts as the player picking up the controller.
constexpr float kPadActivity = 0.5f;
// The event system's id for the mouse; fingers count up from 0.
constexpr int kMousePointer = -1;

// Looked up at each use and checked for null by the callers, so input keeps working while no event
// system exists.
EventSystem* Ui() {
    return EventSystem::current();
}

bool OverUi(const Vector2& screen) {
    const EventSystem* ui = Ui();
    return ui && ui->RaycastAll(screen) != nullptr;
}

// The events that start something; the ones that end it are never held back.
bool IsPress(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
            return true;
        default:
            return false;
    }
}

bool IsMouseKey(KeyCode key) {
    return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4;
}

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

// Both edges compare with the value of the last latch, so was must be written last. Held over four
// frames as false, true, true, false gives down in the second and up in the fourth. Latching one
// control twice in a frame would wipe its edges.
void Latch(bool held, bool& was, bool& down, bool& up) {
    down = held && !was;
    up = !held && was;
    was = held;
}

// Window coordinates to drawable pixels, which differ on high-density displays.
Vector2 WindowScale(uint32_t windowId) {
    // Falls back to a scale of 1 without video, without the window or with an empty size, which
    // also keeps the divisions below off zero. A window 800 wide with 1600 drawable pixels gives
    // 2.
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return Vector2(1);
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return Vector2(1);
    return {static_cast<float>(pixelWidth) / windowWidth, static_cast<float>(pixelHeight) / windowHeight};
}

// SDL counts y down from the top, while screen positions count up from the bottom: at a screen
// height of 1000 and a scale of 2, a window y of 100 becomes 800.
Vector2 MousePixels(uint32_t windowId, int x, int y) {
    const Vector2 scale = WindowScale(windowId);
    return {x * scale.x, static_cast<float>(Screen::height()) - y * scale.y};
}

// SDL numbers the mouse buttons left 1, middle 2, right 3; we number them left 0, right 1, middle 2.
int MouseIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine), previous_(g_current) {
    g_current = this;
    // A hold end of -1 lies before any clock time from zero up, so nothing starts out held.
    keyHeldUntil_.fill(-1);
    // The built-in axes must be added first: LatchAxes takes ids below kAxes.size() as fed by
    // devices and higher ones as scripted only.
    for (std::string_view name : controls::kAxes) AddAxis(name);
    for (std::string_view name : controls::kButtons) AddButton(name);
    horizontal_ = AxisId(controls::kHorizontal);
    vertical_ = AxisId(controls::kVertical);
    mouseX_ = AxisId(controls::kMouseX);
    mouseY_ = AxisId(controls::kMouseY);
    scroll_ = AxisId(controls::kMouseScrollWheel);
    fingers_.reserve(16);
    touches_.reserve(16);
    typed_.reserve(64);
    inputString_.reserve(64);
    SetBindings(InputBindings::Defaults());
    ResolveRigTargets();
    uiHitTest_ = OverUi;
    Cursor::Reset();
    engine_.AddSystem(*this);
    // Registered last, so an event finds the bindings, rig targets and reserved buffers already in
    // place.
    windowListener_ = WindowEvents::AddListener([this](const SDL_Event& event) { HandleEvent(event); });
}

InputSystem::~InputSystem() {
    // The listener goes first, so no event can reach the pads while they are being closed.
    WindowEvents::RemoveListener(windowListener_);
    engine_.RemoveSystem(*this);
    for (Pad& pad : pads_)
        if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::current() {
    return g_current;
}

// ---- Controls ----------------------------------------------------------------------------------

int InputSystem::AddButton(std::string_view name) {
    if (const int id = ButtonId(name); id >= 0) return id;
    const int id = static_cast<int>(buttons_.size());
    buttonIds_.emplace(std::string(name), id);
    // These five arrays share the button id as index and must grow together; the latch reads them
    // without checking their sizes.
    buttons_.emplace_back();
    buttonsTapped_.push_back(false);
    buttonHeldUntil_.push_back(-1);
    resolved_.emplace_back();
    rigHeld_.push_back(false);
    return id;
}

int InputSystem::AddAxis(std::string_view name) {
    if (const int id = AxisId(name); id >= 0) return id;
    const int id = static_cast<int>(axes_.size());
    axisIds_.emplace(std::string(name), id);
    // Scripted values sit at the same id as the axis they override, so both arrays grow together.
    axes_.push_back(0);
    scriptedAxes_.emplace_back();
    return id;
}

// Returns -1 for an unknown name. The scripted calls turn that into false, and the getters by name
// pass it on to the getters by id.
int InputSystem::ButtonId(std::string_view button) const {
    const auto it = buttonIds_.find(button);
    return it == buttonIds_.end() ? -1 : it->second;
}

int InputSystem::AxisId(std::string_view axis) const {
    const auto it = axisIds_.find(axis);
    return it == axisIds_.end() ? -1 : it->second;
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
    return GetAxisRaw(AxisId(axis));
}
bool InputSystem::GetButton(std::string_view button) const {
    return GetButton(ButtonId(button));
}
bool InputSystem::GetButtonDown(std::string_view button) const {
    return GetButtonDown(ButtonId(button));
}
bool InputSystem::GetButtonUp(std::string_view button) const {
    return GetButtonUp(ButtonId(button));
}

bool InputSystem::GetKey(KeyCode key) const {
    // The range test comes first, so None, Count and anything beyond answer false without touching
    // the array.
    return key > KeyCode::None && key < KeyCode::Count && keys_[Index(key)].held;
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    return key > KeyCode::None && key < KeyCode::Count && keys_[Index(key)].down;
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    return key > KeyCode::None && key < KeyCode::Count && keys_[Index(key)].up;
}

bool InputSystem::GetMouseButton(int button) const {
    // Button 0 reads the primary pointer, which also follows the first finger down, so game code
    // written for the left button answers to touch too. The others rely on Mouse0 to Mouse4 being
    // consecutive.
    if (button == 0) return primaryPointer_.held;
    return button > 0 && button < 5 && GetKey(static_cast<KeyCode>(Index(KeyCode::Mouse0) + button));
}
bool InputSystem::GetMouseButtonDown(int button) const {
    if (button == 0) return primaryPointer_.down;
    return button > 0 && button < 5 && GetKeyDown(static_cast<KeyCode>(Index(KeyCode::Mouse0) + button));
}
bool InputSystem::GetMouseButtonUp(int button) const {
    if (button == 0) return primaryPointer_.up;
    return button > 0 && button < 5 && GetKeyUp(static_cast<KeyCode>(Index(KeyCode::Mouse0) + button));
}

// ---- Bindings ----------------------------------------------------------------------------------

void InputSystem::SetBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    ResolveBindings();
}

// Turns bindings by name into lists by button id, so the latch needs no name lookups. Several
// bindings for one control add up their keys and pad buttons, but of their triggers the last valid
// one wins.
void InputSystem::ResolveBindings() {
    // Emptied in place and not removed, because ids handed out earlier must stay valid.
    for (ResolvedButton& button : resolved_) button = ResolvedButton{};
    for (const InputBindings::Button& binding : bindings_.buttons) {
        // An unknown control is registered here, which may grow resolved_, so the reference is
        // taken only afterwards.
        const int id = AddButton(binding.control);
        ResolvedButton& button = resolved_[id];
        button.keys.insert(button.keys.end(), binding.keys.begin(), binding.keys.end());
        button.padButtons.insert(button.padButtons.end(), binding.padButtons.begin(),
                                 binding.padButtons.end());
        if (binding.padTrigger != SDL_CONTROLLER_AXIS_INVALID) button.padTrigger = binding.padTrigger;
    }
}

void InputSystem::ResolveRigTargets() {
    const TouchRigLayout& layout = rig_.layout();
    // Entry i belongs to layout button i, the same index LatchRig uses to ask the rig.
    rigTargets_.assign(layout.buttons.size(), RigTarget{});
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        const TouchButtonLayout& button = layout.buttons[i];
        // A rig button may drive a named button, a key or both; without a control name only its
        // key is set.
        if (!button.control.empty()) rigTargets_[i].button = AddButton(button.control);
        rigTargets_[i].key = button.key;
    }
}

void InputSystem::SetRigLayout(TouchRigLayout layout) {
    rig_.SetLayout(std::move(layout));
    // The old layout's press is forgotten, so later mouse motion goes to the UI and not to the new
    // rig.
    mouseFingerDown_ = false;
    // The targets are indexed by layout position and would point at the wrong buttons if kept from
    // the old layout.
    ResolveRigTargets();
    LayoutRig();
}

// ---- Devices -----------------------------------------------------------------------------------

bool InputSystem::rigVisible() const {
    // MouseButton asks this too, so a click can press the rig only while touch was the last device
    // used and no full screen is open.
    return lastDevice_ == Device::Touch && !FullScreenUi::anyOpen();
}

void InputSystem::UseDesktop() {
    lastDevice_ = Device::Desktop;
}

void InputSystem::UseTouch() {
    lastDevice_ = Device::Touch;
}

// LatchButtons looks at live keys but not at key taps. Without this, a press and release between
// two latches would show in GetKeyDown but never in a named button bound to that key.
void InputSystem::TapButtonsOfKey(KeyCode key) {
    for (size_t id = 0; id < resolved_.size(); ++id) {
        const auto& keys = resolved_[id].keys;
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) buttonsTapped_[id] = true;
    }
}

void InputSystem::TapButtonsOfPad(SDL_GameControllerButton button) {
    for (size_t id = 0; id < resolved_.size(); ++id) {
        const auto& padButtons = resolved_[id].padButtons;
        if (std::find(padButtons.begin(), padButtons.end(), button) != padButtons.end())
            buttonsTapped_[id] = true;
    }
}

void InputSystem::KeyDown(KeyCode key) {
    // Comes before the range test, so even a key with no code here switches the device to desktop.
    UseDesktop();
    if (key <= KeyCode::None || key >= KeyCode::Count) return;
    if (key == KeyCode::Escape) cursorLock_.OnEscape();
    // The live bit lasts until the release; the tap below covers a release that arrives before the
    // next latch.
    keysLive_.set(Index(key));
    TapKey(key);
    TapButtonsOfKey(key);
}

void InputSystem::KeyUp(KeyCode key) {
    if (key <= KeyCode::None || key >= KeyCode::Count) return;
    keysLive_.reset(Index(key));
}

void InputSystem::TypeText(std::string_view text) {
    // Text gathers over the events of a frame until LatchKeys hands it out as the input string.
    typed_.append(text);
}

void InputSystem::MouseMotion(const Vector2& position, const Vector2& delta) {
    mousePosition_ = position;
    // Under the lock, motion is summed until LatchAxes turns it into look, and neither the rig nor
    // the UI hears of it. An event with no movement does not count as using the mouse.
    if (Cursor::lockState() == CursorLockMode::Locked) {
        mouseDelta_ += delta;
        if (delta != Vector2(0)) UseDesktop();
        return;
    }
    // A press the rig took keeps its drags there, even when the pointer leaves the control, until
    // the button is released.
    if (mouseFingerDown_)
        rig_.FingerMove(kMouseFinger, position);
    else if (EventSystem* ui = Ui())
        ui->PointerMove(kMousePointer, position, EventSystem::PointerKind::Mouse);
}

void InputSystem::MouseButton(int button, bool down, const Vector2& position) {
    if (button < 0 || button > 4) return;
    const KeyCode key = static_cast<KeyCode>(Index(KeyCode::Mouse0) + button);
    mousePosition_ = position;
    const uint8_t bit = static_cast<uint8_t>(1u << button);
    // A release is handled whatever the lock state is now, and goes to whoever took the press: the
    // rig by mouseFingerDown_, the UI by this button's bit. A press made with a free cursor
    // therefore still ends properly after the cursor locks.
    if (!down) {
        keysLive_.reset(Index(key));
        if (button == 0 && mouseFingerDown_) {
            rig_.FingerUp(kMouseFinger, position);
            mouseFingerDown_ = false;
        }
        if (mouseUiButtons_ & bit) {
            mouseUiButtons_ = static_cast<uint8_t>(mouseUiButtons_ & ~bit);
            if (EventSystem* ui = Ui()) ui->PointerUp(kMousePointer, position);
        }
        return;
    }
    // A click that only brings the player back to the game after Escape fires nothing.
    if (button == 0 && Cursor::lockState() != CursorLockMode::Locked &&
        !(uiHitTest_ && uiHitTest_(position)) && cursorLock_.TakeClickIntoView())
        return;
    // Set for a click on the UI or the rig as well, so GetKey on a mouse key sees it. Named
    // buttons stay quiet then, because a mouse key counts for them only under the lock.
    keysLive_.set(Index(key));
    TapKey(key);
    if (Cursor::lockState() == CursorLockMode::Locked) {
        UseDesktop();
        TapButtonsOfKey(key);
        return;
    }
    // A free cursor points: at the rig as a finger would, else at the UI.
    if (button == 0 && rigVisible()) {
        // Laid out again before the hit test, since the screen may have changed since the last
        // frame's layout.
        LayoutRig();
        if (RigTakes(rig_.FingerDown(kMouseFinger, position, uiHitTest_))) {
            mouseFingerDown_ = true;
            return;
        }
        // The rig did not take the press as stick or button, so it is ended there at once. With
        // mouseFingerDown_ false, the real release would never reach the rig.
        rig_.FingerUp(kMouseFinger, position);
    }
    // Only buttons 0 to 2 are passed on to the event system; the two side buttons end here as
    // plain keys.
    if (button > 2) return;
    if (EventSystem* ui = Ui()) {
        mouseUiButtons_ = static_cast<uint8_t>(mouseUiButtons_ | bit);
        ui->PointerDown(kMousePointer, position, EventSystem::PointerKind::Mouse,
                        static_cast<PointerEventData::Button>(button));
    }
}

void InputSystem::MouseWheel(float notches) {
    if (notches == 0) return;
    // Only a free cursor scrolls the UI, but the notches count towards the scroll axis either way.
    if (Cursor::lockState() != CursorLockMode::Locked) {
        if (EventSystem* ui = Ui()) ui->Scroll(kMousePointer, mousePosition_, {0, notches});
    }
    wheelNotches_ += notches;
    UseDesktop();
}

InputSystem::Pad* InputSystem::FindPad(int32_t pad) {
    for (Pad& entry : pads_)
        if (entry.id == pad) return &entry;
    return nullptr;
}

void InputSystem::PadAdded(int32_t pad) {
    // Does nothing for a known pad, so the button and axis handlers can call it before each
    // lookup.
    if (!FindPad(pad)) pads_.push_back(Pad{pad});
}

void InputSystem::PadRemoved(int32_t pad) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [pad](const Pad& p) { return p.id == pad; });
    if (it == pads_.end()) return;
    // The handle is null for a pad known only from its button or axis events.
    if (it->controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
    pads_.erase(it);
}

void InputSystem::PadButton(int32_t pad, SDL_GameControllerButton button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    // An event may name a pad that was never announced; it gets an entry without a handle, so the
    // lookup on the next line cannot return null.
    PadAdded(pad);
    FindPad(pad)->buttons.set(static_cast<size_t>(button), down);
    if (!down) return;
    UsePad();
    TapButtonsOfPad(button);
    // The tap covers a press shorter than a frame. The lasting hold comes from LatchKeys, which
    // reads the pad button itself.
    for (const InputBindings::PadKey& padKey : bindings_.padKeys)
        if (padKey.padButton == button && padKey.key != KeyCode::None) TapKey(padKey.key);
    // Steps add up until the next latch, so up and down pressed within one frame cancel out.
    if (button == bindings_.padScrollUp) padScroll_ += settings_.padScrollPerPress;
    if (button == bindings_.padScrollDown) padScroll_ -= settings_.padScrollPerPress;
}

void InputSystem::PadAxis(int32_t pad, SDL_GameControllerAxis axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    PadAdded(pad);
    // SDL's lowest value, -32768, divided by 32767 comes out slightly below -1, hence the clamp.
    FindPad(pad)->axes[axis] = std::clamp(value, -1.f, 1.f);
    if (std::abs(value) > kPadActivity) UsePad();
    // A trigger press shorter than a frame still fires.
    if (value > settings_.padTriggerThreshold)
        for (size_t id = 0; id < resolved_.size(); ++id)
            if (resolved_[id].padTrigger == axis) buttonsTapped_[id] = true;
}

void InputSystem::TouchDown(int64_t finger, const Vector2& position) {
    UseTouch();
    // A finger that is down already lost its up event: end it first.
    if (std::any_of(fingers_.begin(), fingers_.end(),
                    [finger](const LiveFinger& f) { return f.id == finger && !f.ended; }))
        TouchUp(finger, position);
    // Worked out before the new finger joins the list, and without fingers that have lifted but
    // still wait for their Ended phase.
    const bool first =
        std::none_of(fingers_.begin(), fingers_.end(), [](const LiveFinger& f) { return !f.ended; });
    fingers_.push_back(LiveFinger{finger, position, position, true, false, false, false});
    // Only a finger that lands with no other down becomes the primary pointer. If it lifts while
    // others stay, none of them takes over.
    if (first) {
        primaryFinger_ = finger;
        primaryFingerDown_ = true;
        primaryFingerTapped_ = true;
    }
    LayoutRig();
    // The rig has first claim unless a full screen is open. A finger it does not take as stick or
    // button is left with it, unlike a mouse press, and gets a UI pointer too; TouchMove and
    // TouchUp then report to both.
    if (!FullScreenUi::anyOpen() && RigTakes(rig_.FingerDown(finger, position, uiHitTest_))) return;
    if (EventSystem* ui = Ui()) ui->PointerDown(AssignUiPointer(finger), position);
}

void InputSystem::TouchMove(int64_t finger, const Vector2& position) {
    for (LiveFinger& live : fingers_) {
        // An id may be listed twice, once ended and waiting for the latch and once down again, so
        // only the entry still down may move.
        if (live.id != finger || live.ended) continue;
        live.position = position;
        live.moved = true;
    }
    rig_.FingerMove(finger, position);
    if (const int pointer = UiPointerOf(finger); pointer >= 0)
        if (EventSystem* ui = Ui()) ui->PointerMove(pointer, position);
}

void InputSystem::TouchUp(int64_t finger, const Vector2& position) {
    for (LiveFinger& live : fingers_) {
        if (live.id != finger || live.ended) continue;
        live.position = position;
        // Marked and not erased, because LatchTouches still has to report the Ended phase.
        live.ended = true;
    }
    if (primaryFingerDown_ && finger == primaryFinger_) primaryFingerDown_ = false;
    rig_.FingerUp(finger, position);
    // The number is read before the pair is dropped, since the event system needs it for the
    // release.
    if (const int pointer = UiPointerOf(finger); pointer >= 0) {
        ReleaseUiPointer(finger);
        if (EventSystem* ui = Ui()) ui->PointerUp(pointer, position);
    }
}

bool InputSystem::RigTakes(TouchRig::Owner owner) const {
    return owner == TouchRig::Owner::Stick || owner == TouchRig::Owner::Button;
}

int InputSystem::UiPointerOf(int64_t finger) const {
    for (const auto& [id, pointer] : uiPointers_)
        if (id == finger) return pointer;
    return -1;
}

// Gives the lowest free number from 0 up, which keeps clear of the mouse's -1. With 0 and 1 in use
// and 0 released, the next finger gets 0 again.
int InputSystem::AssignUiPointer(int64_t finger) {
    int pointer = 0;
    while (std::any_of(uiPointers_.begin(), uiPointers_.end(),
                       [pointer](const auto& p) { return p.second == pointer; }))
        ++pointer;
    uiPointers_.emplace_back(finger, pointer);
    return pointer;
}

void InputSystem::ReleaseUiPointer(int64_t finger) {
    std::erase_if(uiPointers_, [finger](const auto& p) { return p.first == finger; });
}

// Drops live device state without touching the latched flags, so the next BeginFrame reports
// ordinary releases. Taps not yet latched and scripted holds survive.
void InputSystem::ReleaseAll() {
    keysLive_.reset();
    for (Pad& pad : pads_) {
        pad.buttons.reset();
        pad.axes.fill(0);
    }
    // Left in the list as ended, so game code still sees each touch finish.
    for (LiveFinger& live : fingers_) live.ended = true;
    primaryFingerDown_ = false;
    mouseFingerDown_ = false;
    mouseUiButtons_ = 0;
    uiPointers_.clear();
    rig_.CancelFingers();
    // One cancel stands in for a release per pointer, whose numbers were just cleared.
    if (EventSystem* ui = Ui()) ui->CancelAll();
}

// Finger positions arrive as fractions from the top left: (0.25, 0.25) on a 1000 by 800 screen
// becomes (250, 600).
Vector2 InputSystem::ToScreen(float normalizedX, float normalizedY) const {
    return {normalizedX * static_cast<float>(Screen::width()),
            (1.f - normalizedY) * static_cast<float>(Screen::height())};
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    // Only presses can be swallowed. A key held since before the capture began still gets its
    // release through and cannot stick.
    if (captureTest_ && IsPress(event) && captureTest_(event)) return;
    switch (event.type) {
        case SDL_KEYDOWN:
            // Repeats are skipped, since after ReleaseAll the repeat of a key still held down
            // would count as a new press.
            if (!event.key.repeat) KeyDown(KeyFromSdl(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            KeyUp(KeyFromSdl(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            TypeText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
            MouseMotion(MousePixels(event.motion.windowID, event.motion.x, event.motion.y),
                        {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            MouseButton(MouseIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                        MousePixels(event.button.windowID, event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float notches = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign, which is undone here so that a notch
            // means the same on either setting.
            MouseWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event which is a device index, while the other controller events carry an
            // instance id. The id is therefore read from the opened controller and used as the
            // pad's key.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) break;
            const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts each open of a controller, so the second one must be closed again; the
            // first handle stays valid.
            if (Pad* known = FindPad(id); known && known->controller) {
                SDL_GameControllerClose(controller);  // already open; SDL reports some pads twice
                break;
            }
            // The pad may already have an entry from an earlier event, which then simply receives
            // the handle.
            PadAdded(id);
            FindPad(id)->controller = controller;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            PadRemoved(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(event.cbutton.which, static_cast<SDL_GameControllerButton>(event.cbutton.button),
                      event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            PadAxis(event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                    static_cast<float>(event.caxis.value) / 32767.f);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
            const Vector2 position = ToScreen(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN)
                TouchDown(event.tfinger.fingerId, position);
            else if (event.type == SDL_FINGERMOTION)
                TouchMove(event.tfinger.fingerId, position);
            else
                TouchUp(event.tfinger.fingerId, position);
            break;
        }
        case SDL_WINDOWEVENT:
            // No frames run without focus, so the lock follows focus here and not at the latch.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has focus do not arrive here, so
                // everything is let go now.
                ReleaseAll();
                cursorLock_.SetFocus(false);
                cursorLock_.Update();
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                cursorLock_.SetFocus(true);
                cursorLock_.Update();
                Cursor::Apply();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseAll();
            break;
        default:
            break;
    }
}

// ---- Scripted input ----------------------------------------------------------------------------

double InputSystem::Now() const {
    // Holds are set and checked against this one unscaled clock; mixing in another would end them
    // at the wrong time.
    return engine_.clock().unscaledTime;
}

bool InputSystem::PressButton(std::string_view button) {
    const int id = ButtonId(button);
    if (id < 0) return false;
    // Lasts for one latch: with no other source, the button reads down in the next frame and up in
    // the one after.
    buttonsTapped_[id] = true;
    return true;
}

bool InputSystem::HoldButton(std::string_view button, float seconds) {
    const int id = ButtonId(button);
    if (id < 0) return false;
    // A hold of 0.5 seconds set at 10 lasts through frames up to 10.5. A new call replaces the old
    // end, even with an earlier one, and negative lengths count as zero.
    buttonHeldUntil_[id] = Now() + std::max(0.f, seconds);
    buttonsTapped_[id] = true;  // at least the next frame, however short the hold
    return true;
}

bool InputSystem::SetAxis(std::string_view axis, float value, float seconds) {
    const int id = AxisId(axis);
    if (id < 0) return false;
    // Replaces the devices' value in LatchAxes until the time is up; a later call for the same
    // axis overwrites this one.
    scriptedAxes_[id] = ScriptedAxis{value, Now() + std::max(0.f, seconds)};
    return true;
}

void InputSystem::PressKey(KeyCode key) {
    if (key <= KeyCode::None || key >= KeyCode::Count) return;
    TapKey(key);
    TapButtonsOfKey(key);
}

void InputSystem::HoldKey(KeyCode key, float seconds) {
    if (key <= KeyCode::None || key >= KeyCode::Count) return;
    keyHeldUntil_[Index(key)] = Now() + std::max(0.f, seconds);
    TapKey(key);
    // Needed for the bound buttons' first frame; after that LatchButtons sees the hold through
    // keysScripted_.
    TapButtonsOfKey(key);
}

std::vector<std::string> InputSystem::ButtonNames() const {
    std::vector<std::string> names;
    names.reserve(buttonIds_.size());
    for (const auto& [name, id] : buttonIds_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// ---- The frame's latch -------------------------------------------------------------------------

void InputSystem::LayoutRig() {
    rig_.Layout(Screen::safeArea(), Screen::dpi());
}

// Mouse keys are left out while the cursor is free, so clicking through a menu fires no named
// button. The bitset's test throws on an index out of range, so bound keys must be real key codes.
bool InputSystem::KeyLive(KeyCode key, bool mouseCounts) const {
    if (IsMouseKey(key) && !mouseCounts) return false;
    return keysLive_.test(Index(key)) || keysScripted_.test(Index(key));
}

bool InputSystem::AnyKeyLive(const std::vector<KeyCode>& keys, bool mouseCounts) const {
    for (KeyCode key : keys)
        if (KeyLive(key, mouseCounts)) return true;
    return false;
}

bool InputSystem::AnyPadButton(SDL_GameControllerButton button) const {
    // An unbound slot holds SDL's invalid button, -1, and ends here before it is used as an index.
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
    for (const Pad& pad : pads_)
        if (pad.buttons.test(static_cast<size_t>(button))) return true;
    return false;
}

float InputSystem::PadAxisMax(SDL_GameControllerAxis axis) const {
    // Starting at 0 ignores negative values, which suits triggers; with several pads the one
    // pulled furthest counts.
    float value = 0;
    for (const Pad& pad : pads_) value = std::max(value, pad.axes[axis]);
    return value;
}

Vector2 InputSystem::PadStick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    // The pad pushed furthest wins; a radial dead zone keeps diagonals round.
    Vector2 best{0};
    for (const Pad& pad : pads_) {
        const Vector2 raw{pad.axes[x], pad.axes[y]};
        if (glm::length(raw) > glm::length(best)) best = raw;
    }
    const float length = glm::length(best);
    // The upper limit of 0.99 keeps the divisor in the last line above zero.
    const float deadZone = std::clamp(settings_.padStickDeadZone, 0.f, 0.99f);
    if (length <= deadZone) return Vector2(0);
    // Rescaled so that output starts from 0 at the edge of the dead zone: with 0.2, a push of 0.6
    // gives 0.5. A corner push of length 1.41 is capped to 1.
    return best / length * ((std::min(length, 1.f) - deadZone) / (1.f - deadZone));
}

// Must run before LatchKeys and LatchButtons, which both read the bits set here.
void InputSystem::LatchScriptedKeys(double now) {
    for (size_t k = 1; k < keysScripted_.size(); ++k) keysScripted_.set(k, keyHeldUntil_[k] + kTimeSlack >= now);
}

void InputSystem::LatchKeys() {
    anyKeyDown_ = false;
    // Kept apart from keysLive_, so letting go of a pad button does not release the same key held
    // on the keyboard.
    std::bitset<kKeyCodeCount> padKeys;
    for (const InputBindings::PadKey& padKey : bindings_.padKeys)
        if (padKey.key != KeyCode::None && AnyPadButton(padKey.padButton)) padKeys.set(Index(padKey.key));
    for (size_t k = 1; k < keys_.size(); ++k) {
        // The sources are merged before the edges are taken, so moving from one source to another
        // without a gap gives neither an up nor a second down.
        const bool held = keysLive_.test(k) || keysTapped_.test(k) || padKeys.test(k) || rigKeys_.test(k) ||
                          keysScripted_.test(k);
        ButtonFrame& key = keys_[k];
        Latch(held, key.held, key.down, key.up);
        anyKeyDown_ = anyKeyDown_ || key.down;
    }
    keysTapped_.reset();
    // The swap hands over this frame's text and reuses the other buffer's memory; clearing then
    // drops the text of the frame before.
    inputString_.swap(typed_);
    typed_.clear();
}

void InputSystem::LatchButtons(double now, bool mouseCounts) {
    for (size_t id = 0; id < buttons_.size(); ++id) {
        const ResolvedButton& binding = resolved_[id];
        // A tap alone makes the button held for this frame, even if its key or pad button is
        // already up again.
        bool held = buttonsTapped_[id] || rigHeld_[id] || buttonHeldUntil_[id] + kTimeSlack >= now ||
                    AnyKeyLive(binding.keys, mouseCounts);
        for (size_t b = 0; !held && b < binding.padButtons.size(); ++b)
            held = AnyPadButton(binding.padButtons[b]);
        if (!held && binding.padTrigger != SDL_CONTROLLER_AXIS_INVALID)
            held = PadAxisMax(binding.padTrigger) > settings_.padTriggerThreshold;
        ButtonFrame& button = buttons_[id];
        Latch(held, button.held, button.down, button.up);
        // Cleared only after the latch has used it; clearing it earlier would lose short presses.
        buttonsTapped_[id] = false;
    }
}

void InputSystem::LatchAxes(double now, bool mouseCounts) {
    // Opposite keys held together give 1 - 1 = 0. Mouse keys bound to movement count even with a
    // free cursor.
    auto keyAxis = [&](const std::vector<KeyCode>& negative, const std::vector<KeyCode>& positive) {
        return (AnyKeyLive(positive, true) ? 1.f : 0.f) - (AnyKeyLive(negative, true) ? 1.f : 0.f);
    };
    const Vector2 leftStick = PadStick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    const Vector2 rightStick = PadStick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    const Vector2 thumb = rig_.stickValue();
    // Keys, stick and thumb are added and then limited, so a held key plus a half-pushed stick
    // gives 1 and not 1.5.
    axes_[horizontal_] =
        std::clamp(keyAxis(bindings_.moveLeft, bindings_.moveRight) + leftStick.x + thumb.x, -1.f, 1.f);
    axes_[vertical_] =
        std::clamp(keyAxis(bindings_.moveBack, bindings_.moveForward) - leftStick.y + thumb.y, -1.f, 1.f);

    // Every device in look units; SDL's stick y grows downwards, ours (and the swipe's) upwards.
    const Vector2 mouse = mouseCounts ? mouseDelta_ * settings_.mouseLookPerPixel : Vector2(0);
    // A stick gives a speed, so it is multiplied by the frame time: fully pushed at 30 per second,
    // a 0.02 second frame adds 0.6. Mouse and swipe are distances already, and scaling them too
    // would tie look speed to the frame rate.
    const Vector2 pad =
        Vector2(rightStick.x, -rightStick.y) * settings_.padLookPerSecond * engine_.clock().unscaledDeltaTime;
    // Pixels become inches first: 160 pixels at 320 dpi are 0.5 inch, times 12 gives 6 look units.
    // The floor of 1 keeps a screen reporting a dpi of 0 from dividing by zero.
    const Vector2 swipe = rig_.TakeLookDelta() / std::max(Screen::dpi(), 1.f) * settings_.touchLookPerInch;
    const Vector2 look = (mouse + pad + swipe) * settings_.lookSensitivity;
    axes_[mouseX_] = look.x;
    axes_[mouseY_] = settings_.invertY ? -look.y : look.y;
    axes_[scroll_] = wheelNotches_ * settings_.scrollPerNotch + padScroll_;
    // Cleared even when the mouse did not count, so old motion cannot jump the view once the
    // cursor locks again.
    mouseDelta_ = Vector2(0);
    wheelNotches_ = 0;
    padScroll_ = 0;

    // Runs last, so a scripted value replaces what the devices gave. Axes beyond the built-in ones
    // have no device and return to 0 when their script ends.
    for (size_t id = 0; id < axes_.size(); ++id) {
        const ScriptedAxis& scripted = scriptedAxes_[id];
        if (scripted.until + kTimeSlack >= now)
            axes_[id] = scripted.value;
        else if (static_cast<int>(id) >= static_cast<int>(controls::kAxes.size()))
            axes_[id] = 0;
    }
}

void InputSystem::LatchTouches() {
    touches_.clear();
    for (LiveFinger& live : fingers_) {
        Touch touch;
        touch.fingerId = live.id;
        touch.position = live.position;
        // Measured from the last latch and not the last event, so several moves within one frame
        // add up to a single delta.
        touch.deltaPosition = live.began ? Vector2(0) : live.position - live.latchedPosition;
        // A finger that came and went within one frame still shows its Began, then its Ended.
        if (live.began)
            touch.phase = Touch::Phase::Began;
        else if (live.ended)
            touch.phase = Touch::Phase::Ended;
        else
            touch.phase = live.moved ? Touch::Phase::Moved : Touch::Phase::Stationary;
        // Read before began is cleared. A finger that came and went in one frame is kept after its
        // Began, and goes after the next latch has shown its Ended.
        live.remove = !live.began && live.ended;
        live.began = false;
        live.moved = false;
        live.latchedPosition = live.position;
        touches_.push_back(touch);
    }
    std::erase_if(fingers_, [](const LiveFinger& f) { return f.remove; });
}

void InputSystem::LatchRig() {
    // Built anew each frame from the rig's state, so a button let go on the rig needs no release
    // of its own here.
    std::fill(rigHeld_.begin(), rigHeld_.end(), false);
    rigKeys_.reset();
    // A screen opening over the game lets go of whatever the fingers held on the rig.
    const bool screenOpen = FullScreenUi::anyOpen();
    // Acts only in the frame a screen opens, not for as long as it stays open.
    if (screenOpen && !screenWasOpen_) {
        rig_.CancelFingers();
        mouseFingerDown_ = false;
    }
    screenWasOpen_ = screenOpen;
    for (size_t i = 0; i < rigTargets_.size(); ++i) {
        // Asked before the screen test, so a press taken while a screen is open is dropped and not
        // acted on.
        const bool held = rig_.TakeButtonPress(i) || rig_.ButtonHeld(i);
        if (!held || screenOpen) continue;
        // Only ever set to true in this loop, so of several rig buttons with the same target one
        // held is enough.
        if (rigTargets_[i].button >= 0) rigHeld_[rigTargets_[i].button] = true;
        if (rigTargets_[i].key != KeyCode::None) rigKeys_.set(Index(rigTargets_[i].key));
    }
}

void InputSystem::BeginFrame() {
    const double now = Now();
    // Must come before the lock state is read, since that decides for the whole frame whether the
    // mouse looks and fires or only points.
    cursorLock_.Update();
    const bool mouseCounts = Cursor::lockState() == CursorLockMode::Locked;
    LayoutRig();

    // The rig first: its buttons hold named buttons or stand for keys.
    LatchRig();
    LatchScriptedKeys(now);
    LatchKeys();
    LatchButtons(now, mouseCounts);
    LatchAxes(now, mouseCounts);

    // Needs LatchKeys to have run, since the latched flag adds taps and scripted or pad presses of
    // Mouse0. The cursor lock plays no part here, so the primary pointer also works in menus.
    const bool pointerHeld = keysLive_.test(Index(KeyCode::Mouse0)) || keys_[Index(KeyCode::Mouse0)].held ||
                             primaryFingerDown_ || primaryFingerTapped_;
    Latch(pointerHeld, primaryPointer_.held, primaryPointer_.down, primaryPointer_.up);
    primaryFingerTapped_ = false;
    LatchTouches();
}

}  // namespace platform
