// Texture groups end to end: a game file whose pages live in page files (named by their group,
// directory and index) is loaded, its groups load over frames through the load manager (files
// read from the save area or the game folder, decoded on the job workers, uploaded here) and draw
// their pixels; a missing or lying file leaves the group failed; requests are counted and
// numbered as scripts rely on.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/platform/job_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/runner_options.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/texture_chunks.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/file_areas.h"
#include "tests/support/render_fixture.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"
#include "tools/gamedata_writer/game_data_writer.h"
#include "tools/gamedata_writer/image_encoders.h"
#include "tools/gamedata_writer/texture_chunks.h"
#include "tools/gamedata_writer/texture_group_chunk.h"

namespace {

// Pages are 4 by 4 pixels. The tests draw them 10 apart and read the pixel one in from the corner,
// so neighbours never overlap.
constexpr int32_t kSide = 4;

// A page image of one colour (0xAABBGGRR) as a PNG file.
std::string PagePng(uint32_t colour) {
    // The lowest byte goes first, which gives the order red, green, blue, alpha; 4 * 4 pixels make
    // 64 bytes.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < kSide * kSide; ++i)
        for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<uint8_t>(colour >> (8 * c)));
    std::vector<uint8_t> png = gamedata::EncodePng(rgba.data(), kSide, kSide);
    // Built from the iterators and not from a C string, since a PNG holds zero bytes that would
    // cut it short.
    return std::string(png.begin(), png.end());
}

// Builds small game files, loads them and drives the load manager by hand in place of the runner's
// frames. A test calls Load, or PagesFile and then m_loader.Load, before it uses Item, because
// m_items holds just offsets into the loaded data.
class TextureGroupsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The job manager is made by the first test that finds none and is left running for the
        // later ones; TearDown does not stop it.
        if (g_pJobMan == nullptr) {
            g_pJobMan = new JobManager();
            g_pJobMan->Init();
            g_pJobMan->Start();
        }
        TextureLoadManager_Get();
        // The manager is reached through a global, and texturegroup_set_mode changes some of these
        // settings, so each test sets them again and does not depend on the one before it.
        g_TextureLoadManager.texLoadMan->m_autoLoad = true;
        g_TextureLoadManager.texLoadMan->m_allowAsync = true;
        g_TextureLoadManager.texLoadMan->m_placeholderSprite = -1;
    }
    // The render fixture is taken down while the game data is still loaded; the data goes last.
    void TearDown() override {
        RenderTest::TearDown();
        m_loader.Unload();
    }

    // A game of one item per page; page i is a record of group `groups` lists it with index in
    // group `index[i]`, stored outside the game data.
    void Load(const std::vector<gamedata::TextureGroupRecord>& groups, const std::vector<int32_t>& index) {
        gamedata::GameDataWriter writer;
        std::vector<gamedata::TexturePageItem> items;
        std::vector<gamedata::TextureRecord> records;
        for (size_t i = 0; i < index.size(); ++i) {
            // The last field is the page number in 16 bits, so item i shows page i and a test has
            // to stay below 32768 pages.
            items.push_back({0, 0, kSide, kSide, 0, 0, kSide, kSide, kSide, kSide, static_cast<int16_t>(i)});
            // index[i] is the number used in the page file's name, not the page's place in the
            // data. The flag marks the image as stored outside, hence the empty bytes.
            records.push_back({0, 0, kSide, kSide, index[i], true, {}});
        }
        std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, items);
        gamedata::WriteTgin(writer, groups);
        gamedata::WriteTxtr(writer, records);
        std::vector<uint8_t> file = writer.Finish();
        m_items.clear();
        // The places are references that get their offsets when the file is finished, so they are
        // resolved after Finish and not before it.
        for (gamedata::Ref place : places) m_items.push_back(gamedata::ResolveRef(place));
        LoadOutcome outcome = m_loader.Load(file);
        ASSERT_TRUE(outcome.loadPass) << outcome.error << outcome.debug;
    }
    // Points into the loader's copy of the file, so the pointer ends with Unload or the next load.
    // After a load the entry's page field is used as the page id for the texture calls.
    ZVTPageEntry* Item(size_t i) {
        return const_cast<ZVTPageEntry*>(
            reinterpret_cast<const ZVTPageEntry*>(m_loader.Loaded() + m_items[i]));
    }
    // A game file of one item per page, each page's image inside the game data.
    std::vector<uint8_t> PagesFile(const std::vector<std::vector<uint8_t>>& images) {
        gamedata::GameDataWriter writer;
        std::vector<gamedata::TexturePageItem> items;
        std::vector<gamedata::TextureRecord> records;
        for (size_t i = 0; i < images.size(); ++i) {
            items.push_back({0, 0, kSide, kSide, 0, 0, kSide, kSide, kSide, kSide, static_cast<int16_t>(i)});
            // The flag is false here, so the image bytes go into the game data and no page file is
            // looked for.
            records.push_back({0, 0, kSide, kSide, 0, false, images[i]});
        }
        std::vector<gamedata::Ref> places = gamedata::WriteTpag(writer, items);
        gamedata::WriteTxtr(writer, records);
        std::vector<uint8_t> file = writer.Finish();
        // The offsets are stored although nothing is loaded yet: Item may be called only once the
        // caller has loaded the returned bytes.
        m_items.clear();
        for (gamedata::Ref place : places) m_items.push_back(gamedata::ResolveRef(place));
        return file;
    }
    // Frames of the load manager until the group's status stops being "loading".
    void RunUntilSettled(int32_t group) {
        // Waits until both queues are empty, not just for this group, and gives up after 5000
        // passes so that a stuck request cannot hang the tests.
        for (int frame = 0; frame < 5000 && (g_TextureLoadManager.texLoadMan->m_pageRequests.count > 0 ||
                                             g_TextureLoadManager.texLoadMan->m_groupRequests.count > 0);
             ++frame) {
            g_TextureLoadManager.texLoadMan->Process();
            Timing_Sleep(200, false);
        }
        // Status 1 is "loading", so running out of passes shows up here. Whether the group ended
        // as 0 (unloaded) or 3 (loaded) is left to the caller.
        EXPECT_NE(TextureGroupInfo_GetStatus(group), 1);
    }

    GameDataLoader m_loader;
    std::vector<uint32_t> m_items;  // file offsets of the items
    // The game folder and the save area that the page files of a test are written to.
    FileAreas m_areas;
};

