/*
 * Shows one gift from a list at a given place. ShowGifts moves the chosen gift there, raised by Up
 * along the world's vertical, and activates it; an index out of range or an unset entry does
 * nothing.
 */
#include "game/loot/CreateGifts.h"

#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<CreateGifts>().done();
}

void CreateGifts::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Gifts", Gifts);
    platform::Field(v, "Up", Up);
}

void CreateGifts::Start() {
    instance = this;
}

void CreateGifts::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CreateGifts::ShowGifts(platform::Transform& pos, int id) {
    if (id < 0 || id >= static_cast<int>(Gifts.size()) || !Gifts[id]) return;
    platform::GameObject& gift = *Gifts[id];
    gift.transform().SetPositionAndRotation(pos.position() + platform::Vector3(0, Up, 0), pos.rotation());
    gift.SetActive(true);
}
