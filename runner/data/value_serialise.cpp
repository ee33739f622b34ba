// The binary form of a value inside saved game states.
#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"
#include "runner/data/buffer.h"

// Saved arrays nest at most this deep; deeper nesting only comes from a damaged file.
static constexpr int kMaxSavedArrayDepth = 1024;

static void WriteItem(IBuffer* buffer, eBuffer_Type type, RValue item) {
    buffer->Write(type, &item);
}

static RValue Number(double number) {
    RValue value;
    value.val = number;
    value.flags = 0;
    value.kind = VALUE_NUMBER;
    return value;
}

static void SerialiseValue(const RValue& value, IBuffer* buffer) {
    WriteItem(buffer, eBuffer_U32, Number(value.kind));
    switch (value.Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            WriteItem(buffer, eBuffer_F64, Number(value.val));
            break;
        case VALUE_STRING:
            buffer->Write(RefString_Text(value.pRefString));  // no text: written as "\x04"
            break;
        case VALUE_ARRAY:
            if (const RefDynamicArrayOfRValue* array = value.pRefArray) {
                RValue length;
                length.val32 = array->length;
                length.flags = 0;
                length.kind = VALUE_INT32;
                WriteItem(buffer, eBuffer_S32, length);
                for (int32_t i = 0; i < array->length; ++i) SerialiseValue(array->m_Array[i], buffer);
            }
            break;
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF: {
            RValue bits;
            bits.val64 = value.val64;
            bits.flags = 0;
            bits.kind = VALUE_INT64;
            WriteItem(buffer, eBuffer_U64, bits);
            break;
        }
        case VALUE_INT32: {
            RValue number;
            number.val32 = value.val32;
            number.flags = 0;
            number.kind = VALUE_INT32;
            WriteItem(buffer, eBuffer_S32, number);
            break;
        }
        default:  // undefined, struct, vectors, accessor, null, iterator, unset: the kind alone
            break;
    }
}

void RValue::Serialise(IBuffer* buffer) const {
    SerialiseValue(*this, buffer);
}

static bool IsKnownKind(uint32_t kind) {
    return kind <= VALUE_REF || kind == VALUE_UNSET;
}

// Saved states come from files the user can edit: every kind, length and item is checked
// against what the buffer holds, and pointers never come back as addresses.
static bool DeSerialiseValue(RValue* value, IBuffer* buffer, int depth) {
    value->val64 = 0;
    RValue item;
    RValue_SetUndefined(&item);
    if (buffer->Read(eBuffer_S32, &item) != 0 || !IsKnownKind(static_cast<uint32_t>(item.val32))) {
        value->kind = VALUE_UNDEFINED;
        return false;
    }
    value->kind = static_cast<uint32_t>(item.val32);
    switch (value->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            if (buffer->Read(eBuffer_F64, &item) != 0) break;
            value->val = item.val;
            return true;
        case VALUE_STRING: {
            char* text = buffer->ReadString();
            if (text == nullptr) break;
            value->pRefString = nullptr;
            ZVSetString(value, text);
            ZVStrFree(text);
            return true;
        }
        case VALUE_ARRAY: {
            if (depth >= kMaxSavedArrayDepth || buffer->Read(eBuffer_S32, &item) != 0) break;
            // Every element takes at least its 4-byte kind word.
            int32_t length = item.val32;
            int64_t remaining = static_cast<int64_t>(buffer->m_Size) - buffer->m_Tell;
            if (length < 0 || static_cast<int64_t>(length) * 4 > remaining) break;
            RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
            if (!array->SetLength(length)) {
                --array->m_refCount;  // no memory for the elements: left to the collector
                break;
            }
            value->pRefArray = array;
            for (int32_t i = 0; i < length; ++i) {
                if (!DeSerialiseValue(&array->m_Array[i], buffer, depth + 1)) {
                    // The partly read array stays with the collector.
                    --array->m_refCount;
                    RValue_SetUndefined(value);
                    return false;
                }
            }
            return true;
        }
        case VALUE_PTR:
            // An address from another run means nothing: the pointer comes back undefined.
            if (buffer->Read(eBuffer_U64, &item) != 0) break;
            value->kind = VALUE_UNDEFINED;
            return true;
        case VALUE_INT64:
        case VALUE_REF:
            if (buffer->Read(eBuffer_U64, &item) != 0) break;
            value->val64 = item.val64;
            return true;
        case VALUE_INT32:
            if (buffer->Read(eBuffer_S32, &item) != 0) break;
            value->val32 = item.val32;
            return true;
        default:
            return true;
    }
    // A short buffer: the value is left undefined.
    FREE_RValue(&item);
    value->val64 = 0;
    value->kind = VALUE_UNDEFINED;
    return false;
}

bool RValue::DeSerialise(IBuffer* buffer) {
    return DeSerialiseValue(this, buffer, 0);
}