// A group whose pages are read from files. The directory may be empty; `pages` lists page numbers
// in the game data, while the number in a file's name comes from the texture record.
gamedata::TextureGroupRecord FileGroup(const char* name, const char* directory, std::vector<int32_t> pages) {
    gamedata::TextureGroupRecord group;
    group.name = name;
    group.directory = directory;
    group.extension = ".zvtex";
    group.loadType = 1;
    group.pages = std::move(pages);
    return group;
}

// As the runner does once the game file is read, its pages start decoding before the load; after
// the load each page takes over the decode begun from its own bytes: it is uploaded with its
// colour, nothing is decoded twice or on this thread, and no request is left. Images that are no
// PNG start nothing early.
TEST_F(TextureGroupsTest, PagesDecodedFromTheGameFileBeforeItsLoadAreTakenOverByTheirPages) {
    const uint32_t colours[] = {Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255)};
    std::vector<std::vector<uint8_t>> images;
    for (uint32_t colour : colours) {
        std::string png = PagePng(colour);
        images.emplace_back(png.begin(), png.end());
    }
    // Every byte starts as 0x80 and then each fourth one, from byte 3 on, becomes 0xFF: an opaque
    // grey, so the pixel read back equals Rgba(0x80, 0x80, 0x80).
    std::vector<uint8_t> grey(kSide * kSide * 4, 0x80);
    for (size_t alpha = 3; alpha < grey.size(); alpha += 4) grey[alpha] = 0xFF;
    images.push_back(gamedata::EncodeQoif(grey.data(), kSide, kSide));
    std::vector<uint8_t> file = PagesFile(images);

    // The counter runs on from earlier tests, so the checks compare it with its value at this
    // point and not with zero.
    int64_t decodedHere = g_Textures.texturesDecodedAtUpload;
    // These decodes read the test's buffer, while the load below works on a copy, so a page cannot
    // find its decode by comparing addresses.
    g_TextureLoadManager.texLoadMan->DecodeGameFilePages(file.data(), static_cast<uint32_t>(file.size()));
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_pageRequests.count, 3) << "the three PNG pages";
    LoadOutcome outcome = m_loader.Load(file);  // the loader's own copy of the file
    ASSERT_TRUE(outcome.loadPass) << outcome.error << outcome.debug;
    g_TextureLoadManager.texLoadMan->PrefetchDataPages();
    // Three requests taken over and one new one make 4; had the pages queued their own decodes as
    // well, there would be 3 + 4 = 7.
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_pageRequests.count, 4)
        << "the PNG pages taken over; the QOIF page queued";
    g_TextureLoadManager.texLoadMan->FinishPrefetch();
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_pageRequests.count, 0);
    EXPECT_EQ(g_Textures.texturesDecodedAtUpload, decodedHere);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The look-up that does not load is used so that the check itself cannot bring the page
        // in.
        const RTexture* page = GR_Texture_Get_NoLoad(Item(i)->page);
        ASSERT_NE(page, nullptr);
        // Checked before the draw, because a draw would upload a page still waiting and hide a
        // prefetch that had left it out.
        EXPECT_NE(page->texture->glTexture, kNoGLObject) << "uploaded before any draw";
        EXPECT_TRUE(GR_Texture_Draw_Simple(Item(i), 10 + 10 * static_cast<float>(i), 10));
        EXPECT_EQ(PixelAt(11 + 10 * static_cast<int32_t>(i), 11),
                  i < 3 ? colours[i] : Rgba(0x80, 0x80, 0x80));
    }
    // Checked again after the draws, which are the other point where a page could have been
    // decoded on this thread.
    EXPECT_EQ(g_Textures.texturesDecodedAtUpload, decodedHere);
}

