#pragma once
#include <map>

#include "platform/core/EngineSystem.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

// Turns raw pointer input into widget events on the topmost ray target: down, up, click, enter,
// exit, drag and scroll. Each pointer id (a finger, the mouse) is tracked on its own, so several
// fingers can hold several widgets at once. The input layer and tests feed it screen pixels from
// the bottom left. For touch, a finger enters on down and exits on up; the mouse hovers.
class EventSystem : public EngineSystem {
public:
    enum class PointerKind { Touch, Mouse };

    EventSystem();
    ~EventSystem() override;
    // The most recently created event system still alive, or nullptr.
    static EventSystem* current();

    void PointerDown(int pointerId, const Vector2& screen, PointerKind kind = PointerKind::Touch,
                     PointerEventData::Button button = PointerEventData::Button::Left);
    void PointerMove(int pointerId, const Vector2& screen, PointerKind kind = PointerKind::Touch);
    void PointerUp(int pointerId, const Vector2& screen);
    void Scroll(int pointerId, const Vector2& screen, const Vector2& delta);
    // Ends every pointer without clicks (the app lost focus).
    void CancelAll();

    // The object whose graphic is the topmost ray target under the point, over all root canvases.
    GameObject* RaycastAll(const Vector2& screen) const;
    // Whether a pointer is down on, or (mouse) over, a widget: the game then ignores it.
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerPressed(int pointerId) const;

    float pixelDragThreshold = 10;

private:
    struct Pointer {
        PointerEventData data;
        PointerKind kind = PointerKind::Touch;
        bool pressed = false;
    };
    void UpdateHover(Pointer& pointer, GameObject* target);
    void BeginDragIfMoved(Pointer& pointer);
    void Release(Pointer& pointer, GameObject* over, bool allowClick);

    std::map<int, Pointer> pointers_;
    EventSystem* previous_ = nullptr;
};

}  // namespace platform
