/*
 * Builds the GLSL ES text for the renderer's programs out of raw string bodies and shared pieces.
 * Bodies that call saturated() or fogged() do not define them: WithSaturation and WithFog splice
 * those functions in, and for mesh programs AfterVersion then adds the #define lines that Defines
 * derives from the feature bits. A feature mask has to go through Normalised before it reaches
 * MeshVertex or MeshFragment, since some combinations of bits clash in the source. Mesh sources
 * come back as new strings owned by the caller, while the fixed programs come back as raw pointers
 * to text that lives until the program ends. Nothing here calls GL.
 */
#include "platform/render/GlShaders.h"

#include <string>
#include <utility>

namespace platform {

namespace {

// The outputs are the same whatever the features, so this one stage fits both the lit and the
// unlit fragment. The lit fragment's loop stops at the first negative index in aLights, so used
// indices must be packed to the front: (2, 5, -1, -1) lights with 2 and 5, but (-1, 2, 5, -1) with
// none. Joint weights must sum to 1, or the blended matrix scales the position's w. The material's
// uv transform runs before the atlas rectangle: with a rectangle of scale 0.5 and offset 0.25, a
// transformed uv of 0..1 lands in 0.25..0.75.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aLights;  // indices into the light arrays, -1 for none
layout(location = 8) in vec4 aColour;  // the object's own tint
layout(location = 9) in vec4 aUvRect;  // its part of a texture atlas: scale, offset
#ifdef SKINNED
layout(location = 10) in vec4 aJoints;
layout(location = 11) in vec4 aWeights;
uniform mat4 uJoints[SKINNED];  // mesh space to mesh space, one per joint
#endif
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
flat out vec4 vLights;
flat out vec4 vColour;
void main() {
#ifdef SKINNED
    mat4 model = aModel * (aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                           aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)]);
#else
    mat4 model = aModel;
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(model) * aNormal);
    vUv = (aUv * uUvTransform.xy + uUvTransform.zw) * aUvRect.xy + aUvRect.zw;
    vLights = aLights;
    vColour = aColour;
    // Offsetting along the normal keeps surfaces from shadowing themselves.
    vShadow = uShadowMatrix * vec4(world.xyz + vNormal * 0.04, 1.0);
    gl_Position = uViewProj * world;
}
)";

// The mesh programs are built per draw from the features it needs (GlShaders::kUnlit, ...):
// SHADOW_TAPS 1 or 4, POINT_LIGHTS, SPECULAR, TEXTURED, FOG_LINEAR or FOG_EXP, CUTOUT.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
flat in vec4 vLights;
flat in vec4 vColour;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform float uSmoothness;
uniform vec3 uCameraPos;
// Light colours arrive linear (squared) and multiplied by their intensity.
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec4 uLightPosition[8];   // xyz, range
uniform vec4 uLightColor[8];      // rgb * intensity, 1 for spot lights
uniform vec4 uLightDirection[8];  // xyz the way the light points
uniform vec4 uLightCone[8];       // cos of the outer and inner half-angles
uniform vec4 uFog;                // start, end, density
uniform vec3 uFogColor;
out vec4 fragColor;

vec3 toLinear(vec3 c) { return c * c; }

float sunShadow() {
#ifdef SHADOW_TAPS
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
    return texture(uShadowMap, p);
#else
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z));
    return lit * 0.25;
#endif
#else
    return 1.0;
#endif
}

vec3 shade(vec3 albedo, vec3 n, vec3 toEye, vec3 toLight, vec3 radiance, float shininess, float specular) {
    float diffuse = max(dot(n, toLight), 0.0);
#ifdef SPECULAR
    vec3 h = normalize(toLight + toEye);
    float shine = pow(max(dot(n, h), 0.0), shininess) * specular * step(0.0, diffuse);
    return (albedo * diffuse + vec3(shine) * diffuse) * radiance;
#else
    return albedo * diffuse * radiance;
#endif
}

