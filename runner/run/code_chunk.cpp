/*
 * Checks the code entries the list names and brings older bytecode up to date. Code_Patch walks
 * the offsets and picks the entry layout by g_GameHeader.version15Layouts, so the header must be
 * read before it runs. Current entries only have their place checked; older ones are claimed and
 * then rewritten word by word through Code_ConvertOlderInstruction. The first bad entry ends the
 * walk with false, and entries converted before it stay converted.
 */
#include "runner/run/code_chunk.h"

#include <cstring>

#include "runner/run/header_chunk.h"

namespace {
constexpr uint32_t kEntrySize = 20;
constexpr uint32_t kOlderEntrySize = 8;
constexpr uint32_t kBytecodeDistanceField = 12;
// Lies outside kOpcodeMask (bits 24 to 28), so conversion leaves it alone and it can be tested on
// the converted word.
constexpr uint32_t kOperandFlag = 1u << 30;
constexpr int kOpcodeShift = 24;
// Five bits give 0 to 31, which is exactly the range of kOlderOpcodes.
constexpr uint32_t kOpcodeMask = 0x1Fu << kOpcodeShift;
// The comparison, whose kind moves to bits 8 to 15.
constexpr uint32_t kCompareOpcode = 21;
// Opcodes of the older files, by their old value.
constexpr uint8_t kOlderOpcodes[32] = {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                       20, 21, 21, 21, 21, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};

// The bytecode of an entry, checked to lie inside the file; null (a failure recorded) when not.
uint8_t* Bytecode(uint32_t start, uint32_t length, uint32_t entry) {
    if (!g_GameData.Contains(start, length)) {
        GameData_Fail(
            "CODE: the %u bytes of bytecode of the entry at offset %u lie outside the file (%u bytes)",
            length, entry, g_GameData.Length());
        return nullptr;
    }
    return g_GameData.Base() + start;
}

void ConvertOlderBytecode(uint8_t* bytecode, uint32_t length) {
    uint32_t position = 0;
    // The position never passes the length, so the subtraction cannot wrap; one to three bytes
    // left over stay unconverted.
    while (length - position >= 4) {
        uint32_t word;
        memcpy(&word, bytecode + position, sizeof(word));
        word = Code_ConvertOlderInstruction(word);
        memcpy(bytecode + position, &word, sizeof(word));
        position += 4;
        if (word & kOperandFlag) {
            // An operand is data and must be stepped over, or it would be converted as an
            // instruction. Comparing with what is left avoids an overflowing sum, and an operand
            // past the end stops the walk.
            uint32_t operand = static_cast<uint32_t>(ParamSize(static_cast<int32_t>((word >> 16) & 0xFF)));
            position = operand > length - position ? length : position + operand;
        }
    }
}
}  // namespace

// Old opcodes 17 to 22 all become 21 and keep their difference as kinds 1 to 6. For example
// 0x12000000 is old opcode 18, its kind is 18 - 16 = 2, and the result is 0x15000200.
uint32_t Code_ConvertOlderInstruction(uint32_t word) {
    uint32_t old = (word & kOpcodeMask) >> kOpcodeShift;
    uint32_t opcode = kOlderOpcodes[old];
    uint32_t converted = (word & ~kOpcodeMask) | (opcode << kOpcodeShift);
    if (opcode == kCompareOpcode) {
        uint32_t kind = ((word >> 24) - 16) & 0xFF;
        converted = (converted & ~0xFF00u) | (kind << 8);
    }
    return converted;
}

bool Code_Patch(const GameDataChunk& chunk) {
    GameDataReader list(g_GameData, chunk);
    uint32_t count = list.Count(4);
    for (uint32_t i = 0; i < count && list.ok(); ++i) {
        uint32_t offset = list.U32();
        if (offset == 0) continue;
        if (g_GameHeader.version15Layouts) {
            GameDataReader entry(g_GameData, offset, kEntrySize, "CODE entry");
            entry.Skip(4);
            uint32_t length = entry.U32();
            entry.Skip(4);
            int32_t distance = entry.S32();
            uint32_t shared = entry.U32();
            if (!entry.ok()) return false;
            if (shared != 0) continue;
            // Nothing in the current instructions changes; only their place is checked.
            int64_t start = static_cast<int64_t>(offset) + kBytecodeDistanceField + distance;
            // The sum is made in 64 bits because the distance may be negative: offset 100 and
            // distance -60 give 100 + 12 - 60 = 52. A result outside 32 bits must be refused
            // before the cast below wraps it.
            if (start < 0 || start > UINT32_MAX) {
                GameData_Fail("CODE: the bytecode of the entry at offset %u lies outside the file", offset);
                return false;
            }
            if (Bytecode(static_cast<uint32_t>(start), length, offset) == nullptr) return false;
        } else {
            GameDataReader entry(g_GameData, offset, kOlderEntrySize, "CODE entry");
            entry.Skip(4);
            uint32_t length = entry.U32();
            if (!entry.ok()) return false;
            // The range is checked before it is claimed or rewritten, so a bad length changes no
            // bytes.
            uint8_t* bytecode = Bytecode(offset + kOlderEntrySize, length, offset);
            if (bytecode == nullptr) return false;
            // Converted in place, so once: an entry named again (in this list or another code
            // chunk) would garble its instructions and cost a conversion per naming.
            if (!g_GameData.ClaimRewrite(offset + kOlderEntrySize, length)) {
                GameData_Fail(
                    "CODE: the bytecode of the entry at offset %u was rewritten before: an entry "
                    "named twice is refused",
                    offset);
                return false;
            }
            ConvertOlderBytecode(bytecode, length);
        }
    }
    return list.ok();
}
