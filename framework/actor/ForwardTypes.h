#pragma once
// Classes the actor members name but that the modules built on the actor kernel define (vitals,
// items, equipment, interaction, camera, heads-up display, the game's path line). The actor holds
// them only through pointers and handles, so a declaration is all it needs.

namespace platform {
class Collider;
}

namespace Varnholt {
struct DamageInfo;
class IDamageable;
class Hitbox;
class PlayerCamera;

namespace Items {
class InteractiveObject;
class Item;
class Inventory;
}  // namespace Items

namespace Equipment {
class EquipmentItem;
}  // namespace Equipment
}  // namespace Varnholt

// The game's navigation path line (global namespace, like all of the game's own classes).
class NavmeshPathDraw;
