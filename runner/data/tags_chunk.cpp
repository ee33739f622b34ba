#include "runner/data/tags_chunk.h"

#include <vector>

#include "runner/data/asset_tags.h"
#include "runner/platform/console.h"

namespace {
constexpr int32_t kTagsVersion = 1;
}  // namespace

bool Tags_Load(const GameDataChunk& chunk) {
    g_TagManager.Reset();
    GameDataReader reader(g_GameData, chunk);
    int32_t version = reader.S32();
    if (!reader.ok()) return false;
    if (version != kTagsVersion) {
        rel_csol->Output("unknown TAGS_VERSION:%d expected:%d\n", version, kTagsVersion);
        return true;
    }
    uint32_t tags = reader.Count(4);
    for (uint32_t i = 0; i < tags && reader.ok(); ++i) {
        if (const char* text = reader.String()) g_TagManager.ShareTag(text, true);
    }
    uint32_t assets = reader.Count(4);
    std::vector<const char*> list;
    // Records may share bytes, but together they never hold more tags than the file has words:
    // that bounds the work of a file whose records all point at one long record.
    uint64_t tagBudget = g_GameData.Length() / 4;
    for (uint32_t i = 0; i < assets && reader.ok(); ++i) {
        uint32_t offset = reader.U32();
        if (!reader.ok()) break;
        if (offset > g_GameData.Length()) {
            GameData_Fail("TAGS: asset record %u lies outside the file", i);
            return false;
        }
        GameDataReader record(g_GameData, offset, g_GameData.Length() - offset, "TAGS asset record");
        int32_t id = record.S32();
        uint32_t count = record.Count(4);
        if (count > tagBudget) {
            GameData_Fail("TAGS: asset records hold more tags than the file");
            return false;
        }
        tagBudget -= count;
        list.clear();
        for (uint32_t k = 0; k < count && record.ok(); ++k) {
            const char* text = record.String();
            // The record's texts are the tag list's; an unlisted one joins the table.
            list.push_back(text != nullptr ? g_TagManager.ShareTag(text, true) : nullptr);
        }
        if (!record.ok()) return false;
        g_TagManager.SetAssetTags(id, list);
    }
    return reader.ok();
}

void Tags_Clear() {
    g_TagManager.Clean();
}
