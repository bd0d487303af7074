/*
 * Draws a texture window as a single quad and reports the window's pixel size to the layout pass
 * as its preferred size.
 */
#include "platform/ui/RawImage.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiTextures.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<RawImage>().done();
}

float RawImage::preferredWidth() const {
    // A texture 200 pixels wide with a window width of 0.5 asks for 100. Without a texture the
    // answer is 0, which still counts as an opinion, unlike a negative value.
    const Texture* t = texture.get();
    return t ? static_cast<float>(t->width()) * uvRect.width : 0;
}

float RawImage::preferredHeight() const {
    const Texture* t = texture.get();
    return t ? static_cast<float>(t->height()) * uvRect.height : 0;
}

void RawImage::Draw(UiDrawContext& context) {
    const RectTransform& rt = rectTransform();
    const UiRect r = rt.rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Texture* t = texture.get();
    void* handle = t ? UiTextures::Resolve(*t) : nullptr;
    // The quad's top left shows the window's top left, which is its highest v.
    const Vector2 topLeft(uvRect.x, uvRect.y + uvRect.height);
    // The full window (0, 0, 1, 1) gives (0, 1) at the top left and (1, 0) here.
    const Vector2 bottomRight(uvRect.x + uvRect.width, uvRect.y);
    context.AddQuad(rt.localToWorldMatrix(), r, topLeft, bottomRight, handle, drawColor());
}

void RawImage::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "texture", texture);
    Field(v, "uvRect", uvRect);
}

}  // namespace platform
