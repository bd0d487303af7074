/*
 * Maps between world space and target pixels for one camera. The target's size and the viewport
 * fractions give a pixel rectangle, whose shape sets the projection's aspect; with the view matrix
 * this carries points to the screen and screen points back to rays. The matrices are worked out on
 * request, so a changed field or transform shows in the next call.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<Camera>().done();
}

void Camera::Reflect(FieldVisitor& v) {
    Field(v, "fieldOfView", fieldOfView);
    Field(v, "nearClipPlane", nearClipPlane);
    Field(v, "farClipPlane", farClipPlane);
    Field(v, "clearFlags", clearFlags);
    Field(v, "backgroundColor", backgroundColor);
    Field(v, "cullingMask", cullingMask);
    Field(v, "depth", depth);
    Field(v, "rect", rect);
    Field(v, "targetTexture", targetTexture);
    Field(v, "blur", blur);
    Field(v, "blurRadius", blurRadius);
}

Vector2 Camera::targetSize() const {
    if (const RenderTexture* target = targetTexture.get())
        return {static_cast<float>(target->width()), static_cast<float>(target->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector4 Camera::pixelRect() const {
    const Vector2 size = targetSize();
    return {rect.x * size.x, rect.y * size.y, rect.z * size.x, rect.w * size.y};
}

float Camera::aspect() const {
    const Vector4 pixels = pixelRect();
    // A viewport without height gives 1 instead of a division by zero.
    return pixels.w > 0 ? pixels.z / pixels.w : 1.f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Camera space keeps the engine's axes (z forward); GL's view looks down -z.
    const Transform& t = transform();
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The flip comes after the inverse: a point 5 m ahead gets view z -5, which WorldToScreenPoint
    // negates to return 5.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionFor(float verticalFov) const {
    const float nearPlane = std::max(nearClipPlane, 0.001f);
    // The projection divides by far minus near, so far is held at least 0.1% beyond: near 0.1 with
    // far 0 gives 0.1001.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(glm::radians(std::clamp(verticalFov, 1.f, 179.f)), aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    const Vector4 pixels = pixelRect();
    // w is zero for points level with the camera, where the division would fail. Points behind it
    // still get an x and y, so callers must check that z is positive.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {pixels.x + (clip.x / w * 0.5f + 0.5f) * pixels.z,
            pixels.y + (clip.y / w * 0.5f + 0.5f) * pixels.w, -view.z};
}

void Camera::ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const {
    const Vector4 pixels = pixelRect();
    const Vector2 ndc{(screen.x - pixels.x) / pixels.z * 2 - 1, (screen.y - pixels.y) / pixels.w * 2 - 1};
    const Matrix4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vector4 nearPoint = inverse * Vector4(ndc, -1, 1);
    Vector4 farPoint = inverse * Vector4(ndc, 1, 1);
    // Undoing a perspective projection needs this divide by w. The ray starts on the near plane,
    // not at the camera.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    origin = Vector3(nearPoint);
    direction = math::SafeNormalize(Vector3(farPoint - nearPoint));
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : all()) {
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        // The strict comparison keeps the camera listed first when depths are equal.
        if (!first || camera->depth < first->depth) first = camera;
    }
    return first;
}

}  // namespace platform
