#pragma once
#include "platform/data/EventBinding.h"
#include "platform/data/FieldVisitor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A value between minValue and maxValue shown by a fill rectangle (anchored from the start to the
// value) and an optional handle; pressing or dragging along it sets the value when interactable.
// onValueChanged passes the new value to bound calls without a constant argument.
// The setters keep the range whole (maxValue never below minValue) and the value inside it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    HM_COMPONENT(Slider)

public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    EventBinding onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Raises maxValue to `minimum` if it lay below; the value is clamped into the new range.
    void SetMinValue(float minimum);
    // Never below minValue; the value is clamped into the new range.
    void SetMaxValue(float maximum);
    void SetWholeNumbers(bool wholeNumbers);

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

    void OnEnable() override;
    void Reflect(FieldVisitor& v) override;
    void OnAfterLoad() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace platform

HM_ENUM_NAMES(platform::Slider::Direction, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
