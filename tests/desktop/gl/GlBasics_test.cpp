/*
 * Tries the OpenGL ES wrappers in fw::gl: building programs, drawing into a colour target and
 * reading it back, and sizing a depth target. Builds and resizes report failure through their
 * result and put the reason in a string the caller passes. The last test only compares renderer
 * names and needs no context.
 */
#include <gtest/gtest.h>

#include "desktop/gl/GlContext.h"
#include "desktop/gl/Shader.h"
#include "desktop/gl/Targets.h"
#include "support/GlTest.h"

namespace fw::testing {
namespace {

using GlBasicsTest = GlTest;

// One triangle reaching to 3 covers the whole clip square without a vertex buffer. Its uv goes up
// to 2 at the far corners, so inside the target it runs from 0 to 1.
constexpr const char* kFullScreenVs = R"(
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 uv;
void main() {
    uv = corners[gl_VertexID] * 0.5 + 0.5;
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
})";
// Red in the top half of the target, blue below: shows which way rows come back.
constexpr const char* kSplitFs = R"(
in vec2 uv;
out vec4 color;
void main() { color = uv.y > 0.5 ? vec4(1.0, 0.0, 0.0, 1.0) : vec4(0.0, 0.0, 1.0, 1.0); })";

TEST_F(GlBasicsTest, TheContextIsGlEs3AndNamesItsRenderer) {
    EXPECT_FALSE(context().renderer().empty());
    // epoxy counts ten times the major version plus the minor, so 30 is 3.0.
    EXPECT_GE(epoxy_gl_version(), 30);
    EXPECT_FALSE(epoxy_is_desktop_gl());
}

// Each row breaks one step only. In the last, both stages compile by themselves, and the vec2 uv
// going out meets a vec3 coming in only at the link.
TEST_F(GlBasicsTest, ABrokenShaderSaysWhichStageAndWhy) {
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
        const char* expected;
    } cases[] = {
        {"a vertex shader that does not compile", "void main() { gl_Position = undefinedThing; }", kSplitFs,
         "vertex shader did not compile"},
        {"a fragment shader that does not compile", kFullScreenVs, "out vec4 c; void main() { c = 1; }",
         "fragment shader did not compile"},
        {"stages whose varyings do not match", kFullScreenVs,
         "in vec3 uv; out vec4 c; void main() { c = vec4(uv, 1.0); }", "did not link"},
    };
    for (const Case& c : cases) {
        std::string why;
        gl::Program p = gl::Program::Build(c.vertex, c.fragment, why);
        EXPECT_FALSE(p) << c.what;
        EXPECT_NE(why.find(c.expected), std::string::npos) << c.what << ": " << why;
    }
}

TEST_F(GlBasicsTest, ATargetIsDrawnIntoAndReadBackTopRowFirst) {
    std::string why;
    gl::Program p = gl::Program::Build(kFullScreenVs, kSplitFs, why);
    ASSERT_TRUE(p) << why;
    gl::ColorTarget target;
    ASSERT_TRUE(target.Resize(64, 32, why)) << why;
    target.Bind();
    gl::VertexArray empty = gl::MakeVertexArray();
    glBindVertexArray(empty.id());
    p.Use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::vector<std::uint8_t> pixels = gl::ReadRgba(0, 0, 64, 32);
    ASSERT_EQ(pixels.size(), 64u * 32 * 4);
    // Four bytes a pixel, 64 pixels a row: row 2 is near the top, row 29 near the bottom. OpenGL
    // itself returns the bottom row first, so red at row 2 shows that ReadRgba turns them over.
    const std::uint8_t* top = &pixels[(2 * 64 + 10) * 4];
    const std::uint8_t* bottom = &pixels[(29 * 64 + 10) * 4];
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[2], 0);
    EXPECT_EQ(bottom[0], 0);
    EXPECT_EQ(bottom[2], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlBasicsTest, AShadowDepthTargetIsComplete) {
    gl::DepthTarget shadow;
    std::string why;
    EXPECT_TRUE(shadow.Resize(512, why)) << why;
    EXPECT_EQ(shadow.size(), 512);
}

TEST(GlRendererName, SoftwareRasterisersAreRecognised) {
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(gl::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace fw::testing
