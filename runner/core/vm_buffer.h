// Bytecode buffers: a run of 32-bit instruction words, some followed by an operand, prepared once
// for execution (one handler entry point per instruction and a map from byte offsets to
// instructions, shared by every buffer over the same bytes); the line tables that map an
// instruction back to its source line; and the growable code writer that assembles buffers.
//
// Instruction word (little-endian): bits 0-15 the immediate (a selector, an argument count, a
// break sub-opcode, a pushed value or the counts of a duplicate); 8-11 the mode of operators and
// comparisons; 15 a variant bit; 0-22 the signed word offset of branches and environments; 16-19
// type 1 (the operand's, or the top entry's); 20-23 type 2 (the entry below it, or a conversion's
// target); 24-28 the opcode; 30 an operand follows. A word whose top byte is 0xFF is the break
// instruction.
#pragma once

#include <cstdint>

#include "runner/core/vm_exec.h"

// Opcodes (the handler table's order).
enum eVM_Opcode : uint32_t {
    eVMO_Push = 0,
    eVMO_PushLocal = 1,
    eVMO_PushGlobal = 2,
    eVMO_PushBuiltin = 3,
    eVMO_PushImmediate = 4,
    eVMO_Pop = 5,
    eVMO_Dup = 6,
    eVMO_Conv = 7,
    eVMO_Mul = 8,
    eVMO_Div = 9,
    eVMO_Rem = 10,
    eVMO_Mod = 11,
    eVMO_Add = 12,
    eVMO_Sub = 13,
    eVMO_And = 14,
    eVMO_Or = 15,
    eVMO_Xor = 16,
    eVMO_Neg = 17,
    eVMO_Not = 18,
    eVMO_Shl = 19,
    eVMO_Shr = 20,
    eVMO_Set = 21,
    eVMO_Branch = 22,
    eVMO_BranchTrue = 23,
    eVMO_BranchFalse = 24,
    eVMO_Call = 25,
    eVMO_PushEnv = 26,
    eVMO_PopEnv = 27,
    eVMO_Ret = 28,
    eVMO_Exit = 29,
    eVMO_PopNull = 30,
    eVMO_Break = 31,  // with the top byte 0xFF; otherwise another pop
};

// Fields of the instruction word.
constexpr uint32_t kVMOperandFlag = 1u << 30;
inline uint32_t VM_Opcode(uint32_t word) {
    return (word >> 24) & 0x1F;
}
inline eVM_Type VM_Type1(uint32_t word) {
    return static_cast<eVM_Type>((word >> 16) & 0xF);
}
inline eVM_Type VM_Type2(uint32_t word) {
    return static_cast<eVM_Type>((word >> 20) & 0xF);
}
inline int32_t VM_Immediate(uint32_t word) {
    return static_cast<int16_t>(word & 0xFFFF);
}
inline uint32_t VM_Mode(uint32_t word) {
    return (word >> 8) & 0xF;
}
// The signed 23-bit word offset of branches and environments.
inline int32_t VM_BranchWords(uint32_t word) {
    return static_cast<int32_t>(word << 9) >> 9;
}

// Operand bytes by type 1 (when bit 30 is set), and the bytes each type takes on the stack.
extern const int32_t g_paramSize[16];
// The operand bytes of the low nibble of a type: 8, 4, 4, 8, 4, 4, 4 for 0 to 6, else 0.
int32_t ParamSize(int32_t type);
// Stack bytes of types 0 to 6 (8, 4, 4, 8, 4, 16, 8), else 0.
int32_t ParamSizeOnStack(int32_t type);
// The bytes an instruction takes: its word and its operand.
inline int32_t VM_InstructionSize(uint32_t word) {
    return 4 + ((word & kVMOperandFlag) != 0 ? g_paramSize[(word >> 16) & 0xF] : 0);
}

