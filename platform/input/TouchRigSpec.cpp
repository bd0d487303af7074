#include "platform/input/TouchRigSpec.h"

#include "platform/data/FieldVisitor.h"
#include "platform/input/ControlNames.h"

namespace platform {

namespace {
TouchButtonSpec Button(std::string_view control, std::string label, Vector2 anchor, Vector2 offsetMm,
                       float radiusMm) {
    TouchButtonSpec spec;
    spec.control = std::string(control);
    spec.label = std::move(label);
    spec.anchor = anchor;
    spec.offsetMm = offsetMm;
    spec.radiusMm = radiusMm;
    return spec;
}

TouchButtonSpec KeyButton(KeyCode key, std::string label, Vector2 anchor, Vector2 offsetMm, float radiusMm) {
    TouchButtonSpec spec = Button({}, std::move(label), anchor, offsetMm, radiusMm);
    spec.key = key;
    return spec;
}
}  // namespace

TouchRigSpec TouchRigSpec::Default() {
    using namespace controls;
    const Vector2 bottomRight{1, 0};
    const Vector2 bottomLeft{0, 0};
    const Vector2 topRight{1, 1};
    TouchRigSpec spec;
    // The right thumb rests on fire; the actions it needs mid-fight sit on an arc around it.
    spec.buttons.push_back(Button(kUseEquipment, "FIRE", bottomRight, {-20, 30}, 10));
    spec.buttons.push_back(Button(kReloadEquipment, "RELOAD", bottomRight, {-20, 50}, 6));
    TouchButtonSpec aim = Button(kAim, "AIM", bottomRight, {-35.5f, 43}, 7);
    aim.toggle = true;  // aiming, turning and firing at once would need a third thumb
    spec.buttons.push_back(aim);
    spec.buttons.push_back(Button(kJump, "JUMP", bottomRight, {-39.5f, 25}, 7.5f));
    spec.buttons.push_back(Button(kCrouch, "CROUCH", bottomRight, {-28.5f, 12}, 6.5f));
    spec.buttons.push_back(Button(kProne, "PRONE", bottomRight, {-13, 11}, 6));
    // Less urgent actions further out.
    spec.buttons.push_back(Button(kInteract, "USE", bottomRight, {-58, 33}, 7));
    spec.buttons.push_back(Button(kAlternateUse, "ALT", bottomRight, {-56, 47}, 5.5f));
    spec.buttons.push_back(Button(kChangeUseMode, "MODE", bottomRight, {-52, 9}, 5));
    // Occasional actions along the top edge, out of the view's way.
    spec.buttons.push_back(Button(kHeal, "HEAL", topRight, {-50, -7}, 5));
    spec.buttons.push_back(Button(kDrop, "DROP", topRight, {-36, -7}, 5));
    TouchButtonSpec run = Button(kRun, "RUN", bottomLeft, {50, 14}, 6);
    run.toggle = true;  // the left thumb is on the stick; running stops when it lets go
    run.releaseWithStick = true;
    spec.buttons.push_back(run);
    // Keys for the parts that listen for keys: the item wheel and the pause menu.
    spec.buttons.push_back(KeyButton(KeyCode::Q, "ITEMS", topRight, {-22, -7}, 5));
    spec.buttons.push_back(KeyButton(KeyCode::Escape, "PAUSE", topRight, {-8, -7}, 5));
    return spec;
}

void TouchRigSpec::Reflect(FieldVisitor& v) {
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
