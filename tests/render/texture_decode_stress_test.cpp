// The page files' way through the threads, under load: groups of PNG and QOIF page files read and
// decoded on the job workers while the main thread runs the load manager's frames, groups unloaded
// while their files and decodes are still on their way and loaded again. Every request ends,
// every page of a loaded group has its texture at its size, and an unloaded group keeps none.
// Built into the ThreadSanitizer programs too; it needs no OpenGL (the pages are made, not
// uploaded).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/platform/job_manager.h"
#include "runner/platform/timing.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/file_areas.h"
#include "tools/gamedata_writer/game_data_writer.h"
#include "tools/gamedata_writer/image_encoders.h"
#include "tools/gamedata_writer/texture_chunks.h"
#include "tools/gamedata_writer/texture_group_chunk.h"

namespace {

constexpr int32_t kStressSide = 64;
constexpr int kStressGroups = 3;
constexpr int kPagesPerGroup = 8;

std::string StressPage(int32_t seed, bool qoif) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kStressSide) * kStressSide * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7 + seed * 31) & 0xFF);
    std::vector<uint8_t> file = qoif ? gamedata::EncodeQoif(rgba.data(), kStressSide, kStressSide)
                                     : gamedata::EncodePng(rgba.data(), kStressSide, kStressSide);
    return std::string(file.begin(), file.end());
}

class TextureDecodeStressTest : public GameDataTest {
protected:
    void SetUp() override {
        if (g_pJobMan == nullptr) {
            g_pJobMan = new JobManager();
            g_pJobMan->Init();
            g_pJobMan->Start();
            m_ownJobs = true;
        }
        TextureLoadManager_Get();
        g_TextureLoadManager.texLoadMan->m_allowAsync = true;
        g_TextureLoadManager.texLoadMan->m_placeholderSprite = -1;
    }
    void TearDown() override {
        if (g_TextureLoadManager.texLoadMan != nullptr) g_TextureLoadManager.texLoadMan->Shutdown();
        GameDataTest::TearDown();
        if (m_ownJobs) {
            g_pJobMan->Terminate();
            delete g_pJobMan;
            g_pJobMan = nullptr;
        }
    }

    // Frames of the manager until every request has ended.
    static void Settle() {
        for (int frame = 0; frame < 20000 && (g_TextureLoadManager.texLoadMan->m_pageRequests.count > 0 ||
                                              g_TextureLoadManager.texLoadMan->m_groupRequests.count > 0);
             ++frame) {
            g_TextureLoadManager.texLoadMan->Process();
            Timing_Sleep(100, false);
        }
    }

    FileAreas m_areas;
    bool m_ownJobs = false;
};

TEST_F(TextureDecodeStressTest, GroupsLoadUnloadAndReloadWhileTheirPagesDecode) {
    gamedata::GameDataWriter writer;
    std::vector<gamedata::TexturePageItem> items;
    std::vector<gamedata::TextureRecord> records;
    std::vector<gamedata::TextureGroupRecord> groups;
    for (int g = 0; g < kStressGroups; ++g) {
        gamedata::TextureGroupRecord group;
        group.name = "group" + std::to_string(g);
        group.extension = ".zvtex";
        group.loadType = 1;
        for (int p = 0; p < kPagesPerGroup; ++p) {
            auto record = static_cast<int32_t>(records.size());
            group.pages.push_back(record);
            items.push_back({0, 0, kStressSide, kStressSide, 0, 0, kStressSide, kStressSide, kStressSide,
                             kStressSide, static_cast<int16_t>(record)});
            records.push_back({0, 0, kStressSide, kStressSide, p, true, {}});
            FileAreas::Write(m_areas.game + "/" + group.name + "_" + std::to_string(p) + ".zvtex",
                             StressPage(record, p % 2 == 1));
        }
        groups.push_back(group);
    }
    gamedata::WriteTpag(writer, items);
    gamedata::WriteTgin(writer, groups);
    gamedata::WriteTxtr(writer, records);
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    ASSERT_EQ(g_TextureGroups.count, kStressGroups);

    // Rounds of loads, unloads in the middle of them, and loads again, a frame apart.
    for (int round = 0; round < 6; ++round) {
        for (int g = 0; g < kStressGroups; ++g) g_TextureLoadManager.texLoadMan->LoadGroup(g, true, true);
        for (int frame = 0; frame < round; ++frame) {
            g_TextureLoadManager.texLoadMan->Process();
            Timing_Sleep(200, false);
        }
        g_TextureLoadManager.texLoadMan->UnloadGroup(round % kStressGroups);
        if (round % 2 == 1) g_TextureLoadManager.texLoadMan->LoadGroup(round % kStressGroups, true, true);
    }
    Settle();
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_pageRequests.count, 0);
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_groupRequests.count, 0);

    // Every unloaded group was asked for again (by the next round, or at once in the odd rounds,
    // while its cancelled request was still queued): every group ends loaded.
    for (int g = 0; g < kStressGroups; ++g) {
        SCOPED_TRACE(g);
        EXPECT_GE(TextureGroupInfo_GetStatus(g), 2);
        const TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(g);
        for (int p = 0; p < group->numPages; ++p) {
            const RTexture* record = GR_Texture_Get_NoLoad(group->pages[p]);
            ASSERT_NE(record, nullptr);
            ASSERT_NE(record->texture, nullptr);
            EXPECT_EQ(record->texture->width, kStressSide);
            EXPECT_EQ(record->texture->height, kStressSide);
        }
    }
    g_TextureLoadManager.texLoadMan->UnloadGroup(0);
    Settle();
    EXPECT_EQ(TextureGroupInfo_GetStatus(0), 0);
    EXPECT_EQ(g_TextureLoadManager.texLoadMan->m_decodeBytes.load(), 0) << "no decode budget is left held";
}

}  // namespace
