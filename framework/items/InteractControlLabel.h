#pragma once
#include <string>

namespace Varnholt::Items {

// The name of the interact control on the device in use, for the prompt: the key ("E"), the pad
// button ("Y") or the touch rig's button label ("USE"). Worked out once per device, then kept.
class InteractControlLabel {
public:
    // The label for the device the player used last; empty without an input system.
    const std::string& Current();

private:
    std::string m_Labels[3];
    bool m_Known[3] = {false, false, false};
};

}  // namespace Varnholt::Items
