// The check of outside bytecode before it runs (see VM::VerifyBlock).
//
// The stack keeps no type tags, so the check follows the block's stack as the handlers will leave
// it: every path is walked with the entries each instruction pops and pushes, by class (plain bits,
// a string holder, a whole value, a with environment) and width. An instruction that would read
// below the run's first entry, read plain bits as a string or a value, split a holder, or leave two
// different stacks where paths meet is refused, so a handler only ever reads entries of the kind
// it expects. Errors end a run where they occur, so only the paths that go on are followed.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "runner/core/vm_buffer.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_internal.h"

namespace {

// The deepest stack a block may build (bytes): far above any watch, and well inside the run's first
// stack block, so no instruction of the block ever needs the stack to grow.
constexpr int32_t kMaxVerifiedDepth = 8192;

enum class Kind : uint8_t { Plain, String, Value, Env };

// One entry of the stack as the check sees it; a plain 4-byte entry pushed as an immediate keeps its
// value (a variable reference may take its selector from it).
struct Entry {
    Kind kind;
    int32_t width;
    bool known = false;
    int32_t value = 0;
    bool operator==(const Entry& other) const {
        return kind == other.kind && width == other.width && known == other.known &&
               (!known || value == other.value);
    }
};
using Stack = std::vector<Entry>;

constexpr int32_t kEnvWidth = 32;

bool KnownType(uint32_t type) {
    return type <= eVMT_Undefined || type == eVMT_Short;
}
// The types an entry of the stack can have: double, float, int, long, bool, value, string.
bool EntryType(uint32_t type) {
    return type <= eVMT_String;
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

Kind KindOf(eVM_Type type) {
    if (type == eVMT_String) return Kind::String;
    if (type == eVMT_Variable) return Kind::Value;
    return Kind::Plain;
}

// A stack with adjacent plain entries joined and immediates forgotten: the shape two paths must
// share where they meet.
Stack Shape(const Stack& stack) {
    Stack shape;
    for (const Entry& entry : stack) {
        if (entry.kind == Kind::Plain && !shape.empty() && shape.back().kind == Kind::Plain) {
            shape.back().width += entry.width;
        } else {
            shape.push_back({entry.kind, entry.width});
        }
    }
    return shape;
}

// The walk of one instruction: pops and pushes on a copy of the stack that reached it.
class Effect {
public:
    Effect(Stack stack, const char** why) : m_stack(std::move(stack)), m_why(why) {
        for (const Entry& entry : m_stack) m_depth += entry.width;
        m_low = m_depth;
    }

    Stack& stack() { return m_stack; }
    bool Fail(const char* reason) { return Refuse(m_why, reason); }

    int32_t Depth() const { return m_depth; }
    // The shallowest the instruction takes the stack: entries wholly below it are not touched.
    int32_t Low() const { return m_low; }
    // The top `bytes` are moved in place.
    void Touch(int32_t bytes) { m_low = std::min(m_low, m_depth - bytes); }
    // Drops the top `count` entries.
    void Drop(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            m_depth -= m_stack.back().width;
            m_stack.pop_back();
        }
        m_low = std::min(m_low, m_depth);
    }
    // `bytes` of plain entries off the top (a wider plain entry is cut).
    bool PopPlain(int32_t bytes) {
        while (bytes > 0) {
            if (m_stack.empty()) return Fail("an instruction pops more than the block pushed");
            Entry& top = m_stack.back();
            if (top.kind != Kind::Plain) return Fail("an instruction reads an entry of another kind");
            if (top.width > bytes) {
                top.width -= bytes;
                top.known = false;
                m_depth -= bytes;
                m_low = std::min(m_low, m_depth);
                return true;
            }
            bytes -= top.width;
            Drop(1);
        }
        return true;
    }
    // The top entry of the kind, whole.
    bool PopKind(Kind kind, int32_t width) {
        if (kind == Kind::Plain) return PopPlain(width);
        if (m_stack.empty()) return Fail("an instruction pops more than the block pushed");
        if (m_stack.back().kind != kind || m_stack.back().width != width)
            return Fail("an instruction reads an entry of another kind");
        Drop(1);
        return true;
    }
    bool PopType(eVM_Type type) {
        if (!EntryType(type)) return Fail("an instruction with a type no entry has");
        return PopKind(KindOf(type), StackWidth(type));
    }
    // The top 4-byte entry's value when it was pushed as an immediate.
    std::optional<int32_t> TopConstant() const {
        if (m_stack.empty() || m_stack.back().kind != Kind::Plain || m_stack.back().width != 4 ||
            !m_stack.back().known)
            return std::nullopt;
        return m_stack.back().value;
    }
    // The top `bytes` as whole entries (a plain entry may be cut at the edge), or false.
    bool Slice(int32_t bytes, Stack& slice) {
        slice.clear();
        size_t at = m_stack.size();
        while (bytes > 0) {
            if (at == 0) return Fail("an instruction pops more than the block pushed");
            Entry& entry = m_stack[--at];
            if (entry.width > bytes) {
                if (entry.kind != Kind::Plain) return Fail("an instruction splits an entry");
                Entry low = entry;
                low.width -= bytes;
                low.known = false;
                Entry high{Kind::Plain, bytes};
                m_stack[at] = low;
                m_stack.insert(m_stack.begin() + static_cast<ptrdiff_t>(at) + 1, high);
                ++at;
                bytes = 0;
            } else {
                bytes -= m_stack[at].width;
            }
        }
        slice.assign(m_stack.begin() + static_cast<ptrdiff_t>(at), m_stack.end());
        return true;
    }
    bool Push(Kind kind, int32_t width, std::optional<int32_t> constant = std::nullopt) {
        Entry entry{kind, width};
        if (constant) {
            entry.known = true;
            entry.value = *constant;
        }
        m_stack.push_back(entry);
        m_depth += width;
        if (m_depth > kMaxVerifiedDepth) return Fail("the block's stack grows past its bound");
        return true;
    }
    bool PushType(eVM_Type type) { return Push(KindOf(type), StackWidth(type)); }

    // The entries a variable reference pops (see the variable handlers): its index, a selector on
    // the stack, and the container and key of the struct forms.
    bool PopReference(uint32_t word, const unsigned char* operand) {
        if ((word & kVMOperandFlag) == 0) return true;
        uint32_t bits;
        memcpy(&bits, operand, sizeof(bits));
        bool noIndex = (bits & (1u << 31)) != 0;
        bool prepare = (bits & (1u << 28)) != 0;
        if ((!noIndex || prepare) && !PopPlain(4)) return false;
        int32_t selector = VM_Immediate(word);
        if ((bits & (1u << 29)) == 0) {
            std::optional<int32_t> pushed = TopConstant();
            if (!pushed) return Fail("a variable reference whose selector is not a constant");
            selector = *pushed;
            if (!PopPlain(4)) return false;
        }
        if ((bits & (1u << 30)) != 0) return true;
        if (selector == -9) return PopKind(Kind::Value, 16);
        if (selector == -10) return PopKind(Kind::Value, 16) && PopKind(Kind::Value, 16);
        return true;
    }

    // Whether the entries below the top `bytes` hold no reference (what a run leaves there when
    // it ends is never released).
    bool NothingHeldBelow(int32_t bytes) const {
        int32_t skipped = 0;
        for (size_t i = m_stack.size(); i > 0; --i) {
            const Entry& entry = m_stack[i - 1];
            if (skipped >= bytes && entry.kind != Kind::Plain) return false;
            skipped += entry.width;
        }
        return true;
    }

private:
    Stack m_stack;
    const char** m_why;
    int32_t m_depth = 0;
    int32_t m_low = 0;
};

// How a run may end: nothing on the stack, or a whole value on top (taken as its result) over
// entries that hold nothing.
bool EndsWell(Effect& e) {
    if (e.Depth() == 0) return true;
    return e.stack().back().kind == Kind::Value && e.NothingHeldBelow(16);
}

// What an instruction leaves: the stack after it and where execution may go next.
struct Outcome {
    bool next = true;    // on to the following instruction
    bool jumps = false;  // to the branch target (with `jumpStack`)
    bool ends = false;   // the run ends here (a return or an exit)
    Stack jumpStack;
};

bool HasOperand(uint32_t word) {
    return (word & kVMOperandFlag) != 0 && VM_InstructionSize(word) >= 8;
}

// The binary operators' modes that take the dynamic form (both entries boxed, a whole number out).
bool DynamicBinary(uint32_t opcode, uint32_t mode) {
    switch (opcode) {
        case eVMO_Add:
            return mode == 1 || mode == 2;
        case eVMO_Sub:
        case eVMO_Mul:
        case eVMO_Div:
        case eVMO_Mod:
            return mode == 1;
        case eVMO_Rem:
            return false;
        default:  // the bitwise operators and the shifts
            return mode != 0;
    }
}

// What a typed binary operator pushes for two entries that are not whole values: ints give an int
// (and bools a bool for the bitwise operators), the addition of a string to an int an int, a string
// added to a string or repeated by a number a string; everything else 8 bytes of number.
Entry TypedBinaryResult(uint32_t opcode, eVM_Type left, eVM_Type right) {
    bool parsesStrings = opcode != eVMO_Add && opcode != eVMO_Mul;
    if (parsesStrings) {
        if (left == eVMT_String) left = eVMT_Double;
        if (right == eVMT_String) right = eVMT_Double;
    }
    if (opcode == eVMO_Add && right == eVMT_String)
        return left == eVMT_String ? Entry{Kind::String, 8} : Entry{Kind::Plain, left == eVMT_Int ? 4 : 8};
    if (opcode == eVMO_Mul && right == eVMT_String) return Entry{Kind::String, 8};
    if (left == eVMT_Int && right == eVMT_Int) return Entry{Kind::Plain, 4};
    if (left == eVMT_Bool && right == eVMT_Bool) return Entry{Kind::Plain, 4};
    return Entry{Kind::Plain, 8};
}

bool BreakEffect(int32_t sub, Effect& e) {
    switch (sub) {
        case -1: {  // checks the index on top
            Stack slice;
            return e.Slice(4, slice) && slice.back().kind == Kind::Plain ? true
                                                                         : e.Fail("a break reads no index");
        }
        case -2:  // an element read: the index, then the array entry becomes the element
            return e.PopPlain(4) && e.PopKind(Kind::Value, 16) && e.Push(Kind::Value, 16);
        case -3:  // an element write: the index, the element pointer and the value
            return e.PopPlain(4) && e.PopKind(Kind::Value, 16) && e.PopKind(Kind::Value, 16);
        case -4:  // the index, then the array entry becomes a pointer to its element
            return e.PopPlain(4) && e.PopKind(Kind::Value, 16) && e.Push(Kind::Value, 16);
        case -5:
            return e.PopPlain(4);
        case -6:
            return e.Push(Kind::Plain, 4);
        case -7:
        case -8:
        case -9:
            return true;
        case -10: {  // a test of the value on top
            if (e.stack().empty() || e.stack().back().kind != Kind::Value)
                return e.Fail("an instruction reads an entry of another kind");
            return e.Push(Kind::Plain, 4);
        }
        case 0:
            return e.Fail("a breakpoint word in the block");
        default:
            return e.Fail("an unknown break");
    }
}

bool Walk(uint32_t word, const unsigned char* operand, Effect& e, Outcome& out) {
    uint32_t opcode = VM_Opcode(word);
    eVM_Type t1 = VM_Type1(word);
    eVM_Type t2 = VM_Type2(word);
    if ((word >> 24) == 0xFF) return BreakEffect(VM_Immediate(word), e);
    switch (opcode) {
        case eVMO_Push:
            switch (t1) {
                case eVMT_Short:
                    return e.Push(Kind::Plain, 4, VM_Immediate(word));
                case eVMT_Variable:
                    return e.PopReference(word, operand) && e.Push(Kind::Value, 16);
                case eVMT_Double:
                case eVMT_Float:
                case eVMT_Int:
                case eVMT_Long:
                case eVMT_Bool:
                case eVMT_String:
                case eVMT_DebugString: {
                    if (!HasOperand(word)) return e.Fail("a push without its operand");
                    if (t1 == eVMT_DebugString) return e.Push(Kind::String, 8);
                    std::optional<int32_t> constant;
                    if (t1 == eVMT_Int) {
                        int32_t value;
                        memcpy(&value, operand, sizeof(value));
                        constant = value;
                    }
                    return e.Push(KindOf(t1), StackWidth(t1), constant);
                }
                default:
                    return e.Fail("an instruction with a type no entry has");
            }
        case eVMO_PushLocal:
        case eVMO_PushGlobal:
        case eVMO_PushBuiltin:
            if (!HasOperand(word)) return e.Fail("a push without its operand");
            return e.Push(Kind::Value, 16);
        case eVMO_PushImmediate:
            return e.Push(Kind::Plain, 4, VM_Immediate(word));
        case eVMO_Pop: {
            if (t1 == eVMT_Short) {
                // The swap form: the top entry changes places with the one of its width below it,
                // then the bytes the high byte counts are dropped.
                int32_t offset = 4 * static_cast<int8_t>(word & 0xFF);
                int32_t width = StackWidth(t2);
                if (offset == width && width > 0) {
                    Stack slice;
                    if (!e.Slice(2 * width, slice)) return false;
                    if (slice.size() != 2 || slice[0].width != width || slice[1].width != width)
                        return e.Fail("a swap of entries of other widths");
                    Stack& stack = e.stack();
                    std::swap(stack[stack.size() - 1], stack[stack.size() - 2]);
                    e.Touch(2 * width);
                }
                int32_t dropped = 4 * static_cast<int32_t>((word & 0xFFFF) >> 8);
                Stack slice;
                if (!e.Slice(dropped, slice)) return false;
                for (const Entry& entry : slice)
                    if (entry.kind != Kind::Plain) return e.Fail("an instruction drops a held entry");
                e.Drop(slice.size());
                return true;
            }
            // The fast local store reads its reference in a form of its own: only the common one.
            bool localStore = (word & 0x40FFFFFFu) == 0x4055FFF9u;
            if (localStore) {
                uint32_t bits;
                memcpy(&bits, operand, sizeof(bits));
                bool noIndex = (bits & (1u << 31)) != 0;
                if ((bits & (1u << 29)) == 0 || (noIndex && (bits & (1u << 28)) != 0))
                    return e.Fail("a local store of an unusual form");
            }
            if (t1 == eVMT_Int) return e.PopType(t2) && e.PopReference(word, operand);
            if (t1 != eVMT_Variable) return e.Fail("a malformed store");
            if (!e.PopReference(word, operand)) return false;
            if (t2 == eVMT_Delete) return e.Push(Kind::Value, 16);
            if (t2 == eVMT_Undefined) return true;
            if (t2 == eVMT_Float) return e.Fail("a malformed store");
            return e.PopType(t2);
        }
        case eVMO_Dup: {
            if (!EntryType(t1)) return e.Fail("an instruction with a type no entry has");
            int32_t width = StackWidth(t1);
            Stack slice;
            if ((word & 0x8000) == 0) {
                int32_t count = static_cast<int32_t>(word & 0x7FFF) + 1;
                if (static_cast<int64_t>(count) * width > kMaxVerifiedDepth)
                    return e.Fail("the block's stack grows past its bound");
                if (!e.Slice(count * width, slice)) return false;
                if (KindOf(t1) != Kind::Plain) {
                    for (const Entry& entry : slice)
                        if (entry.kind != KindOf(t1) || entry.width != width)
                            return e.Fail("an instruction reads an entry of another kind");
                } else {
                    for (const Entry& entry : slice)
                        if (entry.kind != Kind::Plain)
                            return e.Fail("an instruction reads an entry of another kind");
                }
                for (const Entry& entry : slice)
                    if (!e.Push(entry.kind, entry.width,
                                entry.known ? std::optional<int32_t>(entry.value) : std::nullopt))
                        return false;
                return true;
            }
            if (t1 != eVMT_Int && t1 != eVMT_Variable) return e.Fail("a swap of an unhandled type");
            int32_t moved = static_cast<int32_t>(word & 0x7FF);
            int32_t over = static_cast<int32_t>((word >> 11) & 0xF);
            // The top `moved` entries go below the `over` ones beneath them.
            Stack top;
            Stack whole;
            if (!e.Slice(moved * width, top) || !e.Slice((moved + over) * width, whole)) return false;
            // The first cut may have moved when the second split an entry below it: count again.
            size_t topCount = 0;
            for (int32_t bytes = 0; bytes < moved * width; ++topCount)
                bytes += whole[whole.size() - 1 - topCount].width;
            Stack& stack = e.stack();
            size_t start = stack.size() - whole.size();
            Stack rotated(whole.end() - static_cast<ptrdiff_t>(topCount), whole.end());
            rotated.insert(rotated.end(), whole.begin(), whole.end() - static_cast<ptrdiff_t>(topCount));
            stack.resize(start);
            stack.insert(stack.end(), rotated.begin(), rotated.end());
            e.Touch((moved + over) * width);
            return true;
        }
        case eVMO_Conv: {
            uint32_t mode = VM_Mode(word);
            if (!e.PopType(t1)) return false;
            if ((mode & 1) != 0) return e.Push(Kind::Plain, 4);
            if ((mode & 2) != 0) return e.Push(Kind::Value, 16);
            if (!EntryType(t2)) return e.Fail("an instruction with a type no entry has");
            return e.PushType(t2);
        }
        case eVMO_Mul:
        case eVMO_Div:
        case eVMO_Rem:
        case eVMO_Mod:
        case eVMO_Add:
        case eVMO_Sub:
        case eVMO_And:
        case eVMO_Or:
        case eVMO_Xor:
        case eVMO_Shl:
        case eVMO_Shr: {
            if (!e.PopType(t1) || !e.PopType(t2)) return false;
            if (DynamicBinary(opcode, VM_Mode(word)) || t1 == eVMT_Variable || t2 == eVMT_Variable)
                return e.Push(Kind::Value, 16);
            Entry result = TypedBinaryResult(opcode, t2, t1);
            return e.Push(result.kind, result.width);
        }
        case eVMO_Neg:
        case eVMO_Not: {
            uint32_t mode = VM_Mode(word);
            if (!e.PopType(t1)) return false;
            if (mode == 1 || mode == 2)
                return opcode == eVMO_Not && mode == 1 ? e.Push(Kind::Plain, 4) : e.Push(Kind::Value, 16);
            if (t1 == eVMT_String || t1 == eVMT_Variable) return e.Push(Kind::Value, 16);
            return e.PushType(t1);
        }
        case eVMO_Set:
            return e.PopType(t1) && e.PopType(t2) && e.Push(Kind::Plain, 4);
        case eVMO_Branch:
            out.next = false;
            out.jumps = true;
            out.jumpStack = e.stack();
            return true;
        case eVMO_BranchTrue:
        case eVMO_BranchFalse:
            if (!e.PopPlain(4)) return false;
            out.jumps = true;
            out.jumpStack = e.stack();
            return true;
        case eVMO_Call: {
            int32_t count = static_cast<int32_t>(word & 0xFFFF);
            if (t1 == eVMT_Variable) {
                if (!e.PopKind(Kind::Value, 16) || !e.PopKind(Kind::Value, 16)) return false;
            } else if (t1 != eVMT_Int || !HasOperand(word)) {
                return e.Fail("a call of no function");
            }
            for (int32_t i = 0; i < count; ++i)
                if (!e.PopKind(Kind::Value, 16)) return false;
            return e.Push(Kind::Value, 16);
        }
        case eVMO_PushEnv: {
            if ((word & (1u << 23)) != 0) {
                if (!e.PopKind(Kind::Value, 16)) return false;
            } else {
                std::optional<int32_t> selector = e.TopConstant();
                if (!selector) return e.Fail("a with statement whose target is not a constant");
                if (!e.PopPlain(4)) return false;
                if (*selector == -9 && !e.PopKind(Kind::Value, 16)) return false;
            }
            // No instance to run: the body is skipped with the environment on the stack.
            if (!e.Push(Kind::Env, kEnvWidth)) return false;
            out.jumps = true;
            out.jumpStack = e.stack();
            return true;
        }
        case eVMO_PopEnv: {
            if (e.stack().empty() || e.stack().back().kind != Kind::Env)
                return e.Fail("an instruction reads an entry of another kind");
            bool leave = ((word >> 16) & 0xFF) == 0xF0;
            if (!leave) {
                // The next instance: back to the body with the environment kept.
                out.jumps = true;
                out.jumpStack = e.stack();
            }
            return e.PopKind(Kind::Env, kEnvWidth);
        }
        case eVMO_Ret:
            out.next = false;
            out.ends = true;
            if (EntryType(t1) && !e.PopType(t1)) return false;
            return e.NothingHeldBelow(0) ? true : e.Fail("the block leaves held entries on the stack");
        case eVMO_Exit:
            out.next = false;
            out.ends = true;
            return EndsWell(e) ? true : e.Fail("the block leaves held entries on the stack");
        default: {  // the pops without a store
            if (t1 == eVMT_DebugString) return e.PopKind(Kind::String, 8);
            if (!EntryType(t1)) return true;
            return e.PopType(t1);
        }
    }
}

}  // namespace

