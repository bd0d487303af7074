/*
 * Copies the current scene manager's load progress into the fill amount of the Image on the same
 * object, on enabling and on each update.
 */
#include "platform/ui/LoadingBar.h"

#include "platform/core/GameObject.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<LoadingBar>().done();
}  // namespace

void LoadingBar::OnEnable() {
    Update();
}

void LoadingBar::Update() {
    const SceneManager* scenes = SceneManager::current();
    Show(scenes ? scenes->loadProgress() : 0.f);
}

// Does nothing without an Image, and writes only when the value differs.
void LoadingBar::Show(float share) {
    Image* image = gameObject().GetComponent<Image>();
    if (image && image->fillAmount != share) image->fillAmount = share;
}

}  // namespace platform
