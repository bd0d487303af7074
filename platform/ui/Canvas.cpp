/*
 * Lays out, draws and hit-tests a screen-space widget tree. UpdateLayout fits a root canvas to the
 * screen and runs the layout pass; Draw and Raycast call it first, so they work from current
 * rectangles. DrawObject and RaycastObject then recurse over the objects, applying groups and
 * masks on the way down, in opposite orders, so that what is drawn last is hit first. OnEnable and
 * OnDisable keep a shared list of canvases, from which RootCanvases picks and sorts the roots for
 * DrawAll and ForceUpdateCanvases.
 */
#include "platform/ui/Canvas.h"

#include <imgui.h>

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiObject.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<Canvas>().done();

// Enabled canvases in the order they were enabled (scene order, for a scene as it loads).
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Components of exactly type T (a final class: a type test, much cheaper than a cast) or, for
// Graphic, of any type derived from it. The first component is the transform and is skipped.
template <class T, class Visit>
void ForEachEnabled(const GameObject& object, Visit visit) {
    const auto& components = object.components();
    for (size_t i = 1; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->isActiveAndEnabled() || component->destroyRequested()) continue;
        if constexpr (std::is_final_v<T>) {
            if (typeid(*component) == typeid(T)) visit(static_cast<T&>(*component));
        } else if (auto* typed = dynamic_cast<T*>(component)) {
            visit(*typed);
        }
    }
}

// Alpha or flag of the groups on one object, given what the parents pass down.
void ApplyGroups(const GameObject& object, float& alpha, bool* raycasts) {
    ForEachEnabled<CanvasGroup>(object, [&](CanvasGroup& group) {
        const float a = std::clamp(group.alpha, 0.0f, 1.0f);
        // A group at 0.5 below a parent at 0.5 gives 0.25; with ignoreParentGroups it starts
        // afresh and gives 0.5.
        alpha = group.ignoreParentGroups ? a : alpha * a;
        if (raycasts)
            *raycasts = group.ignoreParentGroups ? group.blocksRaycasts : *raycasts && group.blocksRaycasts;
    });
}
}  // namespace

RectTransform& Canvas::rectTransform() const {
    return UiObject::Rect(gameObject());
}

// A canvas is a root when no ancestor holds an active, enabled canvas. Disabling the outer canvas
// therefore turns an enabled canvas inside it into a root.
bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (dynamic_cast<const Canvas*>(component.get()) && component->isActiveAndEnabled()) return false;
        }
    }
    return true;
}

void Canvas::FitToScreen() {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ComputeScale(screen) : 1;
    RectTransform& rect = rectTransform();
    rect.SetLocalRotation(Quaternion(1, 0, 0, 0));
    rect.SetLocalScale({scaleFactor_, scaleFactor_, 1});
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // The size is in canvas units: a 1600 x 1200 screen at scale 2 gets 800 x 600, which the local
    // scale brings back to the full screen.
    rect.SetSizeDelta(screen / scaleFactor_);
    // The pivot is in the middle and the anchors are at the bottom left, so half the screen size
    // is the position that makes the canvas cover the screen exactly.
    rect.SetAnchoredPosition(screen * 0.5f);
    // Under a moving object (the carry controls ride on the player) the canvas keeps the
    // screen's pose, not its parent's.
    if (gameObject().parent()) {
        rect.SetRotation(Quaternion(1, 0, 0, 0));
        rect.SetPosition(Vector3(screen * 0.5f, 0.f));
    }
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) return;
    FitToScreen();
    RectTransform& rect = rectTransform();
    rect.SyncHierarchy();
    rebuilder_.Rebuild(rect);
}

void Canvas::DrawObject(GameObject& object, UiDrawContext& context) {
    if (!object.activeInHierarchy()) return;
    const float savedAlpha = context.groupAlpha;
    ApplyGroups(object, context.groupAlpha, nullptr);
    bool clipped = false;
    ForEachEnabled<RectMask2D>(object, [&](RectMask2D& mask) {
        // Just the first enabled mask on an object pushes a clip, which keeps it paired with the
        // single PopClip below.
        if (clipped) return;
        context.PushClip(mask.rectTransform().screenBounds());
        clipped = true;
    });
    ForEachEnabled<Graphic>(object, [&](Graphic& graphic) { graphic.Draw(context); });
    for (const auto& child : object.children()) DrawObject(*child, context);
    if (clipped) context.PopClip();
    // One context serves the whole walk, so the next sibling must start from the parent's alpha
    // again.
    context.groupAlpha = savedAlpha;
}

void Canvas::Draw(UiDrawContext& context) {
    UpdateLayout();
    DrawObject(gameObject(), context);
}

GameObject* Canvas::RaycastObject(GameObject& object, const Vector2& point, bool allowed) {
    if (!object.activeInHierarchy()) return nullptr;
    float alpha = 1;
    ApplyGroups(object, alpha, &allowed);
    bool outsideMask = false;
    ForEachEnabled<RectMask2D>(object, [&](RectMask2D& mask) {
        outsideMask = outsideMask || !mask.rectTransform().ContainsScreenPoint(point);
    });
    // A mask cuts off its whole subtree, children included, as its clip does when drawing.
    if (outsideMask) return nullptr;
    const auto& children = object.children();
    // Children lie above their parent's graphics and later siblings above earlier ones, so the
    // search runs backwards and tries the object itself last.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = RaycastObject(**it, point, allowed)) return hit;
    }
    // Tested after the children, because a group further down that ignores its parents can allow
    // ray casts again.
    if (!allowed) return nullptr;
    bool hit = false;
    ForEachEnabled<Graphic>(
        object, [&](Graphic& graphic) { hit = hit || (graphic.raycastTarget && graphic.Raycast(point)); });
    return hit ? &object : nullptr;
}

GameObject* Canvas::Raycast(const Vector2& screenPoint) {
    UpdateLayout();
    return RaycastObject(gameObject(), screenPoint, true);
}

void Canvas::OnEnable() {
    enabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(enabledCanvases(), this);
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : enabledCanvases()) {
        if (!canvas->destroyRequested() && canvas->isRootCanvas()) out.push_back(canvas);
    }
    // The sort is stable, so canvases with equal sortingOrder keep the order in which they were
    // enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void Canvas::ForceUpdateCanvases() {
    std::vector<Canvas*> canvases;
    RootCanvases(canvases);
    for (Canvas* canvas : canvases) canvas->UpdateLayout();
}

void Canvas::DrawAll(ImDrawList& list) {
    static std::vector<Canvas*> canvases;  // reused every frame
    RootCanvases(canvases);
    UiDrawContext context(list, static_cast<float>(Screen::height()));
    for (Canvas* canvas : canvases) canvas->Draw(context);
}

void Canvas::Reflect(FieldVisitor& v) {
    Field(v, "sortingOrder", sortingOrder);
}

}  // namespace platform
