/*
 * Tracks the state of each pointer id and turns its movements into handler calls on scene objects.
 * A press finds the topmost object under the point and walks up to the nearest ancestors that
 * handle the press and the drag; these stay the targets while the pointer is held, wherever it
 * moves. Moves update the hover chain and may start a drag, and Release ends press and drag
 * together. Calls to handlers go through Execute, which copes with handlers that change the object
 * they sit on.
 */
#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {
namespace {

EventSystem*& currentSystem() {
    static EventSystem* system = nullptr;
    return system;
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && !component->destroyRequested() &&
            dynamic_cast<Handler*>(component.get()))
            return true;
    }
    return false;
}

// The nearest object from `start` upwards that handles the event.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent()) {
        if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Calls the enabled handlers on one object, without going up to its parents. The result tells
// whether there were handlers to call, even if an earlier one has since disabled the rest.
template <class Handler, class Call>
bool Execute(GameObject* target, Call call) {
    if (!target) return false;
    // Handlers may add or destroy components; collect first.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : target->components()) {
        if (component->isActiveAndEnabled() && !component->destroyRequested() &&
            dynamic_cast<Handler*>(component.get()))
            handlers.emplace_back(component.get());
    }
    for (const Ref<Component>& handler : handlers) {
        // An earlier handler may have destroyed or disabled this one, so it is tested again just
        // before its call.
        if (handler && handler->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(handler.get()));
    }
    return !handlers.empty();
}

// Sends the event to the nearest object that handles it and returns that object; ancestors further
// up do not receive it.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
    GameObject* target = GetEventHandler<Handler>(start);
    Execute<Handler>(target, call);
    return target;
}

// The nearest object that has both a and b in its subtree, or is one of them. Null when either is
// null or they share no ancestor, in which case the caller's walks go all the way to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent()) {
        for (GameObject* y = b; y; y = y->parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() : previous_(currentSystem()) {
    currentSystem() = this;
}

EventSystem::~EventSystem() {
    if (currentSystem() == this) currentSystem() = previous_;
}

EventSystem* EventSystem::current() {
    return currentSystem();
}

GameObject* EventSystem::RaycastAll(const Vector2& screen) const {
    std::vector<Canvas*> canvases;
    Canvas::RootCanvases(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (GameObject* hit = (*it)->Raycast(screen)) return hit;
    }
    return nullptr;
}

// Exits run from the old object upwards and enters from the new one upwards, both stopping below
// the common ancestor. Moving from one child of a panel to another exits the first and enters the
// second, while the panel, still hovered, hears nothing.
void EventSystem::UpdateHover(Pointer& pointer, GameObject* target) {
    PointerEventData& data = pointer.data;
    GameObject* previous = data.pointerEnter.get();
    if (previous == target) return;
    GameObject* root = CommonRoot(previous, target);
    for (GameObject* o = previous; o && o != root; o = o->parent())
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Set between the two walks, so exit handlers still see the old object and enter handlers
    // already see the new one.
    data.pointerEnter = target;
    for (GameObject* o = target; o && o != root; o = o->parent())
        Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(int pointerId, const Vector2& screen, PointerKind kind,
                              PointerEventData::Button button) {
    Pointer& pointer = pointers_[pointerId];
    // A second down without an up in between ends the earlier press first, without a click, so its
    // widget still gets its up event.
    if (pointer.pressed) Release(pointer, nullptr, false);
    pointer.kind = kind;
    PointerEventData& data = pointer.data;
    data.pointerId = pointerId;
    data.button = button;
    data.delta = screen - data.position;
    data.position = screen;
    data.pressPosition = screen;
    data.eligibleForClick = true;
    data.useDragThreshold = true;
    data.dragging = false;
    data.used = false;

    GameObject* over = RaycastAll(screen);
    UpdateHover(pointer, over);
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // A widget that handles clicks but not presses must still be remembered here, or Release would
    // have nothing to match the click against.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    data.clickCount = pressed && pressed == data.pointerPress.get() && now - data.clickTime < 0.3f
                          ? data.clickCount + 1
                          : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.pointerDrag = GetEventHandler<IDragHandler>(over);
    // Runs at the press, before BeginDragIfMoved first reads useDragThreshold for this pointer.
    Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(data);
    });
    pointer.pressed = true;
}

