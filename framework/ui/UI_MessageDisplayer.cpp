/*
 * Turns item messages into fading on-screen lines. Awake subscribes to ItemMessages, and each
 * message then goes through PushMessage, which clones the hidden template, fills in the text and
 * starts a FadeOut routine for that clone. The routine destroys its clone at the end, so several
 * lines can fade independently.
 */
#include "framework/ui/UI_MessageDisplayer.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "framework/items/ItemMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectCloner.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_MessageDisplayer>().done();

// Upper case outside rich-text tags, so "<color=#F99921>" keeps working.
std::string UpperOutsideTags(std::string text) {
    // An opening bracket that is never closed leaves the rest of the text as it was.
    bool inTag = false;
    for (char& c : text) {
        if (c == '<') inTag = true;
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        if (!inTag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (c == '>') inTag = false;
    }
    return text;
}
}  // namespace

void UI_MessageDisplayer::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_MessageTemplate", m_MessageTemplate);
    platform::Field(v, "m_BaseMessageColor", m_BaseMessageColor);
    platform::Field(v, "m_FadeDelay", m_FadeDelay);
    platform::Field(v, "m_FadeSpeed", m_FadeSpeed);
}

void UI_MessageDisplayer::Awake() {
    SetInstance(this);
    Items::ItemMessages::AddListener({this, &UI_MessageDisplayer::OnItemMessage});
}

void UI_MessageDisplayer::Start() {
    if (m_MessageTemplate) m_MessageTemplate->SetActive(false);
}

void UI_MessageDisplayer::OnDestroy() {
    Items::ItemMessages::RemoveListener({this, &UI_MessageDisplayer::OnItemMessage});
}

void UI_MessageDisplayer::PushMessage(const std::string& message, platform::Color color, int lineHeight) {
    if (!m_MessageTemplate) return;
    // Fully transparent black stands for no colour given and selects the base colour.
    if (color == platform::Color{0, 0, 0, 0}) color = m_BaseMessageColor;
    platform::GameObject* parent = m_MessageTemplate->parent();
    platform::GameObject* clone = platform::ObjectCloner::Clone(*m_MessageTemplate, parent);
    clone->SetActive(true);
    clone->SetAsLastSibling();
    auto* text = clone->GetComponentInChildren<platform::Text>();
    auto* group = clone->GetComponent<platform::CanvasGroup>();
    if (!text || !group) return;
    text->text = UpperOutsideTags(message);
    // The text stays opaque and the message's alpha goes to the group, the one value FadeOut
    // lowers.
    text->color = {color.r, color.g, color.b, 1};
    if (auto* layout = text->gameObject().GetComponent<platform::LayoutElement>())
        layout->SetPreferredHeight(static_cast<float>(lineHeight));
    group->alpha = color.a;
    StartRoutine(FadeOut(clone));
}

platform::Routine UI_MessageDisplayer::FadeOut(platform::Ref<platform::GameObject> message) {
    co_await platform::WaitForSeconds{m_FadeDelay};
    auto* group = message ? message->GetComponent<platform::CanvasGroup>() : nullptr;
    while (group && group->alpha > std::numeric_limits<float>::min()) {
        // The clamp brings alpha to exactly 0, which ends the loop. From 1 at 0.3 per second that
        // takes about 3.3 seconds after the delay.
        group->alpha = std::max(0.f, group->alpha - m_FadeSpeed * platform::Time::deltaTime());
        co_await platform::NextFrame{};
        // Looked up again after each wait, because the clone may be gone by then.
        group = message ? message->GetComponent<platform::CanvasGroup>() : nullptr;
    }
    if (message) platform::Engine::current().Destroy(message.get());
}

}  // namespace Varnholt::UserInterface
