// The debugger's packets: the dispatch of a request by its command, the command answers, the
// breakpoint list and the evaluation of watches and break conditions.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"
#include "runner/core/object_slots.h"
#include "runner/core/profiler.h"
#include "runner/core/ref_string.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/value_pool.h"
#include "runner/core/variable_registry.h"
#include "runner/core/vm_buffer.h"
#include "runner/core/zv_rvalue.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/debugger/debugger.h"
#include "runner/net/debug_tags.h"
#include "runner/net/socket.h"
#include "runner/object/instance.h"
#include "runner/platform/bucket.h"
#include "runner/platform/console.h"
#include "runner/platform/debug_output.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_debug_state.h"

namespace {

constexpr uint32_t kAbsent = 0xFFFFFFFFu;
// The word a return fix-up writes before its offset.
constexpr uint32_t kReturnWord = 0xC0070000u;
// Structure kinds of the structure commands.
enum : uint32_t { kDSList = 0, kDSMap = 1, kDSStack = 2, kDSQueue = 3, kDSPriority = 4, kDSGrid = 5 };

void BeginAnswer(IBuffer* answer, uint32_t command) {
    answer->Seek(eBuffer_Start, 0);
    DebugWriteU32(answer, kDebugMagic);
    DebugWriteU32(answer, 0);
    DebugWriteU32(answer, command);
}

void Send(zvSocket* socket, IBuffer* answer) {
    if (socket != nullptr) socket->Write(answer->m_pData, answer->m_Tell);
}

// The object an earlier answer reported, when it is still a live collected object of the kind
// (any kind for -1).
ZVObjectBase* LiveObject(uint64_t handle, int32_t kind) {
    for (int32_t slot = 0; slot < g_slotObjects.Capacity(); ++slot) {
        ZVObjectBase* object = g_slotObjects.m_pObjects[slot];
        if (object == nullptr || reinterpret_cast<uintptr_t>(object) != handle) continue;
        return kind < 0 || object->m_kind == kind ? object : nullptr;
    }
    return nullptr;
}

int64_t MemoryInUse() {
    int64_t used = 0, freePool = 0, peak = 0;
    Debug_QueryHeapMem(&used, &freePool, &peak);
    used -= GetRValueFreeSize() + g_DebugOutput.debuggerOutputBufferSize;
    if (g_Debugger.server != nullptr) used -= g_Debugger.server->GetBufferSize();
    return used > 0 ? used : 0;
}
uint64_t PoolFree() {
    int64_t free = bucketFreeSize() + GetRValueFreeSize();
    return free > 0 ? static_cast<uint64_t>(free) : 0;
}

void WriteOutputText(IBuffer* answer) {
    uint32_t length = 0;
    const char* text = Debug_OutputText(&length);
    if (text == nullptr) {
        WriteString(answer, "");
        return;
    }
    WriteString(answer, text);
    Debug_ClearOutput();
}

void GetPing(DebugRequest& request, IBuffer* answer) {
    uint32_t value = request.U32();
    int32_t flags = request.S32();
    DebugWriteU32(answer, g_RunGlobals.paused ? 1 : 0);
    DebugWriteU32(answer, value);
    if (g_RunnerState.newRuntime) {
        DebugWriteU32(answer, static_cast<uint32_t>(g_Debugger.frameSampleCount));
        for (int32_t i = 0; i < g_Debugger.frameSampleCount; ++i)
            DebugWriteF32(answer, g_Debugger.frameSamples[i]);
        DebugWriteS32(answer, g_DebuggerLink.fps != nullptr ? g_DebuggerLink.fps() : 0);
        g_Debugger.frameSampleCount = 0;
    } else {
        // No frame sampled since the last ping (a paused run): the average is 0.
        int32_t average = g_Debugger.frameRateCount > 0
                              ? static_cast<int32_t>(g_Debugger.frameRateSum /
                                                     static_cast<float>(g_Debugger.frameRateCount))
                              : 0;
        DebugWriteS32(answer, average);
        g_Debugger.frameRateSum = 0.0f;
        g_Debugger.frameRateCount = 0;
    }
    DebugWriteU32(answer, static_cast<uint32_t>(MemoryInUse()));
    DebugWriteU64(answer, PoolFree());
    if (g_RunnerState.newRuntime) {
        size_t count = Debug_TagCount();
        DebugWriteU16(answer, static_cast<uint16_t>(count));
        for (size_t i = 0; i < count; ++i) {
            const SDebugTag& tag = Debug_Tag(i);
            DebugWriteU16(answer, static_cast<uint16_t>(tag.type));
            WriteString(answer, tag.text.c_str());
        }
        Debug_ClearTags();
    }
    WriteOutputText(answer);
    g_Profiler.Enable((flags & 1) != 0);
    if (g_DebuggerLink.roomSpeedSync != nullptr) *g_DebuggerLink.roomSpeedSync = (flags & 2) == 0;
    g_Profiler.WriteProfileData(answer);
}

void GetInstances(DebugRequest& request, IBuffer* answer) {
    uint32_t count = request.U32();
    DebugWriteU32(answer, count);
    for (uint32_t i = 0; i < count && request.Has(4); ++i) {
        uint32_t id = request.U32();
        DebugWriteU32(answer, id);
        CInstance* instance =
            static_cast<int32_t>(id) >= 0 ? CInstance::Find(static_cast<int32_t>(id)) : nullptr;
        DebugWriteU32(answer, instance != nullptr ? 1 : 0);
        if (instance != nullptr) VM::WriteInstanceBuiltInVariables(answer, instance);
    }
}

void GetObjects(DebugRequest& request, IBuffer* answer) {
    uint32_t count = request.U32();
    DebugWriteU32(answer, count);
    for (uint32_t i = 0; i < count && request.Has(8); ++i) {
        uint64_t handle = request.U64();
        DebugWriteU64(answer, handle);
        ZVObjectBase* object = LiveObject(handle, -1);
        DebugWriteU32(answer, object != nullptr ? 1 : 0);
        if (object != nullptr) VM::GetObjectBaseVariables(answer, object, true);
    }
}

// A watch's or condition's code with its fix-ups applied, and its string table.
struct CompiledExpression {
    std::vector<unsigned char> code;
    std::vector<std::string> strings;
};

bool PatchWord(std::vector<unsigned char>& code, int64_t at, uint32_t word, uint32_t keepMask) {
    if (at < 0 || static_cast<uint64_t>(at) + 4 > code.size()) return false;
    uint32_t old;
    memcpy(&old, code.data() + at, 4);
    word = (old & keepMask) | (word & ~keepMask);
    memcpy(code.data() + at, &word, 4);
    return true;
}

bool ReadExpression(DebugRequest& request, CompiledExpression& out, bool watch) {
    uint32_t length = request.U32();
    const uint8_t* bytes = request.Bytes(length);
    if (bytes == nullptr) return false;
    out.code.assign(bytes, bytes + length);
    uint32_t names = request.U32();
    for (uint32_t n = 0; n < names && !request.failed; ++n) {
        std::string name = request.String();
        uint32_t fixups = request.U32();
        for (uint32_t f = 0; f < fixups && request.Has(8); ++f) {
            uint32_t kind = request.U32();
            uint32_t offset = request.U32();
            int slot = New_Code_Variable_Find(name.c_str(), static_cast<int32_t>(kind));
            PatchWord(out.code, static_cast<int64_t>(offset) + 4, static_cast<uint32_t>(slot) & 0x07FFFFFF,
                      0xF8000000u);
        }
    }
    uint32_t functions = request.U32();
    for (uint32_t n = 0; n < functions && !request.failed; ++n) {
        std::string name = request.String();
        int32_t id = -1;
        Code_Function_Find(name.c_str(), &id);
        uint32_t fixups = request.U32();
        for (uint32_t f = 0; f < fixups && request.Has(4); ++f) {
            uint32_t offset = request.U32();
            PatchWord(out.code, static_cast<int64_t>(offset) + (watch ? 0 : 4), static_cast<uint32_t>(id), 0);
        }
    }
    uint32_t strings = request.U32();
    for (uint32_t n = 0; n < strings && !request.failed; ++n) out.strings.push_back(request.String());
    uint32_t returns = request.U32();
    for (uint32_t n = 0; n < returns && request.Has(4); ++n)
        PatchWord(out.code, static_cast<int64_t>(request.U32()) - 4, kReturnWord, 0);
    return !request.failed;
}

// Checks an expression block, then runs it with errors suppressed and a budget of instructions: its
// value, or the text "Unable to evaluate" (then false).
bool EvaluateExpression(CompiledExpression& expression, RValue* result) {
    int32_t size = static_cast<int32_t>(expression.code.size()) & ~3;
    const char* why = nullptr;
    VMHeldEntries held;
    if (!VM::VerifyBlock(expression.code.data(), size, &why, &held) || !g_DebuggerLink.runExpressions) {
        if (why != nullptr) rel_csol->Output("debugger code refused: %s\n", why);
        ZVCreateString(result, kDebugUnableToEvaluate);
        return false;
    }
    std::vector<char*> texts;
    for (std::string& text : expression.strings) texts.push_back(text.data());
    VMPatchStrings savedStrings = g_VMPatchStrings;
    g_VMPatchStrings = {texts.data(), static_cast<int32_t>(texts.size())};
    bool savedSuppress = g_Errors.suppressErrors;
    bool savedDisplay = g_ErrorOptions.displayErrors;
    int32_t savedStep = g_VMStep.type;
    g_Errors.suppressErrors = true;
    g_ErrorOptions.displayErrors = false;
    g_Errors.Code_Error_Occured = false;
    g_VMStep.type = -1;
    auto* bytes = new unsigned char[size > 0 ? size : 1];
    if (size > 0) memcpy(bytes, expression.code.data(), static_cast<size_t>(size));
    CCode code(0, 0);
    // A watch is a detached entry: it leaves the list of code entries at once, since its destructor
    // will not (it lives on this stack frame only).
    code.i_watch = true;
    for (CCode** link = &g_CodeEntry.firstCode; *link != nullptr; link = &(*link)->m_pNext) {
        if (*link != &code) continue;
        *link = code.m_pNext;
        --g_CodeEntry.totalCodeBlocks;
        break;
    }
    code.i_pFunc = nullptr;
    code.i_offset = 0;
    code.i_pName = "watch";
    code.i_pVM = new VMBuffer(bytes, size, 0, 0, true);
    VMExec* current = g_VmBuffer.currentExec;
    ZVObjectBase* self = current != nullptr ? current->pSelf : g_GlobalObjects.global;
    ZVObjectBase* other = current != nullptr ? current->pOther : g_GlobalObjects.global;
    RValue_SetUndefined(result);
    int64_t savedLimit = g_VmExec.VMInstructionLimit;
    g_VmExec.VMInstructionLimit = g_VMCounters.instructions + kVMOutsideInstructionBudget;
    held.code = bytes;
    const VMHeldEntries* savedHeld = g_VmExec.VMOutsideHeld;
    g_VmExec.VMOutsideHeld = &held;
    try {
        VM::Exec(&code, self, other, result, current != nullptr ? VM_Locals(current) : nullptr, 0, nullptr);
    } catch (const ZVVQLException&) {
        g_Errors.Code_Error_Occured = true;
    }
    g_VmExec.VMOutsideHeld = savedHeld;
    g_VmExec.VMInstructionLimit = savedLimit;
    g_VmBuffer.currentExec = current;
    bool evaluated = !g_Errors.Code_Error_Occured;
    if (!evaluated) ZVCreateString(result, kDebugUnableToEvaluate);
    g_Errors.Code_Error_Occured = false;
    g_VMStep.type = savedStep;
    g_Errors.suppressErrors = savedSuppress;
    g_ErrorOptions.displayErrors = savedDisplay;
    g_VMPatchStrings = savedStrings;
    return evaluated;
}

void GetWatches(DebugRequest& request, IBuffer* answer) {
    uint32_t count = request.U32();
    DebugWriteU32(answer, count);
    for (uint32_t i = 0; i < count && request.Has(4); ++i) {
        uint32_t id = request.U32();
        request.String();
        CompiledExpression expression;
        ZVRValue value;
        if (ReadExpression(request, expression, true)) {
            EvaluateExpression(expression, &value);
        } else {
            ZVCreateString(&value, kDebugUnableToEvaluate);
        }
        DebugWriteU32(answer, id);
        VM::WriteRValueToBuffer(&value, answer);
    }
}

void GetUpdate(DebugRequest& request, IBuffer* answer) {
    uint32_t flags = static_cast<uint32_t>(request.S32());
    DebugWriteU32(answer, g_RunGlobals.paused ? 1 : 0);
    if (g_RunGlobals.paused) {
        DebugWriteU32(answer, static_cast<uint32_t>(MemoryInUse()));
        DebugWriteU64(answer, PoolFree());
        VM::GetRuntimeState(answer, flags);
    } else {
        VM::GetRuntimeStateRealtime(answer, flags);
    }
}

void GetArrays(DebugRequest& request, IBuffer* answer) {
    uint32_t count = request.U32();
    DebugWriteU32(answer, count);
    for (uint32_t i = 0; i < count && request.Has(12); ++i) {
        uint64_t handle = request.U64();
        request.S32();
        DebugWriteU64(answer, handle);
        auto* array = static_cast<RefDynamicArrayOfRValue*>(LiveObject(handle, OBJECT_KIND_ARRAY));
        uint32_t length =
            array != nullptr && array->m_Array != nullptr ? static_cast<uint32_t>(array->length) : 0;
        DebugWriteU32(answer, length);
        DebugWriteU32(answer, 0);
        DebugWriteU32(answer, length);
        for (uint32_t e = 0; e < length; ++e) VM::WriteRValueToBuffer(&array->m_Array[e], answer);
    }
}

void GetStructures(DebugRequest& request, IBuffer* answer) {
    uint32_t count = request.U32();
    DebugWriteU32(answer, count);
    for (uint32_t i = 0; i < count && request.Has(12); ++i) {
        uint32_t kind = request.U32();
        int32_t index = request.S32();
        int32_t start = request.S32();
        DebugWriteU32(answer, kind);
        DebugWriteU32(answer, static_cast<uint32_t>(index));
        DebugWriteU32(answer, static_cast<uint32_t>(start < 0 ? 0 : start));
        switch (kind) {
            case kDSList:
                VM::GetDSList(answer, index, start);
                break;
            case kDSMap:
                VM::GetDSMap(answer, index, start);
                break;
            case kDSStack:
                VM::GetDSStack(answer, index, start);
                break;
            case kDSQueue:
                VM::GetDSQueue(answer, index, start);
                break;
            case kDSPriority:
                VM::GetDSPriority(answer, index, start);
                break;
            case kDSGrid:
                VM::GetDSGrid(answer, index, start);
                break;
            default:
                break;
        }
    }
}

void GetBuffers(DebugRequest& request, IBuffer* answer) {
    int32_t count = request.S32();
    DebugWriteU32(answer, static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count && request.Has(8); ++i) {
        int32_t index = request.S32();
        uint32_t page = request.U32();
        DebugWriteU32(answer, static_cast<uint32_t>(index));
        IBuffer* buffer = GetIBuffer(index);
        if (buffer == nullptr || buffer == answer) {
            DebugWriteU32(answer, kAbsent);
            continue;
        }
        int64_t size = buffer->m_Size;
        int64_t offset = static_cast<int64_t>(page) * kDebugBufferPage;
        if (offset >= size) offset = size > 0 ? (size - 1) / kDebugBufferPage * kDebugBufferPage : 0;
        int64_t n = size - offset;
        if (n < 0) n = 0;
        if (n > kDebugBufferPage) n = kDebugBufferPage;
        DebugWriteU32(answer, static_cast<uint32_t>(size));
        DebugWriteU32(answer, static_cast<uint32_t>(buffer->m_Type));
        DebugWriteU32(answer, static_cast<uint32_t>(buffer->m_Alignment));
        DebugWriteU32(answer, static_cast<uint32_t>(buffer->m_UsedSize));
        DebugWriteU32(answer, static_cast<uint32_t>(offset));
        DebugWriteU32(answer, static_cast<uint32_t>(n));
        if (n > 0) answer->Write(buffer->m_pData + offset, 1, static_cast<size_t>(n));
    }
}

void PokeStructure(DebugRequest& request, IBuffer* answer) {
    uint32_t kind = request.U32();
    int32_t index = request.S32();
    int32_t key = request.S32();
    int32_t y = request.S32();
    uint32_t valueKind = request.U32();
    ZVRValue value;
    if (valueKind == 1) {
        std::string text = request.String();
        ZVCreateString(&value, text.c_str());
    } else {
        value.val = request.F64();
        value.kind = VALUE_NUMBER;
    }
    bool written = false;
    if (!request.failed) {
        switch (kind) {
            case kDSList:
                written = VM::PokeDSList(index, key, &value);
                break;
            case kDSMap:
                written = VM::PokeDSMap(index, key, &value);
                break;
            case kDSStack:
                written = VM::PokeDSStack(index, key, &value);
                break;
            case kDSQueue:
                written = VM::PokeDSQueue(index, key, &value);
                break;
            case kDSPriority:
                written = VM::PokeDSPriority(index, key, &value);
                break;
            case kDSGrid:
                written = VM::PokeDSGrid(index, key, y, &value);
                break;
            default:
                break;
        }
    }
    DebugWriteU32(answer, written ? 1 : 0);
}

void GetTextures(DebugRequest& request, IBuffer* answer) {
    int32_t count = request.S32();
    DebugWriteU32(answer, static_cast<uint32_t>(count));
    // Pixels are not read back for the debugger: every texture reads as unavailable.
    for (int32_t i = 0; i < count && request.Has(8); ++i) {
        request.U32();
        request.U32();
        DebugWriteS32(answer, -1);
    }
}

// The breakpoint list: each address must lie inside a loaded bytecode block.
bool InsideBytecode(uint64_t address) {
    for (CCode* code = g_CodeEntry.firstCode; code != nullptr; code = code->m_pNext) {
        VMBuffer* buffer = code->i_pVM;
        if (buffer == nullptr || buffer->m_pBuffer == nullptr) continue;
        auto start = reinterpret_cast<uintptr_t>(buffer->m_pBuffer);
        if (address >= start && address + 4 <= start + static_cast<uintptr_t>(buffer->m_size) &&
            (address - start) % 4 == 0)
            return true;
    }
    return false;
}

// Condition bytes live as long as their breakpoint: kept here until the table is reset.
std::vector<std::unique_ptr<uint8_t[]>> g_conditions;

void SetBreakpoints(const uint8_t* packet, size_t size) {
    DebugRequest request(packet, size, kDebugRequestBodyOffset);
    uint32_t count = request.U32();
    g_Debugger.gotBreakpoints = true;
    for (uint32_t i = 0; i < count && request.Has(12); ++i) {
        uint64_t address = request.U64();
        uint32_t set = request.U32();
        uint32_t length = 0;
        const uint8_t* bytes = nullptr;
        if (g_RunnerState.newRuntime) {
            length = request.U32();
            bytes = request.Bytes(length);
            if (bytes == nullptr) break;
        }
        if (!InsideBytecode(address)) continue;
        auto* word = reinterpret_cast<uint32_t*>(static_cast<uintptr_t>(address));
        if (set == 0) {
            VM::ClearBreakpoint(word);
            continue;
        }
        uint8_t* condition = nullptr;
        if (length > 0) {
            g_conditions.emplace_back(new uint8_t[length]);
            condition = g_conditions.back().get();
            memcpy(condition, bytes, length);
        }
        VM::SetBreakpoint(word, length, condition);
    }
}

void ClearStepState() {
    g_VMStep.line = -1;
    g_VMStep.script = nullptr;
    g_VMStep.lineStep = false;
}

}  // namespace

