#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace Varnholt::UserInterface {

// Widgets made in code: a new object under `parent` at `offset` (depth 0), unit scale, centred
// pivot.
class GUIUtils {
public:
    static platform::Text* CreateTextUnder(const std::string& name, platform::GameObject& parent,
                                           platform::TextAnchor anchor, const platform::Vector2& offset);
    static platform::Image* CreateImageUnder(const std::string& name, platform::GameObject& parent,
                                             const platform::Vector2& offset, const platform::Vector2& size);
};

}  // namespace Varnholt::UserInterface
