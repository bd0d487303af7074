/*
 * Keeps the player's placement of each control in Preferences and lays it over an authored layout.
 * Move and Resize write one control's values, Applied reads them into a copy of the layout, and
 * Reset and IsCustomised delete or look for the same keys. An offset is stored as the full
 * position from the anchor, while a size is stored as a percentage of the authored radius, so a
 * later change to the authored radius still shows through but one to a moved control's offset does
 * not.
 */
#include "platform/input/TouchRigCustomLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Preferences.h"

namespace platform {

namespace {

constexpr float kHundredths = 100;

// For the stick's horizontal offset this gives "TouchRig.Stick.x".
std::string Key(const std::string& id, const char* what) {
    return "TouchRig." + id + "." + what;
}

// The authored offset of a control, or nothing when the layout has no such control.
const Vector2* AuthoredOffset(const TouchRigLayout& authored, const std::string& id) {
    if (id == TouchRigCustomLayout::kStick) return &authored.stickOffsetMm;
    for (const TouchButtonLayout& button : authored.buttons)
        if (TouchRigCustomLayout::IdOf(button) == id) return &button.offsetMm;
    return nullptr;
}

}  // namespace

// The id is part of the stored keys, so renaming a control loses its saved place, and two buttons
// with the same id share one.
std::string TouchRigCustomLayout::IdOf(const TouchButtonLayout& button) {
    return button.control.empty() ? std::string(KeyName(button.key)) : button.control;
}

Vector2 TouchRigCustomLayout::StoredOffset(const std::string& id, const Vector2& authoredMm) {
    const std::string x = Key(id, "x"), y = Key(id, "y");
    // Half a position is no use, so both coordinates must be stored or the authored ones stand.
    if (!Preferences::HasKey(x) || !Preferences::HasKey(y)) return authoredMm;
    return Vector2(Preferences::GetInt(x), Preferences::GetInt(y)) / kHundredths;
}

float TouchRigCustomLayout::StoredScale(const std::string& id) {
    const std::string size = Key(id, "size");
    if (!Preferences::HasKey(size)) return 1;
    // A hand-edited store cannot make a control vanish or fill the screen.
    return std::clamp(Preferences::GetInt(size) / 100.f, kMinScale, kMaxScale);
}

TouchRigLayout TouchRigCustomLayout::Applied(const TouchRigLayout& authored) {
    TouchRigLayout layout = authored;
    layout.stickOffsetMm = StoredOffset(kStick, authored.stickOffsetMm);
    layout.stickRadiusMm = authored.stickRadiusMm * StoredScale(kStick);
    for (TouchButtonLayout& button : layout.buttons) {
        const std::string id = IdOf(button);
        // `button` is still an untouched copy here, so its own offset serves as the authored
        // fallback.
        button.offsetMm = StoredOffset(id, button.offsetMm);
        button.radiusMm *= StoredScale(id);
    }
    return layout;
}

// Builds on the stored offset, so moves add up: from an authored x of 26, a move of 1.25 stores
// 2725 and a further -0.5 stores 2675. An unknown id writes nothing.
void TouchRigCustomLayout::Move(const TouchRigLayout& authored, const std::string& id, const Vector2& deltaMm) {
    const Vector2* original = AuthoredOffset(authored, id);
    if (!original) return;
    const Vector2 moved = StoredOffset(id, *original) + deltaMm;
    Preferences::SetInt(Key(id, "x"), static_cast<int>(std::lround(moved.x * kHundredths)));
    Preferences::SetInt(Key(id, "y"), static_cast<int>(std::lround(moved.y * kHundredths)));
}

// The factor replaces the stored one rather than multiplying it; 1.95 is clamped and kept as 180.
void TouchRigCustomLayout::Resize(const std::string& id, float scale) {
    const float clamped = std::clamp(scale, kMinScale, kMaxScale);
    Preferences::SetInt(Key(id, "size"), static_cast<int>(std::lround(clamped * 100)));
}

// Works from the ids in `authored`, so entries for controls outside that layout stay in the store.
void TouchRigCustomLayout::Reset(const TouchRigLayout& authored) {
    auto forget = [](const std::string& id) {
        for (const char* what : {"x", "y", "size"}) Preferences::DeleteKey(Key(id, what));
    };
    forget(kStick);
    for (const TouchButtonLayout& button : authored.buttons) forget(IdOf(button));
}

bool TouchRigCustomLayout::IsCustomised(const TouchRigLayout& authored) {
    auto stored = [](const std::string& id) {
        // Move writes x and y together, so looking for x is enough.
        return Preferences::HasKey(Key(id, "x")) || Preferences::HasKey(Key(id, "size"));
    };
    if (stored(kStick)) return true;
    return std::any_of(authored.buttons.begin(), authored.buttons.end(),
                       [&](const TouchButtonLayout& button) { return stored(IdOf(button)); });
}

}  // namespace platform
