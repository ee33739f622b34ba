#include "runner/render/shader_errors.h"

bool g_ShaderVorP = false;
const char* g_ShaderErrorName = "";
