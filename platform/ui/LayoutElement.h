/*
 * Stores fixed layout sizes and hands them out unchanged through the layout interfaces. It
 * computes nothing itself: the getters return what the setters or a field visitor last wrote.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {

// Authored sizes that override what the object's widgets report (-1 leaves a size unset).
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
    HM_COMPONENT(LayoutElement)

public:
    // Returned as stored, so an unset size reaches the caller as -1 and has to be recognised
    // there.
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    bool ignoreLayout() const override { return ignoreLayout_; }

    // The setters just store the value, without a range check and without asking for a new layout
    // pass.
    void SetMinWidth(float value) { minWidth_ = value; }
    void SetPreferredWidth(float value) { preferredWidth_ = value; }
    void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
    void SetMinHeight(float value) { minHeight_ = value; }
    void SetPreferredHeight(float value) { preferredHeight_ = value; }
    void SetFlexibleHeight(float value) { flexibleHeight_ = value; }
    void SetLayoutPriority(int value) { layoutPriority_ = value; }
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }

    void Reflect(FieldVisitor& v) override;

private:
    bool ignoreLayout_ = false;
    // Starts unset. Zero would not do as the default, because it is a size in its own right.
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace platform
