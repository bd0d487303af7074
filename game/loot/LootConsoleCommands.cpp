// Console commands for scripts that play the loot side without walking and aiming: `take PATH`
// has the player take the item pickup at PATH as an interaction would, `loot` prints the screen's
// rows (kind and quantity text) and the loot container's items.
#include <nlohmann/json.hpp>

#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/ItemSlot.h"
#include "game/loot/MyInventory.h"
#include "game/loot/MyItem.h"
#include "platform/core/Engine.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/Json.h"
#include "platform/data/ObjectQuery.h"
#include "platform/ui/Text.h"

namespace {

using platform::ConsoleResult;
using Args = std::vector<std::string>;
using Out = std::vector<std::string>;

// The screen's player comes first, so that the commands act on the same player as the screen does;
// the scene is searched when there is no screen or it has no player.
Varnholt::Player* ThePlayer() {
    if (MyInventory::Instance && MyInventory::Instance->ThePlayer())
        return MyInventory::Instance->ThePlayer();
    return platform::Engine::current().FindObjectOfType<Varnholt::Player>(false);
}

ConsoleResult Take(const Args& args, Out&) {
    if (args.size() != 1) return {false, "usage: take PATH"};
    std::string error;
    platform::GameObject* object = platform::ObjectQuery::Resolve(args[0], error);
    if (!object) return {false, "take: " + error};
    auto* pickup = object ? object->GetComponent<Varnholt::Items::ItemPickup>() : nullptr;
    if (!pickup) return {false, "take: no item pickup at '" + args[0] + "'"};
    // Being found by path is not enough: a pickup that is switched off, itself or through a
    // parent, is refused before the player is looked up.
    if (!object->activeInHierarchy()) return {false, "take: '" + args[0] + "' is not in the world now"};
    Varnholt::Player* player = ThePlayer();
    if (!player) return {false, "take: no player in the scene"};
    // The command reports that the attempt was made, not how it ended; `loot` shows what the
    // player holds afterwards.
    pickup->TryPickUp(player, 0);
    return {};
}

// The rows exist while the screen is open, because closing clears them; the held names come from
// the player's inventory and do not depend on the screen. A row is written as a pair such as
// ["Row-clock", "2x"].
ConsoleResult PrintLoot(const Args&, Out& out) {
    platform::Json rows = platform::Json::array();
    if (MyInventory::Instance)
        for (const auto& row : MyInventory::Instance->Items)
            if (row && row->ItemQuantity) rows.push_back({row->gameObject().name(), row->ItemQuantity->text});
    // One name per filled slot of the MyCategory container; without a player or an inventory the
    // list stays empty.
    platform::Json held = platform::Json::array();
    Varnholt::Player* player = ThePlayer();
    if (auto* inventory = player ? player->Inventory().get() : nullptr)
        for (const auto& container : inventory->Containers())
            if (container->Flag() == Varnholt::Items::ItemContainerFlags::MyCategory)
                for (const auto& slot : container->Slots())
                    if (slot->Item()) held.push_back(slot->Item()->Name());
    out.push_back(platform::Json{{"rows", rows}, {"held", held}}.dump());
    return {};
}

// Both commands are added while static objects are initialised, the second only if the first was
// accepted.
const bool registered =
    platform::ConsoleCommands::Add("take", "take PATH  the player takes the item pickup at PATH", Take) &&
    platform::ConsoleCommands::Add("loot", "loot  the inventory screen's rows and the loot container",
                                   PrintLoot);

}  // namespace
