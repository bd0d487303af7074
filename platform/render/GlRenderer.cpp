/*
 * Draws the scene's cameras with GLES 3, from a shared sun shadow map to the picture in the
 * window. Render orders the cameras, fits the quality settings, refreshes the shadow map, and for
 * each camera gathers lights, culls renderers into draw lists and draws them pass by pass; blur
 * and a reduced scale go through an offscreen picture that Composite copies to the window. GPU
 * copies of meshes and textures are made on first use and renewed when their version changes.
 * Passes share the instance and vertex buffers, so a pass fills them, draws, and leaves them to
 * the next. A current GL context is required throughout.
 */
#include "platform/render/GlRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Portal.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Room.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

namespace {

// Serves both as the age limit and as the interval between checks in Render. A mesh last drawn on
// frame 599 goes at frame 1200, one last drawn on frame 600 is exactly 600 old then and goes at
// frame 1800, so an idle mesh is kept for 601 to 1200 frames.
constexpr int64_t kEvictAfterFrames = 600;

// Squares the channels as a cheap step from display values to linear light, then applies the
// intensity: a channel of 0.5 at intensity 2 gives 0.25 * 2 = 0.5. Light and ambient colours go
// through here.
Vector3 Linear(const Color& c, float intensity = 1) {
    return Vector3(c.r * c.r, c.g * c.g, c.b * c.b) * intensity;
}
// Channels as they are, for the fog and sky colours, which are not treated as light. Mixing this
// up with Linear would darken them: 0.5 would become 0.25.
Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// The six clip planes of a view-projection matrix, taken from its rows: a point is inside when -w
// <= x, y, z <= w, so row w plus or minus another row gives a plane whose positive side is inside.
// For an identity matrix the first plane is (1, 0, 0, 1), meaning x >= -1. The planes are not
// normalised; the test below needs just the sign.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& m) {
        // glm indexes by column first, so a row is collected across the four columns.
        const Vector4 rowX(m[0][0], m[1][0], m[2][0], m[3][0]), rowY(m[0][1], m[1][1], m[2][1], m[3][1]),
            rowZ(m[0][2], m[1][2], m[2][2], m[3][2]), rowW(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = rowW + rowX;
        planes[1] = rowW - rowX;
        planes[2] = rowW + rowY;
        planes[3] = rowW - rowY;
        planes[4] = rowW + rowZ;
        planes[5] = rowW - rowZ;
    }
    // Compares the box corner that lies farthest along the plane's normal: if even that one is
    // outside, the box is. With the plane x >= -1, a box centred at -3 with half size 1 gives -3 +
    // 1 + 1 = -1 and is rejected. The test errs towards drawing: a box beyond a corner of the view
    // can pass although it is out of sight.
    bool Sees(const MeshBounds& box) const {
        const Vector3 centre = box.center(), extents = box.extents();
        for (const Vector4& p : planes) {
            const Vector3 n(p);
            if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extents) < 0) return false;
        }
        return true;
    }
};

namespace {

// Whether the segment from `from` to `to` runs at least `depth` metres (in the box's space)
// through the box [min, max] before it ends there: slab by slab.
bool PassesThrough(const Vector3& from, const Vector3& to, const MeshBounds& box) {
    const Vector3 d = to - from;
    // Fractions of the segment at which it enters and leaves the box. With a box from -0.5 to 0.5,
    // a line from x = -10 to x = 10 enters at 9.5 / 20 = 0.475 and leaves at 0.525, so its end is
    // behind the box. A line that ends on the near face enters at 1 and does not count. Starting
    // at 0 and 1 confines the test to the segment itself.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // A line parallel to this pair of faces would divide by nearly zero. It either lies
        // between them for its whole length, and the axis sets no limit, or it misses the box.
        if (std::abs(d[axis]) < 1e-9f) {
            if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
            continue;
        }
        float t0 = (box.min[axis] - from[axis]) / d[axis], t1 = (box.max[axis] - from[axis]) / d[axis];
        // Travelling in the negative direction meets the max face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // Something touching the near face is not behind it: the segment must go well in.
    return enter < 0.98f;
}

// Adds the time, draw calls and triangles between its construction and its end to one pass. With
// `finish`, the rasteriser's work is waited for at both ends and the time is the CPU time of the
// whole process (every rasteriser thread): the pass's own cost, which a busy machine disturbs less.
class PassScope {
public:
    PassScope(RenderStats& stats, RenderPass pass, bool finish)
        : stats_(stats),
          pass_(stats.pass(pass)),
          drawCalls_(stats.drawCalls),
          triangles_(stats.triangles),
          finish_(finish) {
        // The clock is read again after the wait, so work queued by earlier passes is not charged
        // to this one.
        if (finish_) {
            glFinish();
            start_ = Now();
        }
    }
    ~PassScope() {
        if (finish_) glFinish();
        // Added rather than assigned, because a pass runs once per camera; Render zeroes the sums
        // at the start of the frame.
        pass_.milliseconds += static_cast<float>(Now() - start_);
        pass_.drawCalls += stats_.drawCalls - drawCalls_;
        pass_.triangles += stats_.triangles - triangles_;
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    RenderStats& stats_;
    RenderStats::Pass& pass_;
    int drawCalls_;
    long long triangles_;
    bool finish_;
    // Members are initialised in the order they are declared, and Now() reads finish_. This one
    // must therefore stay below it.
    double start_ = Now();

    double Now() const {
        // Wall time when nothing is waited for. It measures how long issuing the commands took,
        // which is not the time the GPU spends on them.
        if (!finish_)
            return std::chrono::duration<double, std::milli>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        return static_cast<double>(cpu.tv_sec) * 1000 + static_cast<double>(cpu.tv_nsec) / 1e6;
    }
};

// The rooms the camera sees: its own (nullptr for outdoors), then every room reached through
// open portals in view, room after room. Portals do not narrow the view; a room seen past the
// edge of a doorway is drawn, one behind a shut door is not.
void FindVisibleRooms(const Frustum& frustum, const Vector3& eye, std::vector<const Room*>& visible,
                      std::vector<std::pair<const Room*, const Room*>>& openings) {
    // With no rooms in the scene the list stays empty, and that is fine for the callers: they look
    // up a renderer's room just when it has one.
    visible.clear();
    if (Room::all().empty()) return;
    openings.clear();
    for (const Portal* portal : Portal::all())
        if (portal->open && frustum.Sees(portal->worldBounds()))
            openings.emplace_back(portal->front(), portal->back());
    // Stays null when no room holds the eye. Null is then put in the list like a room and stands
    // for outdoors, so portals that lead outside work by the same rule as those between rooms.
    const Room* start = nullptr;
    for (const Room* room : Room::all())
        if (room->Contains(eye)) {
            start = room;
            break;
        }
    visible.push_back(start);
    // The list grows while it is walked, hence the index and the copied pointer: an iterator would
    // break when the vector reallocates. A room is added once, so rooms joined in a ring still
    // come to an end. From a kitchen with open portals to a hall and from the hall to outdoors,
    // the list becomes kitchen, hall, null.
    for (size_t i = 0; i < visible.size(); ++i) {
        const Room* from = visible[i];
        for (const auto& [front, back] : openings) {
            // Skips a portal with the same room on both sides, and one that does not touch the
            // room being expanded.
            if (front == back || (front != from && back != from)) continue;
            const Room* to = front == from ? back : front;
            if (std::find(visible.begin(), visible.end(), to) == visible.end()) visible.push_back(to);
        }
    }
}

// Layer 3 is drawn when bit 3 (value 8) of the mask is set. The range is checked first because
// shifting a 32-bit value by 32 or more, or by a negative count, is undefined; such layers are not
// drawn.
bool OnLayer(const Camera& camera, const GameObject& object) {
    const int layer = object.layer();
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(camera.cullingMask) >> layer) & 1u);
}

// Built on first use and kept until the program ends, so the batches can hold a plain pointer to
// it. The colour is white because the line's own colours come with its vertices.
const Material& DefaultLineMaterial() {
    static const std::shared_ptr<Material> white = [] {
        auto material = Material::Create({1, 1, 1, 1}, Material::Shader::Unlit);
        material->mode = Material::Mode::Transparent;
        return material;
    }();
    return *white;
}

const Material& DefaultParticleMaterial() {
    static const std::shared_ptr<Material> soft = [] {
        auto material = Material::Create({1, 1, 1, 1}, Material::Shader::Particle);
        material->mode = Material::Mode::Transparent;
        material->texture = Texture::SoftParticle();
        return material;
    }();
    return *soft;
}

}  // namespace

namespace {

// A software rasteriser (llvmpipe) mallocs and frees its per-frame bins and buffer copies by the
// thousand; with glibc's defaults the heap is trimmed and regrown, and large blocks are mapped and
// unmapped, every frame (hundreds of brk and mmap calls). Holding on to freed memory makes the
// next frame reuse it instead.
void KeepFreedMemoryForTheNextFrame() {
#if defined(__GLIBC__)
    // Sizes in bytes, shifted by 20 for MiB: up to 256 MiB of free memory at the top of the heap
    // is kept instead of being returned, and the heap grows by an extra 16 MiB at a time.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
}

}  // namespace

// The allocator is set up before Init makes the first GL calls. Destroyed textures are tracked
// just from success on, since EvictUnused is what collects their ids. A failed Init returns null
// with the reason in `error`.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    KeepFreedMemoryForTheNextFrame();
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(error)) return nullptr;
    Texture::TrackDestroyed(true);
    return renderer;
}

// Must run while the context is still current. GL ignores the name 0 in these delete calls, so
// entries without a skin buffer or framebuffer, and a renderer whose Init failed half way, need no
// special case. The programs delete themselves when their owning pointers go.
GlRenderer::~GlRenderer() {
    Texture::TrackDestroyed(false);
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteBuffers(1, &mesh.skinVbo);
    }
    for (auto& [id, texture] : textures_) {
        glDeleteTextures(1, &texture.texture);
        glDeleteFramebuffers(1, &texture.framebuffer);
        glDeleteRenderbuffers(1, &texture.depth);
    }
    for (Target* target : {&scene_, &blurA_, &blurB_}) {
        glDeleteFramebuffers(1, &target->framebuffer);
        glDeleteTextures(1, &target->colour);
        glDeleteRenderbuffers(1, &target->depth);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &colourBuffer_);
    glDeleteVertexArrays(1, &colourVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (ShadowMap* map : {&liveShadow_, &staticShadow_}) {
        glDeleteFramebuffers(1, &map->framebuffer);
        glDeleteTextures(1, &map->texture);
    }
}

