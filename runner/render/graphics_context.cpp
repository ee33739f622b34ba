/*
 * Defines the shared context record, which starts from its header's defaults.
 */
#include "runner/render/graphics_context.h"

GraphicsContext g_GraphicsContext;
