// The ini builtins' direct entry points for compiled code: the one open document, opened, read,
// written and closed without argument values.
#pragma once

void ZVVQL_ini_open(const char* name);
bool ZVVQL_ini_open_from_string(const char* text);
// The document's text (a ZVAlloc block the caller frees), or null when none was open.
char* ZVVQL_ini_close();
double ZVVQL_ini_read_real(const char* section, const char* key, double defaultValue);
void ZVVQL_ini_write_real(const char* section, const char* key, double value);
// Whether the last close left the document's file as the document holds it: false only when the
// document had changed, had a file, and writing the file failed (the file then keeps its old
// text). True before any close.
bool ZVVQL_ini_close_succeeded();