// A program that fails is reported and replaced by the magenta one, so drawing carries on and the
// broken surfaces stand out. It depends on magenta_, which Init therefore builds first without
// this helper. The reference stays good while more programs are added, because the list holds
// pointers to them.
GlProgram& GlRenderer::BuildProgram(const std::string& name, const char* vertex, const char* fragment) {
    std::string error;
    auto program = GlProgram::Build(name, vertex, fragment, error);
    if (!program) {
        Log::Error("{}; drawing its surfaces magenta", error);
        return *magenta_;
    }
    programs_.push_back(std::move(program));
    return *programs_.back();
}

// Fails just for the two things drawing cannot do without: the magenta fallback program and the
// shadow maps. Any other shader error is left to BuildProgram.
bool GlRenderer::Init(std::string& error) {
    const GlShaders::Source fallback = GlShaders::Magenta();
    auto magenta = GlProgram::Build(fallback.name, fallback.vertex, fallback.fragment, error);
    if (!magenta) return false;
    programs_.push_back(std::move(magenta));
    magenta_ = programs_.back().get();
    const auto build = [this](GlShaders::Source s) { return &BuildProgram(s.name, s.vertex, s.fragment); };
    // Held in a named string because BuildProgram is given a pointer into it.
    const std::string skinnedVertex = GlShaders::SkinnedVertex();
    depthSkinned_ = &BuildProgram("Depth (skinned)", skinnedVertex.c_str(), GlShaders::Depth().fragment);
    depth_ = build(GlShaders::Depth());
    outline_ = build(GlShaders::Outline());
    sky_ = build(GlShaders::Sky());
    coloured_ = build(GlShaders::VertexColour());
    blit_ = build(GlShaders::Blit());
    blur_ = build(GlShaders::Blur());

    // Has to exist before the first mesh upload, which records this buffer in the mesh's vertex
    // array.
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &colourVao_);
    glGenBuffers(1, &colourBuffer_);
    // The vertex array remembers this layout (position, colour, texture coordinate) and the
    // buffer's name. Lines and particles later refill the same buffer, so the layout is set up
    // once.
    glBindVertexArray(colourVao_);
    glBindBuffer(GL_ARRAY_BUFFER, colourBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColourVertex),
                          reinterpret_cast<void*>(offsetof(ColourVertex, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColourVertex),
                          reinterpret_cast<void*>(offsetof(ColourVertex, colour)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ColourVertex),
                          reinterpret_cast<void*>(offsetof(ColourVertex, uv)));
    glBindVertexArray(0);

    if (!CreateShadowMap(liveShadow_) || !CreateShadowMap(staticShadow_)) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    // Asks the window's own framebuffer, which CreateShadowMap leaves bound. Outlines need a
    // stencil buffer; without one NeedsSceneTarget sends the picture through an offscreen target
    // that has it.
    GLint stencilBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    windowHasStencil_ = stencilBits > 0;
    // The engine's frame is left-handed: front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    return true;
}

// Makes a square depth texture with a framebuffer around it and returns whether GL accepts the
// pair. Both shadow maps come from here and so share size and format, which the depth blit from
// the static to the live one relies on.
bool GlRenderer::CreateShadowMap(ShadowMap& map) {
    glGenTextures(1, &map.texture);
    glBindTexture(GL_TEXTURE_2D, map.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a comparison, lit where the reference depth is at most the
    // stored one, and linear filtering blends those results. GLES 3 does not allow linear
    // filtering of a depth texture without the compare mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &map.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reading are switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// Builds a shader variant the first time a set of features is drawn and caches it under the
// normalised key, so sets that normalise alike share a program. A failed build caches the magenta
// program, which keeps the compile and its log message from repeating every frame.
GlProgram& GlRenderer::MeshProgram(uint32_t features) {
    GlProgram*& program = meshPrograms_[GlShaders::Normalised(features)];
    if (!program) {
        const uint32_t key = GlShaders::Normalised(features);
        const std::string vertex = GlShaders::MeshVertex(key), fragment = GlShaders::MeshFragment(key);
        program = &BuildProgram(GlShaders::MeshName(key), vertex.c_str(), fragment.c_str());
    }
    return *program;
}

// The part of the shader key that depends on the material alone. The placeholder is answered
// first, since it is drawn unlit with its own texture whatever its fields hold. Materials other
// than Standard stop before the specular test, so their smoothness has no effect on the variant.
uint32_t GlRenderer::MaterialFeatures(const Material& material) {
    if (&material == Material::Placeholder().get()) return GlShaders::kUnlit | GlShaders::kTextured;
    uint32_t features = material.texture ? GlShaders::kTextured : 0;
    if (material.mode == Material::Mode::Cutout) features |= GlShaders::kCutout;
    if (material.shader != Material::Shader::Standard) return features | GlShaders::kUnlit;
    if (material.smoothness > 0) features |= GlShaders::kSpecular;
    return features;
}

// Adds what one object needs to the frame's features: shadow taps when there is a map to sample,
// point lights when the first slot is filled. NearestLights fills the slots from the front, so a
// negative x means there are none.
uint32_t GlRenderer::ObjectFeatures(bool receiveShadows, const Vector4& lights) const {
    uint32_t features = frameFeatures_;
    if (receiveShadows && lights_.sunShadows)
        features |= shadowTaps >= 4 ? GlShaders::kShadow4 : GlShaders::kShadow1;
    if (lights.x >= 0) features |= GlShaders::kPointLights;
    return features;
}

// Reads saturation_, so RenderCamera sets that first. At exactly 1 the colour needs no adjustment
// and the variant says so.
void GlRenderer::SetFrameFeatures() {
    const RenderSettings& settings = RenderSettings::Active();
    frameFeatures_ = 0;
    if (settings.fog)
        frameFeatures_ |=
            settings.fogMode == RenderSettings::FogMode::Linear ? GlShaders::kFogLinear : GlShaders::kFogExp;
    if (saturation_ == 1) frameFeatures_ |= GlShaders::kFullColour;
}

// ---- Resources -----------------------------------------------------------------------------

GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    // Stamping the frame number before the early return is what keeps a mesh in use from being
    // evicted. With an unchanged version the rest is skipped; a changed one refills the same
    // buffers, so the vertex array keeps its name.
    GpuMesh& gpu = meshes_[mesh.id()];
    gpu.lastUsed = frame_;
    if (gpu.vao && gpu.version == mesh.version()) return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    std::vector<float> interleaved;
    // Eight floats per vertex: position, normal and texture coordinate, 32 bytes in all. A mesh of
    // 24 vertices takes 768 bytes. Missing normals point up and missing coordinates are zero, so a
    // mesh without them still fits the layout.
    interleaved.reserve(mesh.positions.size() * 8);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    // Bound before the buffers, because a vertex array records the index buffer that is bound
    // while it is current. It is released at the end so that later index bindings cannot change
    // it.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // The rest of the attributes come from the shared instance buffer. A divisor of 1 advances
    // them once per instance rather than per vertex. The offsets here are for instance 0;
    // BindInstances moves them before a draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint vector = 0; vector < kInstanceVectors; ++vector) {
        glEnableVertexAttribArray(3 + vector);
        glVertexAttribPointer(3 + vector, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(vector * sizeof(Vector4)));
        glVertexAttribDivisor(3 + vector, 1);
    }
    if (mesh.skinned()) UploadSkin(mesh, gpu);
    glBindVertexArray(0);
    gpu.version = mesh.version();
    return gpu;
}

// Joint indices and weights in a buffer of their own, so meshes without a skin stay as they were.
void GlRenderer::UploadSkin(const Mesh& mesh, GpuMesh& gpu) {
    // Expects the mesh's vertex array to be bound, since the attributes set below are recorded in
    // it. The loop reads a joint and a weight vector for each position, so both lists must be at
    // least as long as the positions.
    if (!gpu.skinVbo) glGenBuffers(1, &gpu.skinVbo);
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 8);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector4& j = mesh.joints[i];
        const Vector4& w = mesh.weights[i];
        interleaved.insert(interleaved.end(), {j.x, j.y, j.z, j.w, w.x, w.y, w.z, w.w});
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.skinVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    // After the instance attributes (3 to 9).
    glEnableVertexAttribArray(10);
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
}

// Makes or renews the GL copy of a texture and returns it; with an unchanged version it costs one
// lookup. It binds to whichever texture unit is active, which is why the drawing code keeps unit 0
// active outside the shadow map binding.
GlRenderer::GpuTexture& GlRenderer::Upload(const Texture& texture) {
    GpuTexture& gpu = textures_[texture.id()];
    if (gpu.texture && gpu.version == texture.version()) return gpu;
    const int width = std::max(texture.width(), 1), height = std::max(texture.height(), 1);
    // Four bytes per pixel, so 64 x 32 needs 8192. With fewer, as for a picture that will be drawn
    // into, storage is reserved without contents instead of reading past the end of the data.
    const bool hasPixels = texture.pixels().size() >= static_cast<size_t>(width) * height * 4;
    const bool sameSize = gpu.texture && gpu.width == width && gpu.height == height;
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    const void* data = hasPixels ? texture.pixels().data() : nullptr;
    // Same size: the pixels are replaced inside the existing storage. Otherwise new storage is
    // made under the same name, so a name handed out earlier by TextureName stays valid.
    if (sameSize && data) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data);
    } else if (!sameSize) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    }
    // Render targets get no smaller levels, as those would not follow what is drawn into the top
    // one.
    const bool mipmaps = texture.filter == Texture::Filter::Trilinear && !texture.isRenderTarget();
    if (mipmaps && data)
        mipChain_.Upload(static_cast<const uint8_t*>(data), width, height, sameSize);
    else if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    // Remembered so that ApplyQuality can find the textures whose filter it has to switch.
    gpu.mipmaps = mipmaps;
    const GLint mag = texture.filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint mipmapFilter = trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? mipmapFilter : mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = texture.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The framebuffer and its depth and stencil storage depend on the size alone, so a new version
    // of the same size keeps them.
    if (texture.isRenderTarget() && !sameSize) {
        if (!gpu.framebuffer) {
            glGenFramebuffers(1, &gpu.framebuffer);
            glGenRenderbuffers(1, &gpu.depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Render texture '{}' ({}x{}) cannot be drawn into", texture.name, width, height);
    }
    gpu.width = width;
    gpu.height = height;
    gpu.version = texture.version();
    return gpu;
}

GLuint GlRenderer::TextureName(const Texture& texture) {
    return Upload(texture).texture;
}

// Creates the target on first use and replaces its storage when the size changes; an unchanged
// size returns at once. The depth buffer is created together with the framebuffer, so a target
// must be asked for with the same `withDepth` each time. When it does any work it leaves the
// target's framebuffer bound, and callers bind the one they need afterwards.
void GlRenderer::EnsureTarget(Target& target, int width, int height, bool withDepth) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (target.framebuffer && target.width == width && target.height == height) return;
    if (!target.framebuffer) {
        glGenFramebuffers(1, &target.framebuffer);
        glGenTextures(1, &target.colour);
        if (withDepth) glGenRenderbuffers(1, &target.depth);
    }
    glBindTexture(GL_TEXTURE_2D, target.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    if (withDepth) {
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    target.width = width;
    target.height = height;
}

// Frees meshes that have not been drawn for a while; one that comes back is uploaded again by
// Upload. Erasing hands back the next iterator, which is why the loop header has no step.
void GlRenderer::EvictUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed <= kEvictAfterFrames) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        glDeleteBuffers(1, &it->second.skinVbo);
        it = meshes_.erase(it);
    }
    // A texture's copy goes with the texture, never for being unused: the 2D pass and materials
    // out of view still hold theirs.
    Texture::TakeDestroyed(destroyedTextures_);
    for (const uint32_t id : destroyedTextures_) {
        const auto it = textures_.find(id);
        // A texture destroyed before it was ever drawn has no copy here.
        if (it == textures_.end()) continue;
        glDeleteTextures(1, &it->second.texture);
        glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteRenderbuffers(1, &it->second.depth);
        textures_.erase(it);
    }
    destroyedTextures_.clear();
}

