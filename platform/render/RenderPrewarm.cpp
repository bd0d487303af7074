/*
 * Turns the roots of a scene into lists of textures, meshes and program uses without duplicates,
 * then works through them one task at a time on the GL backend. Begin must come first: it gathers
 * the lights and settings of the whole scene, since these decide which program variants the
 * renderers need. Step then takes textures, meshes, programs and the shadow map in that order, and
 * End forgets the lists. They hold plain pointers, so the scene's assets must stay alive until
 * End.
 */
#include "platform/render/RenderPrewarm.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

// A power of two has a single bit set, so removing the lowest one leaves zero: 64 & 63 is 0, but
// 96 & 95 is 64. Zero itself would pass that test, hence the check for a positive size.
bool PowerOfTwo(int size) {
    return size > 0 && (size & (size - 1)) == 0;
}

// What of a texture the driver's code for a draw depends on besides the program.
uint32_t SamplerState(const Texture& texture) {
    // The filter starts at bit 0, the wrap at bit 2 and the size class is bit 3: filter 1, wrap 1
    // and a 256 x 256 texture give 1 + 4 + 8 = 13.
    return static_cast<uint32_t>(texture.filter) | static_cast<uint32_t>(texture.wrap) << 2 |
           static_cast<uint32_t>(PowerOfTwo(texture.width()) && PowerOfTwo(texture.height())) << 3;
}

const Texture& DrawnTexture(const Material& material) {
    if (&material == Material::Placeholder().get()) return *Texture::Placeholder();
    return material.texture ? *material.texture : *Texture::White();
}

const RenderSettings* SettingsIn(const std::vector<GameObject*>& roots) {
    for (const GameObject* root : roots)
        if (const RenderSettings* settings = root->GetComponentInChildren<RenderSettings>(true)) return settings;
    return nullptr;
}

}  // namespace

RenderPrewarm::RenderPrewarm(RenderSystem& renders) : renders_(renders) {}

void RenderPrewarm::Begin(const std::vector<GameObject*>& roots) {
    // Drops what an earlier scene left, even when the return below is taken, so a load given up
    // halfway leaves no stale pointers.
    End();
    const GlRenderer* gl = renders_.backend();
    if (!gl) return;
    shadowTaps_ = gl->shadowTaps;
    // The frame's part of a program: the new scene's fog and saturation, as its first frame has them.
    const RenderSettings* own = SettingsIn(roots);
    const RenderSettings& settings = own ? *own : RenderSettings::Active();
    uint32_t frameFeatures = settings.saturation == 0 ? GlShaders::kFullColour : 0;
    if (settings.fog)
        frameFeatures |= settings.fogMode == RenderSettings::FogMode::Linear ? GlShaders::kFogLinear : GlShaders::kFogExp;
    bool sunShadows = false, localLights = false;
    std::vector<Light*> lights;
    // Lights are gathered from every root before the renderers are looked at, because a lamp under
    // one root can light objects under another.
    for (const GameObject* root : roots) {
        lights.clear();
        root->GetComponentsInChildren(lights, true);
        for (const Light* light : lights) {
            sunShadows = sunShadows || (light->type == Light::Type::Directional && light->shadows);
            localLights = localLights || light->type != Light::Type::Directional;
        }
    }
    for (const GameObject* root : roots) Collect(*root, frameFeatures, sunShadows, localLights);
    warmShadows_ = sunShadows;
    Log::Info("Warming up {} textures, {} meshes and {} program uses for the scene being loaded", textures_.size(),
              meshes_.size(), programs_.size());
}

void RenderPrewarm::Collect(const GameObject& root, uint32_t frameFeatures, bool sunShadows, bool localLights) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    const uint32_t shadowBit = shadowTaps_ >= 4 ? GlShaders::kShadow4 : GlShaders::kShadow1;
    for (const MeshRenderer* renderer : renderers) {
        const Mesh* mesh = renderer->sharedMesh();
        if (!mesh) continue;
        const bool skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer) != nullptr;
        for (const Mesh* drawn : {mesh, static_cast<const Mesh*>(renderer->lodMesh.get())}) {
            if (drawn && std::find(meshes_.begin(), meshes_.end(), drawn) == meshes_.end()) meshes_.push_back(drawn);
        }
        // A batch's program has what any of its objects needs: each mix of shadow and lights.
        const bool shadowed = sunShadows && renderer->receiveShadows;
        for (uint32_t s = 0; s < mesh->subMeshes.size(); ++s) {
            const Material& material = renderer->sharedMaterial(s);
            AddTexture(&DrawnTexture(material));
            uint32_t base = GlRenderer::MaterialFeatures(material) | frameFeatures;
            // A skinned renderer drops the cutout variant, and gets the skinning one only if its
            // mesh carries skin data.
            if (skinned) base = (base & ~GlShaders::kCutout) | (mesh->skinned() ? GlShaders::kSkinned : 0);
            // With shadows and local lights both possible this gives four variants; where one is
            // not, its two values are both 0 and AddProgram drops the repeats.
            for (const uint32_t shadow : {0u, shadowed ? shadowBit : 0u})
                for (const uint32_t lit : {0u, localLights ? GlShaders::kPointLights : 0u})
                    AddProgram(base | shadow | lit, material, *mesh, s);
        }
    }
}

