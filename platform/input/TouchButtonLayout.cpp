/*
 * Hands each setting of a touch button to a visitor under a fixed name, which must match whatever
 * the visitor looks up.
 */
#include "platform/input/TouchButtonLayout.h"

#include "platform/data/FieldVisitor.h"

namespace platform {

void TouchButtonLayout::Reflect(FieldVisitor& v) {
    Field(v, "control", control);
    Field(v, "key", key);
    Field(v, "label", label);
    Field(v, "toggle", toggle);
    Field(v, "releaseWithStick", releaseWithStick);
    Field(v, "anchor", anchor);
    Field(v, "offsetMm", offsetMm);
    Field(v, "radiusMm", radiusMm);
}

}  // namespace platform
