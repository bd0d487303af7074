/*
 * Registers the mask's component type and finds its rectangle through its object; the clipping
 * itself is not done here.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/UiObject.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<RectMask2D>().done();
}

RectTransform& RectMask2D::rectTransform() const {
    return UiObject::Rect(gameObject());
}

}  // namespace platform
