#pragma once

namespace platform {

class Camera;

// Small scenes built in code for render checks, screenshots and the frame benchmark. Objects go
// into the active scene; the assets come from the assets folder.
class DemoScene {
public:
    // Ground, boxes and primitives, the textured crate model, a sun with shadows, a spot light, a
    // guide line, fire and smoke, a glass pane and one highlighted object. Returns the camera.
    static Camera* BuildFixture();
    // `renderers` mesh renderers in a grid over a large ground, in eight materials and four meshes,
    // with a shadowing sun and a few point lights; the camera looks across it.
    static Camera* BuildCrowd(int renderers);
    // A town's weight: a street of a dozen houses, fences, lamps, trees and props, 5,000
    // renderers in 40 materials (about 100,000 triangles in view from the street), a shadowing sun
    // and 8 street lamps; the nearest house on the right is furnished inside. Scenery is static.
    // The camera stands in the street looking along it.
    static Camera* BuildTown();
};

}  // namespace platform