void main() {
#ifdef TEXTURED
    vec4 base = texture(uMainTex, vUv) * uColor * vColour;
#else
    vec4 base = uColor * vColour;
#endif
#ifdef CUTOUT
    if (base.a < uCutoff) discard;
#endif
    vec3 albedo = toLinear(base.rgb);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef SPECULAR
    vec3 toEye = normalize(uCameraPos - vWorld);
    float shininess = exp2(10.0 * uSmoothness + 1.0);
    float specular = uSmoothness * 0.6;
#else
    vec3 toEye = vec3(0.0);
    float shininess = 0.0, specular = 0.0;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = albedo * ambient;
    // Faces turned from the sun get nothing from it.
    if (dot(n, uSunDirection) > 0.0)
        light += shade(albedo, n, toEye, uSunDirection, uSunColor, shininess, specular) * sunShadow();
#ifdef POINT_LIGHTS
    for (int k = 0; k < 4; ++k) {
        if (vLights[k] < 0.0) break;
        int i = int(vLights[k] + 0.5);
        vec3 offset = uLightPosition[i].xyz - vWorld;
        float range = uLightPosition[i].w;
        float d2 = dot(offset, offset) / (range * range);
        if (d2 >= 1.0) continue;
        vec3 l = offset * inversesqrt(max(dot(offset, offset), 1e-6));
        float fade = (1.0 - d2) * (1.0 - d2) / (1.0 + 8.0 * d2);
        if (uLightColor[i].w > 0.5) {
            float c = dot(-l, uLightDirection[i].xyz);
            fade *= smoothstep(uLightCone[i].x, uLightCone[i].y, c);
        }
        light += shade(albedo, n, toEye, l, uLightColor[i].rgb * fade, shininess, specular);
    }
#endif
    light += toLinear(uEmission);
    vec3 colour = sqrt(max(light, vec3(0.0)));
    colour = fogged(colour, length(uCameraPos - vWorld));
    fragColor = vec4(saturated(colour), base.a);
}
)";

// Unlike the lit body, this one neither squares its inputs nor takes a root at the end, so a white
// tint without emission or fog shows the texture's own values. vColour has to stay flat here
// because the vertex stage declares it flat, and a mismatch fails at link time.
constexpr const char* kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
flat in vec4 vColour;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 base = texture(uMainTex, vUv) * uColor * vColour;
#else
    vec4 base = uColor * vColour;
#endif
#ifdef CUTOUT
    if (base.a < uCutoff) discard;
#endif
    vec3 colour = fogged(base.rgb + uEmission, length(uCameraPos - vWorld));
    fragColor = vec4(saturated(colour), base.a);
}
)";

// The fog of the mesh programs, after their uniforms.
constexpr const char* kFog = R"(vec3 fogged(vec3 colour, float distance) {
#if defined(FOG_LINEAR)
    return mix(colour, uFogColor, clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0));
#elif defined(FOG_EXP)
    return mix(colour, uFogColor, 1.0 - exp(-uFog.z * uFog.z * distance * distance));
#else
    return colour;
#endif
}
)";

// Needs no uniform, texture or spliced function, and skips the saturation, so it stays magenta
// even in a scene drawn grey.
constexpr const char* kMagentaFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Shared by Depth and Magenta. It reads only the position and the instance's model matrix, at the
// same locations as the mesh programs, so the same vertex and instance buffers fit. It knows no
// joints: a skinned mesh drawn with it appears in its unposed shape.
constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Depth comes from the rasteriser, so the constant colour matters only where a colour buffer is
// attached and being written. There is no alpha test: whatever is drawn with this covers its whole
// triangles.
constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Pushes each vertex outwards along its normal as seen on screen. The factor 2 is there because
// clip space spans 2 units over the height, and multiplying by clip.w cancels the later
// perspective divide, so the width is the same at any distance: 0.01 on a 1080 pixel high screen
// is about 10.8 pixels. Dividing x by the aspect keeps the sides as wide as the top. A normal
// pointing almost straight along the view has no usable direction, so it is left unnormalised to
// avoid dividing by zero.
constexpr const char* kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform float uOutlineWidth;  // in screen heights
uniform float uAspect;
void main() {
    vec4 clip = uViewProj * aModel * vec4(aPosition, 1.0);
    vec4 clipNormal = uViewProj * vec4(mat3(aModel) * aNormal, 0.0);
    vec2 push = clipNormal.xy;
    if (dot(push, push) > 1e-12) push = normalize(push);
    push.x /= uAspect;
    clip.xy += push * uOutlineWidth * 2.0 * clip.w;
    gl_Position = clip;
}
)";

