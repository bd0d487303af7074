/*
 * Polls the last used input device each frame and switches the hint object only when the answer
 * changes; shown_ remembers the last state applied.
 */
#include "game/career/DesktopHint.h"

#include "platform/data/TypeRegistry.h"
#include "platform/input/InputSystem.h"

namespace {
const bool registered = platform::TypeRegistry::Add<DesktopHint>().done();

bool PlayingOnDesktop() {
    const platform::InputSystem* input = platform::InputSystem::current();
    const auto device = input ? input->lastDevice() : platform::InputSystem::kFirstDevice;
    return device == platform::InputSystem::Device::Desktop;
}
}  // namespace

void DesktopHint::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Hint", Hint);
}

void DesktopHint::OnEnable() {
    // Forgets the last state, so that the Show below writes to the object even if the answer is
    // unchanged.
    shown_ = -1;
    Show(PlayingOnDesktop());
}

void DesktopHint::Update() {
    Show(PlayingOnDesktop());
}

void DesktopHint::Show(bool show) {
    if (shown_ == static_cast<int>(show)) return;
    shown_ = show ? 1 : 0;
    if (Hint) Hint->SetActive(show);
}
