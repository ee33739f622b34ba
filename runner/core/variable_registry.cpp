#include "runner/core/variable_registry.h"

void* g_instanceVarLookup = nullptr;
