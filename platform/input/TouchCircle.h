#pragma once
#include <string>

#include "platform/data/FieldVisitor.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A round touch control as drawn: a filled disc with a rim and a centred label, inside the largest
// circle its rectangle holds. It never catches pointer rays: the touch rig decides what a finger hit.
class TouchCircle : public Graphic {
    HM_COMPONENT(TouchCircle)

public:
    TouchCircle() { raycastTarget = false; }

    Color rimColor{1, 1, 1, 0.55f};
    float rimWidth = 0.07f;  // fraction of the radius
    std::string label;
    Color labelColor{1, 1, 1, 0.9f};
    float labelHeight = 0.3f;  // fraction of the radius; long labels shrink to fit the disc
    float minLabelPixels = 0;  // but never below this (the smallest a phone reads, in screen pixels)

    // The label's height in screen pixels on a disc of this radius in screen pixels.
    float LabelPixelSize(float screenRadius) const;
    void Draw(UiDrawContext& context) override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace platform
