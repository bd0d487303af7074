#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Texture;

// A picture for image widgets: a region of an image file and the borders that stay unscaled when
// the image is sliced. Authored as a path to a .png (the whole file) or to a .sprite.json
// {"texture": "ui/x.png", "rect": [x, y, w, h], "border": [left, bottom, right, top]}; pixel
// rectangles count from the image's top left.
class Sprite {
public:
    static constexpr const char* kAssetType = "Sprite";
    static std::shared_ptr<Sprite> LoadAsset(const std::string& path, std::string& error);
    static std::shared_ptr<Sprite> Create(std::string texturePath, Vector2 textureSize, UiRect rect,
                                          Vector4 border = Vector4(0));

    const std::string& texturePath() const { return texturePath_; }
    const Vector2& textureSize() const { return textureSize_; }
    const UiRect& rect() const { return rect_; }
    const Vector4& border() const { return border_; }  // left, bottom, right, top in pixels
    // Texture coordinates of the region's top left and bottom right corners; v runs up from the
    // image's bottom edge, as the renderer stores images.
    Vector2 uvTopLeft() const;
    Vector2 uvBottomRight() const;
    // The GPU texture, or nullptr headless. The image is loaded on first use and kept; the handle
    // is asked for at every draw.
    void* textureId() const;

private:
    std::string texturePath_;
    Vector2 textureSize_{0};
    UiRect rect_;
    Vector4 border_{0};
    mutable std::shared_ptr<Texture> texture_;
};

}  // namespace platform
