#pragma once
// Gets a scene that is still loading ready to be drawn, while the loading screen shows: uploads
// the meshes and textures of its renderers (inactive ones too: job content shows later) and
// builds every mesh program they can need, each with one draw that no pixel comes of, since a
// software driver compiles a program's code for the state it is drawn with on its first draw.
// Then the first frame that shows the scene builds and uploads nothing. One task a step; without
// a window's renderer there is nothing to do.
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
    size_t taskCount() const { return textures_.size() + meshes_.size() + programs_.size(); }

    RenderSystem& renders_;
    std::vector<const Texture*> textures_;
    std::vector<const Mesh*> meshes_;
    std::vector<ProgramUse> programs_;
    size_t next_ = 0;
    int shadowTaps_ = 4;
};

}  // namespace platform
