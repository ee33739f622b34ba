// Feeds arbitrary text to the CSV reader and to the JSON reader, run with a dictionary of object
// keys that repeat and keys that differ only after an escaped zero byte (json_keys.dict). The
// first byte picks the reader.
// - JSON: every key of an object read is found again with the value walked, its pairs are as
//   many as it says, writing and reading back gives the same text, and the object goes into a
//   map as json_decode puts it (maps whose keys crowd one bucket take their keyed index).
// - CSV: a grid is made only when its text can fill it, and every cell goes back to the grids'
//   budget when it is freed.
// Nothing may read or write outside the input, loop without end or allocate beyond the limits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runner/builtins/json_builtins.h"
#include "runner/data/csv.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_registry.h"
#include "runner/data/json.h"
#include "runner/platform/console.h"

namespace {

DummyConsole g_silent;

void CheckObject(json_object* object) {
    JsonPairs* pairs = json_object_get_object(object);
    if (pairs == nullptr) return;
    size_t walked = 0;
    for (const JsonPairs::Pair& pair : *pairs) {
        ++walked;
        if (json_object_object_get(object, pair.first) != pair.second) abort();
        CheckObject(pair.second);
    }
    if (walked != pairs->size()) abort();
}

void Json(const std::string& text) {
    json_object* value = json_tokener_parse(text.c_str());
    if (is_error(value)) return;
    CheckObject(value);
    std::string written = json_object_to_json_string(value);
    json_object* again = json_tokener_parse(written.c_str());
    if (is_error(again) || written != json_object_to_json_string(again)) abort();
    json_object_put(again);
    bool object = value != nullptr && json_object_get_type(value) == json_type_object;
    json_object_put(value);
    if (object) {
        int32_t map = JSONToDSMap(text.c_str(), -1);
        if (map >= 0) DestroyDsMap(map);
    }
}

void Csv(const std::string& text) {
    int32_t handle = LoadCSVFromMemory(text.data(), static_cast<int64_t>(text.size()));
    if (handle >= 0) {
        const CDS_Grid* grid = g_DataStructures.grids.Get(handle);
        int64_t cells = static_cast<int64_t>(grid->GetWidth()) * grid->GetHeight();
        if (cells > std::max<int64_t>(kCsvFreeCells, static_cast<int64_t>(text.size()) * kCsvCellsPerByte))
            abort();
    }
    FreeAllDataStructures();
    if (GridCellsInUse() != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    rel_csol = &g_silent;
    dbg_csol = &g_silent;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
        Json(text);
    } else {
        Csv(text);
    }
    FreeAllDataStructures();
    return 0;
}
