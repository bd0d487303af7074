#pragma once
#include <vector>

#include "framework/ui/UI_Crosshair.h"
#include "framework/ui/UI_CrosshairInfo.h"
#include "framework/ui/UserInterfaceBehaviour.h"

namespace Varnholt::Equipment {
class EquipmentItem;
}

namespace Varnholt::UserInterface {

// Shows the held item's crosshair, spreads it with the movement state, tints it by what the view
// ray hits, and hides it while aiming or paused.
class UI_CrosshairManager : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_CrosshairManager)

public:
    void EnableCanvas(bool enable);
    const UI_CrosshairInfo* CurrentCrosshairInfo() const { return m_CurrentCrosshairInfo; }
    // The spread force of the current movement state, before the spring.
    platform::Vector2 StateScale();

    void Reflect(platform::FieldVisitor& v) override;
    void OnPostAttachment() override;
    void FixedUpdate() override;

private:
    void ApplyUsePunch(bool continuously, int useType);
    void OnAimStart();
    void OnAimStop() { EnableCanvas(true); }
    void OnPauseStart() { EnableCanvas(false); }
    void OnPauseStop() { EnableCanvas(true); }
    void OnChanged_HeldItem(const platform::Ref<Equipment::EquipmentItem>& item);
    void UpdateColor();

    platform::Ref<UI_Crosshair> m_Crosshair;
    std::vector<platform::Asset<UI_CrosshairInfo>> m_CrosshairsInfo;  // indexed by crosshair id
    platform::Ref<UI_Crosshair> m_Hitmarker;
    const UI_CrosshairInfo* m_CurrentCrosshairInfo = nullptr;
};

}  // namespace Varnholt::UserInterface