uint32_t DebugRequest::U32() {
    if (!Has(4)) {
        failed = true;
        return 0;
    }
    uint32_t value;
    memcpy(&value, data + at, 4);
    at += 4;
    return value;
}

uint64_t DebugRequest::U64() {
    if (!Has(8)) {
        failed = true;
        return 0;
    }
    uint64_t value;
    memcpy(&value, data + at, 8);
    at += 8;
    return value;
}

double DebugRequest::F64() {
    uint64_t bits = U64();
    double value;
    memcpy(&value, &bits, sizeof(value));
    return value;
}

std::string DebugRequest::String() {
    uint32_t count = U32();
    const uint8_t* bytes = Bytes(count);
    if (bytes == nullptr || count == 0) return std::string();
    const void* zero = memchr(bytes, 0, count);
    size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes) : count;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

const uint8_t* DebugRequest::Bytes(size_t length) {
    if (!Has(length)) {
        failed = true;
        return nullptr;
    }
    const uint8_t* bytes = data + at;
    at += length;
    return bytes;
}

double Debug_ExecuteBreakCondition(const uint8_t* record, uint32_t length, bool* failed) {
    DebugRequest request(record, length, 0);
    request.String();
    CompiledExpression expression;
    if (!ReadExpression(request, expression, false)) {
        *failed = true;
        return 0.0;
    }
    ZVRValue value;
    *failed = !EvaluateExpression(expression, &value);
    return value.Kind() == VALUE_STRING ? 0.0 : REAL_RValue_Ex(&value);
}