void RenderPrewarm::AddTexture(const Texture* texture) {
    if (std::find(textures_.begin(), textures_.end(), texture) == textures_.end()) textures_.push_back(texture);
}

void RenderPrewarm::AddProgram(uint32_t features, const Material& material, const Mesh& mesh, uint32_t subMesh) {
    const uint32_t key = GlShaders::Normalised(features);
    // The sampler bits sit above the low byte, which is left to the material's mode: state 13 with
    // mode 1 gives 13 * 256 + 1 = 3329. The first material and mesh found for a pair of keys stand
    // for the later ones.
    const uint32_t drawState = SamplerState(DrawnTexture(material)) << 8 | static_cast<uint32_t>(material.mode);
    for (const ProgramUse& use : programs_)
        if (use.features == key && use.drawState == drawState) return;
    programs_.push_back({key, &material, &mesh, subMesh, drawState});
}

float RenderPrewarm::Step() {
    GlRenderer* gl = renders_.backend();
    if (!gl || next_ >= taskCount()) return 1;
    // The index runs through the lists end to end. With 3 textures, 2 meshes, 4 programs and a
    // shadow task, task 5 is programs_[0] and task 9 the shadow map; the tenth call returns 10 /
    // 10 = 1, which tells the caller to stop.
    const size_t task = next_++;
    if (task < textures_.size()) {
        gl->Upload(*textures_[task]);
    } else if (task < textures_.size() + meshes_.size()) {
        gl->Upload(*meshes_[task - textures_.size()]);
    } else if (task < textures_.size() + meshes_.size() + programs_.size()) {
        Warm(*gl, programs_[task - textures_.size() - meshes_.size()]);
    } else {
        WarmShadows(*gl);
    }
    return static_cast<float>(next_) / static_cast<float>(taskCount());
}

// One draw of the mesh with the program and material as a frame would draw it, far behind the
// eye: clipped away whole, after the driver has made its code for this program, texture and
// blending.
void RenderPrewarm::Warm(GlRenderer& gl, const ProgramUse& use) {
    GlProgram& program = gl.MeshProgram(use.features);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.screenFramebuffer_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, gl.staticShadow_.texture);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    gl.SetFrameUniforms(program, glm::perspective(1.f, 1.f, 0.1f, 10.f), Vector3(0));
    gl.SetMaterial(program, *use.material);
    glDepthMask(use.material->transparent() ? GL_FALSE : GL_TRUE);
    DrawClipped(gl, *use.mesh, use.subMesh);
    // A depth mask left off would also block later depth clears, so it goes back on whatever the
    // material was.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// The sun's map as the first frame makes it: a caster drawn into the static map, and the copy
// of that map under the moving casters, which runs the driver's blitter (its programs too are
// compiled on first use).
void RenderPrewarm::WarmShadows(GlRenderer& gl) const {
    const GLsizei size = gl.shadowMapSize;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.staticShadow_.framebuffer);
    glViewport(0, 0, size, size);
    gl.UseShadowDepthState();
    const Matrix4 viewProj = glm::perspective(1.f, 1.f, 0.1f, 10.f);
    glUniformMatrix4fv(gl.depth_->u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // front() needs a mesh; shadowTasks() counts this task only when there is one.
    DrawClipped(gl, *meshes_.front(), 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.staticShadow_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.liveShadow_.framebuffer);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    gl.liveShadowValid_ = false;  // it now holds the static map alone
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
}

void RenderPrewarm::DrawClipped(GlRenderer& gl, const Mesh& mesh, uint32_t subMesh) const {
    gl.instances_.clear();
    // The eye is at the origin looking along -z, so an object at z = +1000 gets a negative clip w
    // and none of its triangles survive, as long as the mesh reaches less than 1000 units towards
    // the eye.
    gl.instances_.push_back(GlRenderer::PlainInstance(glm::translate(Matrix4(1), Vector3(0, 0, 1000))));
    gl.UploadInstances();
    glBindVertexArray(gl.Upload(mesh).vao);
    gl.BindInstances(0);
    const Mesh::SubMesh& range = mesh.subMeshes[subMesh];
    // GL takes the start as a byte offset into the index buffer: an indexStart of 300 becomes
    // 1200.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(range.indexStart) * sizeof(uint32_t)), 1);
    glBindVertexArray(0);
}

void RenderPrewarm::WarmNow(const std::vector<GameObject*>& roots) {
    Begin(roots);
    // Step also returns 1 without a backend or with no tasks, so the loop ends for an empty scene
    // too.
    while (Step() < 1) {
    }
    End();
}

void RenderPrewarm::End() {
    textures_.clear();
    meshes_.clear();
    programs_.clear();
    next_ = 0;
}

}  // namespace platform
