#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform
namespace Varnholt::Items {
class Item;
class ItemContainer;
}  // namespace Varnholt::Items

// One entry of the shop list: a weapon or tool with a price, locked until bought, then equipped
// or put away from here. Its buttons are wired to the inventory screen's shop operations.
class WeaPonItem : public platform::Component {
    HM_COMPONENT(WeaPonItem)

public:
    platform::Ref<platform::Text> Name;
    platform::Ref<platform::Text> Description;
    platform::Ref<platform::Text> PriceText;  // shows Price
    platform::Ref<platform::Button> Equip;    // an owned weapon that is not equipped
    platform::Ref<platform::Button> Drop;     // the equipped weapon: put away or drop
    platform::Ref<platform::Button> Lock;     // the buy control, while locked
    platform::Ref<platform::Image> WeaponSprite;
    int Id = 0;
    std::string PrefId;
    std::string NameP;  // the item name: the key to its definition and its weapon record
    int Price = 0;
    std::shared_ptr<Varnholt::Items::Item> item;  // run time
    platform::Ref<platform::GameObject> Container;
    bool LockItem = true;                  // not bought
    platform::Ref<platform::GameObject> Model;  // placed in the world while it lies there
    bool GamePlay = false;                 // lies in the world; the entry is hidden
    bool EquipMe = false;                  // run time: the equipped one

    void Reflect(platform::FieldVisitor& v) override;

    // The states the screen draws.
    void ShowLocked();
    void ShowOwned();
    void ShowEquipped();
    void SetButtonsInteractable(bool lock, bool equip);
};
