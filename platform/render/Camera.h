#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderTexture.h"

namespace platform {

// A view into the world. Cameras draw in ascending `depth`, so a first-person equipment camera
// (depth 1, clear Depth, its own field of view and culling mask) lands over the world camera.
// Screen points are in pixels from the bottom left of the target.
class Camera : public Component {
    HM_COMPONENT(Camera)

public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.1f;  // metres
    float farClipPlane = 500;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int cullingMask = -1;  // bit n draws objects on layer n
    float depth = 0;
    Vector4 rect{0, 0, 1, 1};            // viewport: x, y, width, height as fractions of the target
    Asset<RenderTexture> targetTexture;  // none: the screen
    bool blur = false;                   // post effect: blur what this camera drew
    float blurRadius = 1;                // strength; 1 is a soft depth-of-field look

    void Reflect(FieldVisitor& v) override;

    // Target size in pixels (the screen's or the render texture's) and the viewport within it.
    Vector2 targetSize() const;
    Vector4 pixelRect() const;
    float aspect() const;
    // The engine's frame turned into GL's: camera looks down -z, clip space -1..1.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const { return ProjectionFor(fieldOfView); }
    Matrix4 ProjectionFor(float verticalFov) const;

    // Pixels from the bottom left of the target and the distance in front of the camera (z).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    void ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;

    // The camera tagged "MainCamera", else the enabled camera drawn first; nullptr when none.
    static Camera* main();
    static const std::vector<Camera*>& all() { return RenderList<Camera>::all(); }

protected:
    void OnEnable() override { RenderList<Camera>::Add(*this, renderSlot_); }
    void OnDisable() override { RenderList<Camera>::Remove(*this, renderSlot_); }

private:
    friend class RenderList<Camera>;
    int renderSlot_ = -1;
};

}  // namespace platform

HM_ENUM_NAMES(platform::Camera::ClearFlags, "Skybox", "SolidColor", "Depth", "Nothing");
