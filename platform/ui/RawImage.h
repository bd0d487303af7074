#pragma once
#include <memory>

#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {

// A texture shown through a window of it: the intro video's frames, a camera's render texture.
// `uvRect` is in texture coordinates from the bottom left, as the renderer stores images (0..1
// shows the whole picture upright). Without a texture, or headless, it is a plain colour.
class RawImage : public Graphic, public ILayoutElement {
    HM_COMPONENT(RawImage)

public:
    Asset<Texture> texture;
    UiRect uvRect{0, 0, 1, 1};

    // A texture made at run time (a render texture, a video frame).
    void SetTexture(std::shared_ptr<Texture> value) { texture = Asset<Texture>(std::move(value)); }
    Texture* mainTexture() const { return texture.get(); }

    // The texture's pixels in the window.
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(UiDrawContext& context) override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace platform
