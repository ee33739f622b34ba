// Prints a value on a console, as the instance dump and the interpreter's trace show values.
#pragma once

struct RValue;
struct tagIConsole;

// Reals as whole numbers when integral (else "%f"), strings quoted, arrays in braces (at most
// 30 elements, then " ... "), structs as "[[Object %p]]".
void OutputValue(tagIConsole* console, const RValue* value);
