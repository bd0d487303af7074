/*
 * Defines the control names as compile-time constants, five axes and twelve buttons, and gathers
 * each group in an array. InputBindings::Defaults uses the button constants to attach keys and
 * controller inputs, so both sides share one spelling.
 */
#pragma once
#include <array>
#include <string_view>

namespace platform::controls {

// The named controls the game reads every frame, as the player input component spells them.
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";
inline constexpr std::string_view kMouseX = "Mouse X";
inline constexpr std::string_view kMouseY = "Mouse Y";
inline constexpr std::string_view kMouseScrollWheel = "Mouse ScrollWheel";

inline constexpr std::string_view kInteract = "Interact";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kCrouch = "Crouch";
inline constexpr std::string_view kProne = "Prone";
inline constexpr std::string_view kDrop = "Drop";
inline constexpr std::string_view kChangeUseMode = "ChangeUseMode";
inline constexpr std::string_view kAlternateUse = "AlternateUse";
inline constexpr std::string_view kUseEquipment = "UseEquipment";
inline constexpr std::string_view kReloadEquipment = "ReloadEquipment";
inline constexpr std::string_view kAim = "Aim";
inline constexpr std::string_view kHeal = "Heal";

inline constexpr std::array<std::string_view, 5> kAxes = {kHorizontal, kVertical, kMouseX, kMouseY,
                                                          kMouseScrollWheel};
// The size is written out: a thirteenth name fails to compile until it is raised, while a size
// larger than the list leaves empty names at the end. A new button also needs a row in
// InputBindings::Defaults to get a default key.
inline constexpr std::array<std::string_view, 12> kButtons = {
    kInteract,      kJump,         kRun,          kCrouch,          kProne, kDrop,
    kChangeUseMode, kAlternateUse, kUseEquipment, kReloadEquipment, kAim,   kHeal};

}  // namespace platform::controls
