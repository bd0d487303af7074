/*
 * Dresses the crosshair from an info record and animates it. UpdateInfo sets the sprites, sizes,
 * rotation and spring settings; forces added afterwards go to the spring, which is stepped from
 * both FixedUpdate and Update. Fading is separate, a routine on the canvas group's alpha.
 */
#include "framework/ui/UI_Crosshair.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_Crosshair>().done();
}

void UI_Crosshair::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "m_CanvasGroup", m_CanvasGroup);
    Field(v, "m_RectTransform", m_RectTransform);
    Field(v, "m_LeftImg", m_LeftImg);
    Field(v, "m_RightImg", m_RightImg);
    Field(v, "m_CenterImg", m_CenterImg);
    Field(v, "m_TopImg", m_TopImg);
    Field(v, "m_BottomImg", m_BottomImg);
    Field(v, "m_SpringLerpSpeed", m_SpringLerpSpeed);
    Field(v, "m_AlphaLerpSpeed", m_AlphaLerpSpeed);
    Field(v, "m_EmptySprite", m_EmptySprite);
}

void UI_Crosshair::Start() {
    // UpdateInfo may have come first and made the spring already; making it anew would lose the
    // settings it was given.
    if (!m_Spring) CreateSpring();
}

void UI_Crosshair::CreateSpring() {
    // The rectangle's size at this moment becomes the spring's rest value, so the spring has to be
    // made before anything else resizes the rectangle. Without a rectangle the rest is zero.
    const platform::Vector2 rest = m_RectTransform ? m_RectTransform->sizeDelta() : platform::Vector2(0);
    m_Spring.emplace(m_RectTransform.get(), rest, m_SpringLerpSpeed);
}

void UI_Crosshair::FixedUpdate() {
    if (m_Spring) m_Spring->FixedUpdate();
}

void UI_Crosshair::Update() {
    if (m_Spring) m_Spring->Update(platform::Time::deltaTime());
}

void UI_Crosshair::UpdateInfo(const UI_CrosshairInfo& info, int id) {
    const UI_CrosshairInfo::GraphicsInfo& g = info.Graphics;
    auto apply = [this](const platform::Ref<platform::Image>& image, const UI_CrosshairInfo::SpriteSetup& setup) {
        if (!image) return;
        // A setup without a sprite path gets the empty sprite, so no piece keeps the picture of
        // the previous crosshair.
        image->sprite.CopyFrom(setup.Sprite.path().empty() ? m_EmptySprite : setup.Sprite);
        image->rectTransform().SetSizeDelta(setup.Size);
    };
    apply(m_LeftImg, g.LeftSprite);
    apply(m_RightImg, g.RightSprite);
    apply(m_CenterImg, g.CenterSprite);
    apply(m_TopImg, g.TopSprite);
    apply(m_BottomImg, g.BottomSprite);
    transform().SetLocalEulerAngles({0, 0, g.PivotRotation});
    // UpdateInfo can run before Start, and Adjust below needs a spring.
    if (!m_Spring) CreateSpring();
    m_Spring->Adjust(info.Scale.ScaleSpringData);
    m_CrosshairID = id;
}

void UI_Crosshair::EnableCrosshair(bool enable) {
    if (!m_CanvasGroup) return;
    // Stopping the old fade keeps two routines from pulling the alpha in opposite directions. The
    // new one carries on from the current alpha.
    StopRoutine(m_FadeCanvasRoutine);
    m_FadeCanvasRoutine = StartRoutine(FadeCanvas(enable ? 1.f : 0.f));
}

platform::Routine UI_Crosshair::FadeCanvas(float alpha) {
    // Ends within 0.01 of the target. At the default 0.35 per second, going from 0 to 1 takes
    // about 2.8 s. This is scaled time, so the fade stands still while the time scale is 0.
    while (m_CanvasGroup && std::abs(m_CanvasGroup->alpha - alpha) > 0.01f) {
        m_CanvasGroup->alpha =
            platform::math::MoveTowards(m_CanvasGroup->alpha, alpha, m_AlphaLerpSpeed * platform::Time::deltaTime());
        co_await platform::NextFrame{};
    }
}

// Overwrites the pieces' own alpha too; the fade is unaffected, as it works on the canvas group.
void UI_Crosshair::ChangeColor(const platform::Color& color) {
    for (auto* image : {&m_LeftImg, &m_RightImg, &m_CenterImg, &m_TopImg, &m_BottomImg})
        if (*image) (*image)->color = color;
}

void UI_Crosshair::AddSpringForce(const platform::Vector2& force) {
    // Forces that arrive before the spring exists are dropped, not stored.
    if (m_Spring) m_Spring->AddForce(force);
}

void UI_Crosshair::AddSpringForce(const UI_SpringForce& force) {
    if (m_Spring) m_Spring->AddForce(force);
}

}  // namespace Varnholt::UserInterface
