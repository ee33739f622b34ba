// What shader compilation leaves for its error report.
#pragma once

extern bool g_ShaderVorP;              // the failing stage is the fragment shader
extern const char* g_ShaderErrorName;  // the shader's name
