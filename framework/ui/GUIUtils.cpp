/*
 * Builds text and image widgets from code. Both public functions go through one helper, which
 * creates the object and prepares its rectangle, then add their own component to it and return
 * that component for the caller to fill in.
 */
#include "framework/ui/GUIUtils.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Varnholt::UserInterface {

namespace {
platform::RectTransform& MakeUnder(const std::string& name, platform::GameObject& parent, const platform::Vector2& offset) {
    platform::GameObject* object = platform::Engine::current().CreateObject(name, &parent);
    // The rectangle takes the place of the object's transform, so this comes first: the pivot,
    // scale and position below are set on the new one.
    auto* rect = object->ReplaceTransform<platform::RectTransform>();
    rect->SetPivot({0.5f, 0.5f});
    rect->SetLocalScale(platform::Vector3(1));
    rect->SetAnchoredPosition(offset);
    return *rect;
}
}  // namespace

platform::Text* GUIUtils::CreateTextUnder(const std::string& name, platform::GameObject& parent,
                                          platform::TextAnchor anchor, const platform::Vector2& offset) {
    platform::RectTransform& rect = MakeUnder(name, parent, offset);
    // Only the alignment is set; the string, font and colour are left to the caller.
    auto* text = rect.gameObject().AddComponent<platform::Text>();
    text->alignment = anchor;
    return text;
}

platform::Image* GUIUtils::CreateImageUnder(const std::string& name, platform::GameObject& parent,
                                            const platform::Vector2& offset, const platform::Vector2& size) {
    platform::RectTransform& rect = MakeUnder(name, parent, offset);
    // Unlike the text version, an image gets an explicit size here. Its sprite is left to the
    // caller.
    rect.SetSizeDelta(size);
    return rect.gameObject().AddComponent<platform::Image>();
}

}  // namespace Varnholt::UserInterface
