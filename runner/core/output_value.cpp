/*
 * Turns one value into console text by switching on its kind, and calls itself for the elements of
 * an array. Missing strings and arrays print as empty ones, and a kind without a case still prints
 * a marker.
 */
#include "runner/core/output_value.h"

#include <cmath>

#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"
#include "runner/platform/console.h"

namespace {
// An array prints this many elements, then " ... ".
constexpr int32_t kPrintedArrayElements = 30;
}  // namespace

void OutputValue(tagIConsole* console, const RValue* value) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
            // The bound lies just under 2^63, so the cast to long long cannot overflow. Infinities
            // fail the bound and NaN fails the equality, so both go to "%f". 3.0 prints as 3 and
            // 2.5 as 2.500000.
            if (value->val == std::nearbyint(value->val) && std::fabs(value->val) < 9.2e18) {
                console->Output("%lld", static_cast<long long>(value->val));
            } else {
                console->Output("%f", value->val);
            }
            break;
        case VALUE_STRING: {
            const char* text = value->pRefString != nullptr ? RefString_Text(value->pRefString) : nullptr;
            console->Output("\"%s\"", text != nullptr ? text : "");
            break;
        }
        case VALUE_ARRAY: {
            console->Output("{ ");
            RefDynamicArrayOfRValue* array = value->pRefArray;
            // A null array counts as length 0 and prints only its braces.
            int32_t length = array != nullptr ? array->length : 0;
            for (int32_t i = 0; i < length && i < kPrintedArrayElements; ++i) {
                if (i > 0) console->Output(" ,");
                // The limit applies to each nested array separately, since the call starts a new
                // count.
                OutputValue(console, &array->m_Array[i]);
            }
            // Exactly 30 elements print without the dots; 31 print the first 30 and then the dots.
            if (length > kPrintedArrayElements) console->Output(" ... ");
            console->Output(" }");
            break;
        }
        case VALUE_PTR:
            console->Output("%p", value->ptr);
            break;
        case VALUE_UNDEFINED:
            console->Output("undefined");
            break;
        case VALUE_STRUCT:
            console->Output("[[Object %p]]", static_cast<void*>(value->pObj));
            break;
        case VALUE_INT32:
        case VALUE_REF:
            console->Output("%d", value->val32);
            break;
        case VALUE_INT64:
            console->Output("%ld", static_cast<long>(value->val64));
            break;
        case VALUE_BOOL:
            // A bool is held in the real field, and anything but 0.0 prints as true.
            console->Output("%s", value->val != 0.0 ? "true" : "false");
            break;
        case VALUE_ITERATOR:
            console->Output("iterator");
            break;
        case VALUE_UNSET:
            console->Output("unset");
            break;
        default:
            console->Output("UNKNOWN TYPE!!!");
            break;
    }
}
