// Owning wrappers of GL object names (buffers, vertex arrays, textures, framebuffers, renderbuffers,
// programs): each deletes its name when it goes, and moves but never copies. They need the context that
// made them to be current when they are destroyed.
#pragma once

#include <utility>

#include "desktop/gl/Gl.h"

namespace fw::gl {

// `Delete(GLuint)` releases one name of the kind.
template <void (*Delete)(GLuint)>
class Name {
public:
    Name() = default;
    explicit Name(GLuint id) : id_(id) {}
    ~Name() { Reset(); }
    Name(Name&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Name& operator=(Name&& other) noexcept {
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

namespace detail {
inline void DeleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void DeleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void DeleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void DeleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void DeleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void DeleteProgram(GLuint id) { glDeleteProgram(id); }
inline void DeleteShader(GLuint id) { glDeleteShader(id); }
inline void DeleteQuery(GLuint id) { glDeleteQueries(1, &id); }
}  // namespace detail

using Buffer = Name<detail::DeleteBuffer>;
using VertexArray = Name<detail::DeleteVertexArray>;
using TextureName = Name<detail::DeleteTexture>;
using FramebufferName = Name<detail::DeleteFramebuffer>;
using Renderbuffer = Name<detail::DeleteRenderbuffer>;
using ProgramName = Name<detail::DeleteProgram>;
using ShaderName = Name<detail::DeleteShader>;
using Query = Name<detail::DeleteQuery>;

// A fresh name from a glGen* function.
template <class N, class Gen>
N Generate(Gen gen) {
    GLuint id = 0;
    gen(1, &id);
    return N(id);
}
inline Buffer MakeBuffer() { return Generate<Buffer>(glGenBuffers); }
inline VertexArray MakeVertexArray() { return Generate<VertexArray>(glGenVertexArrays); }
inline TextureName MakeTexture() { return Generate<TextureName>(glGenTextures); }
inline FramebufferName MakeFramebuffer() { return Generate<FramebufferName>(glGenFramebuffers); }
inline Renderbuffer MakeRenderbuffer() { return Generate<Renderbuffer>(glGenRenderbuffers); }
inline Query MakeQuery() { return Generate<Query>(glGenQueries); }

}  // namespace fw::gl
