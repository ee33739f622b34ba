// Backgrounds made at run time: from image files of the save area or the game folder (the bottom-
// left colour made transparent, or the alpha kept), replaced, deleted, duplicated from a page of
// the game data (also one that holds the image at another scale), capped at the largest texture,
// refused when the file lies about its size; and from URLs through the HTTP client, whose index
// answers at once and whose image-loaded event carries the download's status.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/data/async_requests.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/interface/zorvo.h"
#include "runner/object/event_key.h"
#include "runner/platform/http_client.h"
#include "runner/render/textures.h"
#include "runner/run/async_events.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/bitmaps.h"
#include "tests/support/file_areas.h"
#include "tests/support/game_fixture.h"
#include "tests/support/local_http_server.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The pairs of each image-loaded event's map, as texts.
std::vector<std::map<std::string, std::string>> g_loaded;

void RecordLoaded() {
    std::map<std::string, std::string> pairs;
    if (CDS_Map* map = GetDsMap(g_DsHelpers.HTTP_AsyncLoad)) {
        map->ForEach([&](const MapStore* store) {
            pairs[RefString_Text(store->m_Key.pRefString)] =
                store->m_Value.Kind() == VALUE_STRING
                    ? RefString_Text(store->m_Value.pRefString)
                    : std::to_string(static_cast<int64_t>(store->m_Value.val));
        });
    }
    g_loaded.push_back(pairs);
}

}  // namespace

// clang-format off
#define BGR_GLOBALS(V)
#define BGR_VARIABLES(V) V(unused)
#define BGR_BUILTINS(F)
#define BGR_CODE(S, E) E(oWatcher_Other_60)
// clang-format on
namespace background_game {
ZV_GAME_DECLARE(BGR_GLOBALS, BGR_VARIABLES, BGR_BUILTINS, BGR_CODE)
ZV_GAME_DEFINE(BGR_GLOBALS, BGR_VARIABLES, BGR_BUILTINS, BGR_CODE, BackgroundGameEntry)
void vql_Object_oWatcher_Other_60(ZVObjectBase*, ZVObjectBase*) {
    RecordLoaded();
}
}  // namespace background_game

namespace {

// An image of one colour (bytes R, G, B, A) with a different top-left pixel, as a PNG file.
Bytes BackgroundPng(int32_t width, int32_t height, uint32_t rgba, uint32_t topLeft) {
    Bytes pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        uint32_t colour = i == 0 ? topLeft : rgba;
        for (int b = 0; b < 4; ++b) pixels[i + b] = static_cast<uint8_t>(colour >> (24 - 8 * b));
    }
    return gamedata::EncodePng(pixels.data(), width, height);
}

std::string FileText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A pixel of a background's bitmap, as stored (A in the top byte, then B, G, R).
uint32_t BitmapPixel(const CBackground* background, int32_t x, int32_t y) {
    const uint32_t* pixels = background->bitmap->GetData();
    return pixels[static_cast<size_t>(y) * background->bitmap->GetWidth() + x];
}

class RuntimeBackgroundsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        InstallGame(background_game::BackgroundGameEntry,
                    {{"oWatcher", nullptr, {{EVENT_OTHER, 60, "vql_Object_oWatcher_Other_60"}}}});
        Create_Object_Lists();
        Place("oWatcher");
        Background_Init();
        FreeAllAsyncRequests();
        g_loaded.clear();
    }
    void TearDown() override {
        HttpClient_Shutdown();
        FreeAllAsyncRequests();
        Background_Init();
        g_loaded.clear();
        GameFixture::TearDown();
    }

    // Frames until `count` image-loaded events arrived (or a time-out).
    void Frames(size_t count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (g_loaded.size() < count && std::chrono::steady_clock::now() < until) {
            HandleAsyncEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    FileAreas areas;
    ConsoleCapture m_consoles;
    ScopedValue<int32_t> m_httpId{g_AsyncRequests.nextId, 0};
};

// Red pixels with a half-transparent green top-left pixel; the bottom-left colour is red.
constexpr uint32_t kOpaqueRed = 0xFF0000FF, kHalfGreen = 0x00FF0080;
constexpr uint32_t kStoredRed = 0xFF0000FF;  // A B G R of opaque red

TEST_F(RuntimeBackgroundsTest, FilesAddReplaceAndDeleteBackgroundsWithTheirTransparency) {
    FileAreas::Write(areas.game + "/wide.png", FileText(BackgroundPng(6, 4, kOpaqueRed, kHalfGreen)));
    FileAreas::Write(areas.game + "/tall.png", FileText(BackgroundPng(3, 5, kOpaqueRed, kHalfGreen)));
    FileAreas::Write(areas.save + "/tall.png", FileText(BackgroundPng(2, 7, kOpaqueRed, kHalfGreen)));

    EXPECT_STREQ(Background_Name(-1), "<undefined>");
    EXPECT_EQ(Background_Add("missing.png", false, false, false), -1);
    EXPECT_EQ(Background_Add_Alpha("missing.png", false), -1);

    // A plain add keeps the image's alpha; transparent removes the bottom-left colour and drops
    // the alpha; the alpha form keeps the alpha and removes the colour too.
    struct Case {
        const char* what;
        int32_t index;
        int32_t width, height;
        uint32_t bottomLeft, topLeftAlpha;
    };
    int32_t plain = Background_Add("wide.png", false, false, false);
    int32_t transparent = Background_Add("wide.png", true, false, false);
    int32_t alpha = Background_Add_Alpha("wide.png", false);
    int32_t saved = Background_Add("tall.png", false, false, false);
    const Case cases[] = {
        {"plain", plain, 6, 4, kStoredRed, 0x80},
        {"the bottom-left colour removed", transparent, 6, 4, 0x00000000, 0xFF},
        {"alpha kept", alpha, 6, 4, 0x00000000, 0x80},
        {"the save area's file", saved, 2, 7, kStoredRed, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CBackground* background = Background_Data(c.index);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->width, c.width);
        EXPECT_EQ(background->height, c.height);
        uint32_t bottomLeft = BitmapPixel(background, 0, c.height - 1);
        EXPECT_EQ(c.bottomLeft == 0 ? bottomLeft >> 24 : bottomLeft, c.bottomLeft);
        EXPECT_EQ(BitmapPixel(background, 0, 0) >> 24, c.topLeftAlpha);
        EXPECT_GE(background->texturePage, 0);
        ASSERT_NE(background->entry, nullptr);
        EXPECT_EQ(background->entry->sourceWidth, c.width);
        EXPECT_EQ(std::string(Background_Name(c.index)), "__newbackground" + std::to_string(c.index));
    }

    EXPECT_TRUE(Background_Replace(plain, "tall.png", false, false, false));
    EXPECT_EQ(Background_Data(plain)->height, 7);
    EXPECT_FALSE(Background_Replace(plain, "missing.png", false, false, false));
    EXPECT_EQ(Background_Data(plain)->height, 7) << "a failed replace keeps the image";

    EXPECT_TRUE(Background_Delete(alpha));
    EXPECT_FALSE(Background_Exists(alpha));
    EXPECT_STREQ(Background_Name(alpha), "<undefined>");
    EXPECT_FALSE(Background_Delete(alpha));
    EXPECT_EQ(Background_Add("wide.png", false, false, false), saved + 1) << "indices are never reused";
}

// An image larger than a texture holds becomes a solid image of the largest size; a file whose
// header claims more than the decoders allow leaves the background empty.
TEST_F(RuntimeBackgroundsTest, OversizedImagesAreCappedAndLyingFilesRefused) {
    ScopedValue<int32_t> largest(g_TextureBindings.maxTextureSize, 4096);
    FileAreas::Write(areas.game + "/long.png", FileText(BackgroundPng(9000, 100, kOpaqueRed, kHalfGreen)));
    int32_t index = Background_Add("long.png", false, false, false);
    const CBackground* background = Background_Data(index);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->width, 4096);
    EXPECT_EQ(background->height, 100);
    EXPECT_EQ(BitmapPixel(background, 10, 10), 0xFFFF0000u) << "the solid image";
    EXPECT_NE(m_consoles.console.text.find("exceeds maximum texture size of 4096"), std::string::npos);

    // A PNG header claiming 100000 x 100000 pixels, with its checksum made to match.
    Bytes lying = BackgroundPng(4, 4, kOpaqueRed, kHalfGreen);
    const uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
    memcpy(&lying[16], side, 4);
    memcpy(&lying[20], side, 4);
    uLong crc = crc32(0, &lying[12], 17);
    for (int b = 0; b < 4; ++b) lying[29 + b] = static_cast<uint8_t>(crc >> (24 - 8 * b));
    FileAreas::Write(areas.game + "/lying.png", FileText(lying));
    int32_t refused = Background_Add("lying.png", false, false, false);
    ASSERT_NE(Background_Data(refused), nullptr);
    EXPECT_EQ(Background_Data(refused)->width, 0);
    EXPECT_EQ(Background_Data(refused)->bitmap, nullptr);
}

