// A linked GLSL ES 3.00 program. Compiling and linking report the driver's info log on failure, so a
// broken shader says where it broke instead of drawing nothing.
#pragma once

#include <string>
#include <string_view>

#include "desktop/gl/Gl.h"
#include "desktop/gl/GlObjects.h"

namespace fw::gl {

class Program {
public:
    // Sources start after the `#version 300 es` line, which is added with high float precision (world
    // positions and shadow depths need it in fragments too) and then `defines` ("#define SKINNED\n").
    // Empty on failure, with the stage and the log in `why`.
    static Program Build(std::string_view vertex, std::string_view fragment, std::string& why,
                         std::string_view defines = {});

    explicit operator bool() const { return static_cast<bool>(name_); }
    GLuint id() const { return name_.id(); }
    void Use() const { glUseProgram(name_.id()); }
    // -1 when the program has no such active uniform (GL ignores writes to -1).
    GLint Uniform(const char* name) const { return glGetUniformLocation(name_.id(), name); }
    // Binds the named uniform block to `binding`; false when the program has no such block.
    bool BindBlock(const char* name, GLuint binding) const;
    // Points the named sampler at texture unit `unit`.
    void BindSampler(const char* name, GLint unit) const;

private:
    ProgramName name_;
};

// The source with the version line and precision, as it goes to the driver.
std::string ShaderSource(std::string_view body, bool fragment, std::string_view defines = {});

}  // namespace fw::gl