// ---- Frame ---------------------------------------------------------------------------------

void GlRenderer::Render(int width, int height, RenderStats& stats) {
    // Advanced first: Upload stamps meshes with this number and EvictUnused measures age by it.
    ++frame_;
    stats_ = &stats;
    stats.drawCalls = 0;
    stats.triangles = 0;
    stats.visibleRenderers = 0;
    stats.particles = 0;
    stats.frustumCulled = stats.distanceCulled = stats.roomCulled = stats.occluded = stats.shadowCasters = 0;
    stats.shadowMapRefreshed = false;
    stats.passes = {};
    // Copied so that sorting does not reorder the shared camera list. The copy's storage is reused
    // from frame to frame.
    cameras_.assign(Camera::all().begin(), Camera::all().end());
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer each frame.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t k = i; k > 0 && cameras_[k]->depth < cameras_[k - 1]->depth; --k)
            std::swap(cameras_[k], cameras_[k - 1]);
    stats.cameras = static_cast<int>(cameras_.size());
    // Before NeedsSceneTarget and the scaling below, which read the renderScale and postEffects
    // set here.
    if (qualityVersion_ != RenderQuality::version() || qualityHeight_ != height) ApplyQuality(height);
    const bool offscreen = NeedsSceneTarget();
    // The window's size is kept for the composite, while width and height become the size drawn
    // at: 1920 x 1080 at a scale of 0.75 is drawn as 1440 x 810 and stretched back at the end.
    const int screenWidth = width, screenHeight = height;
    if (renderScale < 1) {
        width = std::max(1, static_cast<int>(std::lround(width * renderScale)));
        height = std::max(1, static_cast<int>(std::lround(height * renderScale)));
    }
    if (offscreen) EnsureTarget(scene_, width, height, true);
    screenFramebuffer_ = offscreen ? scene_.framebuffer : 0;

    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, width, height);
    // glClear obeys the write masks, so they are opened first. The clear covers the parts of the
    // window outside the cameras' rectangles.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // One shadow map serves the whole frame. It is fitted to the first camera by depth that draws
    // on screen; with none, or without a sun that casts shadows, this stays false and the meshes
    // get variants without shadow taps. The lights are gathered first because RenderShadowMap
    // takes the sun from them.
    lights_.sunShadows = false;
    for (const Camera* camera : cameras_) {
        if (camera->targetTexture.get()) continue;
        GatherLights(camera->transform().position());
        const PassScope timed(stats, RenderPass::Shadow, finishPasses);
        RenderShadowMap(*camera);
        break;
    }
    // The last camera on screen has nothing drawn over it, so its blur can be left to the
    // composite.
    lastOnScreen_ = nullptr;
    for (const Camera* camera : cameras_)
        if (!camera->targetTexture.get()) lastOnScreen_ = camera;
    blurInComposite_ = false;
    for (const Camera* camera : cameras_) RenderCamera(*camera, width, height);
    if (offscreen) {
        const PassScope timed(stats, RenderPass::Post, finishPasses);
        Composite(screenWidth, screenHeight);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (frame_ % kEvictAfterFrames == 0) EvictUnused();
    // Reports at most five times per run, so an error that returns each frame does not flood the
    // log.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        static int reported = 0;
        if (reported++ < 5) Log::Warning("GL error 0x{:x} during the frame", error);
    }
}

