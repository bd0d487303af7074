#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {
class Item;
class ItemInfo;
}  // namespace Varnholt::Items
namespace platform {
class Image;
class Text;
}  // namespace platform

// One row of the loot list: the held items of one loot category, one unit per item.
class MyItem : public platform::Component {
    HM_COMPONENT(MyItem)

public:
    platform::Ref<platform::Image> PImage;  // the kind's icon
    platform::Ref<platform::Text> Ptext;    // name, as authored
    platform::Ref<platform::Text> ItemQuantity;
    // Run time: the held items the row stands for, and the definition its prices come from.
    std::vector<std::shared_ptr<Varnholt::Items::Item>> item;
    const Varnholt::Items::ItemInfo* info = nullptr;
    int Quantity = 0;  // units not yet sold or dropped
    std::string PrefId;

    void Reflect(platform::FieldVisitor& v) override;
    // The row's button: selects it on the inventory screen.
    void Select();
};
