// Test support: assembles bytecode with the code writer and runs it with the interpreter.
//
//     VMAssembler a;
//     a.PushInt(2).PushInt(3).Op(eVMO_Add, eVMT_Int, eVMT_Int).Ret(eVMT_Int);
//     RValue result = a.Run();
//
// Labels are byte offsets (Here()); forward branches are patched with PatchBranch.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runner/core/code_entry.h"
#include "runner/core/rvalue.h"
#include "runner/core/scripts.h"
#include "runner/core/vm_buffer.h"
#include "runner/vm/vm.h"

// An instruction word.
constexpr uint32_t VMWord(uint32_t opcode, eVM_Type type1 = eVMT_Double, eVM_Type type2 = eVMT_Double,
                          uint32_t immediate = 0, bool operand = false) {
    return (opcode << 24) | (static_cast<uint32_t>(type2) << 20) | (static_cast<uint32_t>(type1) << 16) |
           (immediate & 0xFFFF) | (operand ? kVMOperandFlag : 0);
}
// A variable reference word: number, immediate selector, no array index.
constexpr uint32_t VMVarRef(int32_t number) {
    return (static_cast<uint32_t>(number) & 0x07FFFFFF) | (1u << 29) | (1u << 31);
}
// The same with an array index popped from the stack.
constexpr uint32_t VMVarRefIndexed(int32_t number) {
    return (static_cast<uint32_t>(number) & 0x07FFFFFF) | (1u << 29);
}

class VMAssembler {
public:
    VMAssembler() : m_writer(64) {}

    int32_t Here() const { return m_writer.Written(); }

    VMAssembler& Word(uint32_t word) {
        m_writer.Add(1, word);
        return *this;
    }
    VMAssembler& PushInt(int32_t value) {
        m_writer.Add(1, VMWord(eVMO_Push, eVMT_Int, eVMT_Double, 0, true));
        m_writer.AddVal(value);
        return *this;
    }
    VMAssembler& PushLong(int64_t value) {
        m_writer.Add(1, VMWord(eVMO_Push, eVMT_Long, eVMT_Double, 0, true));
        m_writer.AddVal(value);
        return *this;
    }
    VMAssembler& PushDouble(double value) {
        m_writer.Add(1, VMWord(eVMO_Push, eVMT_Double, eVMT_Double, 0, true));
        m_writer.AddVal(value);
        return *this;
    }
    VMAssembler& PushBool(bool value) {
        m_writer.Add(1, VMWord(eVMO_Push, eVMT_Bool, eVMT_Double, 0, true));
        m_writer.AddVal(value);
        return *this;
    }
    // A string of the test's string table (Strings()).
    VMAssembler& PushString(const char* text) {
        m_strings.push_back(text);
        m_writer.Add(2, VMWord(eVMO_Push, eVMT_String, eVMT_Double, 0, true),
                     static_cast<uint32_t>(m_strings.size() - 1));
        return *this;
    }
    VMAssembler& PushLocal(int32_t number) {
        m_writer.Add(2, VMWord(eVMO_PushLocal, eVMT_Variable, eVMT_Variable, static_cast<uint32_t>(-7), true),
                     VMVarRef(number));
        return *this;
    }
    // Reads a variable of the selector (self -1, global -5, local -7, arguments -15, ...). With
    // `indexed`, the array index (an int entry) is on top.
    VMAssembler& PushVar(int32_t selector, int32_t number, bool indexed = false) {
        m_writer.Add(2,
                     VMWord(eVMO_Push, eVMT_Variable, eVMT_Variable, static_cast<uint32_t>(selector), true),
                     indexed ? VMVarRefIndexed(number) : VMVarRef(number));
        return *this;
    }
    // Stores the entry of `type` into the variable (with `indexed`, into the element whose index, an
    // int entry, is on top of the value).
    VMAssembler& PopVar(int32_t selector, int32_t number, eVM_Type type = eVMT_Variable,
                        bool indexed = false) {
        m_writer.Add(2, VMWord(eVMO_Pop, eVMT_Variable, type, static_cast<uint32_t>(selector), true),
                     indexed ? VMVarRefIndexed(number) : VMVarRef(number));
        return *this;
    }
    VMAssembler& PopLocal(int32_t number, eVM_Type type = eVMT_Variable) { return PopVar(-7, number, type); }
    // A binary or unary operator on entries of the types (type 1 the top one).
    VMAssembler& Op(uint32_t opcode, eVM_Type top, eVM_Type below, uint32_t mode = 0) {
        m_writer.Add(1, VMWord(opcode, top, below, mode << 8));
        return *this;
    }
    VMAssembler& Conv(eVM_Type from, eVM_Type to) { return Op(eVMO_Conv, from, to); }
    VMAssembler& Compare(uint32_t kind, eVM_Type top, eVM_Type below) {
        return Op(eVMO_Set, top, below, kind);
    }
    VMAssembler& Call(int32_t function, int argc) {
        m_writer.Add(2, VMWord(eVMO_Call, eVMT_Int, eVMT_Double, static_cast<uint32_t>(argc), true),
                     static_cast<uint32_t>(function));
        return *this;
    }
    VMAssembler& Ret(eVM_Type type = eVMT_Variable) { return Word(VMWord(eVMO_Ret, type)); }
    VMAssembler& Exit() { return Word(VMWord(eVMO_Exit)); }
    VMAssembler& PopNull(eVM_Type type) { return Word(VMWord(eVMO_PopNull, type)); }
    VMAssembler& Break(int16_t sub) {
        return Word(0xFF000000u | (static_cast<uint32_t>(0x0F) << 16) | static_cast<uint16_t>(sub));
    }
    // A branch (opcodes 22-24, 26, 27) to a byte offset; returns the branch's own offset.
    int32_t Branch(uint32_t opcode, int32_t target, uint32_t types = 0) {
        int32_t at = Here();
        m_writer.Add(1,
                     (opcode << 24) | (types << 16) | (static_cast<uint32_t>((target - at) / 4) & 0x7FFFFF));
        return at;
    }
    void PatchBranch(int32_t at, int32_t target) {
        uint32_t word;
        memcpy(&word, m_writer.m_pBuffer + at, 4);
        word = (word & ~0x7FFFFFu) | (static_cast<uint32_t>((target - at) / 4) & 0x7FFFFF);
        memcpy(m_writer.m_pBuffer + at, &word, 4);
    }

    // A code entry over a copy of the bytes written so far (declared arguments and locals given).
    std::unique_ptr<CCode> MakeCode(const char* name = "vql_Script_test", int32_t arguments = 0,
                                    int32_t locals = 0) const;
    std::vector<const char*>& Strings() { return m_strings; }

private:
    VMWriteBuffer m_writer;
    std::vector<const char*> m_strings;
};

// Installs the assembler's strings as the game's strings while alive.
class VMStringScope {
public:
    explicit VMStringScope(std::vector<const char*>& strings);
    ~VMStringScope();

private:
    const char** m_savedStrings;
    int32_t m_savedCount;
};

// A script table of bytecode scripts for the test's duration: script n is 100000 + n for calls.
class VMScriptTable {
public:
    explicit VMScriptTable(int32_t count);
    ~VMScriptTable();
    // Makes script `index` run the assembled code.
    void Set(int32_t index, const VMAssembler& code, int32_t arguments, int32_t locals = 0,
             uint32_t codeFlags = 0);
};

// Runs the code with the interpreter (self and other the global struct when null); the value it
// leaves.
RValue VMRun(CCode* code, ZVObjectBase* self = nullptr, int argc = 0, RValue* args = nullptr);
