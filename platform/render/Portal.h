#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"

namespace platform {

class Room;

// An opening between two rooms, or a room and the outside: a door or a window, `size` metres in
// the object's x-y plane, through which the camera sees while it is open. The rooms it joins are
// the ones just in front of it and just behind it (along the object's z axis); none is outside.
class Portal : public Component {
    HM_COMPONENT(Portal)

public:
    Vector2 size{1, 2};
    bool open = true;  // a shut door hides what is behind it

    void Reflect(FieldVisitor& v) override;
    void SetOpen(bool value) { open = value; }

    MeshBounds worldBounds() const;
    // The rooms on either side, found where the portal stands now; nullptr is the outside.
    Room* front() const;
    Room* back() const;

    static const std::vector<Portal*>& all() { return RenderList<Portal>::all(); }

protected:
    void OnEnable() override { RenderList<Portal>::Add(*this, renderSlot_); }
    void OnDisable() override { RenderList<Portal>::Remove(*this, renderSlot_); }

private:
    friend class RenderList<Portal>;
    int renderSlot_ = -1;
};

}  // namespace platform