// Does not compile as it stands: saturated() arrives through WithSaturation.
constexpr const char* kColourFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(saturated(uColor.rgb), uColor.a); }
)";

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that covers the screen
// without any vertex buffer. Setting z equal to w puts it on the far plane, so over depth cleared
// to 1 the depth test must let equal values pass. The ray is left unnormalised because it is
// linear across the screen; normalising it per vertex would bend the directions in between.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat3 uSkyRay;  // screen position (x, y, 1) to the world direction through it
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uSkyRay * vec3(p, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Sky and ground both equal uSkyHorizon at dir.y = 0, so no seam shows there, and the ground
// colour is fully reached at dir.y = -0.25. Looking straight at the sun adds 2.12 times uSunColor:
// 2 from the tight disc and 0.12 from the wide sun^12 glow.
constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uAmbientGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = dir.y;
    vec3 sky = mix(uSkyHorizon, uSkyZenith, pow(clamp(up, 0.0, 1.0), 0.6));
    vec3 ground = mix(uSkyHorizon, uAmbientGround * 0.8, clamp(-up * 4.0, 0.0, 1.0));
    vec3 colour = up >= 0.0 ? sky : ground;
    float sun = max(dot(dir, uSunDirection), 0.0);
    float sun4 = sun * sun * sun * sun;
    // sun^900 shows only where sun is near 1, where log2(sun) is (sun - 1) / ln 2: one exp2, no log2.
    colour += uSunColor * (exp2((sun - 1.0) * 1298.4) * 2.0 + sun4 * sun4 * sun4 * 0.12);
    fragColor = vec4(saturated(colour), 1.0);
}
)";

// There is no model matrix: positions must already be in world space when they are written to the
// buffer.
constexpr const char* kColouredVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
out vec4 vColour;
out vec2 vUv;
void main() {
    vColour = aColour;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The texture is always sampled, with no TEXTURED switch as in the mesh programs, so one must be
// bound even for plain colours. A white one leaves the tint as it is, while an unbound unit reads
// as black.
constexpr const char* kColouredFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * uColor * vColour;
    fragColor = vec4(saturated(c.rgb + uEmission), c.a);
}
)";

// The same single triangle as the sky's, with p running from 0 to 2 and only 0..1 of it on screen.
// The visible area therefore maps exactly onto uUvRect: (0.5, 0, 0.5, 1) shows the right half of
// the source. It sits at the middle of the depth range, so a depth test left on could reject it.
constexpr const char* kScreenVertex = R"(#version 300 es
uniform vec4 uUvRect;  // offset, scale of the source area
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = uUvRect.xy + p * uUvRect.zw;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so whatever the source holds in its alpha channel does not reach the
// target.
constexpr const char* kBlitFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = vec4(saturated(texture(uSource, vUv).rgb), 1.0); }
)";

// One direction of a separable blur, so a full blur takes two passes, one per axis. The offsets
// fall between texels so that linear filtering merges two neighbours per fetch: five fetches cover
// nine texels, and a source with nearest filtering would break this. The weights, 0.227027 + 2 *
// (0.316216 + 0.070270), sum to 1 within rounding, so brightness is kept.
constexpr const char* kBlurFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uBlurStep;  // one texel along the blur direction
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.227027;
    c += texture(uSource, vUv + uBlurStep * 1.384615).rgb * 0.316216;
    c += texture(uSource, vUv - uBlurStep * 1.384615).rgb * 0.316216;
    c += texture(uSource, vUv + uBlurStep * 3.230769).rgb * 0.070270;
    c += texture(uSource, vUv - uBlurStep * 3.230769).rgb * 0.070270;
    fragColor = vec4(c, 1.0);
}
)";

