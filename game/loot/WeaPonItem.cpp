/*
 * Exposes a shop entry's data to reflection and switches its three buttons between the locked,
 * owned and equipped looks. The Show methods change only what is drawn: they neither read nor
 * write LockItem and EquipMe, so the caller has to keep those in step.
 */
#include "game/loot/WeaPonItem.h"

#include "framework/items/Item.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const bool registered = platform::TypeRegistry::Add<WeaPonItem>().done();

// Hides the button's whole object; a button left unset in the prefab is skipped.
void Show(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
}  // namespace

void WeaPonItem::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "Name", Name);
    Field(v, "Description", Description);
    Field(v, "PriceText", PriceText);
    Field(v, "Equip", Equip);
    Field(v, "Drop", Drop);
    Field(v, "Lock", Lock);
    Field(v, "WeaponSprite", WeaponSprite);
    Field(v, "Id", Id);
    Field(v, "PrefId", PrefId);
    Field(v, "NameP", NameP);
    Field(v, "Price", Price);
    Field(v, "Container", Container);
    Field(v, "LockItem", LockItem);
    Field(v, "Model", Model);
    Field(v, "GamePlay", GamePlay);
    // Marked as run-time state, unlike the fields above.
    Field(v, "EquipMe", EquipMe, platform::FieldKind::RunTime);
}

// Each of the three states sets all three buttons, so they can follow one another in any order and
// exactly one button is left showing.
void WeaPonItem::ShowLocked() {
    Show(Lock, true);
    Show(Equip, false);
    Show(Drop, false);
}

void WeaPonItem::ShowOwned() {
    Show(Lock, false);
    Show(Equip, true);
    Show(Drop, false);
}

void WeaPonItem::ShowEquipped() {
    Show(Lock, false);
    Show(Equip, false);
    Show(Drop, true);
}

// Independent of which button is visible: a shown button can be made unresponsive, and the setting
// stays through later Show calls.
void WeaPonItem::SetButtonsInteractable(bool lock, bool equip) {
    if (Lock) Lock->interactable = lock;
    if (Equip) Equip->interactable = equip;
}
