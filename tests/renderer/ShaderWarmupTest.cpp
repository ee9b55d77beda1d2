#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/desktop/DesktopWindow.h"
#include "render/Gl.h"
#include "render/ShaderWarmup.h"

namespace {

TEST(ShaderWarmup, DrawsEveryProgramInItsStatesWithoutAGlError) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (./test starts Xvfb)";
    DesktopWindow::Settings settings;
    settings.Visible = false;
    settings.Width = 16;
    settings.Height = 16;
    std::string error;
    const std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(settings, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    engine::ShaderWarmup::Run();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
