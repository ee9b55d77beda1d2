/*
 * Compiles a vertex and a fragment source, each behind the platform's version line, and links them
 * into one GL program that the object owns. A failed compile or link throws with the driver's log,
 * so a finished constructor leaves a linked program. Ownership passes by move, and a program id of
 * 0 means nothing is owned.
 */
#include "render/ShaderProgram.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating NUL and is 0 when there is no log, so the buffer
    // gets at least one byte.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

} // namespace

const char* ShaderProgram::VersionLine() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\n";
#else
    return "#version 330 core\n";
#endif
}

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(program_, true);
        // A constructor that throws gets no destructor call, so the program is deleted here, once
        // its log is read.
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("shader link failed: " + log);
    }
}

GLuint ShaderProgram::Compile(GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants the version line first, and glShaderSource needs a terminating NUL when it gets
    // no lengths; a string_view promises none.
    const std::string full = std::string(VersionLine()) + std::string(source);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader compile failed: " + log);
    }
    return shader;
}

ShaderProgram::~ShaderProgram() {
    if (program_)
        glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this test a self-move would delete the program and keep its id.
    if (this != &other) {
        if (program_)
            glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

GLint ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

} // namespace engine
