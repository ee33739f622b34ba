// GL error reports: each polls glGetError once and writes one console line when an error is
// pending; drawing goes on.
#pragma once

// "OpenGL Error Check: <label>: 0x<code>"
void GLErrorCheck(const char* label);
// "OpenGL Error: <label>  -  0x<code>" (Graphics::GLError of the context layer).
void GLError(const char* label);
// A line of the given form, which takes the code as its one argument ("...: 0x%04X\n").
void GLErrorReport(const char* format);
