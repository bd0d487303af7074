// GPU copies of textures: kept while the texture lives, however long it goes undrawn, and freed
// once it is gone.
#include <GLES3/gl3.h>

#include "RenderTestSupport.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace render_test {
namespace {

using TextureLifetime = WindowFixture;

TEST_F(TextureLifetime, ACopyLivesAsLongAsItsTextureAndNoLonger) {
    platform::GlRenderer& renderer = *window->renderSystem().backend();
    auto kept = std::make_shared<platform::Texture>(2, 2, platform::Color{1, 0, 0, 1});
    auto dropped = std::make_shared<platform::Texture>(2, 2, platform::Color{0, 1, 0, 1});
    const GLuint keptName = renderer.TextureName(*kept);
    const GLuint droppedName = renderer.TextureName(*dropped);

    dropped.reset();
    Frames(1300);  // the renderer tidies up every 600 frames
    EXPECT_TRUE(glIsTexture(keptName)) << "freed while still held, though unused";
    EXPECT_EQ(renderer.TextureName(*kept), keptName);
    EXPECT_FALSE(glIsTexture(droppedName)) << "the copy of a destroyed texture is never freed";
}

}  // namespace
}  // namespace render_test
