#pragma once
// A phone-sized screen, an engine with an input system, and helpers to touch the rig's controls.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/ControlNames.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputSystem.h"

namespace platform::testing_input {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr int kPhoneWidth = 2340, kPhoneHeight = 1080;
inline constexpr float kPhoneDpi = 400;
inline constexpr int kTabletWidth = 2048, kTabletHeight = 1536;
inline constexpr float kTabletDpi = 264;

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        Screen::Set(kPhoneWidth, kPhoneHeight, kPhoneDpi);
        Screen::SetSafeArea({0, 0, kPhoneWidth, kPhoneHeight});
        input.rig().Layout(Screen::safeArea(), Screen::dpi());
    }
    ~InputTest() override {
        Screen::Set(1280, 720, 160);
        Screen::SetSafeArea({0, 0, 1280, 720});
        Cursor::Reset();
    }

    void Frame() { engine.Step(kFrame); }

    // The centre of the rig button that drives `control` (a named button or a key's label).
    Vector2 ButtonAt(std::string_view control) const {
        TouchRig& rig = const_cast<InputSystem&>(input).rig();
        for (size_t i = 0; i < rig.buttonCount(); ++i) {
            const TouchButtonLayout& layout = rig.layout().buttons[i];
            if (layout.control == control || layout.label == control) return rig.ButtonCenter(i);
        }
        ADD_FAILURE() << "no rig button for " << control;
        return Vector2(0);
    }
    Vector2 StickRest() { return input.rig().stick().restCenter; }
    float StickRadius() { return input.rig().stick().radius; }
    // A point in the look area: upper middle of the screen, clear of every control.
    Vector2 LookSpot() const { return {kPhoneWidth * 0.55f, kPhoneHeight * 0.6f}; }

    Vector2 Move() const {
        return {input.GetAxisRaw(controls::kHorizontal), input.GetAxisRaw(controls::kVertical)};
    }
    Vector2 Look() const {
        return {input.GetAxisRaw(controls::kMouseX), input.GetAxisRaw(controls::kMouseY)};
    }

    Engine engine;
    InputSystem input{engine};
};

}  // namespace platform::testing_input