// Copies the resolved quality into the renderer's fields and remembers the version and height it
// was made for, so Render calls it again when either changes. The height is the window's, before
// renderScale is applied.
void GlRenderer::ApplyQuality(int height) {
    const RenderQuality::Settings quality = RenderQuality::Resolve(height, Screen::dpi());
    qualityVersion_ = RenderQuality::version();
    qualityHeight_ = height;
    shadowDistance = quality.shadowDistance;
    shadowTaps = quality.shadowTaps;
    lightLimit = quality.lightLimit;
    renderScale = quality.renderScale;
    postEffects = quality.postEffects;
    // Textures already uploaded need the new filter set directly, because Upload returns early
    // while their version is unchanged.
    if (trilinear != quality.trilinear) {
        trilinear = quality.trilinear;
        for (auto& [id, texture] : textures_) {
            if (!texture.mipmaps) continue;
            glBindTexture(GL_TEXTURE_2D, texture.texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        }
    }
    staticShadowValid_ = false;  // its reach may have changed
}

// An offscreen picture is needed when the window has no stencil for the outlines, when the scene
// is drawn smaller than the window, or when a camera on screen blurs, since the blur reads the
// picture as a texture. In other cases drawing straight to the window saves a full-screen copy.
bool GlRenderer::NeedsSceneTarget() const {
    if (!windowHasStencil_ || renderScale < 1) return true;
    if (!postEffects) return false;
    for (const Camera* camera : cameras_)
        if (camera->blur && !camera->targetTexture.get()) return true;
    return false;
}

// Picks the strongest directional light as the sun (the first one on a tie) and the eight other
// lights most relevant to this eye, and packs them into the arrays that SetFrameUniforms uploads.
// NearestLights later picks from these per object by index, so the indices hold just until the
// next call.
void GlRenderer::GatherLights(const Vector3& eye) {
    const Light* sun = nullptr;
    lightOrder_.clear();
    for (const Light* light : Light::all()) {
        if (light->type == Light::Type::Directional) {
            if (!sun || light->intensity > sun->intensity) sun = light;
            continue;
        }
        const float distance = glm::length(light->transform().position() - eye);
        // Sorted by the distance to the edge of the light's reach, negative inside it. A light 20
        // m away with a range of 15 gives 5 and comes before one 10 m away with a range of 2,
        // which gives 8.
        lightOrder_.emplace_back(distance - light->range, light);
    }
    const size_t count = std::min<size_t>(lightOrder_.size(), 8);
    std::partial_sort(lightOrder_.begin(), lightOrder_.begin() + static_cast<std::ptrdiff_t>(count),
                      lightOrder_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    lights_.count = static_cast<int>(count);
    for (size_t i = 0; i < count; ++i) {
        const Light& light = *lightOrder_[i].second;
        const Transform& t = light.transform();
        const bool spot = light.type == Light::Type::Spot;
        // The spot angle is the full cone, so half of it is used. For 60 degrees the outer edge is
        // at 30 (cosine 0.866) and the inner one at 22.5 (0.924), and the light can fade between
        // them. The clamp keeps the half angle below 90 degrees.
        const float outer = glm::radians(std::clamp(light.spotAngle, 1.f, 179.f) * 0.5f);
        lights_.position[i] = Vector4(t.position(), std::max(light.range, 0.01f));
        lights_.colour[i] = Vector4(Linear(light.color, light.intensity), spot ? 1.f : 0.f);
        lights_.direction[i] = Vector4(t.forward(), 0);
        lights_.cone[i] = Vector4(std::cos(outer), std::cos(outer * 0.75f), 0, 0);
    }
    lights_.sun = sun;
    // Points towards the sun, against the way its light travels. Without a sun the direction is
    // still a valid unit vector and the colour is black, so the shader needs no special case.
    lights_.sunDirection = sun ? -sun->transform().forward() : Vector3(0, 1, 0);
    lights_.sunColour = sun ? Linear(sun->color, sun->intensity) : Vector3(0);
}

// Brings the sun's shadow map up to date with as little drawing as possible. It gathers the
// casters in the light's view, then decides between three outcomes: reuse a map as it is, draw the
// moving casters over the static map, or draw the static map again as well. An early return leaves
// sunShadows false, which Render has set beforehand.
void GlRenderer::RenderShadowMap(const Camera& camera) {
    const Light* sun = lights_.sun;
    if (!sun || !sun->shadows || sun->intensity <= 0) return;
    const Matrix4 lightViewProj = ShadowViewProjection(camera, *sun);
    const Frustum frustum(lightViewProj);
    casters_.clear();
    int staticCasters = 0;
    uint64_t staticSignature = 0;
    for (const MeshRenderer* renderer : MeshRenderer::all()) {
        // Asking for the mesh at an infinite distance makes the choice independent of the camera.
        // Otherwise walking about could change a static caster's mesh and with it the signature,
        // and the cached map would be redrawn.
        const Mesh* mesh = renderer->MeshAt(std::numeric_limits<float>::infinity());
        if (!mesh || !renderer->castShadows || !frustum.Sees(renderer->worldBounds())) continue;
        const size_t first = casters_.size();
        for (uint32_t s = 0; s < mesh->subMeshes.size(); ++s) {
            const Material& material = renderer->sharedMaterial(s);
            // Transparent parts cast no shadow; the other parts of the same mesh still do.
            if (material.transparent()) continue;
            casters_.push_back({mesh, &renderer->transform().localToWorldMatrix(), s, renderer->isStatic,
                                !material.doubleSided});
        }
        ++stats_->shadowCasters;
        if (!renderer->isStatic) continue;
        ++staticCasters;
        for (size_t c = first; c < casters_.size(); ++c) staticSignature += Signature(casters_[c]);
    }
    bool skinnedCasters = false;
    for (const SkinnedMeshRenderer* renderer : SkinnedMeshRenderer::all())
        skinnedCasters = skinnedCasters || (renderer->castShadows && renderer->sharedMesh());
    // The static casters' map is drawn again only when the light's view moved or a static caster
    // came, went, moved or changed its mesh.
    const bool refresh = !staticShadowValid_ || lightViewProj != staticShadowViewProj_ ||
                         staticSignature != staticShadowSignature_;
    staticShadowSignature_ = staticSignature;
    // Redrawing the live map costs a screen's worth of depth pixels, so it is kept while no moving
    // caster moved (compared in the order gathered); skinned ones are posed anew each frame.
    size_t moving = 0;
    bool liveCurrent = !refresh && !skinnedCasters && liveShadowValid_;
    for (const Caster& caster : casters_) {
        if (caster.isStatic) continue;
        // The bounds test comes before the index, so a caster added since the last drawing reads
        // nothing past the end and marks the map as out of date.
        liveCurrent = liveCurrent && moving < liveCasters_.size() && liveCasters_[moving] == Drawn(caster);
        ++moving;
    }
    // The counts must match too. If three casters were drawn and the first two are still there
    // unchanged, the comparison above finds no difference, but 2 is not 3 and the removed one's
    // shadow has to go.
    liveCurrent = liveCurrent && moving > 0 && moving == liveCasters_.size();
    if (!refresh && (liveCurrent || (moving == 0 && !skinnedCasters))) {
        // Nothing to draw: no sorting or instance upload either.
        sampledShadow_ = liveCurrent ? liveShadow_.texture : staticShadow_.texture;
    } else {
        DrawShadowCasters(lightViewProj, refresh, staticCasters, skinnedCasters);
    }
    // Maps clip space from -1..1 to the 0..1 of texture coordinates and depth: scaling by a half
    // comes first, then the shift, so -1 becomes 0 and 1 becomes 1.
    const Matrix4 bias = glm::translate(Matrix4(1), Vector3(0.5f)) * glm::scale(Matrix4(1), Vector3(0.5f));
    shadowMatrix_ = bias * lightViewProj;
    shadowViewProj_ = lightViewProj;
    lights_.sunShadows = true;
}

// Depth only, offset against acne, with the depth program in use.
void GlRenderer::UseShadowDepthState() {
    // Depth writes must be on for the clear as well as for the drawing, so this runs before both.
    // The polygon offset it turns on is turned off at the end of DrawShadowCasters, or the camera
    // passes would be shifted too.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    depth_->Use();
}

// Sorts and uploads the gathered casters, redraws the static map if `refresh` asks for it, and
// draws moving and skinned casters on top of a copy in the live map. sampledShadow_ ends on the
// map that has the full set of casters.
void GlRenderer::DrawShadowCasters(const Matrix4& lightViewProj, bool refresh, int staticCasters,
                                   bool skinnedCasters) {
    // Recorded before the sort, because the next frame compares in the order of gathering. With
    // skinned casters the live map is marked as not reusable, since their pose is not part of the
    // record.
    liveCasters_.clear();
    for (const Caster& caster : casters_)
        if (!caster.isStatic) liveCasters_.push_back(Drawn(caster));
    liveShadowValid_ = !skinnedCasters;
    // Static casters come first so that one index splits the list in two. Within each half, equal
    // culling, mesh and part become neighbours, and DrawCasters can draw such a run at once.
    std::sort(casters_.begin(), casters_.end(), [](const Caster& a, const Caster& b) {
        if (a.isStatic != b.isStatic) return a.isStatic;  // static first
        if (a.cullBack != b.cullBack) return a.cullBack < b.cullBack;
        return a.mesh->id() != b.mesh->id() ? a.mesh->id() < b.mesh->id() : a.subMesh < b.subMesh;
    });
    instances_.clear();
    for (const Caster& caster : casters_) instances_.push_back(PlainInstance(*caster.matrix));
    // Skinned renderers follow the casters, one instance for each in the list, even for those that
    // cast nothing. DrawSkinnedCasters can then add its loop index to this start.
    const size_t skinnedFirst = instances_.size();
    for (const SkinnedMeshRenderer* renderer : SkinnedMeshRenderer::all())
        instances_.push_back(PlainInstance(renderer->transform().localToWorldMatrix()));
    UploadInstances();
    const auto firstDynamic =
        static_cast<size_t>(std::find_if(casters_.begin(), casters_.end(),
                                         [](const Caster& caster) { return !caster.isStatic; }) -
                            casters_.begin());
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    UseShadowDepthState();
    glUniformMatrix4fv(depth_->u.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    if (refresh) {
        glBindFramebuffer(GL_FRAMEBUFFER, staticShadow_.framebuffer);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(0, firstDynamic);
        staticShadowValid_ = true;
        staticShadowViewProj_ = lightViewProj;
        stats_->shadowMapRefreshed = true;
    }
    // The right map when nothing moves; the block below replaces it when moving casters are drawn.
    sampledShadow_ = staticShadow_.texture;
    if (firstDynamic < casters_.size() || skinnedCasters) {
        // Moving casters go over a copy of the static map, or a cleared one when it is empty.
        ++shadowMapDraws_;
        // The copy overwrites the whole live map, so no clear is needed in that case. GL requires
        // nearest filtering for a depth copy.
        if (staticCasters > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadow_.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, liveShadow_.framebuffer);
            glBlitFramebuffer(0, 0, shadowMapSize, shadowMapSize, 0, 0, shadowMapSize, shadowMapSize,
                              GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, liveShadow_.framebuffer);
        if (staticCasters == 0) glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(firstDynamic, casters_.size());
        DrawSkinnedCasters(lightViewProj, skinnedFirst);
        sampledShadow_ = liveShadow_.texture;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

uint64_t GlRenderer::Signature(const Caster& caster) {
    // splitmix64's finaliser over the caster's mesh and every bit of its matrix; the frame's
    // signature is the sum, so the order the casters were gathered in does not matter.
    const auto mix = [](uint64_t x) {
        x += 0x9e3779b97f4a7c15ull;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    };
    // The id fills the upper 32 bits and the version goes into the lower ones. The next step packs
    // the part number and the culling flag the same way: part 3 with culling gives 3 * 2 + 1 = 7.
    uint64_t hash = mix((static_cast<uint64_t>(caster.mesh->id()) << 32) ^ caster.mesh->version());
    hash = mix(hash ^ ((static_cast<uint64_t>(caster.subMesh) << 1) | caster.cullBack));
    uint32_t words[16];
    // Copies the matrix's bits, so the smallest movement gives a different signature. The sixteen
    // words are mixed in as eight pairs.
    std::memcpy(words, glm::value_ptr(*caster.matrix), sizeof words);
    for (int i = 0; i < 16; i += 2)
        hash = mix(hash ^ ((static_cast<uint64_t>(words[i]) << 32) | words[i + 1]));
    return hash;
}

// Takes the ids and the matrix by value. A Caster points at the renderer's matrix, which would
// follow the object and make the comparison in RenderShadowMap find no movement.
GlRenderer::DrawnCaster GlRenderer::Drawn(const Caster& caster) {
    return {caster.mesh->id(), caster.mesh->version(), caster.subMesh, caster.cullBack, *caster.matrix};
}

Matrix4 GlRenderer::ShadowViewProjection(const Camera& camera, const Light& sun) const {
    // A sphere around the camera's view up to the shadow distance, so that turning on the spot
    // keeps the map still. Its centre is snapped to a grid of an eighth of the radius (the sphere
    // grows by a step to still cover the view), so that the cached static map holds while the
    // camera walks within a cell; a step is whole texels, against shimmering.
    const float farPlane = std::min(camera.farClipPlane, shadowDistance);
    // The view's half extents at distance 1. With a field of view of 60 degrees and a square
    // picture both are 0.577, so the line to a far corner is 1.291 times the far distance; for 50
    // m that is 64.5, and the radius below is 32.3 + 5 = 37.3.
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f), tanX = tanY * camera.aspect();
    const float halfDiagonal = farPlane * std::sqrt(1 + tanX * tanX + tanY * tanY);
    const float viewRadius = halfDiagonal * 0.5f + farPlane * 0.1f;
    // The size of one map pixel in metres, with the radius already enlarged by the eighth that the
    // step will add. For a view radius of 40 and a map of 2048, that is 90 / 2048 = 0.044; the
    // step is then 5 / 0.044, rounded to 114 pixels, or about 5.01 m. At least one pixel keeps the
    // divisions below away from zero.
    const float texel = 2 * viewRadius * 1.125f / static_cast<float>(shadowMapSize);
    const float step = std::max(std::round(viewRadius / 8 / texel), 1.f) * texel;
    const float radius = viewRadius + step;
    const Transform& eye = camera.transform();
    const Vector3 centre = eye.position() + eye.forward() * (farPlane * 0.5f);
    const Vector3 direction = sun.transform().forward();
    // lookAt needs an up direction that is not parallel to the view, so a light that shines almost
    // straight down or up uses z instead.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // Looks from the origin, so the matrix holds the light's rotation and nothing of the camera's
    // place. Just the snapped centre below moves the map, and between two steps the result is bit
    // for bit the same, as the cached static map requires.
    const Matrix4 view = glm::lookAt(Vector3(0), direction, up);
    Vector3 centreLight = Vector3(view * Vector4(centre, 1));
    centreLight.x = std::round(centreLight.x / step) * step;
    centreLight.y = std::round(centreLight.y / step) * step;
    centreLight.z = std::round(centreLight.z / step) * step;
    // Casters behind the view, towards the sun: as far as a house's shadow falls into view.
    constexpr float kCasterReach = 30;
    // The light looks along -z, so distances are negated z values. With the centre at z = -20 and
    // a radius of 45, near is 20 - 45 - 30 = -55 and far is 65. A negative near distance is
    // allowed in an orthographic projection.
    const float nearDistance = -centreLight.z - radius - kCasterReach, farDistance = -centreLight.z + radius;
    return glm::ortho(centreLight.x - radius, centreLight.x + radius, centreLight.y - radius,
                      centreLight.y + radius, nearDistance, farDistance) *
           view;
}

// Draws a range of the sorted casters, with one instanced call for each run of equal mesh, part
// and culling. It relies on the instances having been uploaded in the same order, so a caster's
// index is also its instance's index.
void GlRenderer::DrawCasters(size_t begin, size_t end) {
    // The light's view is not mirrored as the cameras' are, so its back faces are GL's front ones.
    glCullFace(GL_FRONT);
    for (size_t first = begin; first < end;) {
        const Caster& head = casters_[first];
        size_t last = first + 1;
        while (last < end && casters_[last].mesh == head.mesh && casters_[last].subMesh == head.subMesh &&
               casters_[last].cullBack == head.cullBack)
            ++last;
        if (head.cullBack)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glBindVertexArray(Upload(*head.mesh).vao);
        BindInstances(first);
        DrawSubMesh(*head.mesh, head.subMesh, static_cast<GLsizei>(last - first));
        first = last;
    }
    // Restores back-face culling for the camera passes.
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
}

// Draws one camera from clear to blur, in an order the passes depend on: opaque surfaces fill the
// depth buffer, the sky goes where they left gaps, then come outlines, transparent surfaces, lines
// and particles, which are tested against that depth. The lights are gathered again because their
// choice depends on this camera's position.
void GlRenderer::RenderCamera(const Camera& camera, int screenWidth, int screenHeight) {
    GatherLights(camera.transform().position());
    const RenderTexture* target = camera.targetTexture.get();
    Vector2 size(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    if (target) {
        const GpuTexture& gpu = Upload(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
        size = {static_cast<float>(gpu.width), static_cast<float>(gpu.height)};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    }
    // The setting is in percent around zero: -100 gives 0 (grey), 0 gives 1 (unchanged), 50 gives
    // 1.5. Cameras that draw into a texture use 1, so a surface that shows the texture on screen
    // does not have the effect applied twice.
    saturation_ = target ? 1.f : std::max(0.f, 1.f + RenderSettings::Active().saturation / 100.f);
    SetFrameFeatures();
    // The camera's rectangle is in fractions of the target, so 0.5 of 1920 becomes 960 pixels.
    const Vector4 rect(camera.rect.x * size.x, camera.rect.y * size.y, camera.rect.z * size.x,
                       camera.rect.w * size.y);
    const GLint x = static_cast<GLint>(std::lround(rect.x)), y = static_cast<GLint>(std::lround(rect.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(rect.z)),
                  h = static_cast<GLsizei>(std::lround(rect.w));
    // A rectangle that rounds to nothing has no pixels to draw, and GL rejects negative sizes.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport. The scissor keeps one camera's clear from wiping what others
    // drew beside it.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    const RenderSettings& settings = RenderSettings::Active();
    // Depth and stencil are cleared unless the flags say Nothing; colour is added for a solid
    // background or a sky. A camera with other flags thus draws over the picture so far with a
    // fresh depth buffer.
    GLbitfield clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (camera.clearFlags == Camera::ClearFlags::SolidColor ||
        camera.clearFlags == Camera::ClearFlags::Skybox) {
        const Color c =
            camera.clearFlags == Camera::ClearFlags::Skybox ? settings.skyHorizon : camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearFlags != Camera::ClearFlags::Nothing) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    const Matrix4 view = camera.worldToCameraMatrix();
    const Matrix4 viewProj = camera.projectionMatrix() * view;
    const Vector3 eye = camera.transform().position();
    CollectDraws(camera, viewProj, eye);
    // Unit 1 keeps the shadow map for the whole camera. Switching back to unit 0 matters: the
    // later texture bindings go to the active unit and would replace the map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sampledShadow_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    {
        const PassScope timed(*stats_, RenderPass::Opaque, finishPasses);
        DrawMeshItems(opaque_, camera, view, false);
        DrawSkinned(camera, view);
    }
    // After the opaque meshes, so the depth test can skip the sky's pixels behind them.
    if (camera.clearFlags == Camera::ClearFlags::Skybox) {
        const PassScope timed(*stats_, RenderPass::Sky, finishPasses);
        DrawSky(camera, view);
    }
    {
        const PassScope timed(*stats_, RenderPass::Transparent, finishPasses);
        DrawOutlines(viewProj, camera.aspect());
        DrawMeshItems(transparent_, camera, view, true);
    }
    {
        const PassScope timed(*stats_, RenderPass::Effects, finishPasses);
        DrawLines(camera, viewProj);
        DrawParticles(camera, viewProj);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Reads the scene picture, which exists here because the same conditions make NeedsSceneTarget
    // return true.
    if (camera.blur && postEffects && !target) {
        const PassScope timed(*stats_, RenderPass::Post, finishPasses);
        BlurRegion(Vector4(x, y, w, h), camera.blurRadius, screenWidth, screenHeight,
                   &camera == lastOnScreen_);
    }
}

// Sorts out what this camera draws. A renderer passes the layer, view, room, distance and
// occlusion tests in turn and is counted under the first culling test that rejects it, so the
// statistics do not overlap. What remains becomes one draw item per part of its mesh, in the
// opaque or the transparent list.
void GlRenderer::CollectDraws(const Camera& camera, const Matrix4& viewProj, const Vector3& eye) {
    opaque_.clear();
    transparent_.clear();
    highlighted_.clear();
    const Frustum frustum(viewProj);
    const Frustum shadowReach(shadowViewProj_);
    // Before FindOccluders, which checks its candidates against the visible rooms.
    FindVisibleRooms(frustum, eye, visibleRooms_, openings_);
    FindOccluders(camera, frustum, eye);
    static const std::shared_ptr<Mesh> missingMesh = Primitives::ByName("Box");
    for (const MeshRenderer* renderer : MeshRenderer::all()) {
        if (!OnLayer(camera, renderer->gameObject())) continue;
        const Mesh* mesh = renderer->sharedMesh();
        const bool missing = !mesh && !renderer->mesh.empty();
        if (missing) mesh = missingMesh.get();  // a mesh that failed to load shows as a magenta box
        if (!mesh) continue;
        const MeshBounds bounds = renderer->worldBounds();
        if (!missing && !frustum.Sees(bounds)) {
            ++stats_->frustumCulled;
            continue;
        }
        if (const Room* room = renderer->room();
            room && std::find(visibleRooms_.begin(), visibleRooms_.end(), room) == visibleRooms_.end()) {
            ++stats_->roomCulled;
            continue;
        }
        // Distance from the eye to the nearest point of the box, zero inside it. For a box from x
        // = 3 to 5 seen from 0 along the axis it is 3, where the distance to the centre is 4.
        // Large objects are therefore not dropped while the camera stands beside them.
        const float nearest = glm::length(glm::clamp(eye, bounds.min, bounds.max) - eye);
        if (renderer->cullDistance > 0 && nearest > renderer->cullDistance) {
            ++stats_->distanceCulled;
            continue;
        }
        if (!missing && Occluded(*renderer, bounds)) {
            ++stats_->occluded;
            continue;
        }
        if (!missing) mesh = renderer->MeshAt(nearest);
        ++stats_->visibleRenderers;
        if (renderer->highlighted) highlighted_.push_back(renderer);
        const Matrix4* matrix = &renderer->transform().localToWorldMatrix();
        const float distance = glm::length(bounds.center() - eye);
        const Vector3 size = bounds.max - bounds.min;
        // Something flat that lies wholly below the eye: its height is at most a twentieth of its
        // longer side. A slab of 10 x 10 m counts up to a thickness of 0.5 m. DrawMeshItems draws
        // these after what stands on them.
        const bool floor = bounds.max.y <= eye.y && size.y <= 0.05f * std::max(size.x, size.z);
        const Vector4 lights = NearestLights(bounds);
        // Past the map's reach every pixel reads as lit: no shadow taps for what lies wholly out of
        // it (grown by the shader's offset along the normal).
        const bool shadowed = renderer->receiveShadows &&
                              shadowReach.Sees({bounds.min - Vector3(0.05f), bounds.max + Vector3(0.05f)});
        for (uint32_t s = 0; s < mesh->subMeshes.size(); ++s) {
            const Material& material = missing ? *Material::Placeholder() : renderer->sharedMaterial(s);
            const uint32_t features =
                GlShaders::Normalised(MaterialFeatures(material) | ObjectFeatures(shadowed, lights));
            DrawItem item{
                mesh, &material, matrix, s, features, distance, floor, lights, missing ? nullptr : renderer};
            (material.transparent() ? transparent_ : opaque_).push_back(item);
        }
    }
}

// Chooses the few boxes that hide most for this view, for Occluded to test against. Candidates are
// static, opaque renderers of the built-in box mesh, since for those the mesh fills its bounds
// exactly and a simple box test is enough. The cheap tests come first, and the matrix inverse is
// computed just for the boxes that are kept.
void GlRenderer::FindOccluders(const Camera& camera, const Frustum& frustum, const Vector3& eye) {
    occluderCount_ = 0;
    static const Mesh* box = Primitives::ByName("Box").get();
    constexpr float kSmallestFace = 6;  // square metres: a wall or a house, not a crate
    for (const MeshRenderer* renderer : MeshRenderer::all()) {
        if (!renderer->isStatic || renderer->sharedMesh() != box) continue;
        const Matrix4& world = renderer->transform().localToWorldMatrix();
        // The lengths of the matrix's columns are the scales along the box's own axes, so the
        // products are face areas whichever way the box is turned. A wall of 4 x 3 x 0.2 has a
        // largest face of 12.
        const float x = glm::length(Vector3(world[0])), y = glm::length(Vector3(world[1])),
                    z = glm::length(Vector3(world[2]));
        const float face = std::max({x * y, y * z, x * z});
        if (face < kSmallestFace || !OnLayer(camera, renderer->gameObject())) continue;
        const MeshBounds bounds = renderer->worldBounds();
        const float distance = glm::length(glm::clamp(eye, bounds.min, bounds.max) - eye);
        // One the near plane cuts open hides nothing either.
        if (distance <= camera.nearClipPlane * 2) continue;
        // A rough measure of how much of the view the box covers: a face of 12 gives 0.12 at 10 m
        // and 3 at 2 m. Distances below 1 m count as 1, so the score stays finite.
        const float score = face / std::max(distance * distance, 1.f);
        // With the list full, a box no better than its last entry cannot get in, and the remaining
        // tests are skipped.
        if (occluderCount_ == kMaxOccluders && score <= occluders_[kMaxOccluders - 1].score) continue;
        if (!frustum.Sees(bounds)) continue;
        // A box in a room not drawn must not hide what is seen past that room.
        if (const Room* room = renderer->room();
            room && std::find(visibleRooms_.begin(), visibleRooms_.end(), room) == visibleRooms_.end())
            continue;
        const Material& material = renderer->sharedMaterial(0);
        if (material.mode != Material::Mode::Opaque || &material == Material::Placeholder().get()) continue;
        const Matrix4 toBox = glm::inverse(world);
        // The eye in the box's own space, stored so that Occluded does not transform it again for
        // every object.
        const Vector3 eyeInBox(toBox * Vector4(eye, 1));
        const MeshBounds& unit = box->bounds();
        if (glm::all(glm::greaterThanEqual(eyeInBox, unit.min)) &&
            glm::all(glm::lessThanEqual(eyeInBox, unit.max)))
            continue;  // from inside a box it hides nothing
        // Kept in order of score, the best first.
        int at = std::min(occluderCount_, kMaxOccluders - 1);
        // Moves weaker entries down until the new one's place is free. When the list is full the
        // search starts at the last place, so the weakest entry is overwritten.
        while (at > 0 && occluders_[at - 1].score < score) {
            if (at < kMaxOccluders) occluders_[at] = occluders_[at - 1];
            --at;
        }
        occluders_[at] = {toBox, eyeInBox, renderer, score};
        occluderCount_ = std::min(occluderCount_ + 1, kMaxOccluders);
    }
}

// The set of points behind a convex box as seen from the eye is convex, so a box of which every
// corner is behind one occluder is wholly hidden by it.
bool GlRenderer::Occluded(const MeshRenderer& renderer, const MeshBounds& bounds) const {
    static const MeshBounds unit = Primitives::ByName("Box")->bounds();
    for (int i = 0; i < occluderCount_; ++i) {
        const Occluder& occluder = occluders_[i];
        // A box would find its own far corners behind itself and vanish.
        if (occluder.renderer == &renderer) continue;
        bool hidden = true;
        // The three bits of the number choose min or max per axis: corner 5 is binary 101, so max
        // x, min y, max z. The loop stops at the first corner in view. One occluder has to hide
        // the eight corners by itself; two walls that hide an object between them leave it drawn.
        for (int corner = 0; corner < 8 && hidden; ++corner) {
            const Vector3 p((corner & 1) ? bounds.max.x : bounds.min.x,
                            (corner & 2) ? bounds.max.y : bounds.min.y,
                            (corner & 4) ? bounds.max.z : bounds.min.z);
            hidden = PassesThrough(occluder.eye, Vector3(occluder.toBox * Vector4(p, 1)), unit);
        }
        if (hidden) return true;
    }
    return false;
}

// Sorts the items, uploads their instances in that order and draws runs of equal items as
// instanced batches. Transparent items stay strictly far to near, because blending depends on it;
// opaque ones are grouped to save state changes. Program and material are set just when they
// change from one batch to the next.
void GlRenderer::DrawMeshItems(std::vector<DrawItem>& items, const Camera& camera, const Matrix4& view,
                               bool transparent) {
    if (items.empty()) return;
    auto& sorted = items;
    if (transparent) {
        std::sort(sorted.begin(), sorted.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    } else {
        std::sort(sorted.begin(), sorted.end(), [](const DrawItem& a, const DrawItem& b) {
            // Features that belong to the object, not the material, are masked out, so they do not
            // split items that could share a draw.
            const uint32_t programA = a.features & ~GlShaders::kObjectFeatures,
                           programB = b.features & ~GlShaders::kObjectFeatures;
            if (programA != programB) return programA < programB;
            if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
            if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
            if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
            return a.distance < b.distance;  // near first within a batch, so hidden pixels are skipped early
        });
    }
    // After the sort, so that an item's index is also its instance's index and a batch can name
    // its instances by its first item.
    instances_.clear();
    for (const DrawItem& item : items) instances_.push_back(InstanceOf(item));
    UploadInstances();
    // Batches of one material, mesh and program; opaque ones nearest first, so that the
    // depth test rejects the pixels behind before they are shaded; floors after what stands on
    // them, and cut-outs last (they discard).
    batches_.clear();
    for (size_t first = 0; first < items.size();) {
        const DrawItem& head = items[first];
        size_t last = first + 1;
        float nearest = head.distance;
        bool floors = head.floor;
        // The batch's program must cover the needs of its members together. If one crate is near a
        // lamp and the next is not, both are drawn with point lights, and the second has -1 in its
        // light slots.
        uint32_t features = head.features;
        // Objects that differ only in what they need themselves stay in one draw.
        const auto sameDraw = [&head](const DrawItem& item) {
            return item.material == head.material && item.mesh == head.mesh && item.subMesh == head.subMesh &&
                   (item.features & ~GlShaders::kObjectFeatures) ==
                       (head.features & ~GlShaders::kObjectFeatures);
        };
        while (last < items.size() && sameDraw(items[last])) {
            nearest = std::min(nearest, items[last].distance);
            floors = floors && items[last].floor;
            features |= items[last].features;
            ++last;
        }
        const bool cutout = (head.features & GlShaders::kCutout) != 0;
        // Large offsets make the three groups in one sort key: a wall at 12 m has 12, a floor at 3
        // m has 1,000,003, and a cut-out lies beyond 1,000,000,000 whatever its distance.
        batches_.push_back({first, last, nearest + (floors ? 1e6f : 0.f) + (cutout ? 1e9f : 0.f),
                            GlShaders::Normalised(features)});
        first = last;
    }
    if (!transparent)
        std::sort(batches_.begin(), batches_.end(),
                  [](const Batch& a, const Batch& b) { return a.order < b.order; });

    const Matrix4 viewProj = camera.projectionMatrix() * view;
    const Vector3 eye = camera.transform().position();
    const GlProgram* currentProgram = nullptr;
    const Material* currentMaterial = nullptr;
    for (const Batch& batch : batches_) {
        const DrawItem& head = items[batch.first];
        GlProgram& program = MeshProgram(batch.features);
        // Uniforms belong to a program, so after a switch the material has to be set again even if
        // it is the same one.
        if (&program != currentProgram) {
            currentProgram = &program;
            currentMaterial = nullptr;
            SetFrameUniforms(program, viewProj, eye);
        }
        if (head.material != currentMaterial) {
            currentMaterial = head.material;
            SetMaterial(program, *head.material);
            // A material can bring its own field of view. The matrix is written for each new
            // material, also in the ordinary case, because the one before may have left its
            // special lens in the program.
            const float fov = head.material->fieldOfView();
            const Matrix4 lens = fov > 0 ? camera.ProjectionFor(fov) * view : viewProj;
            glUniformMatrix4fv(program.u.viewProj, 1, GL_FALSE, glm::value_ptr(lens));
            // Transparent surfaces are tested against depth but do not write it, so one does not
            // cut holes in another behind or beside it.
            if (transparent) glDepthMask(GL_FALSE);
        }
        glBindVertexArray(Upload(*head.mesh).vao);
        BindInstances(batch.first);
        DrawSubMesh(*head.mesh, head.subMesh, static_cast<GLsizei>(batch.last - batch.first));
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Items for a mesh that failed to load have no renderer; they get a white tint and the full
// texture rectangle.
GlRenderer::Instance GlRenderer::InstanceOf(const DrawItem& item) {
    if (!item.renderer) return {*item.matrix, item.lights, Vector4(1), Vector4(1, 1, 0, 0)};
    const Color& tint = item.renderer->tint;
    return {*item.matrix, item.lights, Vector4(tint.r, tint.g, tint.b, tint.a), item.renderer->atlasRect};
}

// For draws without per-object tint or lights: -1 in the light slots means no light, and the last
// vector is a scale of 1 with an offset of 0.
GlRenderer::Instance GlRenderer::PlainInstance(const Matrix4& model) {
    return {model, Vector4(-1), Vector4(1), Vector4(1, 1, 0, 0)};
}

Vector4 GlRenderer::NearestLights(const MeshBounds& bounds) const {
    // Up to lightLimit of the frame's lights that reach the object's bounding sphere, nearest first.
    const Vector3 centre = bounds.center();
    const float radius = glm::length(bounds.extents());
    float best[4] = {1e30f, 1e30f, 1e30f, 1e30f};
    Vector4 chosen(-1);
    const int limit = std::clamp(lightLimit, 0, 4);
    for (int i = 0; i < lights_.count; ++i) {
        // Distance from the light to the surface of the bounding sphere, negative when the light
        // is inside. If that is not below the range kept in w, the light cannot reach the object.
        const float gap = glm::length(Vector3(lights_.position[i]) - centre) - radius;
        if (gap >= lights_.position[i].w) continue;
        // Inserts the light in order and pushes weaker ones back. With a limit of 2 and gaps of 5,
        // 2 and 8, the first light is taken, the second goes before it and the third finds no
        // place: the slots read 1, 0, -1, -1.
        for (int k = 0; k < limit; ++k) {
            if (gap >= best[k]) continue;
            for (int m = limit - 1; m > k; --m) {
                best[m] = best[m - 1];
                chosen[m] = chosen[m - 1];
            }
            best[k] = gap;
            chosen[k] = static_cast<float>(i);
            break;
        }
    }
    return chosen;
}

// Makes the program current and sets what stays the same for the whole camera. Locations of -1 are
// ignored by GL, so variants without fog or shadows can go through the same calls.
void GlRenderer::SetFrameUniforms(GlProgram& program, const Matrix4& viewProj, const Vector3& eye) {
    const RenderSettings& settings = RenderSettings::Active();
    program.Use();
    const auto& u = program.u;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(eye));
    const Vector3 sky = Linear(settings.ambientSky, settings.ambientIntensity);
    const Vector3 ground = Linear(settings.ambientGround, settings.ambientIntensity);
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(ground));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(lights_.sunDirection));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(lights_.sunColour));
    // Just the filled entries are uploaded. With no lights the objects' slots hold -1, so old
    // values in the program are not looked up.
    if (lights_.count > 0) {
        glUniform4fv(u.lightPosition, lights_.count, glm::value_ptr(lights_.position[0]));
        glUniform4fv(u.lightColor, lights_.count, glm::value_ptr(lights_.colour[0]));
        glUniform4fv(u.lightDirection, lights_.count, glm::value_ptr(lights_.direction[0]));
        glUniform4fv(u.lightCone, lights_.count, glm::value_ptr(lights_.cone[0]));
    }
    glUniform4f(u.fog, settings.fogStart, settings.fogEnd, settings.fogDensity, 0);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(Rgb(settings.fogColor)));
    glUniform1f(u.saturation, saturation_);
}

// Skinned shadow casters one by one, their model matrices from `firstInstance` on in the
// uploaded instances.
void GlRenderer::DrawSkinnedCasters(const Matrix4& lightViewProj, size_t firstInstance) {
    // Goes through the list in the same order as the instance upload in DrawShadowCasters.
    // Skipping a renderer leaves its instance unused but keeps the indices in step.
    const auto& renderers = SkinnedMeshRenderer::all();
    for (size_t i = 0; i < renderers.size(); ++i) {
        SkinnedMeshRenderer& renderer = *renderers[i];
        const Mesh* mesh = renderer.sharedMesh();
        if (!mesh || !renderer.castShadows) continue;
        const std::vector<Matrix4>& joints = renderer.UpdateJointMatrices(GlShaders::kMaxJoints);
        // Without skin data or joints the plain depth program draws the mesh in its rest shape.
        // The program is set per renderer, since neighbours may differ in this.
        const bool skinned = mesh->skinned() && !joints.empty();
        GlProgram& program = skinned ? *depthSkinned_ : *depth_;
        program.Use();
        glUniformMatrix4fv(program.u.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        if (skinned)
            glUniformMatrix4fv(program.u.joints, static_cast<GLsizei>(joints.size()), GL_FALSE,
                               glm::value_ptr(joints[0]));
        glBindVertexArray(Upload(*mesh).vao);
        BindInstances(firstInstance + i);
        for (uint32_t s = 0; s < mesh->subMeshes.size(); ++s)
            if (!renderer.sharedMaterial(s).transparent()) DrawSubMesh(*mesh, s, 1);
    }
}

// Skinned renderers one by one: each has its own joint matrices. Opaque materials only; a
// transparent or cut-out material draws opaque here.
void GlRenderer::DrawSkinned(const Camera& camera, const Matrix4& view) {
    // Has to follow the opaque mesh pass, whose instances it replaces in the shared buffer.
    // Renderers are tested against the camera's layers but not against the view.
    const auto& renderers = SkinnedMeshRenderer::all();
    if (renderers.empty()) return;
    instances_.clear();
    for (const SkinnedMeshRenderer* renderer : renderers) {
        const Vector3 position = renderer->transform().position();
        Instance instance = PlainInstance(renderer->transform().localToWorldMatrix());
        // A box without size at the object's position: the lights are measured from that point,
        // not from the extent of the posed mesh.
        instance.lights = NearestLights({position, position});
        instances_.push_back(instance);
    }
    UploadInstances();
    const Matrix4 viewProj = camera.projectionMatrix() * view;
    const Vector3 eye = camera.transform().position();
    for (size_t i = 0; i < renderers.size(); ++i) {
        SkinnedMeshRenderer& renderer = *renderers[i];
        const Mesh* mesh = renderer.sharedMesh();
        if (!mesh || !OnLayer(camera, renderer.gameObject())) continue;
        ++stats_->visibleRenderers;
        const std::vector<Matrix4>& joints = renderer.UpdateJointMatrices(GlShaders::kMaxJoints);
        // A mesh without skin data, or without bones to follow, draws as it is.
        const bool skinned = mesh->skinned() && !joints.empty();
        glBindVertexArray(Upload(*mesh).vao);
        BindInstances(i);
        for (uint32_t s = 0; s < mesh->subMeshes.size(); ++s) {
            const Material& material = renderer.sharedMaterial(s);
            // Cut-out and transparent materials draw opaque here.
            const uint32_t features = (MaterialFeatures(material) & ~GlShaders::kCutout) |
                                      ObjectFeatures(renderer.receiveShadows, instances_[i].lights) |
                                      (skinned ? GlShaders::kSkinned : 0);
            GlProgram& program = MeshProgram(features);
            // Set for each part, because two materials of one mesh may need different programs.
            SetFrameUniforms(program, viewProj, eye);
            SetMaterial(program, material);
            if (skinned)
                glUniformMatrix4fv(program.u.joints, static_cast<GLsizei>(joints.size()), GL_FALSE,
                                   glm::value_ptr(joints[0]));
            DrawSubMesh(*mesh, s, 1);
        }
    }
    glDisable(GL_BLEND);
}

// Sets the texture, colours, culling and blending of a material on the program in use, so
// SetFrameUniforms must have come first. A material without a texture gets the white one, which
// leaves its colour unchanged when multiplied.
void GlRenderer::SetMaterial(GlProgram& program, const Material& material) {
    const auto& u = program.u;
    const bool placeholder = &material == Material::Placeholder().get();
    const Texture& texture = placeholder        ? *Texture::Placeholder()
                             : material.texture ? *material.texture
                                                : *Texture::White();
    glBindTexture(GL_TEXTURE_2D, Upload(texture).texture);
    const Color& c = material.color;
    glUniform4f(u.color, c.r, c.g, c.b, c.a);
    glUniform3f(u.emission, material.emission.r, material.emission.g, material.emission.b);
    // No alpha value lies below -1, so for materials that are not cut-outs the threshold has no
    // effect.
    glUniform1f(u.cutoff, material.mode == Material::Mode::Cutout ? material.cutoff : -1.f);
    glUniform1f(u.smoothness, std::clamp(material.smoothness, 0.f, 1.f));
    glUniform4f(u.uvTransform, material.tiling.x, material.tiling.y, material.offset.x, material.offset.y);
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    SetBlend(material.mode);
}

// Transparent mixes by alpha: 1.0 at alpha 0.25 over 0.2 gives 0.25 + 0.15 = 0.4. Additive keeps
// what is behind in full and gives 0.45, so it can just brighten, and the order of drawing does
// not matter.
void GlRenderer::SetBlend(Material::Mode mode) {
    if (mode == Material::Mode::Transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else if (mode == Material::Mode::Additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
}

// Replaces the contents of the one instance buffer with instances_. Draws that use the old
// contents have to be issued before the next call. The buffer keeps its name, so the meshes'
// vertex arrays stay valid.
void GlRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t needed = std::max<size_t>(instances_.size(), 1);
    // At least doubles when it grows, so a slowly rising count does not change the size every
    // frame: from 100, a need of 130 gives 200 and a need of 500 gives 500.
    if (needed > instanceCapacity_) instanceCapacity_ = std::max(needed, instanceCapacity_ * 2);
    // Orphaning: the driver hands out fresh storage while earlier draws still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    if (!instances_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                        instances_.data());
}

// GLES 3.0 has no draw call with a first instance, so the attribute pointers are moved instead. An
// instance is seven vectors of 16 bytes; starting at instance 10 means an offset of 1120 bytes.
// The mesh's vertex array must be bound, as the pointers are stored in it.
void GlRenderer::BindInstances(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Attributes 3-6 the model matrix, 7 the light indices, 8 the colour, 9 the texture rectangle.
    const size_t base = first * sizeof(Instance);
    for (GLuint vector = 0; vector < kInstanceVectors; ++vector)
        glVertexAttribPointer(3 + vector, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + vector * sizeof(Vector4)));
}

// GL wants the start as an offset in bytes: indices from 36 on begin at byte 144. Drawing goes
// through here so that the draw and triangle counts stay right; 36 indices in 5 instances count as
// 60 triangles.
void GlRenderer::DrawSubMesh(const Mesh& mesh, uint32_t subMesh, GLsizei instances) {
    const Mesh::SubMesh& range = mesh.subMeshes[subMesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(range.indexStart) * sizeof(uint32_t)),
                            instances);
    ++stats_->drawCalls;
    stats_->triangles += static_cast<long long>(range.indexCount / 3) * instances;
}

void GlRenderer::DrawSky(const Camera& camera, const Matrix4& view) {
    // In GL's camera frame the ray through screen point (x, y) is (x tanX, y tanY, -1); the
    // inverse of the view's rotation turns it into the world.
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f), tanX = tanY * camera.aspect();
    // The columns scale x and y and turn the third component into -1. With a field of view of 90
    // degrees and an aspect of 2, the middle of the right edge (1, 0) becomes the ray (2, 0, -1).
    const glm::mat3 lens(Vector3(tanX, 0, 0), Vector3(0, tanY, 0), Vector3(0, 0, -1));
    const glm::mat3 skyRay = glm::inverse(glm::mat3(view)) * lens;
    const RenderSettings& settings = RenderSettings::Active();
    const auto& u = sky_->u;
    sky_->Use();
    glUniformMatrix3fv(u.skyRay, 1, GL_FALSE, glm::value_ptr(skyRay));
    glUniform3fv(u.skyZenith, 1, glm::value_ptr(Rgb(settings.skyZenith)));
    glUniform3fv(u.skyHorizon, 1, glm::value_ptr(Rgb(settings.skyHorizon)));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(Rgb(settings.ambientGround)));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(lights_.sunDirection));
    const Vector3 sun = lights_.sun ? Rgb(lights_.sun->color) : Vector3(0);
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sun));
    glUniform1f(u.saturation, saturation_);
    // The sky is tested against depth but must not write it, or it could cover transparent
    // surfaces drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // No vertex attributes are used: the vertex shader makes the three corners itself. GL still
    // wants a vertex array bound, hence the empty one.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_->drawCalls;
    ++stats_->triangles;
    glDepthMask(GL_TRUE);
}

