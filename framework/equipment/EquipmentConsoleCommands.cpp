// Console commands on equipment, for scripts and the developer console:
//   equipment PATH   what the handler at or below PATH shows: the inventory item, the equipment
//                    object, whether it is shown, and its animator's state; for a weapon
//                    that fires, its magazine and reserve counts and fire mode
//   type TEXT        types TEXT this frame, its digit keys going down, as the holster's digit
//                    selection reads it (press only sends the key, not the text)
#include <nlohmann/json.hpp>

#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/ProjectileWeapon.h"
#include "framework/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/ObjectQuery.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"

namespace Varnholt::Equipment {

namespace {

using Json = nlohmann::json;

platform::ConsoleResult PrintEquipment(const std::vector<std::string>& args, std::vector<std::string>& out) {
    if (args.size() != 1) return {false, "usage: equipment PATH", -1};
    std::string error;
    platform::GameObject* object = platform::ObjectQuery::Resolve(args[0], error);
    if (!object) return {false, error, -1};
    EquipmentHandler* handler = object->GetComponentInChildren<EquipmentHandler>(true);
    if (!handler) return {false, "no EquipmentHandler at or below '" + args[0] + "'", -1};
    const std::shared_ptr<Items::Item> item = handler->Item();
    Equipment::EquipmentItem* held = handler->EquipmentItem();
    platform::Animator* animator = held ? held->Animator() : nullptr;
    Json printed{{"item", item ? Json(item->Name()) : Json(nullptr)},
                 {"equipment", held ? Json(held->gameObject().name()) : Json(nullptr)},
                 {"shown", held && held->gameObject().activeInHierarchy()},
                 {"state", animator ? Json(std::string(animator->GetCurrentStateName())) : Json(nullptr)}};
    if (auto* weapon = dynamic_cast<ProjectileWeapon*>(held)) {
        const ProjectileWeapon::AmmoInfo& ammo = weapon->CurrentAmmoInfo.Val();
        printed["ammo"] = {ammo.CurrentInMagazine, ammo.CurrentInStorage};
        printed["fireMode"] = weapon->SelectedFireMode();
    }
    out.push_back(printed.dump());
    return {};
}

platform::ConsoleResult Type(const std::vector<std::string>& args, std::vector<std::string>&) {
    if (args.size() != 1) return {false, "usage: type TEXT", -1};
    platform::InputSystem* input = platform::InputSystem::current();
    if (!input) return {false, "no input system is running", -1};
    for (const char c : args[0])
        if (c >= '0' && c <= '9')
            if (const auto key = platform::KeyFromName(std::string("Alpha") + c)) input->PressKey(*key);
    input->TypeText(args[0]);
    return {};
}

const bool registered =
    platform::ConsoleCommands::Add("equipment", "equipment PATH  the held item, its equipment and animator state",
                                   PrintEquipment) &&
    platform::ConsoleCommands::Add("type", "type TEXT  types TEXT, its digit keys going down", Type);

}  // namespace

}  // namespace Varnholt::Equipment
