/*
 * Defines the one shared shader error record, whose name starts empty.
 */
#include "runner/render/shader_errors.h"

ShaderErrorsState g_ShaderErrors;