// The game data's pages are not waited for before the first room: queue passes leave them to a
// frame's idle time or to their first bind. A page drawn first is uploaded from its decode on the
// workers, idle time uploads one page a call, and no page is decoded on this thread.
TEST_F(TextureGroupsTest, StartupPagesAreUploadedAtTheirFirstBindOrOneAtATimeInIdleTime) {
    const uint32_t colours[] = {Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255)};
    std::vector<std::vector<uint8_t>> images;
    for (uint32_t colour : colours) {
        std::string png = PagePng(colour);
        images.emplace_back(png.begin(), png.end());
    }
    std::vector<uint8_t> file = PagesFile(images);
    int64_t decodedHere = g_Textures.texturesDecodedAtUpload;
    LoadOutcome outcome = m_loader.Load(file);
    ASSERT_TRUE(outcome.loadPass) << outcome.error << outcome.debug;
    g_TextureLoadManager.texLoadMan->PrefetchDataPages();
    // Counts the pages that have a GL texture, without loading the others by looking at them.
    auto uploaded = [&] {
        int32_t count = 0;
        for (size_t i = 0; i < 3; ++i)
            count += GR_Texture_Get_NoLoad(Item(i)->page)->texture->glTexture != kNoGLObject ? 1 : 0;
        return count;
    };
    // Drawn before any pass of the queues has begun its decode.
    EXPECT_TRUE(GR_Texture_Draw_Simple(Item(1), 20, 10));
    EXPECT_EQ(PixelAt(21, 11), colours[1]);
    EXPECT_EQ(uploaded(), 1) << "the page drawn first";

    // True once no request is still waiting for its decode. The workers share the queue, so it is
    // walked under the manager's lock. Finished counts too, because the page already drawn may
    // still have its request in the list; an empty list also gives true.
    auto othersDecoded = [&] {
        g_TextureLoadManager.texLoadMan->m_pMutex->Lock();
        bool all = true;
        for (STextureLoadRequest* request = g_TextureLoadManager.texLoadMan->m_pageRequests.head;
             request != nullptr; request = request->next) {
            int32_t state = request->state.load();
            all = all && (state == eTLS_Decoded || state == eTLS_Finished);
        }
        g_TextureLoadManager.texLoadMan->m_pMutex->Unlock();
        return all;
    };
    for (int frame = 0; frame < 5000 && !othersDecoded(); ++frame) {
        g_TextureLoadManager.texLoadMan->Process();
        Timing_Sleep(200, false);
    }
    // One more pass with the decodes known to be done: had the queues been going to upload the
    // pages, they would do it here, before the count is checked.
    g_TextureLoadManager.texLoadMan->Process();
    ASSERT_TRUE(othersDecoded());
    EXPECT_EQ(uploaded(), 1) << "passes of the queues upload no start-up page";
    // One page is up from the draw, so the two calls bring the count to 2 and then 3, however much
    // idle time is offered.
    for (int32_t expected : {2, 3}) {
        g_TextureLoadManager.texLoadMan->UploadStartupPagesWhileIdle(1000000);
        EXPECT_EQ(uploaded(), expected) << "one page a call";
    }
    // The return value is the idle time left over; with no page to upload, the whole 1000000 comes
    // back.
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->UploadStartupPagesWhileIdle(1000000), 1000000)
        << "nothing left to upload";
    // The requests of the uploaded pages may still be in the queue; this pass clears them out
    // before the count and the budget are checked.
    g_TextureLoadManager.texLoadMan->Process();
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_pageRequests.count, 0);
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_decodeBytes.load(), 0) << "the budget given back";
    for (size_t i = 0; i < 3; ++i) {
        // Drawn lower down, at y = 30, so the page drawn at y = 10 earlier cannot supply the
        // pixels read here.
        EXPECT_TRUE(GR_Texture_Draw_Simple(Item(i), 10 + 10 * static_cast<float>(i), 30));
        EXPECT_EQ(PixelAt(11 + 10 * static_cast<int32_t>(i), 31), colours[i]) << i;
    }
    EXPECT_EQ(g_Textures.texturesDecodedAtUpload, decodedHere);
}

// Decodes begun for a game file that is then not the one loaded are dropped: no page takes them
// over and their memory goes.
TEST_F(TextureGroupsTest, DecodesBegunForAnotherGameFileAreDropped) {
    // This file holds a texture chunk and nothing else; it is given to the early decode but never
    // to the loader.
    gamedata::GameDataWriter writer;
    std::string png = PagePng(Rgba(1, 2, 3));
    gamedata::WriteTxtr(writer,
                        {{0, 0, kSide, kSide, 0, false, std::vector<uint8_t>(png.begin(), png.end())}});
    std::vector<uint8_t> other = writer.Finish();
    g_TextureLoadManager.texLoadMan->DecodeGameFilePages(other.data(), static_cast<uint32_t>(other.size()));
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_pageRequests.count, 1);
    Load({}, {});  // a game of no pages
    g_TextureLoadManager.texLoadMan->PrefetchDataPages();
    g_TextureLoadManager.texLoadMan->FinishPrefetch();
    // A worker may still be busy with the dropped decode, so passes go on until its request has
    // left the queue.
    for (int frame = 0; frame < 5000 && g_TextureLoadManager.texLoadMan->m_pageRequests.count > 0; ++frame) {
        g_TextureLoadManager.texLoadMan->Process();
        Timing_Sleep(200, false);
    }
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_pageRequests.count, 0);
    // An empty queue is not enough: a dropped decode that kept its share of the budget would leave
    // less room for later pages.
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_decodeBytes.load(), 0) << "the budget given back";
}

