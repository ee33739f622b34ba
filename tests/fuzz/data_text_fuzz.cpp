// Feeds arbitrary text to the readers of the data layer: the JSON reader (and the writer over
// what it read), the text forms of lists, maps, grids, stacks, queues and priority queues, and
// CSV. The first byte picks the reader; with its high bit set the rest is taken as the bytes of
// a structure's stream and turned into its hexadecimal text first, so mutations reach the
// fields directly. Nothing may read or write outside the input, loop without end, or allocate
// beyond what the input's counts can justify.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/core/object_base.h"
#include "runner/core/object_slots.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/data/csv.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_priority.h"
#include "runner/data/ds_sequences.h"
#include "runner/data/json.h"

namespace {

template <typename T>
void ReadAndWrite(T& structure, const char* text, bool legacy) {
    if (!structure.ReadFromString(text, legacy)) return;
    const char* written = nullptr;
    structure.WriteToString(written);
    ZVFree(const_cast<char*>(written));
}

// Without a collector, arrays read from texts and detached proxies would pile up: once every
// structure is gone, nothing holds them.
void SweepUnheldObjects() {
    // Arrays hold each other: first let go of every element (strings released, references to
    // other arrays dropped), then free the objects.
    for (int32_t i = 0; i < g_slotObjects.Capacity(); ++i) {
        ZVObjectBase* object = g_slotObjects.Get(i);
        if (object == nullptr || object->m_kind != OBJECT_KIND_ARRAY) continue;
        auto* array = static_cast<RefDynamicArrayOfRValue*>(object);
        for (int32_t e = 0; e < array->length; ++e) {
            if (array->m_Array[e].Kind() == VALUE_STRING) FREE_RValue(&array->m_Array[e]);
            RValue_SetUndefined(&array->m_Array[e]);
        }
    }
    for (int32_t i = 0; i < g_slotObjects.Capacity(); ++i) {
        ZVObjectBase* object = g_slotObjects.Get(i);
        if (object != nullptr &&
            (object->m_kind == OBJECT_KIND_ARRAY || object->m_kind == OBJECT_KIND_CONTAINER)) {
            object->Free(false);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    uint8_t selector = data[0];
    std::string text;
    if ((selector & 0x80) != 0) {
        static const char kHex[] = "0123456789ABCDEF";
        for (size_t i = 1; i < size; ++i) {
            text += kHex[data[i] >> 4];
            text += kHex[data[i] & 15];
        }
    } else {
        text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    const char* input = text.c_str();
    bool legacy = (selector & 0x40) != 0;
    switch (selector & 7) {
        case 0: {
            json_object* value = json_tokener_parse(input);
            if (!is_error(value)) {
                json_object_to_json_string(value);
                json_object_put(value);
            }
            break;
        }
        case 1: {
            CDS_List list;
            ReadAndWrite(list, input, legacy);
            list.Sort(true);
            break;
        }
        case 2: {
            CDS_Map map;
            ReadAndWrite(map, input, legacy);
            break;
        }
        case 3: {
            CDS_Grid grid(1, 1);
            ReadAndWrite(grid, input, legacy);
            grid.Sort(0, -1);
            break;
        }
        case 4: {
            CDS_Stack stack;
            ReadAndWrite(stack, input, legacy);
            break;
        }
        case 5: {
            CDS_Queue queue;
            ReadAndWrite(queue, input, legacy);
            break;
        }
        case 6: {
            CDS_Priority priority;
            ReadAndWrite(priority, input, legacy);
            break;
        }
        default:
            LoadCSVFromMemory(input, static_cast<int64_t>(text.size()));
            break;
    }
    FreeAllDataStructures();
    SweepUnheldObjects();
    return 0;
}