void Debug_PatchLength(IBuffer* buffer) {
    int32_t end = buffer->m_Tell;
    buffer->Seek(eBuffer_Start, 4);
    DebugWriteU32(buffer, static_cast<uint32_t>(end));
    buffer->Seek(eBuffer_Start, end);
}

void WriteStringTruncated(IBuffer* buffer, const char* text) {
    if (text == nullptr || strlen(text) < 256) {
        WriteString(buffer, text);
        return;
    }
    DebugWriteU32(buffer, 256);
    buffer->Write(text, 1, 255);
    const char zero = '\0';
    buffer->Write(&zero, 1, 1);
}

void WriteData(IBuffer* buffer, const uint8_t* bytes, uint32_t length) {
    DebugWriteU32(buffer, length);
    if (length > 0) buffer->Write(bytes, 1, length);
    static const uint8_t zeros[4] = {};
    uint32_t padding = (4 - length % 4) % 4;
    if (padding > 0) buffer->Write(zeros, 1, padding);
}

void Debug_ReadCommand(uint32_t command, IBuffer* answer, DebugRequest& request) {
    switch (command) {
        case kDebugCommandPing:
            GetPing(request, answer);
            break;
        case kDebugCommandInstances:
            GetInstances(request, answer);
            break;
        case kDebugCommandObjects:
            GetObjects(request, answer);
            break;
        case kDebugCommandWatches:
            GetWatches(request, answer);
            break;
        case kDebugCommandUpdate:
            GetUpdate(request, answer);
            break;
        case kDebugCommandArrays:
            GetArrays(request, answer);
            break;
        case kDebugCommandStructures:
            GetStructures(request, answer);
            break;
        case kDebugCommandSelectedInstance:
            DebugWriteU32(answer, kAbsent);
            break;
        case kDebugCommandBuffers:
            GetBuffers(request, answer);
            break;
        case kDebugCommandPokeStructure:
            PokeStructure(request, answer);
            break;
        case kDebugCommandTextures:
            GetTextures(request, answer);
            break;
        default:
            dbg_csol->Output("Debug_ReadCommand: unknown command %d\n", static_cast<int>(command));
            break;
    }
}

