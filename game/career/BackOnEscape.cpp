/*
 * Keeps one shared list of the enabled screens, newest last, and runs the newest one's OnBack when
 * asked to go back.
 */
#include "game/career/BackOnEscape.h"

#include <algorithm>
#include <vector>

#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<BackOnEscape>().done();

// Open screens in the order they opened.
std::vector<BackOnEscape*>& Open() {
    static std::vector<BackOnEscape*> open;
    return open;
}
}  // namespace

void BackOnEscape::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "OnBack", OnBack);
}

void BackOnEscape::OnEnable() {
    // Erasing first keeps a screen from being listed twice and moves it to the end.
    std::erase(Open(), this);
    Open().push_back(this);
}

void BackOnEscape::OnDisable() {
    std::erase(Open(), this);
}

void BackOnEscape::OnDestroy() {
    std::erase(Open(), this);
}

bool BackOnEscape::GoBack() {
    if (Open().empty()) return false;
    // The entry stays listed until its screen is disabled or destroyed.
    Open().back()->OnBack.Invoke();
    return true;
}
