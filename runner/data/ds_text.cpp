/*
 * Writes values as records, a kind followed by its payload, and reads them back under the rules of
 * several text versions. A container passes its header to DS_TextRules, then hands the answer to
 * ReadValue for each record. Arrays recurse through ReadRecord, with a depth count that limits
 * nesting. Counts taken from a text go through DS_CheckedCount before memory is sized by them.
 */
#include "runner/data/ds_text.h"

#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/data/stream.h"
#include "runner/platform/console.h"

namespace {

// Arrays inside a value nest at most this deep in a text; deeper nesting only comes from a
// damaged or hand-made text (or an array that holds itself).
constexpr int kMaxArrayDepth = 256;

void SetUndefined(RValue& value) {
    FREE_RValue(&value);
    RValue_SetUndefined(&value);
}

void WriteRecord(CStream& stream, const RValue& value, int depth) {
    uint32_t kind = value.Kind();
    // An array at depth 256 is written as undefined, which has no payload. This ends an array that
    // holds itself, and it matches the reader, which fails on arrays at that depth.
    if (kind == VALUE_ARRAY && depth >= kMaxArrayDepth) kind = VALUE_UNDEFINED;
    stream.WriteInteger(static_cast<int32_t>(kind));
    switch (kind) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            stream.WriteReal(value.val);
            break;
        case VALUE_STRING: {
            const char* text = RefString_Text(value.pRefString);
            stream.WriteString(text);
            break;
        }
        case VALUE_ARRAY: {
            RefDynamicArrayOfRValue* array = value.pRefArray;
            int32_t count = array != nullptr ? array->length : 0;
            stream.WriteInteger(count);
            for (int32_t i = 0; i < count; ++i) WriteRecord(stream, array->m_Array[i], depth + 1);
            break;
        }
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            stream.WriteInteger64(value.val64);
            break;
        case VALUE_UNDEFINED:
            break;
        case VALUE_INT32:
            stream.WriteInteger(value.val32);
            break;
        default:
            // The kind is already in the stream without a payload. The reader takes no payload for
            // an unsupported kind either, so the records that follow still line up.
            dbg_csol->Output("Attempting to WriteValue for unsupported type %d\n",
                             static_cast<int32_t>(value.kind));
            break;
    }
}

void SetString(RValue& value, char* text) {
    // The stream's text is freed right after, so the value must not depend on it; a null text
    // becomes an empty string.
    ZVSetString(&value, text != nullptr ? text : "");
    ZVFree(text);
}

bool ReadRecord(RValue& value, CStream& stream, int rules, int depth);

