#include "tools/gamedata_writer/game_data_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace gamedata {

namespace {
// A legal order: the header first (later chunks depend on its version), the options before
// the audio groups, sounds and groups before the audio data, sprites before the texture groups,
// the texture pages and groups before the textures.
constexpr std::string_view kChunkOrder[] = {
    "GEN8", "GEN7", "GENL", "OPTN", "LANG", "EXTN", "SOND", "AGRP", "SPRT", "BGND", "PATH", "SCPT",
    "GLOB", "GMEN", "SHDR", "FONT", "TMLN", "OBJT", "FEDS", "ACRV", "SEQN", "TAGS", "ROOM", "DAFL",
    "EMBI", "TPAG", "TGIN", "TXTR", "CODE", "VARI", "FUNC", "FEAT", "STRG", "AUDO",
};

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t Padded(uint32_t size) {
    return (size + 3) & ~3u;
}
}  // namespace

uint32_t TagWord(std::string_view tag) {
    if (tag.size() != 4) throw std::invalid_argument("a chunk tag has four characters");
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i) word = (word << 8) | static_cast<uint8_t>(tag[i]);
    return word;
}

int GameDataWriter::OrderRank(uint32_t tag) {
    for (size_t i = 0; i < std::size(kChunkOrder); ++i) {
        if (TagWord(kChunkOrder[i]) == tag) return static_cast<int>(i);
    }
    return static_cast<int>(std::size(kChunkOrder));
}

GameDataWriter::GameDataWriter() : m_pool(std::make_unique<Blob>()), m_formTag(TagWord("FORM")) {}

Blob& GameDataWriter::Chunk(std::string_view tag) {
    ChunkEntry entry;
    entry.tag = TagWord(tag);
    entry.sequence = static_cast<int>(m_chunks.size());
    entry.blobs.push_back(std::make_unique<Blob>());
    m_chunks.push_back(std::move(entry));
    return *m_chunks.back().blobs.back();
}

Blob& GameDataWriter::AddBlob(Blob& chunk) {
    for (ChunkEntry& entry : m_chunks) {
        if (!entry.blobs.empty() && entry.blobs.front().get() == &chunk) {
            entry.blobs.push_back(std::make_unique<Blob>());
            return *entry.blobs.back();
        }
    }
    throw std::invalid_argument("AddBlob needs the first blob of a chunk");
}

void GameDataWriter::RawChunk(std::string_view tag, std::vector<uint8_t> payload,
                              std::optional<uint32_t> declaredLength) {
    ChunkEntry entry;
    entry.tag = TagWord(tag);
    entry.sequence = static_cast<int>(m_chunks.size());
    entry.raw = true;
    entry.declaredLength = declaredLength.value_or(static_cast<uint32_t>(payload.size()));
    entry.rawBytes = std::move(payload);
    m_chunks.push_back(std::move(entry));
}

Ref GameDataWriter::String(std::string_view text) {
    auto found = m_pooled.find(text);
    if (found != m_pooled.end()) return m_pool->At(found->second);
    uint32_t position = m_pool->Size();
    m_pool->Text(text);
    m_pooled.emplace(std::string(text), position);
    return m_pool->At(position);
}

void GameDataWriter::AddListedString(std::string_view text) {
    m_listed.push_back(String(text));
    m_stringListWanted = true;
}

void GameDataWriter::SetFormTag(std::string_view tag) {
    m_formTag = TagWord(tag);
}

std::vector<uint8_t> GameDataWriter::Finish() {
    if (m_finished) throw std::logic_error("the file is already finished");
    m_finished = true;

    if (m_stringListWanted || m_pool->Size() != 0) {
        Blob& list = Chunk("STRG");
        list.U32(static_cast<uint32_t>(m_listed.size()));
        for (Ref ref : m_listed) list.RefTo(ref);
        m_chunks.back().blobs.push_back(std::move(m_pool));
    }

    std::vector<ChunkEntry*> order;
    for (ChunkEntry& entry : m_chunks) order.push_back(&entry);
    if (!m_keepOrder) {
        std::stable_sort(order.begin(), order.end(), [](const ChunkEntry* a, const ChunkEntry* b) {
            return OrderRank(a->tag) < OrderRank(b->tag);
        });
    }

    // Place every blob, each starting on a 4-byte boundary inside its chunk.
    uint32_t offset = 8;
    std::vector<uint32_t> lengths;
    for (ChunkEntry* entry : order) {
        uint32_t payload = offset + 8;
        uint32_t length = 0;
        if (entry->raw) {
            length = static_cast<uint32_t>(entry->rawBytes.size());
        } else {
            for (auto& blob : entry->blobs) {
                blob->Place(payload + length);
                length = Padded(length + blob->Size());
            }
        }
        m_payloadOffsets.emplace(entry->tag, payload);
        lengths.push_back(length);
        offset = payload + length;
    }

    std::vector<uint8_t> file;
    file.reserve(offset);
    AppendU32(file, m_formTag);
    AppendU32(file, offset - 8);
    for (size_t i = 0; i < order.size(); ++i) {
        ChunkEntry* entry = order[i];
        AppendU32(file, entry->tag);
        if (entry->raw) {
            AppendU32(file, entry->declaredLength);
            file.insert(file.end(), entry->rawBytes.begin(), entry->rawBytes.end());
            continue;
        }
        AppendU32(file, lengths[i]);
        size_t start = file.size();
        for (auto& blob : entry->blobs) {
            std::vector<uint8_t> bytes = blob->Resolved();
            file.insert(file.end(), bytes.begin(), bytes.end());
            while ((file.size() - start) % 4 != 0) file.push_back(0);
        }
    }
    return file;
}

std::optional<uint32_t> GameDataWriter::PayloadOffset(std::string_view tag) const {
    auto found = m_payloadOffsets.find(TagWord(tag));
    if (found == m_payloadOffsets.end()) return std::nullopt;
    return found->second;
}

}  // namespace gamedata
