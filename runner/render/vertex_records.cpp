/*
 * Defines the batch record and flush hook the render units share.
 */
#include "runner/render/vertex_records.h"

VertexBatch g_Batch;
// Constant initialisation makes the hook null before any dynamic initialiser runs.
constinit BatchHooks g_BatchHooks;
