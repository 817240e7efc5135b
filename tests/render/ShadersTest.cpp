#include <stdexcept>
#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Shaders.h"
#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

// Lit programs are compiled when a surface first needs one, possibly long into a game: every
// combination of features must build on desktop GL and on OpenGL ES 3.0 (phones, browsers).
class LitShadersTest : public RenderFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { Open(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Gl, LitShadersTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OpenGlEs" : "DesktopGl"; });

TEST_P(LitShadersTest, EveryCombinationOfFeaturesCompiles) {
  ASSERT_EQ(render->window()->gles(), GetParam());
  const GlDevice& device = *GlDevice::Current();
  for (unsigned features = 0; features < shaders::LIT_VARIANTS; ++features) {
    const std::string defines = shaders::LitDefines(features);
    try {
      glDeleteProgram(device.CompileProgram("lit", defines + std::string(shaders::LIT_VERTEX),
                                            defines + std::string(shaders::LIT_FRAGMENT)));
    } catch (const std::exception& error) { ADD_FAILURE() << "features " << features << ": " << error.what(); }
  }
}

}  // namespace
}  // namespace engine::test
