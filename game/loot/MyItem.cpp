/*
 * Exposes a loot row's fields to the field visitors and hands a press on the row to the inventory
 * screen, which does the selecting.
 */
#include "game/loot/MyItem.h"

#include "framework/items/Item.h"
#include "game/loot/MyInventory.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
const bool registered = platform::TypeRegistry::Add<MyItem>().Method("Select", &MyItem::Select).done();
}

void MyItem::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "PImage", PImage);
    Field(v, "Ptext", Ptext);
    Field(v, "ItemQuantity", ItemQuantity);
    Field(v, "Quantity", Quantity);
    Field(v, "PrefId", PrefId);
}

void MyItem::Select() {
    // With no inventory instance set, the press does nothing.
    if (MyInventory::Instance) MyInventory::Instance->SelectItem(*this);
}