// Added to the fragment programs that draw colour, after their precision line. FULL_COLOUR: the
// saturation is 1, so only the clamp is left.
constexpr const char* kSaturation = R"(#ifdef FULL_COLOUR
vec3 saturated(vec3 c) { return clamp(c, 0.0, 1.0); }
#else
uniform float uSaturation;  // 1 unchanged, 0 grey: applied last
vec3 saturated(vec3 c) {
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    return clamp(mix(vec3(grey), c, uSaturation), 0.0, 1.0);
}
#endif
)";

// Inserts after the first precision line because a fragment shader has no default precision for
// float, and uSaturation is one. The float precision must therefore come before any sampler
// precision. The fragment must have such a line: without it both searches give npos, npos + 1
// wraps to 0, and the text would land ahead of #version.
std::string WithSaturation(const char* fragment) {
    const std::string text(fragment);
    const size_t precision = text.find("precision");
    const size_t after = text.find('\n', precision) + 1;
    return text.substr(0, after) + kSaturation + text.substr(after);
}

// The functions go directly before main, after the uFog and uFogColor uniforms they read.
// Searching with the leading newline matches only at the start of a line, and the + 1 leaves that
// newline in front of the inserted text.
std::string WithFog(const std::string& fragment) {
    const size_t main = fragment.find("\nvoid main");
    return fragment.substr(0, main + 1) + kFog + fragment.substr(main + 1);
}

// kUnlit gets no line here because it selects a different body instead. The two shadow bits must
// not both be set: SHADOW_TAPS would be defined twice with different values, which does not
// compile. With both fog bits the source would take the linear branch, whereas Normalised keeps
// the exponential one.
std::string Defines(uint32_t features) {
    std::string defines;
    const auto add = [&](uint32_t feature, const char* line) {
        if (features & feature) defines += line;
    };
    // SKINNED is both the switch and the size of the uJoints array.
    if (features & GlShaders::kSkinned)
        defines += "#define SKINNED " + std::to_string(GlShaders::kMaxJoints) + "\n";
    add(GlShaders::kCutout, "#define CUTOUT\n");
    add(GlShaders::kTextured, "#define TEXTURED\n");
    add(GlShaders::kSpecular, "#define SPECULAR\n");
    add(GlShaders::kPointLights, "#define POINT_LIGHTS\n");
    add(GlShaders::kShadow1, "#define SHADOW_TAPS 1\n");
    add(GlShaders::kShadow4, "#define SHADOW_TAPS 4\n");
    add(GlShaders::kFogLinear, "#define FOG_LINEAR\n");
    add(GlShaders::kFogExp, "#define FOG_EXP\n");
    add(GlShaders::kFullColour, "#define FULL_COLOUR\n");
    return defines;
}

// The #version line must stay first.
std::string AfterVersion(const std::string& source, const std::string& insert) {
    // The bodies start with #version directly after the opening parenthesis of the raw string, so
    // this is the start of their second line. A newline added at the top of a body would put the
    // inserted text before #version.
    const size_t endOfVersion = source.find('\n') + 1;
    return source.substr(0, endOfVersion) + insert + source.substr(endOfVersion);
}

}  // namespace

