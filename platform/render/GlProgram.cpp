/*
 * Compiles a vertex and a fragment shader, links them and looks up the renderer's uniforms once,
 * so that drawing code needs no lookups by name. Build is the way in: it returns a finished
 * program or an error text, and the constructor runs just for a program that linked.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace platform {

namespace {

// Returns 0 on failure, with the stage and the driver's message in `log`. Zero is not a valid
// shader name, so callers can test for it.
GLuint Compile(GLenum stage, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so text.data() is a proper empty string when the driver gives
    // no message.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    log = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(std::string name, GLuint id) : name_(std::move(name)), id_(id) {
    const auto at = [id](const char* uniform) { return glGetUniformLocation(id, uniform); };
    // Positional: the order must match the fields of Uniforms exactly, or locations end up under
    // the wrong names without a compile error.
    u = {at("uViewProj"),       at("uShadowMatrix"), at("uUvTransform"),   at("uMainTex"),
         at("uShadowMap"),      at("uColor"),        at("uEmission"),      at("uCutoff"),
         at("uSmoothness"),     at("uCameraPos"),    at("uAmbientSky"),    at("uAmbientGround"),
         at("uSunDirection"),   at("uSunColor"),     at("uLightPosition"), at("uLightColor"),
         at("uLightDirection"), at("uLightCone"),    at("uFog"),           at("uFogColor"),
         at("uSkyZenith"),      at("uSkyHorizon"),   at("uOutlineWidth"),  at("uAspect"),
         at("uSource"),         at("uSaturation"),   at("uUvRect"),        at("uBlurStep"),
         at("uSkyRay"),         at("uJoints[0]")};
    // Sampler units are program state and glUniform acts on the program in use. Setting them once
    // here is enough: pictures on unit 0, the shadow map on unit 1.
    glUseProgram(id);
    if (u.mainTex >= 0) glUniform1i(u.mainTex, 0);
    if (u.shadowMap >= 0) glUniform1i(u.shadowMap, 1);
    if (u.source >= 0) glUniform1i(u.source, 0);
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& name, const char* vertex, const char* fragment,
                                            std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    // Skipped after a vertex failure, so `log` keeps the first message.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = "shader '" + name + "' does not compile: " + log;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders stay attached; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, text.data());
        glDeleteProgram(program);
        error = "shader '" + name + "' does not link: " + text.data();
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(name, program));
}

}  // namespace platform