TEST_F(TextureGroupsTest, PageFilesAreNamedByGroupDirectoryAndIndex) {
    // Pages 0 and 1 get the indices 3 and 5, so a name made from the page number in place of the
    // index in the group would show.
    Load({FileGroup("sprites", "gfx", {0}), FileGroup("tiles", "", {1})}, {3, 5});
    struct Case {
        int32_t page;
        const char* name;
    };
    RTexture* first = GR_Texture_Get_NoLoad(Item(0)->page);
    RTexture* second = GR_Texture_Get_NoLoad(Item(1)->page);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // With an empty directory the name has no leading slash. The name is allocated for the caller,
    // who frees it with ZVFree.
    for (auto [record, expected] :
         {std::pair{first, "gfx/sprites_3.zvtex"}, std::pair{second, "tiles_5.zvtex"}}) {
        char* name = TextureLoadManager_FileName(record);
        EXPECT_STREQ(name, expected);
        ZVFree(name);
    }
    // A copy is changed so that the loaded record keeps its group. The copy still has index 3, yet
    // its name uses dataPage, 7.
    RTexture loose = *first;
    loose.group = -1;
    loose.dataPage = 7;
    char* name = TextureLoadManager_FileName(&loose);
    EXPECT_STREQ(name, "texture_7.zvtex") << "a page in no group";
    ZVFree(name);
}

// sprites_4 exists twice, blue in the game folder and green in the save area, so the colour drawn
// tells which file was read. sprites_3 is in the game folder alone and shows that the search falls
// back to it.
TEST_F(TextureGroupsTest, AGroupLoadsOverFramesAndTheSaveAreasFileWins) {
    FileAreas::Write(m_areas.game + "/gfx/sprites_3.zvtex", PagePng(Rgba(255, 0, 0)));
    FileAreas::Write(m_areas.game + "/gfx/sprites_4.zvtex", PagePng(Rgba(0, 0, 255)));
    FileAreas::Write(m_areas.save + "/gfx/sprites_4.zvtex", PagePng(Rgba(0, 255, 0)));
    Load({FileGroup("sprites", "gfx", {0, 1})}, {3, 4});
    int32_t group = -1;
    // The look-up also writes the group's index, which the status and load calls take.
    ASSERT_NE(TextureGroupInfo_Find("sprites", &group), nullptr);
    EXPECT_EQ(TextureGroupInfo_GetStatus(group), 0);
    // The draw returns false and draws nothing, but as auto-load is on it moves the group from
    // status 0 to 1.
    EXPECT_FALSE(GR_Texture_Draw_Simple(Item(0)->page, 0, 0)) << "not resident: the draw queues the group";
    EXPECT_EQ(TextureGroupInfo_GetStatus(group), 1);
    RunUntilSettled(group);
    EXPECT_EQ(TextureGroupInfo_GetStatus(group), 3) << "loaded and uploaded";
    EXPECT_TRUE(GR_Texture_Draw_Simple(Item(0), 10, 10));
    EXPECT_TRUE(GR_Texture_Draw_Simple(Item(1), 20, 10));
    EXPECT_EQ(PixelAt(11, 11), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(21, 11), Rgba(0, 255, 0)) << "the save area's file, not the game folder's";
}

// A page that is resident while its group is not marked loaded still draws, and the draw (as
// each draw of the group's pages until it loads) asks for the group; drawing a page of a loaded
// group asks for nothing.
TEST_F(TextureGroupsTest, AResidentPageOfAGroupNotLoadedDrawsAndAsksForItsGroup) {
    FileAreas::Write(m_areas.game + "/gfx/sprites_3.zvtex", PagePng(Rgba(255, 0, 0)));
    Load({FileGroup("sprites", "gfx", {0})}, {3});
    int32_t group = -1;
    TextureGroupInfo* info = TextureGroupInfo_Find("sprites", &group);
    ASSERT_NE(info, nullptr);
    // The first draw does no more than ask for the group; it is the way this test gets the page
    // resident.
    EXPECT_FALSE(GR_Texture_Draw_Simple(Item(0), 0, 0));
    RunUntilSettled(group);
    ASSERT_EQ(TextureGroupInfo_GetStatus(group), 3);
    EXPECT_TRUE(GR_Texture_Draw_Simple(Item(0), 10, 10));
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_groupRequests.count, 0)
        << "a loaded group is asked for nothing";
    // Clearing the two marks by hand makes the mixed state under test: the group counts as not
    // loaded while its page still has its texture.
    info->loaded = 0;
    info->fetched = 0;
    EXPECT_TRUE(GR_Texture_Draw_Simple(Item(0), 20, 10)) << "the page is resident";
    EXPECT_EQ(TextureGroupInfo_GetStatus(group), 1) << "the draw asked for the group";
    EXPECT_EQ(PixelAt(21, 11), Rgba(255, 0, 0));
    // Lets the new request finish, so that it is not left in the shared queue after the test.
    RunUntilSettled(group);
}

