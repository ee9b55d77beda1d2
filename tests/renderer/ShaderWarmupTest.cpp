/*
 * Runs the shader warm-up in a hidden 16 x 16 window and requires that OpenGL reports no error
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/desktop/DesktopWindow.h"
#include "helpers/HiddenWindow.h"
#include "render/Gl.h"
#include "render/ShaderWarmup.h"

namespace {

TEST(ShaderWarmup, DrawsEveryProgramInItsStatesWithoutAGlError) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (./test starts Xvfb)";
    std::string error;
    const std::unique_ptr<DesktopWindow> window = OpenHiddenWindow(16, 16, error);
    ASSERT_TRUE(window) << error;
    // Checked before the run too, so an error from opening the window is not blamed on the
    // warm-up.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    engine::ShaderWarmup::Run();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