namespace VM {

bool VerifyBlock(const unsigned char* code, int32_t size, const char** why, VMHeldEntries* held) {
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
        // Bit 31 marks only the debugger's string push (its return fix-up).
        bool stray = (word & 0x20000000u) != 0 || ((word & 0x80000000u) != 0 && opcode != eVMO_Push);
        if (!breakWord && stray) return Refuse(why, "an unknown instruction word");
        if (!breakWord && !Branches(opcode) && (!KnownType(VM_Type1(word)) || !KnownType(VM_Type2(word))))
            return Refuse(why, "an instruction with an unknown type");
        at += length;
    }
    auto targetOf = [&](int32_t at, uint32_t word) {
        return static_cast<int64_t>(at) + 4 * static_cast<int64_t>(VM_BranchWords(word));
    };
    for (int32_t at = 0; at < size;) {
        uint32_t word;
        memcpy(&word, code + at, sizeof(word));
        bool leave = VM_Opcode(word) == eVMO_PopEnv && ((word >> 16) & 0xFF) == 0xF0;
        if ((word >> 24) != 0xFF && Branches(VM_Opcode(word)) && !leave) {
            int64_t target = targetOf(at, word);
            // The end of the block is a target too: a jump there ends the run.
            bool inside =
                target >= 0 && target <= size && (target == size || starts[static_cast<size_t>(target / 4)]);
            if (!inside) return Refuse(why, "a branch outside the block's instructions");
        }
        at += VM_InstructionSize(word);
    }

