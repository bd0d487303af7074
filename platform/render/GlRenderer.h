#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MipChain.h"
#include "platform/render/RenderStats.h"

namespace platform {

class Camera;
struct Frustum;
class Light;
class MeshRenderer;
class RenderSettings;
class Room;
class Texture;

// The GLES 3.0 renderer: shadow map, per-camera opaque (instanced, sorted by material and mesh),
// sky, outlines, transparent, lines and particles, then the blur per camera and the colour
// saturation on the way to the screen. Needs the GL context current for its whole life.
class GlRenderer {
public:
    // nullptr with `error` when even the fallback shaders do not build.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws every enabled camera into the default framebuffer of `width` x `height` pixels.
    void Render(int width, int height, RenderStats& stats);
    // The GL texture for `texture` (uploaded if needed), for the 2D pass.
    GLuint TextureName(const Texture& texture);
    // Builds a program from sources; a program that does not build is reported once (its name and
    // the compiler's log) and the magenta program stands in.
    GlProgram& BuildProgram(const std::string& name, const char* vertex, const char* fragment);

    int shadowMapSize = 1024;  // texels a side; set before Create
    // Programs built since creation, the fixed ones included.
    size_t programCount() const { return programs_.size(); }
    // Times the moving casters were drawn into the sun's map (over the static one), since creation.
    int64_t shadowMapDraws() const { return shadowMapDraws_; }

    // Set from the quality setting (RenderQuality) whenever it changes.
    float shadowDistance = 40;  // metres from the camera that shadows reach
    int shadowTaps = 4;         // 1 or 4 depth comparisons a pixel
    int lightLimit = 4;         // point and spot lights per object, nearest first (at most 4)
    float renderScale = 1;      // of the 3D scene against the window
    bool postEffects = true;
    bool trilinear = true;
    // Each pass waits for its pixels and counts the CPU time of every thread, so that its time in
    // the stats is its own cost; slower, for profiling.
    bool finishPasses = false;

private:
    friend class RenderPrewarm;  // builds and uploads ahead of the first frame, as a frame would
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0, skinVbo = 0;
        uint32_t version = 0;
        int64_t lastUsed = 0;
    };
    struct GpuTexture {
        GLuint texture = 0, framebuffer = 0, depth = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
        bool mipmaps = false;
    };
    struct DrawItem {
        const Mesh* mesh;
        const Material* material;
        const Matrix4* matrix;
        uint32_t subMesh;
        uint32_t features;             // of its program (GlShaders::kUnlit, ...)
        float distance;                // to the camera, for ordering
        bool floor;                    // flat and below the eye: it hides nothing standing on it
        Vector4 lights;                // indices of the point and spot lights that reach it, -1 for none
        const MeshRenderer* renderer;  // its tint and atlas rectangle; nullptr for none
    };
    struct Caster {
        const Mesh* mesh;
        const Matrix4* matrix;
        uint32_t subMesh;
        bool isStatic;  // goes into the cached map
        bool cullBack;  // false for double-sided materials
    };
    // What the GPU reads per drawn object; see BindInstances for the attribute locations.
    struct Instance {
        Matrix4 model;
        Vector4 lights;
        Vector4 colour;
        Vector4 uvRect;  // scale and offset into a texture atlas
    };
    static constexpr GLuint kInstanceVectors = sizeof(Instance) / sizeof(Vector4);
    struct Batch {
        size_t first, last;
        float order;
        uint32_t features;  // what its objects need together
    };
    struct ColourVertex {
        Vector3 position;
        Color colour;
        Vector2 uv;
    };
    struct Target {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct ShadowMap {
        GLuint framebuffer = 0, texture = 0;
    };
    struct Lights {
        int count = 0;
        Vector4 position[8], colour[8], direction[8], cone[8];
        Vector3 sunDirection{0, 1, 0};
        Vector3 sunColour{0};
        bool sunShadows = false;
        const Light* sun = nullptr;
    };

    GlRenderer() = default;
    bool Init(std::string& error);

    GpuMesh& Upload(const Mesh& mesh);
    void UploadSkin(const Mesh& mesh, GpuMesh& gpu);
    GpuTexture& Upload(const Texture& texture);
    void EnsureTarget(Target& target, int width, int height, bool withDepth);
    void EvictUnused();

    void GatherLights(const Vector3& cameraPosition);
    bool CreateShadowMap(ShadowMap& map);
    void RenderShadowMap(const Camera& camera);
    Matrix4 ShadowViewProjection(const Camera& camera, const Light& sun) const;
    void DrawCasters(size_t begin, size_t end);
    void UseShadowDepthState();
    void DrawShadowCasters(const Matrix4& lightViewProj, bool refresh, int staticCasters,
                           bool skinnedCasters);
    void RenderCamera(const Camera& camera, int screenWidth, int screenHeight);
    void CollectDraws(const Camera& camera, const Matrix4& viewProj, const Vector3& eye);
    void FindOccluders(const Camera& camera, const Frustum& frustum, const Vector3& eye);
    bool Occluded(const MeshRenderer& renderer, const MeshBounds& bounds) const;
    void DrawMeshItems(std::vector<DrawItem>& items, const Camera& camera, const Matrix4& view,
                       bool transparent);
    void DrawSkinned(const Camera& camera, const Matrix4& view);
    void DrawSkinnedCasters(const Matrix4& lightViewProj, size_t firstInstance);
    void DrawSky(const Camera& camera, const Matrix4& view);
    void DrawOutlines(const Matrix4& viewProj, float aspect);
    void DrawLines(const Camera& camera, const Matrix4& viewProj);
    void DrawParticles(const Camera& camera, const Matrix4& viewProj);
    void DrawColouredBatches(const Matrix4& viewProj);
    // Blurs the camera's `pixelRect` of the scene at half resolution; when no camera draws after
    // it, the composite takes the blurred picture to the window instead of a copy back.
    void BlurRegion(const Vector4& pixelRect, float radius, int width, int height, bool lastOnScreen);
    void DrawBlurred(const Vector4& rect, int width, int height, int sceneWidth, int sceneHeight);
    void Composite(int width, int height);
    // True when a post effect needs the picture in an off-screen target first.
    bool NeedsSceneTarget() const;
    void ApplyQuality(int height);

