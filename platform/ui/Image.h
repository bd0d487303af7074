#pragma once
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Sprite.h"

namespace platform {

// A sprite or a plain colour (no sprite) filling the rectangle: stretched, nine-sliced by the
// sprite's borders, or partly filled for bars and rings.
class Image : public Graphic, public ILayoutElement {
    HM_COMPONENT(Image)

public:
    enum class Type { Simple, Sliced, Tiled, Filled };  // Tiled draws as Simple
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    Asset<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    bool fillCenter = true;  // sliced: draw the middle
    bool preserveAspect = false;

    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(UiDrawContext& context) override;
    void Reflect(FieldVisitor& v) override;

private:
    void DrawSliced(UiDrawContext& context, const Matrix4& world, const UiRect& rect, const Color& color);
    void DrawFilled(UiDrawContext& context, const Matrix4& world, const UiRect& rect, const Color& color);
    void DrawRadial(UiDrawContext& context, const Matrix4& world, const UiRect& rect, const Color& color,
                    float amount);
};

}  // namespace platform

HM_ENUM_NAMES(platform::Image::Type, "Simple", "Sliced", "Tiled", "Filled");
HM_ENUM_NAMES(platform::Image::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