// Draws a coloured rim around each highlighted object in two steps, through the stencil buffer.
// Objects are handled one at a time with a fresh stencil, so that two overlapping ones each get a
// complete rim instead of a shared one.
void GlRenderer::DrawOutlines(const Matrix4& viewProj, float aspect) {
    if (highlighted_.empty()) return;
    instances_.clear();
    for (const MeshRenderer* renderer : highlighted_)
        instances_.push_back(PlainInstance(renderer->transform().localToWorldMatrix()));
    UploadInstances();
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (size_t i = 0; i < highlighted_.size(); ++i) {
        const MeshRenderer& renderer = *highlighted_[i];
        const Mesh& mesh = *renderer.sharedMesh();
        glBindVertexArray(Upload(mesh).vao);
        BindInstances(i);
        // Mark the object's own pixels, then draw the grown shape everywhere else.
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        // The mark is set where the depth test passes. Colour and depth writes are off, so this
        // step leaves no other trace in the picture.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        depth_->Use();
        glUniformMatrix4fv(depth_->u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        for (uint32_t s = 0; s < mesh.subMeshes.size(); ++s) DrawSubMesh(mesh, s, 1);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // The grown shape ignores depth and so shows over things in front of the object. The
        // stencil alone keeps it off the marked pixels.
        glDisable(GL_DEPTH_TEST);
        outline_->Use();
        const auto& u = outline_->u;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1f(u.outlineWidth, renderer.highlightWidth);
        glUniform1f(u.aspect, aspect);
        glUniform1f(u.saturation, saturation_);
        const Color& c = renderer.highlightColor;
        glUniform4f(u.color, c.r, c.g, c.b, c.a);
        for (uint32_t s = 0; s < mesh.subMeshes.size(); ++s) DrawSubMesh(mesh, s, 1);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_STENCIL_TEST);
}

// Turns each line into a flat strip that faces the camera, two triangles per segment, and collects
// the lines in one vertex list with a batch for each. Width and colour run from start to end by
// distance along the line, so unevenly spaced points do not distort them.
void GlRenderer::DrawLines(const Camera& camera, const Matrix4& viewProj) {
    colourVertices_.clear();
    colourBatches_.clear();
    const Vector3 eye = camera.transform().position();
    for (const LineRenderer* line : LineRenderer::all()) {
        const int count = line->positionCount();
        if (count < 2 || !OnLayer(camera, line->gameObject())) continue;
        float total = 0;
        for (int i = 1; i < count; ++i)
            total += glm::length(line->WorldPosition(i) - line->WorldPosition(i - 1));
        const auto first = static_cast<GLint>(colourVertices_.size());
        float along = 0;
        Vector3 previousLeft{0}, previousRight{0};
        Color previousColour;
        float previousU = 0;
        for (int i = 0; i < count; ++i) {
            const Vector3 p = line->WorldPosition(i);
            if (i > 0) along += glm::length(p - line->WorldPosition(i - 1));
            // The direction at a point runs from its neighbour before to the one after, which
            // smooths the corners; the clamped indices make the end points use the one neighbour
            // they have.
            const Vector3 tangent = math::SafeNormalize(line->WorldPosition(std::min(i + 1, count - 1)) -
                                                        line->WorldPosition(std::max(i - 1, 0)));
            // Zero for a line whose points coincide, where the division would have no meaning.
            const float t = total > 0 ? along / total : 0;
            const float width = math::LerpUnclamped(line->startWidth, line->endWidth, t);
            // At right angles to both the line and the direction to the eye, so the strip shows
            // its full width. Half the width goes to either side.
            const Vector3 side = math::SafeNormalize(glm::cross(tangent, eye - p)) * (width * 0.5f);
            const Color colour{math::Lerp(line->startColor.r, line->endColor.r, t),
                               math::Lerp(line->startColor.g, line->endColor.g, t),
                               math::Lerp(line->startColor.b, line->endColor.b, t),
                               math::Lerp(line->startColor.a, line->endColor.a, t)};
            const Vector3 left = p - side, right = p + side;
            // The first point just sets the starting edge. Later ones add six vertices, so a line
            // of 4 points has 18. The texture runs across from 0 to 1 and along by length in world
            // units, so it repeats at the same scale on short and long lines.
            if (i > 0) {
                colourVertices_.push_back({previousLeft, previousColour, {previousU, 0}});
                colourVertices_.push_back({previousRight, previousColour, {previousU, 1}});
                colourVertices_.push_back({right, colour, {along, 1}});
                colourVertices_.push_back({previousLeft, previousColour, {previousU, 0}});
                colourVertices_.push_back({right, colour, {along, 1}});
                colourVertices_.push_back({left, colour, {along, 0}});
            }
            previousLeft = left;
            previousRight = right;
            previousColour = colour;
            previousU = along;
        }
        const Material* material = line->material.get();
        colourBatches_.push_back({material ? material : &DefaultLineMaterial(), first,
                                  static_cast<GLsizei>(colourVertices_.size()) - first});
    }
    DrawColouredBatches(viewProj);
}

// Builds a square facing the camera for each particle and draws each system as one batch. The
// squares are in the order of the particle lists and are not sorted by distance.
void GlRenderer::DrawParticles(const Camera& camera, const Matrix4& viewProj) {
    colourVertices_.clear();
    colourBatches_.clear();
    const Transform& eye = camera.transform();
    const Vector3 cameraRight = eye.right(), cameraUp = eye.up();
    for (const ParticleSystem* system : ParticleSystem::all()) {
        if (system->particles().empty() || !OnLayer(camera, system->gameObject())) continue;
        const bool local = system->simulationSpace == ParticleSystem::Space::Local;
        const Matrix4& world = system->transform().localToWorldMatrix();
        const auto first = static_cast<GLint>(colourVertices_.size());
        for (const ParticleSystem::Particle& particle : system->particles()) {
            // Age as a fraction of the lifetime. Size and colour are factors on the particle's own
            // values: an alpha of 0.8 with an end factor of 0 is 0.8 * 0.5 = 0.4 at half its life.
            const float t = std::clamp(particle.age / particle.lifetime, 0.f, 1.f);
            const float size = particle.size *
                               math::LerpUnclamped(system->sizeOverLifetime.x, system->sizeOverLifetime.y, t);
            const Color& end = system->colorOverLifetime;
            const Color colour{
                particle.color.r * math::Lerp(1, end.r, t), particle.color.g * math::Lerp(1, end.g, t),
                particle.color.b * math::Lerp(1, end.b, t), particle.color.a * math::Lerp(1, end.a, t)};
            // Local particles move with their system; those in world space are stored where they
            // are and stay behind when it moves.
            const Vector3 centre = local ? Vector3(world * Vector4(particle.position, 1)) : particle.position;
            const float angle = glm::radians(particle.spin);
            // Turns the camera's right and up directions by the spin while keeping them in the
            // picture plane. At 0 degrees `right` is the camera's right; at 90 it is the camera's
            // up, and `up` points to the camera's left.
            const float c = std::cos(angle) * size * 0.5f, s = std::sin(angle) * size * 0.5f;
            const Vector3 right = cameraRight * c + cameraUp * s, up = cameraUp * c - cameraRight * s;
            const ColourVertex a{centre - right - up, colour, {0, 0}}, b{centre + right - up, colour, {1, 0}},
                d{centre + right + up, colour, {1, 1}}, e{centre - right + up, colour, {0, 1}};
            colourVertices_.insert(colourVertices_.end(), {a, b, d, a, d, e});
        }
        stats_->particles += system->particleCount();
        const Material* material = system->material.get();
        colourBatches_.push_back({material ? material : &DefaultParticleMaterial(), first,
                                  static_cast<GLsizei>(colourVertices_.size()) - first});
    }
    DrawColouredBatches(viewProj);
}

// Draws what DrawLines or DrawParticles has just collected. Both use the same vertex list and
// buffer, so each must draw before the other starts to fill them. A collected batch has vertices,
// so past the first test the upload is not empty.
void GlRenderer::DrawColouredBatches(const Matrix4& viewProj) {
    if (colourBatches_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, colourBuffer_);
    const size_t needed = colourVertices_.size();
    if (needed > colourCapacity_) colourCapacity_ = std::max(needed, colourCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colourCapacity_ * sizeof(ColourVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(needed * sizeof(ColourVertex)),
                    colourVertices_.data());
    coloured_->Use();
    glUniformMatrix4fv(coloured_->u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(coloured_->u.saturation, saturation_);
    glBindVertexArray(colourVao_);
    glDisable(GL_CULL_FACE);
    // Nothing here writes depth, so overlapping particles and lines blend instead of cutting each
    // other off.
    glDepthMask(GL_FALSE);
    for (const ColourBatch& batch : colourBatches_) {
        const Material& material = *batch.material;
        const Texture& texture = material.texture                                ? *material.texture
                                 : material.shader == Material::Shader::Particle ? *Texture::SoftParticle()
                                                                                 : *Texture::White();
        glBindTexture(GL_TEXTURE_2D, Upload(texture).texture);
        const auto& u = coloured_->u;
        glUniform4f(u.color, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform3f(u.emission, material.emission.r, material.emission.g, material.emission.b);
        glUniform4f(u.uvTransform, material.tiling.x, material.tiling.y, material.offset.x,
                    material.offset.y);
        // These shapes rely on alpha for their soft edges and fading, so opaque and cut-out
        // materials are blended as transparent ones.
        SetBlend(material.mode == Material::Mode::Opaque || material.mode == Material::Mode::Cutout
                     ? Material::Mode::Transparent
                     : material.mode);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats_->drawCalls;
        stats_->triangles += batch.count / 3;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Blurs the scene picture at half size and either leaves the result in blurA_ for the composite or
// draws it back into the camera's rectangle. At 1920 x 1080 the passes work on 960 x 540, a
// quarter of the pixels. The width and height are those of the scene picture, not of the window.
void GlRenderer::BlurRegion(const Vector4& rect, float radius, int width, int height, bool lastOnScreen) {
    const int halfWidth = std::max(width / 2, 1), halfHeight = std::max(height / 2, 1);
    EnsureTarget(blurA_, halfWidth, halfHeight, false);
    EnsureTarget(blurB_, halfWidth, halfHeight, false);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    const auto pass = [&](const Target& into, GLuint source) {
        glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer);
        glViewport(0, 0, into.width, into.height);
        glBindTexture(GL_TEXTURE_2D, source);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_->drawCalls;
    };
    // Shrinks the scene into the first half-size target. Saturation is 1 because it is already in
    // the picture.
    blit_->Use();
    glUniform4f(blit_->u.uvRect, 0, 0, 1, 1);
    glUniform1f(blit_->u.saturation, 1);
    pass(blurA_, scene_.colour);
    blur_->Use();
    glUniform4f(blur_->u.uvRect, 0, 0, 1, 1);
    // Twice the radius, rounded, from 1 to 4 rounds: 0.3 gives 1, 1 gives 2, and 5 is held at 4.
    const int iterations = std::clamp(static_cast<int>(std::lround(radius * 2)), 1, 4);
    // A texture cannot be read while it is drawn into, so the two targets take turns: across into
    // B, then down into A. Each round thus ends in blurA_, where the later steps expect the
    // result.
    for (int i = 0; i < iterations; ++i) {
        glUniform2f(blur_->u.blurStep, 1.f / halfWidth, 0);
        pass(blurB_, blurA_.colour);
        glUniform2f(blur_->u.blurStep, 0, 1.f / halfHeight);
        pass(blurA_, blurB_.colour);
    }
    glEnable(GL_DEPTH_TEST);
    if (lastOnScreen) {
        // Nothing is drawn over it: the composite takes the blurred picture straight to the window.
        blurInComposite_ = true;
        blurRect_ = rect;
        return;
    }
    glDisable(GL_DEPTH_TEST);
    blit_->Use();
    // Later cameras draw on top of this one, so the blur has to be back in the scene picture
    // before they start.
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
    glViewport(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), static_cast<GLsizei>(rect.z),
               static_cast<GLsizei>(rect.w));
    // The rectangle as fractions of the picture: a start and a size, so 480 of 1920 becomes 0.25.
    glUniform4f(blit_->u.uvRect, rect.x / width, rect.y / height, rect.z / width, rect.w / height);
    glBindTexture(GL_TEXTURE_2D, blurA_.colour);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_->drawCalls;
    glEnable(GL_DEPTH_TEST);
}

// Draws the blurred part straight into the window. The rectangle is in scene pixels, so the
// viewport is scaled: a scene 960 wide in a window of 1920 doubles x and width. The texture
// rectangle is in fractions and needs no scaling. Composite has already set up the blit program
// and the vertex array.
void GlRenderer::DrawBlurred(const Vector4& rect, int width, int height, int sceneWidth, int sceneHeight) {
    const float x = static_cast<float>(width) / static_cast<float>(sceneWidth),
                y = static_cast<float>(height) / static_cast<float>(sceneHeight);
    glViewport(static_cast<GLint>(std::lround(rect.x * x)), static_cast<GLint>(std::lround(rect.y * y)),
               static_cast<GLsizei>(std::lround(rect.z * x)), static_cast<GLsizei>(std::lround(rect.w * y)));
    glUniform4f(blit_->u.uvRect, rect.x / static_cast<float>(sceneWidth),
                rect.y / static_cast<float>(sceneHeight), rect.z / static_cast<float>(sceneWidth),
                rect.w / static_cast<float>(sceneHeight));
    glBindTexture(GL_TEXTURE_2D, blurA_.colour);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_->drawCalls;
}

// Copies the offscreen picture to the window at the window's size. The state from the cameras'
// passes is switched off first, so the depth test, blending, culling or stencil cannot hold back
// pixels of the copy.
void GlRenderer::Composite(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    blit_->Use();
    glUniform1f(blit_->u.saturation, 1);  // the materials applied it
    glBindVertexArray(emptyVao_);
    // If the blur covers the whole picture, the sharp copy would be painted over entirely and is
    // left out.
    const bool allBlurred = blurInComposite_ && blurRect_ == Vector4(0, 0, scene_.width, scene_.height);
    if (!allBlurred) {
        glUniform4f(blit_->u.uvRect, 0, 0, 1, 1);
        glBindTexture(GL_TEXTURE_2D, scene_.colour);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_->drawCalls;
    }
    if (blurInComposite_) DrawBlurred(blurRect_, width, height, scene_.width, scene_.height);
    blurInComposite_ = false;
    glBindVertexArray(0);
}

}  // namespace platform
