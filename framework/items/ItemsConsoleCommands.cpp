// Console commands on items, for scripts and the developer console:
//   inventory PATH   the containers of the inventory on PATH: {"Holster": [["knife", 1], null], ...}
//   aim PATH         what the player on PATH aims at, with its prompt and outline
//   pickups          every item pickup of the loaded scenes, active or not, with its item and count
//   itemmessage      the last pickup message
#include <nlohmann/json.hpp>

#include "framework/actor/Player.h"
#include "framework/actor/RaycastInfo.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemMessages.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/Outline1.h"
#include "framework/items/PlayerInteraction.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/ObjectQuery.h"

namespace Varnholt::Items {

namespace {

using Json = nlohmann::json;
using platform::ConsoleResult;
using Args = std::vector<std::string>;
using Out = std::vector<std::string>;

// Commands return this instead of adding to `out`, so a failed command prints no partial JSON.
ConsoleResult Fail(std::string message) {
    return ConsoleResult{false, std::move(message), -1};
}

// Turns a command's single PATH argument into a component on that object or below it. A null
// return means `result` already holds the failure, so callers just return it; on success `result`
// is left untouched. T must provide kTypeName for the error text.
template <class T>
T* ComponentAt(const Args& args, const char* usage, ConsoleResult& result) {
    if (args.size() != 1) {
        result = Fail(std::string("usage: ") + usage);
        return nullptr;
    }
    std::string error;
    platform::GameObject* object = platform::ObjectQuery::Resolve(args[0], error);
    if (!object) {
        result = Fail(error);
        return nullptr;
    }
    // Passing true includes inactive objects, so a switched-off one can be inspected too.
    T* component = object->GetComponentInChildren<T>(true);
    if (!component) result = Fail("no " + std::string(T::kTypeName) + " at or below '" + args[0] + "'");
    return component;
}

Json SlotJson(const ItemSlot& slot) {
    // HasItem is needed here: the slot's own bool conversion is true even when the slot is empty.
    if (!slot.HasItem()) return nullptr;
    return Json::array({slot.Item()->Name(), slot.Item()->CurrentStackSize()});
}

ConsoleResult PrintInventory(const Args& args, Out& out) {
    ConsoleResult result;
    Inventory* inventory = ComponentAt<Inventory>(args, "inventory PATH", result);
    if (!inventory) return result;
    // Starting from an explicit object makes an inventory without containers print as {} and not
    // null. The array below does the same for a container without slots.
    Json containers = Json::object();
    for (const auto& container : inventory->Containers()) {
        Json slots = Json::array();
        for (const auto& slot : container->Slots()) slots.push_back(SlotJson(*slot));
        // Containers are keyed by name, so of two with the same name the later one is printed. The
        // JSON object sorts its keys, so the output does not follow container order.
        containers[container->Name()] = slots;
    }
    out.push_back(containers.dump());
    return result;
}

ConsoleResult PrintAim(const Args& args, Out& out) {
    ConsoleResult result;
    Player* player = ComponentAt<Player>(args, "aim PATH", result);
    if (!player) return result;
    const auto& aim = player->RaycastInfo.Val();
    // There may be no aim record, or a record without an object; both end up as a null object
    // here.
    InteractiveObject* object = aim ? aim->InteractiveObject.get() : nullptr;
    // Both branches of each conditional are wrapped in Json because they need a common type. The
    // text is printed for an object even when "interactive" is false.
    Json state = {{"object", object ? Json(object->gameObject().Path()) : Json(nullptr)},
                  {"interactive", aim && aim->IsInteractive},
                  {"text", object ? Json(object->InteractionText.Val()) : Json(nullptr)}};
    // Only an outline on the aimed object itself counts, not one on a child.
    const Outline1* outline = object ? object->GetComponent<Outline1>() : nullptr;
    state["outline"] = outline && outline->isActiveAndEnabled();
    // A player without this component gets no "prompt" key at all, which differs from an empty
    // prompt.
    if (auto* interaction = player->GetComponentInChildren<PlayerInteraction>(true))
        state["prompt"] = interaction->Prompt.Val();
    out.push_back(state.dump());
    return result;
}

ConsoleResult PrintPickups(const Args&, Out& out) {
    std::vector<ItemPickup*> pickups;
    // Inactive pickups are included, so the templates that spawners clone are listed as well, with
    // "active" false.
    platform::Engine::current().FindObjectsOfType(pickups, true);
    Json list = Json::array();
    for (const ItemPickup* pickup : pickups) {
        const auto& item = pickup->ItemInstance();
        // Each inner pair starts with a string, which makes the JSON library build an object and
        // not nested arrays. A pickup without an item shows null and a count of 0.
        list.push_back({{"path", pickup->gameObject().Path()},
                        {"item", item ? Json(item->Name()) : Json(nullptr)},
                        {"count", item ? item->CurrentStackSize() : 0},
                        {"active", pickup->gameObject().activeInHierarchy()}});
    }
    out.push_back(list.dump());
    return {};
}

ConsoleResult PrintLastMessage(const Args&, Out& out) {
    // Going through Json quotes and escapes the message, so it stays on one output line.
    out.push_back(Json(ItemMessages::LastMessage()).dump());
    return {};
}

// The registrations are chained with &&, so if one returns false the ones after it are not
// attempted.
const bool registered =
    platform::ConsoleCommands::Add("inventory", "inventory PATH  the containers of an inventory",
                                   PrintInventory) &&
    platform::ConsoleCommands::Add("aim", "aim PATH  what the player aims at, its prompt and outline",
                                   PrintAim) &&
    platform::ConsoleCommands::Add("pickups", "pickups  every item pickup with its item and count",
                                   PrintPickups) &&
    platform::ConsoleCommands::Add("itemmessage", "itemmessage  the last pickup message", PrintLastMessage);

}  // namespace

}  // namespace Varnholt::Items
