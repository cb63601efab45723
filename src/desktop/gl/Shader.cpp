/*
 * Turns a pair of shader bodies into a linked program. Build puts a common header before each
 * body, compiles vertex then fragment, and links; the first step to fail writes its stage and log
 * to `why` and ends the build with an empty Program. The GL names sit in owning wrappers
 * throughout, so an early return releases whatever was made up to then.
 */
#include "desktop/gl/Shader.h"

#include <vector>

namespace fw::gl {
namespace {

std::string InfoLog(GLuint id, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so the result is a valid empty string when the driver has no log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(id, length, nullptr, log.data())
            : glGetShaderInfoLog(id, length, nullptr, log.data());
    return log.data();
}

ShaderName Compile(GLenum stage, std::string_view body, std::string_view defines, std::string& why) {
    const std::string source = ShaderSource(body, stage == GL_FRAGMENT_SHADER, defines);
    ShaderName shader(glCreateShader(stage));
    const char* text = source.c_str();
    // The null length array makes GL read up to the terminating zero, which a string_view would
    // not guarantee.
    glShaderSource(shader.id(), 1, &text, nullptr);
    glCompileShader(shader.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        why = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              " shader did not compile: " + InfoLog(shader.id(), false);
        return {};
    }
    return shader;
}

}  // namespace

std::string ShaderSource(std::string_view body, bool fragment, std::string_view defines) {
    std::string source = "#version 300 es\n";
    // GLSL ES gives sampler2DShadow no default precision, so a fragment shader using one without
    // this line would not compile. `defines` must end in a newline or it runs into the body's
    // first line.
    source +=
        fragment ? "precision highp float;\nprecision highp sampler2DShadow;\n" : "precision highp float;\n";
    source += defines;
    source += body;
    return source;
}

Program Program::Build(std::string_view vertex, std::string_view fragment, std::string& why,
                       std::string_view defines) {
    ShaderName vs = Compile(GL_VERTEX_SHADER, vertex, defines, why);
    if (!vs) return {};
    ShaderName fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, why);
    if (!fs) return {};
    Program p;
    p.name_ = ProgramName(glCreateProgram());
    glAttachShader(p.id(), vs.id());
    glAttachShader(p.id(), fs.id());
    glLinkProgram(p.id());
    GLint ok = GL_FALSE;
    glGetProgramiv(p.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        why = "program did not link: " + InfoLog(p.id(), true);
        return {};
    }
    // A shader still attached outlives its glDeleteShader call, so detaching lets `vs` and `fs`
    // really go on return.
    glDetachShader(p.id(), vs.id());
    glDetachShader(p.id(), fs.id());
    return p;
}

bool Program::BindBlock(const char* name, GLuint binding) const {
    GLuint index = glGetUniformBlockIndex(name_.id(), name);
    if (index == GL_INVALID_INDEX) return false;
    glUniformBlockBinding(name_.id(), index, binding);
    return true;
}

void Program::BindSampler(const char* name, GLint unit) const {
    // glUniform1i writes to the program in use, so this one is made current, and it stays current
    // afterwards.
    Use();
    glUniform1i(Uniform(name), unit);
}

}  // namespace fw::gl
