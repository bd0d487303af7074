#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/RenderList.h"

namespace platform {

// A room of a building: a box around the object, `size` metres, centred `center` from it (in the
// object's frame). The mesh renderers under the object are the room's contents, drawn only while
// the camera is in the room or sees into it through open portals. The building's outer shell
// belongs to no room, so that it shows from the street.
class Room : public Component {
    HM_COMPONENT(Room)

public:
    Vector3 center{0, 0, 0};
    Vector3 size{4, 3, 4};

    void Reflect(FieldVisitor& v) override;

    bool Contains(const Vector3& world) const;

    static const std::vector<Room*>& all() { return RenderList<Room>::all(); }
    // Bumped whenever a room comes or goes, so that renderers and portals find theirs again.
    static uint32_t layoutVersion() { return layoutVersion_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList<Room>;
    int renderSlot_ = -1;
    static inline uint32_t layoutVersion_ = 1;
};

}  // namespace platform
