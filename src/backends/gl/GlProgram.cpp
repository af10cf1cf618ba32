/*
 * Compiles a vertex and a fragment shader, links them into one program and passes on the driver's
 * log when a stage fails. Build calls Compile once per source and frees whatever the failed stage
 * leaves behind. A failed link sets program_ back to 0, which the destructor reads as nothing to
 * delete.
 */
#include "backends/gl/GlProgram.h"

#include <vector>

namespace Platform::Gl {
namespace {

// What the driver said about a shader or a program that failed.
template <class GetValue, class GetLog>
std::string InfoLog(GLuint object, GetValue getValue, GetLog getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 0 or 1 means no text. One zeroed char
    // still gives getLog a valid buffer and the return an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " +
            InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource,
                      std::initializer_list<const char*> attributes, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    GLuint location = 0;
    // Bindings take effect at link time, so they must come before glLinkProgram. The third name in
    // the list, for example, gets location 2.
    for (const char* name : attributes) glBindAttribLocation(program_, location++, name);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    error = "link: " + InfoLog(program_, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
}

}  // namespace Platform::Gl
