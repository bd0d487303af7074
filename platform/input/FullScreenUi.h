#pragma once
#include <cstddef>

#include "platform/core/Component.h"

namespace platform {

// Marks a UI object that covers the game and needs the pointer: the laptop, the inventory, the
// pause menu, the job panels. While any such object is active, the cursor is free and the touch rig
// is hidden and takes no touches, so the screen gets every tap and click. Put it on the screen's
// root object in the scene; nothing else needs to know about the screen.
class FullScreenUi : public Component {
    HM_COMPONENT(FullScreenUi)

public:
    ~FullScreenUi() override;

    void OnEnable() override;
    void OnDisable() override;

    static bool anyOpen() { return openCount() > 0; }
    static size_t openCount();
    // Changes every time a screen opens or closes, so a reader can tell that something happened
    // between two looks even when the count came back to where it was.
    static unsigned changes();
};

}  // namespace platform