// Pages of the game data waiting for their upload (left to idle time, which these frames do not
// have) hold decode budget; a fetch of their group meanwhile does not wait behind them for ever: a
// pass uploads one of them while the group's page request waits for room.
TEST_F(TextureGroupsTest, AGroupFetchedWhileStartupPagesHoldTheDecodeBudgetStillFinishes) {
    // 4096 * 4096 pixels of 4 bytes are 67,108,864 bytes. The assertion below stops the build if
    // the budget grows past that, since the test would then no longer fill it.
    constexpr int32_t kLarge = 4096;  // its decoded bytes fill the whole budget
    static_assert(int64_t{kLarge} * kLarge * 4 >= kTextureDecodeBudget);
    std::vector<uint8_t> large;
    {
        // The raw pixels live in their own block, so their 64 MiB are freed as soon as the PNG is
        // made.
        std::vector<uint8_t> white(size_t{kLarge} * kLarge * 4, 0xFF);
        large = gamedata::EncodePng(white.data(), kLarge, kLarge);
    }
    std::string red = PagePng(Rgba(255, 0, 0));
    gamedata::GameDataWriter writer;
    // Both items show a 4 by 4 area, also the one on the large page: what matters of that page is
    // the size of its decode, not its pixels.
    std::vector<gamedata::Ref> places =
        gamedata::WriteTpag(writer, {{0, 0, kSide, kSide, 0, 0, kSide, kSide, kSide, kSide, 0},
                                     {0, 0, kSide, kSide, 0, 0, kSide, kSide, kSide, kSide, 1}});
    // The group's pages are in the game data, so the start-up prefetch and the later fetch of the
    // group concern the same two pages.
    gamedata::TextureGroupRecord inData;
    inData.name = "sprites";
    inData.pages = {0, 1};
    gamedata::WriteTgin(writer, {inData});
    gamedata::WriteTxtr(writer,
                        {{0, 0, kLarge, kLarge, 0, false, large},
                         {0, 0, kSide, kSide, 0, false, std::vector<uint8_t>(red.begin(), red.end())}});
    std::vector<uint8_t> file = writer.Finish();
    m_items.clear();
    for (gamedata::Ref place : places) m_items.push_back(gamedata::ResolveRef(place));
    LoadOutcome outcome = m_loader.Load(file);
    ASSERT_TRUE(outcome.loadPass) << outcome.error << outcome.debug;
    g_TextureLoadManager.texLoadMan->PrefetchDataPages();
    // Asks for exactly two requests, both decoded: if a pass had uploaded a page and dropped its
    // request, the situation under test would not exist and the assertion below would say so.
    auto decoded = [&] {
        bool all = g_TextureLoadManager.texLoadMan->m_pageRequests.count == 2;
        for (STextureLoadRequest* request = g_TextureLoadManager.texLoadMan->m_pageRequests.head;
             request != nullptr; request = request->next)
            all = all && request->state.load() == eTLS_Decoded;
        return all;
    };
    for (int frame = 0; frame < 5000 && !decoded(); ++frame) {
        g_TextureLoadManager.texLoadMan->Process();
        Timing_Sleep(200, false);
    }
    ASSERT_TRUE(decoded()) << "both pages decoded, neither uploaded";

    int32_t group = -1;
    ASSERT_NE(TextureGroupInfo_Find("sprites", &group), nullptr);
    // The fetch starts while the two decodes still hold the budget. If it waited for room that
    // only idle time could free, RunUntilSettled would run out of passes with the group still
    // loading.
    g_TextureLoadManager.texLoadMan->LoadGroup(group, true, true);
    RunUntilSettled(group);
    EXPECT_EQ(TextureGroupInfo_GetStatus(group), 3) << "loaded and uploaded";
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_pageRequests.count, 0);
    // Both the start-up decodes and the group's own have given back what they took.
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_decodeBytes.load(), 0);
    EXPECT_TRUE(GR_Texture_Draw_Simple(Item(1), 10, 10));
    EXPECT_EQ(PixelAt(11, 11), Rgba(255, 0, 0));
}

