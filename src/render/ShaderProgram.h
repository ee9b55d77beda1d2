#pragma once

#include <string>
#include <string_view>

#include "render/Gl.h"

namespace engine {

// A linked vertex + fragment program. Sources are written in the subset shared by desktop
// GLSL 3.30 and GLSL ES 3.00; the version line is prepended here.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    GLuint Id() const { return program_; }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const;
    void Use() const;

    static const char* VersionLine();

private:
    static GLuint Compile(GLenum stage, std::string_view source);

    GLuint program_ = 0;
};

} // namespace engine
