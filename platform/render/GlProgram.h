#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <string>

namespace platform {

// A linked GLSL ES 3.00 program with the uniform locations the renderer sets (-1 where a
// program has no such uniform). Needs a current GL context.
class GlProgram {
public:
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // nullptr with `error` holding the name and the compiler's log when compiling or linking fails.
    static std::unique_ptr<GlProgram> Build(const std::string& name, const char* vertex, const char* fragment,
                                            std::string& error);

    const std::string& name() const { return name_; }
    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

    struct Uniforms {
        GLint viewProj, shadowMatrix, uvTransform, mainTex, shadowMap, color, emission, cutoff, smoothness,
            cameraPos, ambientSky, ambientGround, sunDirection, sunColor, lightPosition, lightColor,
            lightDirection, lightCone, fog, fogColor, skyZenith, skyHorizon, outlineWidth, aspect, source,
            saturation, uvRect, blurStep, skyRay, joints;
    } u{};

private:
    GlProgram(std::string name, GLuint id);
    std::string name_;
    GLuint id_;
};

}  // namespace platform
