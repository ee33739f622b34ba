// The saved form of the global variables inside a game-state save. It reads and writes through
// the binary buffer's typed items only (IBuffer::Write and Read of s32 and the value form), so it
// follows the buffer wherever the buffer code goes.
#include <vector>

#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/global_variables.h"
#include "runner/core/object_base.h"
#include "runner/data/buffer.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

namespace {

constexpr const char kFormatChangedError[] = "Save game format has changed";

void WriteInt(IBuffer* buffer, int32_t number) {
    RValue value;
    value.val32 = number;
    value.flags = 0;
    value.kind = VALUE_INT32;
    buffer->Write(eBuffer_S32, &value);
}

bool ReadInt(IBuffer* buffer, int32_t* number) {
    RValue value;
    RValue_SetUndefined(&value);
    if (buffer->Read(eBuffer_S32, &value) != 0) return false;
    *number = value.val32;
    return true;
}

int64_t BytesLeft(const IBuffer* buffer) {
    return static_cast<int64_t>(buffer->m_Size) - buffer->m_Tell;
}

// The global struct's cell of a saved position, made unset when missing.
RValue* SavedCell(int32_t position) {
    return g_GlobalObjects.global->InternalGetZVVar(Variable_Global_SavedSlot(position));
}

bool Fail(const char* reason) {
    dbg_csol->Output("Loading the global variables failed: %s\n", reason);
    return false;
}

// Values read but not yet taken by the global struct; released unless taken.
class ReadValues {
public:
    ~ReadValues() {
        for (RValue& value : m_values) FREE_RValue(&value);
    }
    std::vector<RValue> m_values;
};

}  // namespace

void Variable_Global_Serialise(IBuffer* buffer) {
    WriteInt(buffer, g_GlobalVariables.globalVariables);
    for (int32_t k = 0; k < g_GlobalVariables.globalVariables; ++k) {
        if (g_GlobalObjects.global != nullptr) {
            SavedCell(k)->Serialise(buffer);
        } else {
            RValue unset;
            unset.val64 = 0;
            unset.flags = 0;
            unset.kind = VALUE_UNSET;
            unset.Serialise(buffer);
        }
    }
    WriteInt(buffer, g_GlobalDeclarations.length);
    for (int32_t k = 0; k < g_GlobalDeclarations.length; ++k)
        WriteInt(buffer, g_GlobalDeclarations.flags[k] != 0);
}

bool Variable_Global_DeSerialise(IBuffer* buffer, bool apply) {
    int32_t count = 0;
    if (!ReadInt(buffer, &count)) return Fail("no count");
    if (count != g_GlobalVariables.globalVariables) {
        ZVError(kFormatChangedError);
        return false;
    }
    // Every value takes at least its kind word: a count the bytes left cannot hold is damage.
    if (static_cast<int64_t>(count) * 4 > BytesLeft(buffer)) return Fail("more values than bytes");

    ReadValues values;
    values.m_values.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        RValue value;
        value.val64 = 0;
        value.flags = 0;
        value.kind = VALUE_UNDEFINED;
        if (!value.DeSerialise(buffer)) return Fail("a damaged value");
        values.m_values.push_back(value);
    }

    int32_t length = 0;
    if (!ReadInt(buffer, &length)) return Fail("no declared-flag count");
    if (length < 0 || static_cast<int64_t>(length) * 4 > BytesLeft(buffer))
        return Fail("a bad declared-flag count");
    std::vector<uint8_t> declared(static_cast<size_t>(length));
    for (int32_t k = 0; k < length; ++k) {
        int32_t flag = 0;
        if (!ReadInt(buffer, &flag)) return Fail("a short declared-flag table");
        declared[static_cast<size_t>(k)] = flag != 0 ? 1 : 0;
    }

    if (!apply) return true;
    // The whole form is good: the global struct and the table take it.
    if (g_GlobalObjects.global != nullptr) {
        ZVContextScope holder(g_GlobalObjects.global);
        for (int32_t k = 0; k < count; ++k) {
            RValue* cell = SavedCell(k);
            FREE_RValue(cell);
            RValue_SetUndefined(cell);
            COPY_RValue(cell, &values.m_values[static_cast<size_t>(k)]);
        }
    }
    Variable_Global_Free();
    if (length > 0) {
        g_GlobalDeclarations.flags = static_cast<uint8_t*>(
            MemoryManager::Alloc(static_cast<size_t>(length), __FILE__, __LINE__, false));
        if (g_GlobalDeclarations.flags == nullptr) return Fail("no memory for the declared-flag table");
        for (int32_t k = 0; k < length; ++k) g_GlobalDeclarations.flags[k] = declared[static_cast<size_t>(k)];
        g_GlobalDeclarations.length = length;
    }
    return true;
}
