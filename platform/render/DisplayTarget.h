#pragma once

namespace platform {

struct DisplaySettings;

// What takes display changes while the game runs: the open game window (a fake one in tests).
class DisplayTarget {
public:
    virtual ~DisplayTarget() = default;
    // The settings in force now.
    virtual DisplaySettings display() const = 0;
    // Carries the settings out at once; what the window could not do shows in display() afterwards.
    virtual void ApplyDisplay(const DisplaySettings& settings) = 0;
};

}  // namespace platform
