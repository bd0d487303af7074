/*
 * Forwards button presses to the inventory screen or the weapon tutorial and keeps the cash text
 * up to date. The methods are registered by name for the prefabs' buttons; the ones for a shop
 * entry pass on the entry object they were given. The targets are looked up at each press, and a
 * press does nothing while its target is absent. The balance is instead polled each frame from the
 * save record, so whatever changes the cash need not notify this component.
 */
#include "game/loot/ShopControls.h"

#include "game/career/MyGameManager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "game/loot/WeaponTutorail.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace {
const bool registered = platform::TypeRegistry::Add<ShopControls>()
                            .Method("PurchaseWeapon", &ShopControls::PurchaseWeapon)
                            .Method("PurchaseLaptop", &ShopControls::PurchaseLaptop)
                            .Method("EquipButton", &ShopControls::EquipButton)
                            .Method("PlaceLaptop", &ShopControls::PlaceLaptop)
                            .Method("UnEQuip", &ShopControls::UnEQuip)
                            .Method("DropButton", &ShopControls::DropButton)
                            .Method("TakeTopUp", &ShopControls::TakeTopUp)
                            .Method("CloseNotEnoughCash", &ShopControls::CloseNotEnoughCash)
                            .Method("OffTutorialHand", &ShopControls::OffTutorialHand)
                            .Method("DropLaptop", &ShopControls::DropLaptop)
                            .Method("OpenShop", &ShopControls::OpenShop)
                            .done();

// May be null, so each caller tests it before use.
MyInventory* Screen() {
    return MyInventory::Instance;
}
}  // namespace

void ShopControls::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "CashText", CashText);
}

void ShopControls::LateUpdate() {
    // Returning while the text is hidden leaves shownCash_ as it was, so a change made meanwhile
    // is drawn on the first LateUpdate after the text is visible again.
    if (!CashText || !CashText->gameObject().activeInHierarchy() || !DataHandler::Instance) return;
    const float cash = DataHandler::Instance->record().GameCash;
    // An exact comparison is enough, because shownCash_ is a copy of an earlier balance and not a
    // computed value. It starts at -1, so a first balance of 0 differs and is drawn as well.
    if (cash == shownCash_) return;
    shownCash_ = cash;
    CashText->text = "$" + MyGameManager::PlainNumber(cash);
}

void ShopControls::PurchaseWeapon(platform::GameObject* entry) {
    if (Screen()) Screen()->PurchaseWeaponOf(entry);
}
void ShopControls::PurchaseLaptop(platform::GameObject* entry) {
    if (Screen()) Screen()->PurchaseLaptopOf(entry);
}
void ShopControls::EquipButton(platform::GameObject* entry) {
    if (Screen()) Screen()->EquipButtonOf(entry);
}
void ShopControls::PlaceLaptop(platform::GameObject* entry) {
    if (Screen()) Screen()->PlaceLaptopOf(entry);
}
void ShopControls::UnEQuip(platform::GameObject* entry) {
    if (Screen()) Screen()->UnEQuipOf(entry);
}
void ShopControls::DropButton(platform::GameObject* entry) {
    if (Screen()) Screen()->DropButtonOf(entry);
}
void ShopControls::TakeTopUp() {
    if (Screen()) Screen()->TakeTopUp();
}
void ShopControls::CloseNotEnoughCash() {
    if (Screen()) Screen()->CloseNotEnoughCash();
}
// The one button here that goes to the tutorial and not to the inventory screen; OffHand also ends
// the tutorial's run and switches its zone off.
void ShopControls::OffTutorialHand() {
    if (WeaponTutorail::instance) WeaponTutorail::instance->OffHand();
}
void ShopControls::DropLaptop() {
    if (Screen()) Screen()->DropLaptop();
}
void ShopControls::OpenShop() {
    if (Screen()) Screen()->OpenShop();
}
