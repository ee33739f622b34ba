#include "runner/core/builtin_registry.h"

RFunction* g_pFunction = nullptr;
