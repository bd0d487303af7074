#pragma once

namespace platform {

class Object;

// A list of callbacks whose registrations may belong to objects. An object tells each such list,
// when it is destroyed, to drop what it owns there, so that no callback reaches a dead object and
// no component has to remember to unregister.
class ListenerHost {
public:
    // Removes every registration `owner` holds here, without telling `owner` back.
    virtual void DropOwner(const Object& owner) = 0;

protected:
    ~ListenerHost() = default;
};

}  // namespace platform
