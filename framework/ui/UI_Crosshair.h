/*
 * Declares a crosshair whose look is swapped by UpdateInfo and whose movement comes from a spring
 * it owns. The spring is made late, by Start or by the first UpdateInfo, whichever comes first,
 * and the calls that pass it forces or time allow for its absence.
 */
#pragma once
#include <optional>

#include "framework/ui/UI_CrosshairInfo.h"
#include "framework/ui/UI_Spring.h"
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Varnholt::UserInterface {

// The crosshair widget: five pieces whose spread a spring drives, faded in and out as a whole.
class UI_Crosshair : public platform::Component {
    HM_COMPONENT(UI_Crosshair)

public:
    int CrosshairID() const { return m_CrosshairID; }
    // Null until the spring is made. The pointer is into this component, so it must not outlive
    // it.
    UI_Spring* Spring() { return m_Spring ? &*m_Spring : nullptr; }
    platform::CanvasGroup* CanvasGroup() const { return m_CanvasGroup.get(); }

    virtual void UpdateInfo(const UI_CrosshairInfo& info, int id);
    virtual void EnableCrosshair(bool enable);
    virtual void ChangeColor(const platform::Color& color);
    virtual void AddSpringForce(const platform::Vector2& force);
    virtual void AddSpringForce(const UI_SpringForce& force);

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void CreateSpring();
    platform::Routine FadeCanvas(float alpha);

    // -1 until the first UpdateInfo, which stores the id it is given.
    int m_CrosshairID = -1;
    platform::Ref<platform::CanvasGroup> m_CanvasGroup;
    platform::Ref<platform::RectTransform> m_RectTransform;
    platform::Ref<platform::Image> m_LeftImg, m_RightImg, m_CenterImg, m_TopImg, m_BottomImg;
    float m_SpringLerpSpeed = 25;
    float m_AlphaLerpSpeed = 0.35f;  // alpha per second
    platform::Asset<platform::Sprite> m_EmptySprite;
    // Optional because it is built from the rectangle and lerp speed above, which are reflected
    // fields.
    std::optional<UI_Spring> m_Spring;
    platform::RoutineHandle m_FadeCanvasRoutine;
};

}  // namespace Varnholt::UserInterface
