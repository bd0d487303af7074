#pragma once
#include <memory>
#include <string>

#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Varnholt {
class RaycastInfo;
namespace Items {
class InteractiveObject;
class ItemContainer;
class Item;
class ItemPickup;
}  // namespace Items
}  // namespace Varnholt

namespace Varnholt::UserInterface {

// The interaction prompt: the text of what the player looks at, or for a pickup that would take
// the equipped item's holster place, a swap prompt with both icons and a hold-progress ring.
class UI_PlayerInteraction : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_PlayerInteraction)

public:
    // The ring's fill after holding the interaction `progress` seconds.
    static float RingFill(float progress);

    bool SwapUIEnabled() const { return m_SwapUIEnabled; }
    bool GenericShown() const { return m_GenericShown; }
    platform::Text* GenericText() const { return m_GenericText.get(); }
    platform::Image* SwapIcon() const { return m_SwapIcon.get(); }

    void Reflect(platform::FieldVisitor& v) override;
    void OnPostAttachment() override;

private:
    void OnRaycastInfoChanged(const std::shared_ptr<RaycastInfo>& info);
    void OnEquippedItemChanged(const std::shared_ptr<Items::Item>&);
    void OnInteractionTextChanged(const std::string& text);
    void OnInteractionProgress(float progress);
    bool IsSwappable(const Items::ItemPickup& pickup);
    void ShowSwapPrompt(Items::ItemPickup& pickup);
    void HideSwapPrompt();
    void ShowGeneric(bool show);
    void ShowSwapRoot(bool show);
    void StopFollowing();

    int m_ShowHash = platform::Animator::StringToHash("Show");
    platform::Ref<platform::Animator> m_GenericInteractionAnimator;
    platform::Ref<platform::Text> m_GenericText;
    std::string m_HolsterContainerName = "Holster";
    platform::Ref<platform::Animator> m_EquipmentInteractionAnimator;
    platform::Ref<platform::Image> m_SwapIcon;
    platform::Ref<platform::Image> m_EquippedItemImg;
    platform::Ref<platform::Image> m_GroundItemImg;
    Items::ItemContainer* m_HolsterContainer = nullptr;
    std::shared_ptr<RaycastInfo> m_RaycastData;
    platform::Ref<Items::InteractiveObject> m_Followed;
    bool m_SwapUIEnabled = false;
    bool m_GenericShown = false;
};

}  // namespace Varnholt::UserInterface