TEST_F(TextureGroupsTest, AMissingFileLeavesTheGroupFailedAndItsRequestInStateSix) {
    // Just the file of the first page is written; sprites_4 is missing from both areas, and that
    // one page makes the whole group fail.
    FileAreas::Write(m_areas.game + "/gfx/sprites_3.zvtex", PagePng(Rgba(255, 0, 0)));
    Load({FileGroup("sprites", "gfx", {0, 1})}, {3, 4});
    int32_t group = -1;
    TextureGroupInfo_Find("sprites", &group);
    EXPECT_FALSE(g_TextureLoadManager.texLoadMan->LoadGroup(group, true, true))
        << "an asynchronous load answers false";
    EXPECT_FALSE(g_TextureLoadManager.texLoadMan->LoadGroup(group, true, true));
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_groupRequests.count, 1)
        << "two loads in one frame queue one request";
    // The first call gives the request's id and the outer one turns that id into the request.
    STextureGroupLoadRequest* request = g_TextureLoadManager.texLoadMan->GetTextureGroupLoadRequest(
        g_TextureLoadManager.texLoadMan->GetTextureGroupLoadRequestInProgress(group, true));
    ASSERT_NE(request, nullptr);
    int32_t waited = -1;
    // The request is read only while the queue still holds one, as it may be gone once it has
    // left. Seeing the failed state at all means that the request stays for at least one pass
    // after failing.
    for (int frame = 0; frame < 5000 && g_TextureLoadManager.texLoadMan->m_groupRequests.count > 0; ++frame) {
        g_TextureLoadManager.texLoadMan->Process();
        if (g_TextureLoadManager.texLoadMan->m_groupRequests.count > 0 &&
            request->state.load() == eTGLS_Failed)
            waited = eTGLS_Failed;
        Timing_Sleep(200, false);
    }
    EXPECT_EQ(waited, eTGLS_Failed);
    EXPECT_EQ(g_TextureGroups.groups[group].failed, 1);
    EXPECT_EQ(TextureGroupInfo_GetStatus(group), 0) << "Unloaded";
    // The record of the missing page is marked too, not just its group.
    EXPECT_EQ(GR_Texture_Get_NoLoad(Item(1)->page)->loadFailed, -1);
}

TEST_F(TextureGroupsTest, PageFilesWithLyingHeadersAreRefused) {
    // Three kinds of damage, one file each: a header that claims far more pixels than the file
    // holds, a header with nothing behind it, and an image cut off halfway.
    std::string png = PagePng(Rgba(255, 0, 0));
    std::string huge = png;
    // The header's width (bytes 16 to 19, big-endian) made 100,000 pixels; the CRC no longer
    // matches either.
    huge[17] = 0x01, huge[18] = static_cast<char>(0x86), huge[19] = static_cast<char>(0xA0);
    FileAreas::Write(m_areas.game + "/pages/lies_0.zvtex", huge);
    // The zeros are added as a counted string, because a literal turned into a string would stop
    // at its first zero byte.
    FileAreas::Write(m_areas.game + "/pages/lies_1.zvtex", "fioq\xff\xff\xff\xff" + std::string(8, '\0'));
    FileAreas::Write(m_areas.game + "/pages/lies_2.zvtex", png.substr(0, png.size() / 2));
    Load({FileGroup("lies", "pages", {0, 1, 2})}, {0, 1, 2});
    int32_t group = -1;
    TextureGroupInfo_Find("lies", &group);
    // The same files go through both routes, since a load on this thread and a load on the workers
    // must each refuse them.
    for (bool async : {false, true}) {
        // Frees what the round before may have left, so each route starts with pages that have no
        // texture.
        for (int i = 0; i < 3; ++i) GR_Texture_Free(Item(i)->page);
        ConsoleCapture console;
        g_TextureLoadManager.texLoadMan->LoadGroup(group, true, async);
        RunUntilSettled(group);
        for (int i = 0; i < 3; ++i) {
            RTexture* record = GR_Texture_Get_NoLoad(Item(i)->page);
            // A texture counts as shown only if it is the page's own and has a GL object; a
            // borrowed one does not mean that the file was accepted.
            bool shown = record->texture != nullptr && record->borrowed == 0 &&
                         record->texture->glTexture != kNoGLObject;
            EXPECT_FALSE(shown) << "file " << i << (async ? " on the workers" : " here");
        }
        EXPECT_NE(TextureGroupInfo_GetStatus(group), 3);
    }
}

TEST_F(TextureGroupsTest, AGameFolderPathLongerThanThreeHundredBytesStillWorks) {
    std::string deep = m_areas.root;
    while (deep.size() < 320) deep += "/folder_with_a_long_name";
    // Each added folder name is 24 characters long, and they are repeated until the path has at
    // least 320.
    std::filesystem::create_directories(deep);
    FileAreas::Write(deep + "/gfx/sprites_3.zvtex", PagePng(Rgba(255, 0, 255)));
    // Both globals point to this test's own copies from here on; the earlier pointers come back
    // when the two scoped values end.
    ScopedValue<char*> game(g_GamePaths.gameName, ZVStrDup((deep + "/game.ios").c_str()));
    ScopedValue<char*> working(g_GamePaths.workingDirectory, ZVStrDup((deep + "/").c_str()));
    // The path buffer is marked as not set up after the folders change, so that it is not used
    // with the earlier folder; the same is done at the end for the tests that follow.
    g_Paths.initFilePathBuffer = false;
    Load({FileGroup("sprites", "gfx", {0})}, {3});
    int32_t group = -1;
    TextureGroupInfo_Find("sprites", &group);
    // A load on this thread answers true when it is done, with no passes of the manager needed;
    // the asynchronous one answers false.
    EXPECT_TRUE(g_TextureLoadManager.texLoadMan->LoadGroup(group, true, false))
        << "the group loads synchronously";
    EXPECT_EQ(TextureGroupInfo_GetStatus(group), 3);
    EXPECT_TRUE(GR_Texture_Draw_Simple(Item(0), 30, 30));
    EXPECT_EQ(PixelAt(31, 31), Rgba(255, 0, 255));
    // The copies have to be freed here, while the globals still point to them: once the scoped
    // values put the old pointers back, nothing refers to them.
    ZVFree(g_GamePaths.gameName);
    ZVFree(g_GamePaths.workingDirectory);
    g_Paths.initFilePathBuffer = false;
}