    // The stack along every path: the state reaching each word (and the block's end), walked until
    // nothing changes. A state only ever loses its immediates, so the walk ends.
    std::vector<std::optional<Stack>> reaching(static_cast<size_t>(size / 4) + 1);
    std::vector<int32_t> pending;
    auto reach = [&](int64_t target, const Stack& stack) {
        std::optional<Stack>& known = reaching[static_cast<size_t>(target / 4)];
        if (!known) {
            known = stack;
        } else if (*known == stack) {
            return true;
        } else if (Shape(*known) == Shape(stack)) {
            known = Shape(stack);
        } else {
            return Refuse(why, "paths meet with different stacks");
        }
        pending.push_back(static_cast<int32_t>(target));
        return true;
    };
    if (!reach(0, Stack{})) return false;
    while (!pending.empty()) {
        int32_t at = pending.back();
        pending.pop_back();
        const Stack& stack = *reaching[static_cast<size_t>(at / 4)];
        if (at == size) {
            // The run ends with its top entry taken as the result: a whole value or nothing.
            if (!stack.empty() && stack.back().kind != Kind::Value)
                return Refuse(why, "the block ends with no value on top");
            Effect end(stack, why);
            if (!EndsWell(end)) return Refuse(why, "the block leaves held entries on the stack");
            continue;
        }
        uint32_t word;
        memcpy(&word, code + at, sizeof(word));
        Effect effect(stack, why);
        Outcome out;
        if (!Walk(word, code + at + 4, effect, out)) return false;
        if (out.jumps && !reach(targetOf(at, word), out.jumpStack)) return false;
        if (out.next && !reach(at + VM_InstructionSize(word), effect.stack())) return false;
    }
    if (held != nullptr) {
        held->code = code;
        held->below.assign(static_cast<size_t>(size / 4), {});
        held->all.assign(static_cast<size_t>(size / 4), {});
        for (int32_t at = 0; at < size; at += 4) {
            const std::optional<Stack>& stack = reaching[static_cast<size_t>(at / 4)];
            if (!stack) continue;
            uint32_t word;
            memcpy(&word, code + at, sizeof(word));
            Effect effect(*stack, why);
            Outcome out;
            Walk(word, code + at + 4, effect, out);
            int32_t distance = 0;
            for (const Entry& entry : *stack) {
                distance += entry.width;
                if (entry.kind == Kind::Plain) continue;
                VMHeldEntry record{distance, static_cast<uint8_t>(static_cast<int>(entry.kind) - 1)};
                held->all[static_cast<size_t>(at / 4)].push_back(record);
                if (distance <= effect.Low()) held->below[static_cast<size_t>(at / 4)].push_back(record);
            }
        }
    }
    return true;
}

}  // namespace VM