// Run this before using a mask as a key or building from it. Textured, specular, four-tap and
// unlit together (8 + 16 + 128 + 1 = 153) become 9, unlit and textured, so such draws share one
// program.
uint32_t GlShaders::Normalised(uint32_t features) {
    // Unlit programs have no lights, shadows or highlights: one program serves them all.
    if (features & kUnlit)
        features &= kUnlit | kSkinned | kCutout | kTextured | kFogLinear | kFogExp | kFullColour;
    // Masks ORed together from several objects can hold both tap counts; the softer one wins, and
    // SHADOW_TAPS is defined only once.
    if (features & kShadow4) features &= ~kShadow1;
    if (features & kFogExp) features &= ~kFogLinear;
    // Drops unknown bits, so the result is below kMeshVariants and can index an array of that
    // size.
    return features & (kMeshVariants - 1);
}

// Skinning is the only feature the vertex body tests, so the other bits are masked out and do not
// change its text.
std::string GlShaders::MeshVertex(uint32_t features) {
    return AfterVersion(kMeshVertex, Defines(features & kSkinned));
}

// The spliced bodies are made once, on the first call, and only the defines are added per call.
// These land above the spliced functions, which matters because fogged() and saturated() choose
// their branch with them.
std::string GlShaders::MeshFragment(uint32_t features) {
    static const std::string lit = WithFog(WithSaturation(kLitFragment));
    static const std::string unlit = WithFog(WithSaturation(kUnlitFragment));
    return AfterVersion((features & kUnlit) ? unlit : lit, Defines(features & ~kSkinned));
}

// kUnlit is missing from the table because it already picks the base name. Labels follow the
// table's order: unlit, skinned and cutout give "Unlit (skinned, cutout)".
std::string GlShaders::MeshName(uint32_t features) {
    std::string name = (features & kUnlit) ? "Unlit" : "Standard";
    static constexpr std::pair<uint32_t, const char*> kNames[] = {
        {kSkinned, "skinned"},       {kCutout, "cutout"},        {kTextured, "textured"},
        {kSpecular, "specular"},     {kPointLights, "lights"},   {kShadow1, "1 shadow tap"},
        {kShadow4, "4 shadow taps"}, {kFogLinear, "linear fog"}, {kFogExp, "fog"},
        {kFullColour, "full colour"}};
    const char* separator = " (";
    for (const auto& [feature, label] : kNames) {
        if (!(features & feature)) continue;
        name += separator;
        name += label;
        separator = ", ";
    }
    // The separator turns into a comma only once a label has been added, so it also tells whether
    // a bracket is open. With no features set the name stays "Standard".
    return *separator == ',' ? name + ")" : name;
}

// Lets the skinned vertex stage be paired with a fragment from outside the mesh programs. The
// string is returned by value, so the caller must keep it alive while using its c_str().
std::string GlShaders::SkinnedVertex() {
    return MeshVertex(kSkinned);
}

GlShaders::Source GlShaders::Magenta() {
    return {"Magenta", kDepthVertex, kMagentaFragment};
}
GlShaders::Source GlShaders::Depth() {
    return {"Depth", kDepthVertex, kDepthFragment};
}
GlShaders::Source GlShaders::Outline() {
    // Static because the returned Source holds only a pointer into this string; a plain local
    // would leave it dangling. The other Source functions that splice in the saturation do the
    // same.
    static const std::string fragment = WithSaturation(kColourFragment);
    return {"Outline", kOutlineVertex, fragment.c_str()};
}
GlShaders::Source GlShaders::Sky() {
    static const std::string fragment = WithSaturation(kSkyFragment);
    return {"Sky", kSkyVertex, fragment.c_str()};
}
GlShaders::Source GlShaders::VertexColour() {
    static const std::string fragment = WithSaturation(kColouredFragment);
    // The name given here is "Particle", although lines use this program too.
    return {"Particle", kColouredVertex, fragment.c_str()};
}
GlShaders::Source GlShaders::Blit() {
    static const std::string fragment = WithSaturation(kBlitFragment);
    return {"Blit", kScreenVertex, fragment.c_str()};
}
// The saturation is left out on purpose of the maths: each pass would apply it again, and 0.5 over
// two passes would come out as 0.25.
GlShaders::Source GlShaders::Blur() {
    return {"Blur", kScreenVertex, kBlurFragment};
}

}  // namespace platform