// The handlers the interpreter installs (runner/vm): one per opcode, and the faster forms the
// preparation of a buffer chooses for some instructions.
struct VMInstructionSet {
    VMInstruction opcodes[32] = {};
    VMInstruction popLocalVariable = nullptr;  // a pop into a local, variable to variable
    VMInstruction convIntToVariable = nullptr;
    VMInstruction callLibrary = nullptr;  // a call of builtin n (below 100000)
    VMInstruction callScript = nullptr;   // a call of script n - 100000 (100000 to 500000)
    // Fills the release loop's form table of a buffer's code bytes (one entry per word and one for
    // the end, all 0 when unset): which quick form, or run of instructions taken at once, starts
    // at each word. `offsetMap` is the buffer's map of words to instruction numbers (-1 inside an
    // instruction).
    void (*quickForms)(const unsigned char* code, int32_t size, const int32_t* offsetMap,
                       uint8_t* forms) = nullptr;
};
extern VMInstructionSet g_instructions;

struct VMBuffer {
    VMBuffer() = default;
    // A buffer over `size` code bytes. With `ownsCode` the bytes are an array-new block the buffer
    // frees; bytes inside the loaded game data are never freed.
    VMBuffer(unsigned char* code, int32_t size, int32_t locals, int32_t arguments, bool ownsCode);
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    // Makes the handler table and the offset map when the buffer has none; a buffer over bytes
    // another buffer has converted takes that one's tables.
    void convertBuffer();
    // The owner of the tables for these bytes frees them (the next buffer converts again); any
    // other buffer does nothing.
    void freeBuffer();

    int32_t m_size = 0;       // code bytes (a multiple of 4); a writer's capacity
    int32_t m_numLocals = 0;  // local variables the code declares
    int32_t m_arguments = 0;  // low 13 bits the argument count, top 3 bits flags
    unsigned char* m_pBuffer = nullptr;
    // One handler per instruction and a trailing null entry; null until converted.
    VMInstruction* m_pConvertedBuffer = nullptr;
    // Entry k: the instruction that starts at byte 4k, or -1 where byte 4k is an operand word;
    // the entry for the end offset (k = size / 4) is 0.
    int32_t* m_pJumpBuffer = nullptr;
    // The release loop's form of the instruction starting at byte 4k (entry k, up to size / 4
    // inclusive); 0 for words it leaves to the handlers.
    uint8_t* m_pQuickForms = nullptr;
    bool m_ownsCode = false;
};

// The growable code writer.
struct VMWriteBuffer : VMBuffer {
    // An empty writer with room for `capacity` bytes (a negative capacity fails the request).
    explicit VMWriteBuffer(int32_t capacity);
    // Doubles the capacity until `bytes` more fit; the written bytes move with it.
    void Reserve(int32_t bytes);
    // Appends `count` 32-bit words.
    void Add(int count, ...);
    void AddVal(double value);
    void AddVal(float value);
    void AddVal(int32_t value);
    void AddVal(int64_t value);
    void AddVal(bool value);
    // Bytes written so far.
    int32_t Written() const { return static_cast<int32_t>(m_pCurrent - m_pBuffer); }

    unsigned char* m_pCurrent = nullptr;
};

// A record of a debug line table: an instruction's byte offset and the character position (UTF-8
// characters from 0) of its source in the entry's source text. Tables are sorted by offset.
struct VMDebugInfo {
    int32_t offset;
    int32_t position;
};

namespace VM {
// The last record at or before the offset: null for no table, one under 8 bytes or an offset before
// the first record.
VMDebugInfo* DebugInfo(VMBuffer* lines, int offset);
// The source line holding the record's position (a static buffer each call overwrites; at most 255
// bytes), or "<unknown source line>" for no record.
const char* DebugLine(VMDebugInfo* record, const char* source);
// The line number of the record's position, or -1. A file name a "#line" directive gave that line
// is copied (ZVStrDup) to *fileName when asked for.
int DebugLineNumber(VMDebugInfo* record, const char* source, char** fileName);
}  // namespace VM

constexpr const char kUnknownSourceLine[] = "<unknown source line>";
