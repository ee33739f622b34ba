/*
 * Turns an object's named variables into struct text. One function walks the variable map of a
 * single object, and the other adds the braces and copies the finished text into the result
 * string.
 */
#include "runner/core/struct_text.h"

#include "runner/core/array_access.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/str_builder.h"
#include "runner/core/value_text.h"
#include "runner/core/variable_registry.h"
#include "runner/core/zv_rvalue.h"

void AppendStructVariables(ZVStrBuilder& text, ZVObjectBase* level, ZVObjectBase* self) {
    bool first = true;
    // Indexed walk: a property getter may add variables to the map while it is being walked.
    for (int32_t i = 0; level->m_pNamedVars != nullptr && i < level->m_pNamedVars->m_curSize; ++i) {
        const ZVObjectBase::NamedVarMap::Element& element = level->m_pNamedVars->m_elements[i];
        // Entries with hash 0 and unset variables are skipped before the separator is written, so
        // a skipped one leaves no stray comma.
        if (element.hash == 0 || element.v->kind == VALUE_UNSET) continue;
        RValue* cell = element.v;
        if (!first) text << ", ";
        first = false;
        if (const char* name = Code_Variable_Find_Name(-1, element.k)) text << name;
        text << " : ";
        if (cell->Kind() == VALUE_UNDEFINED) {
            text << "undefined";
        } else if (cell->Kind() == VALUE_STRUCT && STRING_HasBeenVisited(cell->pObj)) {
            text << "\"Warning: recursive struct found\"";
        } else {
            // Read with self, not level, so a getter found on a prototype still runs for the
            // struct being converted.
            ZVRValue value;
            GET_RValue(&value, cell, self, ARRAY_INDEX_NO_INDEX);
            text << value;
        }
    }
}

void F_VQL_Object_prototype_toString(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    ZVStrBuilder text;
    text << "{ ";
    if (self != nullptr) AppendStructVariables(text, self, self);
    text << " }";
    ZVCreateString(&result, text.c_str());
}
