/*
 * Finds the interact control's display name for the last used device and caches it in a slot
 * indexed by the device's enum value, which must therefore stay below 3.
 */
#include "framework/items/InteractControlLabel.h"

#include "platform/input/ControlNames.h"
#include "platform/input/InputSystem.h"

namespace Varnholt::Items {

namespace {

using Device = platform::InputSystem::Device;

const platform::InputBindings::Button* InteractBinding(const platform::InputSystem& input) {
    for (const auto& button : input.bindings().buttons)
        if (button.control == platform::controls::kInteract) return &button;
    return nullptr;
}

// Touch reads the label from the rig's layout, the other devices from the input bindings. Only the
// first bound key or pad button is named; a control that is missing or unbound gives an empty
// string.
std::string LabelFor(platform::InputSystem& input, Device device) {
    if (device == Device::Touch) {
        for (const auto& button : input.rig().layout().buttons)
            if (button.control == platform::controls::kInteract) return button.label;
        return {};
    }
    const platform::InputBindings::Button* binding = InteractBinding(input);
    if (!binding) return {};
    if (device == Device::Desktop)
        return binding->keys.empty() ? std::string() : std::string(platform::KeyName(binding->keys.front()));
    if (binding->padButtons.empty()) return {};
    return platform::InputBindings::PadButtonName(binding->padButtons.front());
}

}  // namespace

const std::string& InteractControlLabel::Current() {
    static const std::string kNone;
    platform::InputSystem* input = platform::InputSystem::current();
    if (!input) return kNone;
    const auto device = static_cast<size_t>(input->lastDevice());
    // Known is tracked apart from the text, so an empty label also counts as worked out and is not
    // searched for again.
    if (!m_Known[device]) {
        m_Labels[device] = LabelFor(*input, input->lastDevice());
        m_Known[device] = true;
    }
    return m_Labels[device];
}

}  // namespace Varnholt::Items
