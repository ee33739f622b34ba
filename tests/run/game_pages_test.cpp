// Texture pages of the game data end to end: a game file whose texture record holds an image
// is loaded, and its texture-page items draw that image's pixels; unloading the game data frees
// its pages and leaves the pages made at run time.
#include <gtest/gtest.h>

#include <vector>

#include "runner/render/texture_chunks.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/render_fixture.h"
#include "tools/gamedata_writer/game_data_writer.h"
#include "tools/gamedata_writer/image_encoders.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

class GamePagesTest : public RenderTest {
protected:
    void TearDown() override {
        RenderTest::TearDown();
        m_loader.Unload();
    }

    GameDataLoader m_loader;
};

TEST_F(GamePagesTest, AnItemOfALoadedPageDrawsThePixelsOfItsImage) {
    // A 4 x 2 page: the left half red, the right half blue, stored as QOIF and as PNG records.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            rgba.insert(rgba.end(), {uint8_t(x < 2 ? 255 : 0), 0, uint8_t(x < 2 ? 0 : 255), 255});
    gamedata::GameDataWriter writer;
    gamedata::TexturePageItem right{2, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0};
    gamedata::TexturePageItem left{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 1};
    std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, {right, left});
    gamedata::WriteTxtr(writer, {{1, 0, 4, 2, 0, false, gamedata::EncodeQoif(rgba.data(), 4, 2)},
                                 {0, 1, 4, 2, 0, false, gamedata::EncodeQoifWrapped(rgba.data(), 4, 2)}});
    LoadOutcome outcome = m_loader.Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    auto* first = const_cast<ZVTPageEntry*>(
        reinterpret_cast<const ZVTPageEntry*>(m_loader.Loaded() + gamedata::ResolveRef(places[0])));
    auto* second = const_cast<ZVTPageEntry*>(
        reinterpret_cast<const ZVTPageEntry*>(m_loader.Loaded() + gamedata::ResolveRef(places[1])));
    EXPECT_TRUE(GR_Texture_Draw_Simple(first, 20, 20));
    EXPECT_TRUE(GR_Texture_Draw_Simple(second, 30, 20));
    EXPECT_EQ(PixelAt(20, 20), Rgba(0, 0, 255));
    EXPECT_EQ(PixelAt(21, 21), Rgba(0, 0, 255));
    EXPECT_EQ(PixelAt(30, 20), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(22, 20), Rgba(0, 0, 0));
    RTexture* page = GR_Texture_Get_NoLoad(first->page);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->texture, nullptr);
    EXPECT_NE(page->texture->glTexture, kNoGLObject) << "uploaded at its first draw";
    EXPECT_NE(page->texture->flags & kTexReady, 0u);

    int32_t runTime = GR_Texture_Create(nullptr, 0, false, false);
    int32_t dataPage = first->page;
    m_loader.Unload();
    EXPECT_EQ(GR_Texture_Get_NoLoad(dataPage), nullptr) << "the game data's pages go with it";
    EXPECT_NE(GR_Texture_Get_NoLoad(runTime), nullptr) << "pages made at run time stay";
    GR_Texture_Free(runTime);
}

}  // namespace