void ProcessDebugPacket(zvSocket* socket, IBuffer* answer, const uint8_t* packet, size_t size) {
    if (size < static_cast<size_t>(kDebugRequestHeader)) return;
    uint32_t command;
    memcpy(&command, packet + 12, 4);
    if (command < 1 || command > kDebugCommandLast || command == 5) {
        rel_csol->Output("ProcessDebugPacket called with unknown command %d\n", static_cast<int>(command));
        return;
    }
    switch (command) {
        case kDebugCommandGameStructure:
            Debug_WriteGameStructure(answer);
            Send(socket, answer);
            return;
        case kDebugCommandDebugFile: {
            answer->Seek(eBuffer_Start, 0);
            DebugWriteU32(answer, kDebugMagic);
            DebugWriteU32(answer, 0);
            size_t fileSize = 0;
            const uint8_t* file =
                g_DebuggerLink.debugFile != nullptr ? g_DebuggerLink.debugFile(&fileSize) : nullptr;
            if (file != nullptr && fileSize > 0) {
                answer->Write(file, 1, fileSize);
            } else {
                DebugWriteU32(answer, 0);
            }
            Debug_PatchLength(answer);
            dbg_csol->Output("Debug_SendZVDebug: packet size %d\n", answer->m_Tell);
            Send(socket, answer);
            return;
        }
        case kDebugCommandBreakpoints:
            SetBreakpoints(packet, size);
            return;
        case kDebugCommandPause:
        case kDebugCommandResume:
            Debug_StartStopTarget(command == kDebugCommandPause);
            return;
        case kDebugCommandStep: {
            int32_t kind;
            memcpy(&kind, packet + kDebugRequestBodyOffset, 4);
            Debug_DoSingleStep(kind);
            return;
        }
        case kDebugCommandRestart:
            Debug_RestartTarget();
            return;
        case kDebugCommandQuit:
            Debug_QuitDebugger();
            return;
        default:
            break;
    }
    // The command answers.
    DebugRequest request(packet, size, kDebugRequestBodyOffset);
    BeginAnswer(answer, command);
    if (command == kDebugCommandBatch) {
        int32_t count = request.S32();
        DebugWriteU32(answer, static_cast<uint32_t>(count));
        for (int32_t i = 0; i < count && request.Has(4); ++i) {
            uint32_t sub = request.U32();
            DebugWriteU32(answer, sub);
            Debug_ReadCommand(sub, answer, request);
        }
    } else {
        Debug_ReadCommand(command, answer, request);
    }
    Debug_PatchLength(answer);
    Send(socket, answer);
}