// A game-data background drawn from a page entry: the copy reads the pixels back from the page.
// The entry's target size over its source size is the page's scale; a scale below 1 or a source
// of no width counts as 1.
TEST_F(RuntimeBackgroundsTest, DuplicatesReadTheirPixelsBackFromThePageAtAnyScale) {
    Bytes pixels(8 * 8 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 0x20;
        pixels[i + 3] = 0xFF;
    }
    int32_t page = GR_Texture_Create_And_Fill(8, 8, pixels.data(), static_cast<uint32_t>(pixels.size()));
    ASSERT_GE(page, 0);
    struct Case {
        const char* what;
        int16_t sourceWidth, targetWidth, untrimmed;
        int32_t width;  // of the copy's bitmap
        int16_t entryWidth;
    };
    const Case cases[] = {
        {"same scale", 4, 4, 4, 4, 4},
        {"stored at half size", 4, 8, 8, 4, 8},
        {"stored larger", 8, 4, 4, 4, 4},
        {"no width", 0, 4, 4, 4, 4},  // nothing to read: an empty image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZVTPageEntry entry{
            0, 0, c.sourceWidth, 4, 0, 0, c.targetWidth, 4, c.untrimmed, 4, static_cast<int16_t>(page)};
        auto* original = new CBackground();
        original->entry = &entry;
        original->width = c.untrimmed;
        original->height = 4;
        g_Backgrounds.items.push_back(original);
        g_Backgrounds.names.push_back("bgOriginal");
        auto source = static_cast<int32_t>(g_Backgrounds.items.size()) - 1;

        int32_t copy = Background_Duplicate(source);
        const CBackground* duplicate = Background_Data(copy);
        ASSERT_NE(duplicate, nullptr);
        ASSERT_NE(duplicate->bitmap, nullptr);
        EXPECT_EQ(duplicate->bitmap->GetWidth(), c.width);
        ASSERT_NE(duplicate->entry, nullptr);
        EXPECT_TRUE(duplicate->ownsEntry);
        EXPECT_EQ(duplicate->entry->targetWidth, c.entryWidth);
        if (c.sourceWidth > 0) {
            EXPECT_EQ(BitmapPixel(duplicate, 0, 0), 0xFF000020u);
        }
        Background_Delete(source);
    }
    GR_Texture_Free(page);
}

TEST_F(RuntimeBackgroundsTest, AUrlAnswersAtOnceAndItsEventCarriesTheStatus) {
    FileAreas::Write(areas.root + "/www/sky.png", FileText(BackgroundPng(5, 3, kOpaqueRed, kHalfGreen)));
    FileServer server(areas.root + "/www");
    ASSERT_GT(server.port, 0);
    std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    int32_t arrives = Background_Add((base + "/sky.png").c_str(), false, false, false);
    ASSERT_GE(arrives, 0);
    EXPECT_TRUE(Background_Exists(arrives));
    EXPECT_EQ(Background_Data(arrives)->width, 0) << "empty until the download arrives";
    // Nothing listens on port 1: the download fails.
    int32_t fails = Background_Add("http://127.0.0.1:1/sky.png", false, false, false);
    EXPECT_EQ(fails, arrives + 1);
    Frames(2);

    std::map<std::string, std::map<std::string, std::string>> byId;
    for (const auto& pairs : g_loaded) byId[pairs.at("id")] = pairs;
    ASSERT_EQ(byId.size(), 2u);
    const auto& good = byId[std::to_string(arrives)];
    EXPECT_EQ(good.at("status"), "0");
    EXPECT_EQ(good.at("http_status"), "200");
    EXPECT_EQ(good.at("filename"), base + "/sky.png");
    EXPECT_EQ(Background_Data(arrives)->width, 5);
    EXPECT_EQ(Background_Data(arrives)->height, 3);
    EXPECT_EQ(byId[std::to_string(fails)].at("status"), "-1");
    EXPECT_EQ(Background_Data(fails)->width, 0);
}

}  // namespace
