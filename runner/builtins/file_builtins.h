// The file group: text and binary files, file search, file and folder operations, file names,
// the command line and the environment (file_builtins.cpp), ini files (ini_builtins.cpp), HTTP
// (http_builtins.cpp), JSON, zip and CSV (json_builtins.cpp). InitFileFunctions registers the 64
// names in their fixed order.
#pragma once

#include <cstdint>

#include "runner/builtins/ini_fast_paths.h"
#include "runner/core/rvalue.h"

class IniFile;
class ZVObjectBase;

#define ZV_FILE_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)

// The command line the runner keeps (installed by the runner; none: no arguments).
struct CommandLineSource {
    int32_t (*count)() = nullptr;
    const char* (*argument)(int32_t index) = nullptr;
};
extern CommandLineSource g_CommandLineSource;
int32_t ParamCount();
// A copy (ZVStrDup) of argument n, or null out of range.
char* ParamStr(int32_t n);
// 0 for a missing, empty or 64-byte-or-longer text, else atof with ',' read as '.'.
double MyStrToFloat(const char* text);

// Table resets.
void InitBinFiles();
void InitTextFiles();
// At an orderly shutdown: open binary and text files are written back and closed, the open ini
// document is written when it changed, and the requests still queued are freed.
void FINALIZE_Function_File();
// The flag nothing sets (GetSecure answers its address).
bool* GetSecure();

struct IniBuiltinsState {
    // The open ini document, or null.
    IniFile* iniFile = nullptr;
};
extern IniBuiltinsState g_IniBuiltins;
// Writes back the open document when it changed (shutdown).
void Ini_FlushOpenDocument();

// File builtins.
ZV_FILE_BUILTIN(F_FileBinOpen);
ZV_FILE_BUILTIN(F_FileBinRewrite);
ZV_FILE_BUILTIN(F_FileBinClose);
ZV_FILE_BUILTIN(F_FileBinPosition);
ZV_FILE_BUILTIN(F_FileBinSize);
ZV_FILE_BUILTIN(F_FileBinSeek);
ZV_FILE_BUILTIN(F_FileBinReadByte);
ZV_FILE_BUILTIN(F_FileBinWriteByte);
ZV_FILE_BUILTIN(F_FileTextOpenFromString);
ZV_FILE_BUILTIN(F_FileTextOpenRead);
ZV_FILE_BUILTIN(F_FileTextOpenWrite);
ZV_FILE_BUILTIN(F_FileTextOpenAppend);
ZV_FILE_BUILTIN(F_FileTextClose);
ZV_FILE_BUILTIN(F_FileTextReadString);
ZV_FILE_BUILTIN(F_FileTextReadReal);
ZV_FILE_BUILTIN(F_FileTextReadln);
ZV_FILE_BUILTIN(F_FileTextEof);
ZV_FILE_BUILTIN(F_FileTextEoln);
ZV_FILE_BUILTIN(F_FileTextWriteString);
ZV_FILE_BUILTIN(F_FileTextWriteReal);
ZV_FILE_BUILTIN(F_FileTextWriteln);
ZV_FILE_BUILTIN(F_FileExists);
ZV_FILE_BUILTIN(F_FileDelete);
ZV_FILE_BUILTIN(F_FileRename);
ZV_FILE_BUILTIN(F_FileCopy);
ZV_FILE_BUILTIN(F_DirectoryExists);
ZV_FILE_BUILTIN(F_DirectoryCreate);
ZV_FILE_BUILTIN(F_DirectoryDestroy);
ZV_FILE_BUILTIN(F_FileFindFirst);
ZV_FILE_BUILTIN(F_FileFindNext);
ZV_FILE_BUILTIN(F_FileFindClose);
ZV_FILE_BUILTIN(F_FileAttributes);
ZV_FILE_BUILTIN(F_FilenameName);
ZV_FILE_BUILTIN(F_FilenamePath);
ZV_FILE_BUILTIN(F_FilenameDir);
ZV_FILE_BUILTIN(F_FilenameDrive);
ZV_FILE_BUILTIN(F_FilenameExt);
ZV_FILE_BUILTIN(F_FilenameChangeExt);
ZV_FILE_BUILTIN(F_ParameterCount);
ZV_FILE_BUILTIN(F_ParameterString);
ZV_FILE_BUILTIN(F_EnvironmentGetVariable);
// Ini builtins.
ZV_FILE_BUILTIN(F_IniOpenFromString);
ZV_FILE_BUILTIN(F_IniOpen);
ZV_FILE_BUILTIN(F_IniClose);
ZV_FILE_BUILTIN(F_IniReadString);
ZV_FILE_BUILTIN(F_IniReadReal);
ZV_FILE_BUILTIN(F_IniWriteString);
ZV_FILE_BUILTIN(F_IniWriteReal);
ZV_FILE_BUILTIN(F_IniKeyExists);
ZV_FILE_BUILTIN(F_IniSectionExists);
ZV_FILE_BUILTIN(F_IniKeyDelete);
ZV_FILE_BUILTIN(F_IniSectionDelete);
// HTTP builtins.
ZV_FILE_BUILTIN(F_HttpPostString);
ZV_FILE_BUILTIN(F_HttpGet);
ZV_FILE_BUILTIN(F_HttpGetFile);
ZV_FILE_BUILTIN(F_HttpRequest);
ZV_FILE_BUILTIN(F_HttpGetRequestCrossOrigin);
ZV_FILE_BUILTIN(F_HttpSetRequestCrossOrigin);
// JSON, zip and CSV builtins.
ZV_FILE_BUILTIN(F_JsonEncode);
ZV_FILE_BUILTIN(F_JsonDecode);
ZV_FILE_BUILTIN(F_JsonStringify);
ZV_FILE_BUILTIN(F_JsonParse);
ZV_FILE_BUILTIN(F_ZipUnzip);
ZV_FILE_BUILTIN(F_LoadCSV);
