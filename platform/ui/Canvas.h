#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

struct ImDrawList;

namespace platform {

class UiDrawContext;

// The root of a screen-space UI: it covers the screen (world units are pixels from the bottom left,
// one canvas unit is scaleFactor() pixels as its CanvasScaler says), runs the layout pass over its
// widgets, draws them in hierarchy order (later siblings on top) and finds the topmost ray target.
// Root canvases stack by sortingOrder, then by the order they were enabled (scene order as a scene
// loads). A canvas inside another is plain content.
class Canvas : public Component {
    HM_COMPONENT(Canvas)

public:
    int sortingOrder = 0;

    float scaleFactor() const { return scaleFactor_; }
    RectTransform& rectTransform() const;
    bool isRootCanvas() const;

    // Fits the canvas to the screen and lays its widgets out (a linear pass that allocates nothing
    // once warm). Drawing and ray casts call it; tests call it before reading rectangles.
    void UpdateLayout();
    void Draw(UiDrawContext& context);
    // The object of the topmost enabled ray-target graphic under `screenPoint`, or nullptr.
    GameObject* Raycast(const Vector2& screenPoint);

    // Every active root canvas, bottom first.
    static void RootCanvases(std::vector<Canvas*>& out);
    static void ForceUpdateCanvases();
    // Draws every root canvas into `list` for a screen of Screen::width() x Screen::height().
    static void DrawAll(ImDrawList& list);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    void FitToScreen();
    void DrawObject(GameObject& object, UiDrawContext& context);
    GameObject* RaycastObject(GameObject& object, const Vector2& point, bool allowed);

    float scaleFactor_ = 1;
    LayoutRebuilder rebuilder_;
};

}  // namespace platform