void EventSystem::BeginDragIfMoved(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    if (data.dragging || !data.pointerDrag) return;
    // The distance is measured from the press, not from the last move, so slow drags count too.
    // With a threshold of 10, an offset of (6, 8) starts a drag and (6, 7) does not.
    if (data.useDragThreshold && glm::length(data.position - data.pressPosition) < pixelDragThreshold) return;
    Execute<IBeginDragHandler>(data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
    // A drag that starts on something else than the pressed widget cancels the press.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        Execute<IPointerUpHandler>(data.pointerPress.get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        // With the press forgotten, Release does not send this widget a second up event.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
}

void EventSystem::PointerMove(int pointerId, const Vector2& screen, PointerKind kind) {
    auto found = pointers_.find(pointerId);
    if (found == pointers_.end()) {
        if (kind == PointerKind::Touch) return;  // a finger that never went down
        found = pointers_.emplace(pointerId, Pointer{}).first;
        found->second.kind = kind;
        found->second.data.pointerId = pointerId;
    }
    Pointer& pointer = found->second;
    PointerEventData& data = pointer.data;
    data.delta = screen - data.position;
    data.position = screen;
    // A mouse hovers with no button held, whereas a finger has a position worth testing only while
    // it is down.
    if (pointer.kind == PointerKind::Mouse || pointer.pressed) UpdateHover(pointer, RaycastAll(screen));
    if (!pointer.pressed) return;
    BeginDragIfMoved(pointer);
    // The move that crosses the threshold sends both the begin and the first drag event. The
    // target is tested again because the begin handler may have destroyed it.
    if (data.dragging && data.pointerDrag)
        Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends up, then click, then end of drag, and clears the state last so that the handlers can still
// read it. Callers that cancel pass a null object and no click.
void EventSystem::Release(Pointer& pointer, GameObject* over, bool allowClick) {
    PointerEventData& data = pointer.data;
    Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // Both ends are resolved to a handler, so pressing a button's background and releasing over
    // its label still clicks. Releasing over another widget does not.
    if (allowClick && data.eligibleForClick && data.pointerPress && data.pointerPress == clickHandler)
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging && data.pointerDrag)
        Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    pointer.pressed = false;
}

void EventSystem::PointerUp(int pointerId, const Vector2& screen) {
    auto found = pointers_.find(pointerId);
    if (found == pointers_.end() || !found->second.pressed) return;
    Pointer& pointer = found->second;
    pointer.data.delta = screen - pointer.data.position;
    pointer.data.position = screen;
    GameObject* over = RaycastAll(screen);
    if (pointer.kind == PointerKind::Mouse) UpdateHover(pointer, over);
    Release(pointer, over, true);
    if (pointer.kind == PointerKind::Touch) {
        // A lifted finger leaves what it was over, after its up and click have run. Erasing the
        // entry invalidates the pointer reference, so this must stay last.
        UpdateHover(pointer, nullptr);
        pointers_.erase(found);
    }
}

void EventSystem::Scroll(int pointerId, const Vector2& screen, const Vector2& delta) {
    Pointer& pointer = pointers_[pointerId];
    pointer.data.pointerId = pointerId;
    pointer.data.position = screen;
    pointer.data.scrollDelta = delta;
    ExecuteHierarchy<IScrollHandler>(RaycastAll(screen),
                                     [&](IScrollHandler& h) { h.OnScroll(pointer.data); });
    // Cleared so that later events of this pointer do not carry an old scroll amount.
    pointer.data.scrollDelta = {0, 0};
}

void EventSystem::CancelAll() {
    for (auto& [id, pointer] : pointers_) {
        // Pressed widgets get their up and end-of-drag events, and hovered ones their exit, before
        // the pointers are dropped; otherwise they would stay held or highlighted.
        if (pointer.pressed) Release(pointer, nullptr, false);
        UpdateHover(pointer, nullptr);
    }
    pointers_.clear();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    // The pressed object counts as well, so a pointer that slides off the widget it holds still
    // belongs to the UI.
    return found != pointers_.end() && (found->second.data.pointerEnter || found->second.data.pointerPress);
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.pressed;
}

}  // namespace platform