void Debug_StartStopTarget(bool paused) {
    g_Profiler.Pause(paused);
    g_RunGlobals.paused = paused;
    ClearStepState();
}

void Debug_DoSingleStep(int32_t kind) {
    VMExec* exec = g_VmBuffer.currentExec;
    if (exec != nullptr) {
        VMDebugInfo* line = VM::DebugInfo(exec->LineInfo(), exec->offs);
        g_VMStep.line = VM::DebugLineNumber(line, exec->Source(), nullptr);
        g_VMStep.script = exec->Source();
        g_VMStep.retCount = VM_CallDepth();
    } else {
        g_VMStep.line = -1;
        g_VMStep.script = nullptr;
        g_VMStep.retCount = 0;
    }
    g_RunGlobals.paused = false;
    g_VMStep.type = kind;
}

void Debug_RestartTarget() {
    g_Debugger.restartingGame = true;
    VM::ClearBreakpointsFromMemory();
    if (g_DebuggerLink.restartGame != nullptr) g_DebuggerLink.restartGame();
    if (g_RunGlobals.paused) Debug_StartStopTarget(false);
}

void Debug_QuitDebugger() {
    g_Debugger.killServer = true;
    rel_csol->Output("Got Debugger quit command\n");
}

void Debug_DeleteALLBreakPoints() {
    VM::ClearBreakpointsFromMemory();
    VM::ResetBreakpoints();
    g_conditions.clear();
}