// Runs the same game files through the script functions. Call captures the console for the length
// of one call, so a test sees the lines of that call alone.
class TextureGroupBuiltinsTest : public TextureGroupsTest {
protected:
    void SetUp() override {
        TextureGroupsTest::SetUp();
        Code_Variable_Init(0, 0, 0);  // script errors are raised
        int32_t index = -1;
        // The functions are registered only if the look-up fails, so a second test of this fixture
        // does not register them twice.
        if (!Code_Function_Find("texture_is_ready", &index)) RegisterTextureGroupFunctions();
    }
    void TearDown() override {
        Code_Variable_Free();
        // The script functions change these globals, which outlive the test, so they are put back
        // before the base fixture is taken down.
        g_TextureLoadManager.texLoadMan->m_autoLoad = true;
        g_TextureLoadManager.texLoadMan->m_debugDisplay = false;
        g_Textures.textureDebugMessages = 0;
        TextureGroupsTest::TearDown();
    }
    // The builtin's result, and its debug console lines.
    ZVRValue Call(const char* name, std::vector<ZVRValue> args, std::string* lines = nullptr) {
        // The cells are built from args, which lives until the function has returned.
        std::vector<RValue> cells(args.begin(), args.end());
        ConsoleCapture console;
        ZVRValue result(CallBuiltin(name, cells));
        // Replaces the text and does not add to it, so in a loop `lines` holds the output of the
        // latest call.
        if (lines != nullptr) *lines = console.console.text;
        return result;
    }
    static ZVRValue S(const char* text) { return test_values::Str(text); }
    static ZVRValue N(double value) { return test_values::Num(value); }

    // Starts each test with no overlay flag set and restores the earlier flags afterwards.
    ScopedValue<int32_t> m_flags{g_CommandLineOptions.perfDisplayFlags, 0};
};

TEST_F(TextureGroupBuiltinsTest, UnknownGroupsAreConsoleLinesAndDefaults) {
    Load({FileGroup("sprites", "gfx", {0})}, {3});
    std::string lines;
    EXPECT_EQ(Call("texture_is_ready", {S("nothing")}, &lines).val, 0);
    EXPECT_EQ(lines, "texture_is_ready(): Texture group nothing not found\n");
    ZVRValue sprites = Call("texturegroup_get_sprites", {S("nothing")});
    ASSERT_EQ(sprites.Kind(), VALUE_ARRAY) << "an empty array, not -1";
    EXPECT_EQ(Array_GetLength(sprites.pRefArray), 0);
    // Both functions give -1 and the same line, which names texturegroup_load whichever of the two
    // was called.
    for (const char* builtin : {"texturegroup_unload", "texturegroup_get_status"}) {
        EXPECT_EQ(Call(builtin, {S("nothing")}, &lines).val, -1);
        EXPECT_EQ(lines, "texturegroup_load(): Texture group nothing not found\n") << builtin;
    }
    EXPECT_EQ(CaptureScriptError([&] { Call("texturegroup_get_fonts", {}); }),
              "texturegroup_get_fonts() - needs the name of the texture group");
    EXPECT_EQ(Call("texture_prefetch", {S("sprites")}).val, -1) << "always -1";
    EXPECT_EQ(Call("texture_flush", {N(Item(0)->page)}).val, -1);
    // The id in the array is the same number that the item's page field holds, so a script can
    // pass it on to texture_flush as above.
    ZVRValue pages = Call("texturegroup_get_textures", {S("sprites")});
    ASSERT_EQ(Array_GetLength(pages.pRefArray), 1);
    EXPECT_EQ(Array_GetEntry(pages.pRefArray, 0)->val, Item(0)->page) << "page ids, not texture records";
}

