/*
 * Tracks the enabled full-screen components in one shared list, with a counter that goes up on
 * each real open or close. CursorLockPolicy compares the counter between updates and asks whether
 * the list is empty.
 */
#include "platform/input/FullScreenUi.h"

#include <algorithm>
#include <vector>

#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<FullScreenUi>().done();

struct OpenScreens {
    std::vector<const FullScreenUi*> screens;
    unsigned changes = 0;
};
OpenScreens& Open() {
    static OpenScreens open;
    return open;
}

// Does nothing for a screen not in the list, so OnDisable followed by the destructor counts as one
// close.
void Close(const FullScreenUi* screen) {
    OpenScreens& open = Open();
    const auto it = std::find(open.screens.begin(), open.screens.end(), screen);
    if (it == open.screens.end()) return;
    open.screens.erase(it);
    ++open.changes;
}
}  // namespace

FullScreenUi::~FullScreenUi() {
    Close(this);  // in case the engine went without disabling it
}

void FullScreenUi::OnEnable() {
    OpenScreens& open = Open();
    if (std::find(open.screens.begin(), open.screens.end(), this) != open.screens.end()) return;
    open.screens.push_back(this);
    // Closing one screen and opening another leaves openCount at 1 but moves changes by 2.
    ++open.changes;
}

void FullScreenUi::OnDisable() {
    Close(this);
}

size_t FullScreenUi::openCount() {
    return Open().screens.size();
}

unsigned FullScreenUi::changes() {
    return Open().changes;
}

}  // namespace platform
