#pragma once
#include "platform/core/Component.h"

// The shop screen's and the carry controls' buttons, handed on to the inventory screen (whose
// shop operations they are) and to the weapon tutorial: prefabs bind their buttons here, inside
// themselves.
class ShopControls : public platform::Component {
    HM_COMPONENT(ShopControls)

public:
    void PurchaseWeapon(platform::GameObject* entry);
    void PurchaseLaptop(platform::GameObject* entry);
    void EquipButton(platform::GameObject* entry);
    void PlaceLaptop(platform::GameObject* entry);
    void UnEQuip(platform::GameObject* entry);
    void DropButton(platform::GameObject* entry);
    void TakeTopUp();
    void CloseNotEnoughCash();
    void OffTutorialHand();
    void DropLaptop();
    void OpenShop();
};
