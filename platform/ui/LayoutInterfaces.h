#pragma once
// The roles a component can play in the layout pass. The pass runs per axis: sizes are gathered
// bottom-up (elements), then imposed top-down (controllers), horizontal before vertical, so that a
// text's wrapped height is measured at its final width.

namespace platform {

// Reports the sizes it would like; a negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // The element with the highest priority on an object wins.
    virtual int layoutPriority() const { return 0; }
};

// Sets rectangles: its children's (layout groups) or its own (fitters, marked self controllers).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool controlsSelf() const { return false; }
    // After both axes of the whole pass, when every rectangle is final (a scroll view clamps its
    // content to the content's new size here).
    virtual void OnLayoutComplete() {}
};

// An object whose enabled ignorer says so is left out of its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace platform
