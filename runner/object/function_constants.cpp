/*
 * Turns an asset's name into its index as a number value; the set-up and tear-down calls have
 * empty bodies.
 */
#include "runner/object/function_constants.h"

#include "runner/core/rvalue.h"
#include "runner/object/resource_index.h"

void InitZorvoFunctionConstants() {}

bool Code_Constant_Find(const char* name, RValue* result) {
    // Set before the look-up, so an unknown name still leaves a complete number value.
    result->val = -1.0;
    result->flags = 0;
    result->kind = VALUE_NUMBER;
    int assetType = 0;
    int index = ResourceGetTypeIndex(name, &assetType);
    if (index < 0) return false;
    result->val = index;
    return true;
}

bool Code_Constant_Prepare() {
    return true;
}

void INITIALIZE_Code_Constant() {
    InitZorvoFunctionConstants();
}

void FINALIZE_Code_Constant() {}
