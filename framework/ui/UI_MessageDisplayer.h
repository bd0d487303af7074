#pragma once
#include <string>

#include "framework/actor/Singleton.h"
#include "platform/core/Math.h"

namespace Varnholt::UserInterface {

// Short upper-case messages (pickups) that stay a moment and fade out, one clone of the template
// each, the newest last.
class UI_MessageDisplayer : public Singleton<UI_MessageDisplayer> {
    HM_COMPONENT(UI_MessageDisplayer)

public:
    void PushMessage(const std::string& message, platform::Color color, int lineHeight);

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnItemMessage(const std::string& message, const platform::Color& color, int lineHeight) {
        PushMessage(message, color, lineHeight);
    }
    platform::Routine FadeOut(platform::Ref<platform::GameObject> message);

    platform::Ref<platform::GameObject> m_MessageTemplate;
    platform::Color m_BaseMessageColor{1, 0.92156863f, 0.015686275f, 1};
    float m_FadeDelay = 3;     // seconds of game time
    float m_FadeSpeed = 0.3f;  // alpha per second
};

}  // namespace Varnholt::UserInterface