// A one-dimensional array of `count` records.
bool ReadArrayElements(RValue& value, CStream& stream, int32_t count, int rules, int depth) {
    count = DS_CheckedCount(stream, count, kDsMinimumRecordBytes);
    if (count < 0 || depth >= kMaxArrayDepth) return false;
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    // The value owns the array before any element is read, so after a failure the caller's free
    // also releases the elements read so far.
    value.pRefArray = array;
    value.flags = 0;
    value.kind = VALUE_ARRAY;
    if (!array->SetLength(count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        RValue element;
        RValue_SetUndefined(&element);
        bool ok = ReadRecord(element, stream, rules, depth + 1);
        COPY_RValue(&array->m_Array[i], &element);
        FREE_RValue(&element);
        if (!ok) return false;
    }
    return true;
}

// The two-dimensional form of the older versions: rows of (length, elements), each row an
// element of the outer array.
bool ReadRows(RValue& value, CStream& stream, int32_t rows, int rules, int depth) {
    // Each row needs at least its length, hence 4 bytes a row. The input 2, then 2, a, b, then 1,
    // c gives [[a, b], [c]].
    rows = DS_CheckedCount(stream, rows, 4);
    if (rows < 0 || depth >= kMaxArrayDepth) return false;
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    value.pRefArray = array;
    value.flags = 0;
    value.kind = VALUE_ARRAY;
    if (!array->SetLength(rows)) return false;
    for (int32_t i = 0; i < rows; ++i) {
        RValue row;
        RValue_SetUndefined(&row);
        bool ok = ReadArrayElements(row, stream, stream.ReadInteger(), rules, depth + 1);
        COPY_RValue(&array->m_Array[i], &row);
        FREE_RValue(&row);
        if (!ok) return false;
    }
    return true;
}

bool ReadRecord(RValue& value, CStream& stream, int rules, int depth) {
    SetUndefined(value);
    int32_t kind = stream.ReadInteger();
    if (rules == DS_TEXT_LEGACY) {
        // Under the legacy rules each record has a real and a string whatever its kind. The real
        // is read only to move past it, and the value is always a string.
        stream.ReadReal();
        SetString(value, stream.ReadString());
        return true;
    }
    switch (kind) {
        case VALUE_NUMBER:
            value.val = stream.ReadReal();
            value.kind = VALUE_NUMBER;
            return true;
        case VALUE_STRING:
            SetString(value, stream.ReadString());
            return true;
        case VALUE_ARRAY: {
            int32_t count = stream.ReadInteger();
            // The same numbers mean different things by version. Reading 1, 3, a, b, c gives [[a,
            // b, c]] under V2 but [a, b, c] under V3, where a first count of 1 marks a flat array.
            // The current form drops that leading 1 and writes 3, a, b, c.
            if (rules == DS_TEXT_V2) return ReadRows(value, stream, count, rules, depth);
            if (rules == DS_TEXT_V3 && count != 1) return ReadRows(value, stream, count, rules, depth);
            if (rules == DS_TEXT_V3) count = stream.ReadInteger();
            return ReadArrayElements(value, stream, count, rules, depth);
        }
        default:
            break;
    }
    if (rules == DS_TEXT_V2) {
        // The oldest texts keep the kind with no payload. Kinds whose payload is an object or a
        // counted text would then hold a null reference, so they read as undefined.
        switch (kind) {
            case VALUE_PTR:
            case VALUE_UNDEFINED:
            case VALUE_INT32:
            case VALUE_INT64:
            case VALUE_BOOL:
            case VALUE_REF:
                value.val64 = 0;
                value.kind = static_cast<uint32_t>(kind);
                break;
            default:
                break;
        }
        return true;
    }
    switch (kind) {
        case VALUE_BOOL:
            value.val = stream.ReadReal();
            value.kind = VALUE_BOOL;
            break;
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            value.val64 = stream.ReadInteger64();
            value.kind = static_cast<uint32_t>(kind);
            break;
        case VALUE_UNDEFINED:
            break;
        case VALUE_INT32:
            // The 32-bit store below fills only part of the payload, so the whole of it is cleared
            // first.
            value.val64 = 0;
            value.val32 = stream.ReadInteger();
            value.kind = VALUE_INT32;
            break;
        default:
            dbg_csol->Output("Attempting to ReadValue for unsupported type %d\n", kind);
            break;
    }
    return true;
}

}  // namespace

void WriteValue(CStream& stream, const RValue& value) {
    WriteRecord(stream, value, 0);
}

// On false the value may still hold a partly read array, so the caller has to free it either way.
bool ReadValue(RValue& value, CStream& stream, int rules) {
    return ReadRecord(value, stream, rules, 0);
}

int DS_TextRules(int32_t header, int32_t base, bool legacy) {
    // With base 100, header 101 gives V2, 102 gives V3 and 103 the current rules; 201 gives -1.
    // The legacy flag overrides the version, but only for a header that belongs to the base.
    if (header != base + 1 && header != base + 2 && header != base + 3) return -1;
    if (legacy) return DS_TEXT_LEGACY;
    if (header == base + 1) return DS_TEXT_V2;
    if (header == base + 2) return DS_TEXT_V3;
    return DS_TEXT_CURRENT;
}

int32_t DS_CheckedCount(const CStream& stream, int32_t count, int32_t minimumBytes) {
    int64_t remaining = stream.GetSize() - stream.GetPosition();
    // Multiplying in 64 bits keeps a large count from wrapping round to a small one. With 36 bytes
    // left and a minimum of 4, a count of 9 passes and 10 gives -1.
    if (count < 0 || static_cast<int64_t>(count) * minimumBytes > remaining) return -1;
    return count;
}
