#include "platform/core/Object.h"

namespace platform {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}

Object::~Object() {
    life_->object = nullptr;
}

}  // namespace platform
