// The variable registry: program-wide ids of variable names.
#pragma once

// The map from instance-variable names to ids; null until the registry is set up at load.
extern void* g_instanceVarLookup;
