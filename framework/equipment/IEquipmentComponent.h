#pragma once

namespace Varnholt::Equipment {

class EquipmentItem;

// A part that sits next to a piece of equipment on its object (recoil, effects, moving parts): the
// item tells it when it is registered and each time it is drawn.
class IEquipmentComponent {
public:
    virtual ~IEquipmentComponent() = default;
    virtual void Initialize(EquipmentItem& item) = 0;
    virtual void OnSelected() = 0;
};

}  // namespace Varnholt::Equipment
