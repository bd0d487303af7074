#include "game/loot/BuyLaptop.h"

#include "game/career/MyGameManager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

namespace {
const bool registered = platform::TypeRegistry::Add<BuyLaptop>().done();
}

void BuyLaptop::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "ToolsButton", ToolsButton);
}

void BuyLaptop::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Once the laptop stands at home the zone has nothing to sell; acting on a later visit would
    // hide the inventory's close button with no laptop to carry off.
    if (DataHandler::Instance && !DataHandler::Instance->record().PlaceLaptop) return;
    if (ToolsButton) ToolsButton->onClick.Invoke();
    if (MyInventory* screen = MyInventory::Instance) {
        if (screen->CloseButton) screen->CloseButton->SetActive(false);
        if (screen->Hand) screen->Hand->SetActive(true);
    }
    if (MyGameManager::instance) MyGameManager::instance->ShowGuideLine(false);
    gameObject().SetActive(false);
}
