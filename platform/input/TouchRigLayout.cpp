#include "platform/input/TouchRigLayout.h"

#include "platform/data/FieldVisitor.h"
#include "platform/input/ControlNames.h"

namespace platform {

namespace {
TouchButtonLayout Button(std::string_view control, std::string label, Vector2 anchor, Vector2 offsetMm,
                       float radiusMm) {
    TouchButtonLayout layout;
    layout.control = std::string(control);
    layout.label = std::move(label);
    layout.anchor = anchor;
    layout.offsetMm = offsetMm;
    layout.radiusMm = radiusMm;
    return layout;
}

TouchButtonLayout KeyButton(KeyCode key, std::string label, Vector2 anchor, Vector2 offsetMm, float radiusMm) {
    TouchButtonLayout layout = Button({}, std::move(label), anchor, offsetMm, radiusMm);
    layout.key = key;
    return layout;
}
}  // namespace

TouchRigLayout TouchRigLayout::Default() {
    using namespace controls;
    const Vector2 bottomRight{1, 0};
    const Vector2 bottomLeft{0, 0};
    const Vector2 topRight{1, 1};
    TouchRigLayout layout;
    // The right thumb rests on fire; the actions it needs mid-fight sit on an arc around it.
    layout.buttons.push_back(Button(kUseEquipment, "FIRE", bottomRight, {-20, 30}, 10));
    layout.buttons.push_back(Button(kReloadEquipment, "RELOAD", bottomRight, {-20, 50}, 6));
    // Run and aim are plain buttons: whether a tap holds them on is the player's hold-or-toggle
    // choice, which the player's input applies to every device alike (toggle by default on phones).
    layout.buttons.push_back(Button(kAim, "AIM", bottomRight, {-35.5f, 43}, 7));
    layout.buttons.push_back(Button(kJump, "JUMP", bottomRight, {-39.5f, 25}, 7.5f));
    layout.buttons.push_back(Button(kCrouch, "CROUCH", bottomRight, {-28.5f, 12}, 6.5f));
    layout.buttons.push_back(Button(kProne, "PRONE", bottomRight, {-13, 11}, 6));
    // Less urgent actions further out.
    layout.buttons.push_back(Button(kInteract, "USE", bottomRight, {-58, 33}, 7));
    layout.buttons.push_back(Button(kAlternateUse, "ALT", bottomRight, {-56, 47}, 5.5f));
    layout.buttons.push_back(Button(kChangeUseMode, "MODE", bottomRight, {-52, 9}, 5));
    // Occasional actions along the top edge, out of the view's way.
    layout.buttons.push_back(Button(kHeal, "HEAL", topRight, {-50, -7}, 5));
    layout.buttons.push_back(Button(kDrop, "DROP", topRight, {-36, -7}, 5));
    layout.buttons.push_back(Button(kRun, "RUN", bottomLeft, {50, 14}, 6));
    // Keys for the parts that listen for keys: the item wheel and the pause menu.
    layout.buttons.push_back(KeyButton(KeyCode::Q, "ITEMS", topRight, {-22, -7}, 5));
    layout.buttons.push_back(KeyButton(KeyCode::Escape, "PAUSE", topRight, {-8, -7}, 5));
    return layout;
}

void TouchRigLayout::Reflect(FieldVisitor& v) {
    Field(v, "stickMode", stickMode);
    Field(v, "stickRadiusMm", stickRadiusMm);
    Field(v, "stickDeadZone", stickDeadZone);
    Field(v, "stickAnchor", stickAnchor);
    Field(v, "stickOffsetMm", stickOffsetMm);
    Field(v, "stickZone", stickZone);
    Field(v, "designWidthMm", designWidthMm);
    Field(v, "designHeightMm", designHeightMm);
    Field(v, "minimumScale", minimumScale);
    Field(v, "buttons", buttons);
}

}  // namespace platform
