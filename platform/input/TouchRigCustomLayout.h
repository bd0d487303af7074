#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/input/TouchRigLayout.h"

namespace platform {

// Where the player has put the touch controls: each control's centre and size, moved and resized
// from the authored layout, kept in the preference store (whole hundredths of a millimetre and
// percent) so that it outlives the game. A control is named by its button ("Jump"), by its key
// ("Escape") or "Stick".
class TouchRigCustomLayout {
public:
    static constexpr const char* kStick = "Stick";
    static constexpr float kMinScale = 0.6f;  // of the authored size
    static constexpr float kMaxScale = 1.8f;

    static std::string IdOf(const TouchButtonLayout& button);

    // The authored layout with the player's changes on it.
    static TouchRigLayout Applied(const TouchRigLayout& authored);

    // Moves a control's centre by `deltaMm` (y up) and keeps the change.
    static void Move(const TouchRigLayout& authored, const std::string& id, const Vector2& deltaMm);
    // Sets a control's size as a factor of its authored size (clamped) and keeps it.
    static void Resize(const std::string& id, float scale);
    // Forgets every change: the authored layout again.
    static void Reset(const TouchRigLayout& authored);
    static bool IsCustomised(const TouchRigLayout& authored);

private:
    static Vector2 StoredOffset(const std::string& id, const Vector2& authoredMm);
    static float StoredScale(const std::string& id);
};

}  // namespace platform
