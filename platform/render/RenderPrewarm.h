#pragma once
// Gets a scene that is still loading ready to be drawn, while the loading screen shows: uploads
// the meshes and textures of its renderers (inactive ones too: job content shows later), builds
// every mesh program they can need, each with one draw that no pixel comes of (a software driver
// compiles a program's code for the state it is first drawn with), and, for a scene with a
// shadowing sun, makes the sun's map once as a frame does: its copy runs the driver's blitter,
// whose first use alone stalls a frame for hundreds of milliseconds. Then the first frame that
// shows the scene builds and uploads nothing. One task a step; without a window's renderer there
// is nothing to do.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/data/ScenePreparer.h"

namespace platform {

class GlRenderer;
class Material;
class Mesh;
class RenderSystem;
class Texture;

class RenderPrewarm final : public ScenePreparer {
public:
    explicit RenderPrewarm(RenderSystem& renders);

    void Begin(const std::vector<GameObject*>& roots) override;
    float Step() override;
    void End() override;
    // All of it at once, for a scene that is already running (the one a window starts with).
    void WarmNow(const std::vector<GameObject*>& roots);

private:
    // A program with what a first draw with it depends on: the material's blending and depth
    // writes, and its texture's filtering, wrapping and size class.
    struct ProgramUse {
        uint32_t features;
        const Material* material;
        const Mesh* mesh;
        uint32_t subMesh;
        uint32_t drawState;
    };
    void Collect(const GameObject& root, uint32_t frameFeatures, bool sunShadows, bool localLights);
    void AddProgram(uint32_t features, const Material& material, const Mesh& mesh, uint32_t subMesh);
    void AddTexture(const Texture* texture);
    void Warm(GlRenderer& gl, const ProgramUse& use);
    void WarmShadows(GlRenderer& gl) const;
    void DrawClipped(GlRenderer& gl, const Mesh& mesh, uint32_t subMesh) const;
    size_t taskCount() const { return textures_.size() + meshes_.size() + shadowTasks() + programs_.size(); }
    size_t shadowTasks() const { return warmShadows_ && !meshes_.empty() ? 1 : 0; }

    RenderSystem& renders_;
    std::vector<const Texture*> textures_;
    std::vector<const Mesh*> meshes_;
    std::vector<ProgramUse> programs_;
    size_t next_ = 0;
    int shadowTaps_ = 4;
    bool warmShadows_ = false;  // the scene has a sun that casts shadows
};

}  // namespace platform
