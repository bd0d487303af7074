#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class Text;
}

// The shop screen's and the carry controls' buttons, handed on to the inventory screen (whose
// shop operations they are) and to the weapon tutorial: prefabs bind their buttons here, inside
// themselves.
class ShopControls : public platform::Component {
    HM_COMPONENT(ShopControls)

public:
    platform::Ref<platform::Text> CashText;  // the balance, while it is shown

    void Reflect(platform::FieldVisitor& v) override;
    // Redraws the balance when it changed (a purchase, a top-up, a payout behind the screen).
    void LateUpdate() override;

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

private:
    float shownCash_ = -1;
};