    static Instance InstanceOf(const DrawItem& item);
    static Instance PlainInstance(const Matrix4& model);
    Vector4 NearestLights(const MeshBounds& bounds) const;
    void SetFrameUniforms(GlProgram& program, const Matrix4& viewProj, const Vector3& eye);
    void SetMaterial(GlProgram& program, const Material& material);
    void SetBlend(Material::Mode mode);
    void BindInstances(size_t first);
    void UploadInstances();
    void DrawSubMesh(const Mesh& mesh, uint32_t subMesh, GLsizei instances);
    // The mesh program with `features`, built on first use.
    GlProgram& MeshProgram(uint32_t features);
    static uint32_t MaterialFeatures(const Material& material);
    uint32_t ObjectFeatures(bool receiveShadows, const Vector4& lights) const;
    void SetFrameFeatures();  // from the camera's fog and saturation

    std::vector<std::unique_ptr<GlProgram>> programs_;
    GlProgram* magenta_ = nullptr;
    GlProgram *depth_ = nullptr, *outline_ = nullptr, *sky_ = nullptr, *coloured_ = nullptr, *blit_ = nullptr,
              *blur_ = nullptr, *depthSkinned_ = nullptr;
    std::array<GlProgram*, GlShaders::kMeshVariants> meshPrograms_{};
    uint32_t frameFeatures_ = 0;
    std::unordered_map<uint32_t, GpuMesh> meshes_;
    std::unordered_map<uint32_t, GpuTexture> textures_;
    MipChain mipChain_;
    std::vector<uint32_t> destroyedTextures_;
    GLuint instanceBuffer_ = 0, colourVao_ = 0, colourBuffer_ = 0, emptyVao_ = 0;
    size_t instanceCapacity_ = 0, colourCapacity_ = 0;
    // Static casters drawn once into staticShadow_; moving ones each frame over a copy of it.
    ShadowMap staticShadow_, liveShadow_;
    GLuint sampledShadow_ = 0;
    bool staticShadowValid_ = false;
    Matrix4 staticShadowViewProj_{0};
    uint64_t staticShadowSignature_ = 0;  // of the static casters drawn into it (see Signature)
    int64_t shadowMapDraws_ = 0;
    // The moving casters as drawn into liveShadow_, so that a frame where none moved reuses it.
    struct DrawnCaster {
        uint32_t mesh, version, subMesh;
        bool cullBack;
        Matrix4 matrix;
        bool operator==(const DrawnCaster&) const = default;
    };
    static DrawnCaster Drawn(const Caster& caster);
    static uint64_t Signature(const Caster& caster);
    std::vector<DrawnCaster> liveCasters_;
    bool liveShadowValid_ = false;
    Target scene_, blurA_, blurB_;
    GLuint screenFramebuffer_ = 0;   // where screen cameras draw: the window's, or scene_ for post effects
    bool windowHasStencil_ = false;  // outlines need it
    const Camera* lastOnScreen_ = nullptr;
    bool blurInComposite_ = false;
    Vector4 blurRect_{0};
    float saturation_ = 1;  // of the camera being drawn; render textures stay unchanged
    Matrix4 shadowMatrix_{0};
    Matrix4 shadowViewProj_{1};  // the sun's, without the bias to texture space
    Lights lights_;

    // Reused every frame so that drawing allocates nothing once warmed up.
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<Caster> casters_;
    std::vector<const MeshRenderer*> highlighted_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<const Room*> visibleRooms_;
    // Static boxes large enough to hide what stands behind them, the most of the view first.
    struct Occluder {
        Matrix4 toBox;  // world to the box mesh's own space
        Vector3 eye;    // the camera, in that space
        const MeshRenderer* renderer;
        float score;  // its largest face over the square of its distance
    };
    static constexpr int kMaxOccluders = 12;
    std::array<Occluder, kMaxOccluders> occluders_{};
    int occluderCount_ = 0;
    std::vector<std::pair<const Room*, const Room*>> openings_;
    std::vector<ColourVertex> colourVertices_;
    struct ColourBatch {
        const Material* material;
        GLint first;
        GLsizei count;
    };
    std::vector<ColourBatch> colourBatches_;
    std::vector<std::pair<float, const Light*>> lightOrder_;

    uint32_t qualityVersion_ = 0;
    int qualityHeight_ = 0;
    RenderStats* stats_ = nullptr;
    int64_t frame_ = 0;
};

}  // namespace platform
