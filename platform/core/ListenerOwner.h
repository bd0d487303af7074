#pragma once

namespace platform {

class Object;

// The object on whose behalf code is running. The engine names the component around each of its
// lifecycle callbacks, routines and delayed calls, and listener lists name a registration's owner
// around its call, so a registration made there belongs to that component and dies with it.
class ListenerOwner {
public:
    static Object* Current() { return current_; }

    class Scope {
    public:
        explicit Scope(Object* owner) : previous_(current_) { current_ = owner; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Object* previous_;
    };

private:
    static inline Object* current_ = nullptr;
};

}  // namespace platform
