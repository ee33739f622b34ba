/*
 * Writes a row of empty offsets, then each present path's record, pointing its offset at the
 * record just before writing it.
 */
#include "tools/gamedata_writer/path_chunk.h"

namespace gamedata {

void WritePath(GameDataWriter& writer, const std::vector<PathRecord>& paths) {
    Blob& chunk = writer.Chunk("PATH");
    chunk.S32(static_cast<int32_t>(paths.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < paths.size(); ++i) slots.push_back(chunk.RefTo(Ref{}));
    for (size_t i = 0; i < paths.size(); ++i) {
        const PathRecord& path = paths[i];
        // An absent path leaves its offset empty, and later paths keep their indices.
        if (!path.present) continue;
        chunk.SetRef(slots[i], chunk.Here());
        chunk.RefTo(writer.String(path.name));
        chunk.S32(path.kind);
        chunk.S32(path.closed ? 1 : 0);
        chunk.S32(path.precision);
        // Only the written number changes: with 2 points and a declared count of 5, the record
        // says 5 but still holds 2 points.
        chunk.S32(path.declaredCount.value_or(static_cast<int32_t>(path.points.size())));
        for (const PathPoint& point : path.points) {
            chunk.F32(point.x);
            chunk.F32(point.y);
            chunk.F32(point.speed);
        }
    }
}

}  // namespace gamedata
