// The check of outside bytecode before it runs (see VM::VerifyBlock).
#include <cstring>
#include <vector>

#include "runner/core/vm_buffer.h"
#include "runner/vm/vm.h"

namespace {

bool KnownType(uint32_t type) {
    return type <= eVMT_Undefined || type == eVMT_Short;
}

// Instructions whose low 23 bits are a signed word offset from the instruction.
bool Branches(uint32_t opcode) {
    return opcode == eVMO_Branch || opcode == eVMO_BranchTrue || opcode == eVMO_BranchFalse ||
           opcode == eVMO_PushEnv || opcode == eVMO_PopEnv;
}

bool Refuse(const char** why, const char* reason) {
    if (why != nullptr) *why = reason;
    return false;
}

}  // namespace

namespace VM {

bool VerifyBlock(const unsigned char* code, int32_t size, const char** why) {
    if (size < 0 || (size & 3) != 0 || (size > 0 && code == nullptr))
        return Refuse(why, "the block is not whole instruction words");
    // Where instructions start, so targets can be checked once the block is walked.
    std::vector<bool> starts(static_cast<size_t>(size / 4), false);
    for (int32_t at = 0; at < size;) {
        uint32_t word;
        memcpy(&word, code + at, sizeof(word));
        starts[static_cast<size_t>(at / 4)] = true;
        int32_t length = VM_InstructionSize(word);
        if (length > size - at) return Refuse(why, "an operand runs past the end of the block");
        bool breakWord = (word >> 24) == 0xFF;
        uint32_t opcode = VM_Opcode(word);
        if (!breakWord && (word & 0xA0000000u) != 0) return Refuse(why, "an unknown instruction word");
        if (!breakWord && !Branches(opcode) && (!KnownType(VM_Type1(word)) || !KnownType(VM_Type2(word))))
            return Refuse(why, "an instruction with an unknown type");
        at += length;
    }
    for (int32_t at = 0; at < size;) {
        uint32_t word;
        memcpy(&word, code + at, sizeof(word));
        bool leave = VM_Opcode(word) == eVMO_PopEnv && ((word >> 16) & 0xFF) == 0xF0;
        if ((word >> 24) != 0xFF && Branches(VM_Opcode(word)) && !leave) {
            int64_t target = static_cast<int64_t>(at) + 4 * static_cast<int64_t>(VM_BranchWords(word));
            // The end of the block is a target too: a jump there ends the run.
            bool inside =
                target >= 0 && target <= size && (target == size || starts[static_cast<size_t>(target / 4)]);
            if (!inside) return Refuse(why, "a branch outside the block's instructions");
        }
        at += VM_InstructionSize(word);
    }
    return true;
}

}  // namespace VM
