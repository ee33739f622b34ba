// Encoders of the bytecode chunks: "CODE" (code entries with their names and bytecode), "VARI"
// (variable names with the chains of their references in the bytecode) and "FUNC" (function
// names with their reference chains, then the local-variable names). Version 15 and later use
// the newer layouts; the version must match the header's.
//
// A reference names a word of an entry's bytecode. Each chained word carries the distance to
// the next reference of its chain, which the encoders write into it:
//   - "VARI": the reference is an instruction, the chained word the one after it; the distance
//     fills its low 28 bits (29 before version 15), the bits above stay.
//   - "FUNC": the chained word is the referenced word (version 15 and later) or the one after
//     it, replaced whole by the distance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

// The newer layouts of the bytecode chunks start with this format version.
constexpr int kVersion15Layouts = 15;
// An instruction with an operand (bit 30) of data type 5 (4 bytes), opcode 5: the word the
// synthetic games and the tests hang references on.
constexpr uint32_t kPushInstruction = 0x40000000u | (5u << 24) | (5u << 16);

struct CodeEntry {
    std::string name;
    std::vector<uint32_t> bytecode;  // instruction and operand words
    int sharesEntry = -1;            // version 15: the earlier entry whose bytecode this one shares
};

// Where the entries' bytecode lies, for the references of the other chunks.
class CodeChunk {
public:
    struct Site {
        size_t entry;
        size_t word;
    };
    Blob* blob = nullptr;
    std::vector<uint32_t> starts;  // position of each entry's bytecode in the blob

    Ref At(Site site) const { return blob->At(Position(site)); }
    uint32_t Position(Site site) const {
        return starts.at(site.entry) + 4 * static_cast<uint32_t>(site.word);
    }
    // The word at the site in a finished file (or a loaded copy of it).
    uint32_t WordIn(const uint8_t* file, Site site) const;
};

CodeChunk WriteCode(GameDataWriter& writer, const std::vector<CodeEntry>& entries, int version);

struct VariableRecord {
    std::string name;
    int32_t instanceType = -1;  // version 15 and later
    int32_t id = 0;             // version 15 and later
    std::vector<CodeChunk::Site> references;
    std::optional<uint32_t> rawCount;  // written instead of the number of references
    std::optional<uint32_t> rawFirst;  // written instead of the first reference's offset
};

struct VariableChunk {
    int32_t globals = 0;
    int32_t instances = 0;
    int32_t locals = 0;
    std::vector<VariableRecord> records;
};

// `code` is needed when any record has references.
void WriteVari(GameDataWriter& writer, const VariableChunk& chunk, int version, CodeChunk* code = nullptr);

struct FunctionRecord {
    std::string name;
    std::vector<CodeChunk::Site> references;
    std::optional<uint32_t> rawCount;
    std::optional<uint32_t> rawFirst;
};

// The local variables of one code entry: its name and (local index, name) pairs.
struct LocalNames {
    std::string function;
    std::vector<std::pair<int32_t, std::string>> locals;
};

// The local-name block is written for version 15 and later only.
void WriteFunc(GameDataWriter& writer, const std::vector<FunctionRecord>& functions,
               const std::vector<LocalNames>& locals, int version, CodeChunk* code = nullptr);

}  // namespace gamedata