TEST_F(TextureGroupBuiltinsTest, AnAsynchronousLoadAnswersMinusOneAndIsQueuedOnce) {
    FileAreas::Write(m_areas.game + "/gfx/sprites_3.zvtex", PagePng(Rgba(255, 0, 0)));
    Load({FileGroup("sprites", "gfx", {0})}, {3});
    EXPECT_EQ(Call("texturegroup_load", {S("sprites")}).val, -1);
    // The second call finds the request of the first and gives the same answer, so a script that
    // asks in each step does not fill the queue.
    EXPECT_EQ(Call("texturegroup_load", {S("sprites")}).val, -1);
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_groupRequests.count, 1);
    EXPECT_EQ(Call("texturegroup_get_status", {S("sprites")}).val, 1) << "loading";
    EXPECT_EQ(Call("texture_is_ready", {S("sprites")}).val, 0);
    int32_t group = -1;
    TextureGroupInfo_Find("sprites", &group);
    RunUntilSettled(group);
    EXPECT_EQ(Call("texturegroup_get_status", {S("sprites")}).val, 3);
    EXPECT_EQ(Call("texture_is_ready", {S("sprites")}).val, 1);
    // Unloading a known group answers 0, unlike the -1 for an unknown name, and the status falls
    // from 3 back to 0.
    EXPECT_EQ(Call("texturegroup_unload", {S("sprites")}).val, 0);
    EXPECT_EQ(Call("texturegroup_get_status", {S("sprites")}).val, 0);
}

TEST_F(TextureGroupBuiltinsTest, SetModeReplacesEveryOverlayFlagAndChecksTheSprite) {
    // Two other overlay flags are set first, to show that the call replaces the flags and does not
    // add its own to them.
    g_CommandLineOptions.perfDisplayFlags = GraphicsPerf::kShowTimings | GraphicsPerf::kShowAudio;
    EXPECT_EQ(Call("texturegroup_set_mode", {N(1), N(1)}).val, -1);
    // The first argument, 1, turns automatic loading off; the second turns the texture group
    // overlay on.
    EXPECT_FALSE(g_TextureLoadManager.texLoadMan->m_autoLoad);
    EXPECT_EQ(g_CommandLineOptions.perfDisplayFlags, GraphicsPerf::kShowTextureGroups);
    Call("texturegroup_set_mode", {N(0), N(0)});
    EXPECT_TRUE(g_TextureLoadManager.texLoadMan->m_autoLoad);
    EXPECT_EQ(g_CommandLineOptions.perfDisplayFlags, 0) << "every overlay flag cleared, the frame rate's too";
    std::string lines;
    // The mode and the overlay are followed by an optional placeholder sprite. An index with no
    // sprite is reported and becomes -1, the value for none.
    Call("texturegroup_set_mode", {N(1), N(0), N(99999)}, &lines);
    EXPECT_EQ(lines, "texturegroup_mode: Specified sprite 99999 does not exist, switching back to default\n");
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_placeholderSprite, -1);
}

TEST_F(TextureGroupBuiltinsTest, WithAutoLoadOffADrawOfAMissingPageQueuesNothing) {
    Load({FileGroup("sprites", "gfx", {0})}, {3});
    Call("texturegroup_set_mode", {N(1)});
    EXPECT_FALSE(GR_Texture_Draw_Simple(Item(0)->page, 0, 0));
    // Neither count can be below zero, so a sum of 0 means that both queues are empty: no request
    // for the group and none for the page.
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_groupRequests.count +
                  g_TextureLoadManager.texLoadMan->m_pageRequests.count,
              0);
}

TEST_F(TextureGroupBuiltinsTest, DebugMessagesNameTheGroupOrNoneFromLevelTwo) {
    std::vector<uint32_t> pixel{Rgba(1, 2, 3)};
    // A page made at run time belongs to no group, which is why the message says None.
    int32_t loose = MakePage(pixel, 1, 1);
    RTexture* record = GR_Texture_Get_NoLoad(loose);
    for (int32_t level : {1, 2}) {
        Call("texture_debug_messages", {N(level)});
        std::string lines;
        {
            // The capture ends with this block, so it holds the lines of the flush and not those
            // of the prefetch below.
            ConsoleCapture console;
            Graphics::FlushTexture(record->texture);
            lines = console.console.text;
        }
        EXPECT_EQ(lines.empty(), level == 1) << level;
        if (level == 2) {
            EXPECT_EQ(lines, "Texture flushed - Group: None, Texture ID: " + std::to_string(loose) +
                                 ", Width: 1, Height 1\n");
        }
        // Brings the texture back after the flush, so the round at level 2 again flushes a texture
        // that is loaded.
        Graphics::PrefetchTexture(record->texture);
    }
}

TEST(TextureRequestIdsTest, IdsWrapToTheSmallestThenToZero) {
    // The counters hold the id to be given out next. From INT32_MAX the next one is INT32_MIN, and
    // after that the count restarts at 0 and not at INT32_MIN + 1. The scoped values restore both
    // counters, so later requests are numbered as before.
    ScopedValue<int32_t> page(g_TextureRequestIds.page, INT32_MAX);
    ScopedValue<int32_t> group(g_TextureRequestIds.group, INT32_MAX);
    for (auto next : {GetNextTextureLoadRequestID, GetNextTextureGroupLoadRequestID}) {
        EXPECT_EQ(next(), INT32_MAX);
        EXPECT_EQ(next(), INT32_MIN);
        EXPECT_EQ(next(), 0);
        EXPECT_EQ(next(), 1);
    }
}

}  // namespace
