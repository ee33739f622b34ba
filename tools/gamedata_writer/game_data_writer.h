// Assembles a game-data file: the outer "FORM" header, then the chunks (tag, 32-bit payload
// length, payload padded to 4 bytes) in a legal order, with every reference resolved to a file
// offset. Strings are pooled (each text stored once) behind the string list of "STRG".
//
//     gamedata::GameDataWriter writer;
//     gamedata::WriteGen8(writer, header);
//     gamedata::WriteStrg(writer, {"a", "b"});
//     std::vector<uint8_t> file = writer.Finish();
//
// Malformed files for tests: RawChunk writes any bytes under any tag with any declared length;
// KeepInsertionOrder writes the chunks in the order they were added.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gamedata_writer/blob.h"

namespace gamedata {

class GameDataWriter {
public:
    GameDataWriter();
    GameDataWriter(const GameDataWriter&) = delete;
    GameDataWriter& operator=(const GameDataWriter&) = delete;

    // A new chunk whose payload the caller writes; further blobs may follow it in the chunk.
    Blob& Chunk(std::string_view tag);
    Blob& AddBlob(Blob& chunk);
    // Any bytes under any tag; the declared length defaults to the byte count. Not padded.
    void RawChunk(std::string_view tag, std::vector<uint8_t> payload,
                  std::optional<uint32_t> declaredLength = {});

    // The pooled text (one copy per distinct text).
    Ref String(std::string_view text);
    // Appends a text to the list of "STRG".
    void AddListedString(std::string_view text);
    // Writes "STRG" even when its list stays empty (it is written whenever a text is pooled).
    void WantStringList() { m_stringListWanted = true; }

    // Chunks in the order added instead of the legal order.
    void KeepInsertionOrder() { m_keepOrder = true; }
    // The first four bytes of the file ("FORM" by default).
    void SetFormTag(std::string_view tag);

    // The finished file. After it: where the payload of the first chunk of a tag begins.
    std::vector<uint8_t> Finish();
    std::optional<uint32_t> PayloadOffset(std::string_view tag) const;

    // Rank of a tag in the legal chunk order (unknown tags after all known ones).
    static int OrderRank(uint32_t tag);

private:
    struct ChunkEntry {
        uint32_t tag;
        std::vector<std::unique_ptr<Blob>> blobs;
        bool raw = false;
        std::vector<uint8_t> rawBytes;
        uint32_t declaredLength = 0;
        int sequence = 0;
    };

    std::vector<ChunkEntry> m_chunks;
    std::unique_ptr<Blob> m_pool;  // the pooled strings, placed after the string list
    std::map<std::string, uint32_t, std::less<>> m_pooled;
    std::vector<Ref> m_listed;
    std::map<uint32_t, uint32_t> m_payloadOffsets;
    uint32_t m_formTag;
    bool m_stringListWanted = false;
    bool m_keepOrder = false;
    bool m_finished = false;
};

// The 32-bit word of a four-character tag as the file stores it.
uint32_t TagWord(std::string_view tag);

}  // namespace gamedata
