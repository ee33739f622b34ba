#include "tools/gamedata_writer/code_chunks.h"

#include <cstring>
#include <stdexcept>

namespace gamedata {

namespace {
uint32_t WordAt(const Blob& blob, uint32_t position) {
    uint32_t word;
    memcpy(&word, blob.Bytes().data() + position, sizeof(word));
    return word;
}

// Writes each chained word's distance to the next reference (0 for the last); `wordOffset` is
// the chained word's distance from its reference, `distanceBits` the low bits that take it.
void ChainReferences(CodeChunk& code, const std::vector<CodeChunk::Site>& references, uint32_t wordOffset,
                     int distanceBits) {
    uint32_t mask = distanceBits >= 32 ? 0xFFFFFFFFu : (1u << distanceBits) - 1;
    for (size_t i = 0; i < references.size(); ++i) {
        uint32_t here = code.Position(references[i]);
        uint32_t next = i + 1 < references.size() ? code.Position(references[i + 1]) : here;
        uint32_t word = here + wordOffset;
        if (word + 4 > code.blob->Size()) throw std::out_of_range("a chained word lies outside the bytecode");
        uint32_t distance = next - here;  // two's complement when the next lies before
        code.blob->PatchU32(word, (WordAt(*code.blob, word) & ~mask) | (distance & mask));
    }
}

// The reference count and first reference of a record.
void WriteChainHead(Blob& blob, CodeChunk* code, const std::vector<CodeChunk::Site>& references,
                    std::optional<uint32_t> rawCount, std::optional<uint32_t> rawFirst) {
    blob.U32(rawCount.value_or(static_cast<uint32_t>(references.size())));
    if (rawFirst) {
        blob.U32(*rawFirst);
    } else if (references.empty()) {
        blob.U32(0);
    } else {
        if (code == nullptr) throw std::invalid_argument("references need the code chunk");
        blob.RefTo(code->At(references.front()));
    }
}
}  // namespace

uint32_t CodeChunk::WordIn(const uint8_t* file, Site site) const {
    uint32_t word;
    memcpy(&word, file + ResolveRef(At(site)), sizeof(word));
    return word;
}

CodeChunk WriteCode(GameDataWriter& writer, const std::vector<CodeEntry>& entries, int version) {
    Blob& blob = writer.Chunk("CODE");
    CodeChunk code;
    code.blob = &blob;
    blob.U32(static_cast<uint32_t>(entries.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < entries.size(); ++i) slots.push_back(blob.RefTo(Ref{}));
    if (version >= kVersion15Layouts) {
        // The bytecode of every entry first, then the entries that point back at it.
        for (const CodeEntry& entry : entries) {
            code.starts.push_back(blob.Size());
            for (uint32_t word : entry.bytecode) blob.U32(word);
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const CodeEntry& entry = entries[i];
            bool shared = entry.sharesEntry >= 0;
            size_t owner = shared ? static_cast<size_t>(entry.sharesEntry) : i;
            blob.SetRef(slots[i], blob.Here());
            blob.RefTo(writer.String(entry.name));
            blob.U32(static_cast<uint32_t>(entries.at(owner).bytecode.size() * 4));
            blob.U32(0);
            blob.S32(static_cast<int32_t>(code.starts[owner] - blob.Size()));
            blob.U32(shared ? 1 : 0);
        }
    } else {
        for (size_t i = 0; i < entries.size(); ++i) {
            const CodeEntry& entry = entries[i];
            blob.SetRef(slots[i], blob.Here());
            blob.RefTo(writer.String(entry.name));
            blob.U32(static_cast<uint32_t>(entry.bytecode.size() * 4));
            code.starts.push_back(blob.Size());
            for (uint32_t word : entry.bytecode) blob.U32(word);
        }
    }
    return code;
}

void WriteVari(GameDataWriter& writer, const VariableChunk& chunk, int version, CodeChunk* code) {
    Blob& blob = writer.Chunk("VARI");
    bool newer = version >= kVersion15Layouts;
    if (newer) {
        blob.S32(chunk.globals);
        blob.S32(chunk.instances);
        blob.S32(chunk.locals);
    }
    for (const VariableRecord& record : chunk.records) {
        blob.RefTo(writer.String(record.name));
        if (newer) {
            blob.S32(record.instanceType);
            blob.S32(record.id);
        }
        WriteChainHead(blob, code, record.references, record.rawCount, record.rawFirst);
        if (!record.references.empty()) ChainReferences(*code, record.references, 4, newer ? 28 : 29);
    }
}

void WriteFunc(GameDataWriter& writer, const std::vector<FunctionRecord>& functions,
               const std::vector<LocalNames>& locals, int version, CodeChunk* code) {
    Blob& blob = writer.Chunk("FUNC");
    bool newer = version >= kVersion15Layouts;
    if (newer) blob.U32(static_cast<uint32_t>(functions.size()));
    for (const FunctionRecord& function : functions) {
        blob.RefTo(writer.String(function.name));
        WriteChainHead(blob, code, function.references, function.rawCount, function.rawFirst);
        if (!function.references.empty()) ChainReferences(*code, function.references, newer ? 0 : 4, 32);
    }
    if (!newer) return;
    blob.U32(static_cast<uint32_t>(locals.size()));
    for (const LocalNames& names : locals) {
        blob.U32(static_cast<uint32_t>(names.locals.size()));
        blob.RefTo(writer.String(names.function));
        for (const auto& [index, name] : names.locals) {
            blob.S32(index);
            blob.RefTo(writer.String(name));
        }
    }
}

}  // namespace gamedata
