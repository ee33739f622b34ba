// What shader compilation leaves for its error report.
#pragma once

struct ShaderErrorsState {
    bool shaderVorP = false;           // the failing stage is the fragment shader
    const char* shaderErrorName = "";  // the shader's name
};
extern ShaderErrorsState g_ShaderErrors;
