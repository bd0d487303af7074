#pragma once
#include <string_view>

namespace platform {
class Transform;
}

namespace Varnholt {

class Extensions {
public:
    // A direct child named `name`, else the first one depth first; nullptr when there is none.
    static platform::Transform* FindDeepChild(const platform::Transform& parent, std::string_view name);
    // Optionally detaches, then zero local position, no local rotation, unit local scale.
    static void ResetLocal(platform::Transform& transform, bool clearParent);
};

}  // namespace Varnholt
