#pragma once
// A linked GLSL ES 1.00 program (OpenGL ES 2 / WebGL 1) with its attributes bound to fixed
// locations, so every batch can describe its vertices once.
#include <initializer_list>
#include <string>
#include <utility>

#include <GLES2/gl2.h>

namespace Platform::Gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Attribute i of `attributes` gets location i. False with the compiler's words in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource,
               std::initializer_list<const char*> attributes, std::string& error);
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace Platform::Gl
