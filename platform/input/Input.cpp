/*
 * Forwards each read to the current InputSystem, looked up again on every call, so a change of
 * system takes effect at the next read. The null test comes first in each expression, so nothing
 * is called on a missing system.
 */
#include "platform/input/Input.h"

namespace platform {

namespace {
const InputSystem* System() {
    return InputSystem::current();
}
}  // namespace

float Input::GetAxisRaw(std::string_view axis) {
    return System() ? System()->GetAxisRaw(axis) : 0.f;
}
bool Input::GetButton(std::string_view button) {
    return System() && System()->GetButton(button);
}
bool Input::GetButtonDown(std::string_view button) {
    return System() && System()->GetButtonDown(button);
}
bool Input::GetButtonUp(std::string_view button) {
    return System() && System()->GetButtonUp(button);
}
bool Input::GetKey(KeyCode key) {
    return System() && System()->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return System() && System()->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System() && System()->GetKeyUp(key);
}
bool Input::anyKeyDown() {
    return System() && System()->anyKeyDown();
}
// Returns a reference, so the fallback has to be a static string; a local one would be gone by the
// time the caller reads it.
const std::string& Input::inputString() {
    static const std::string empty;
    return System() ? System()->inputString() : empty;
}
bool Input::GetMouseButton(int button) {
    return System() && System()->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return System() && System()->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System() && System()->GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
    return System() ? System()->mousePosition() : Vector2(0);
}
int Input::touchCount() {
    return System() ? System()->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    // Indexes out of range get a default Touch: with two touches, 0 and 1 are forwarded, -1 and 2
    // are not.
    if (!System() || index < 0 || index >= System()->touchCount()) return Touch{};
    return System()->GetTouch(index);
}

}  // namespace platform
