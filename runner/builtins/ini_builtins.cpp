// The ini builtins: one open document at a time, read and written by section and key, written
// back when it is closed, when another is opened, and at an orderly shutdown.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/file_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/value_text.h"
#include "runner/data/ini_file.h"

// Holds the open document in iniFile, null while none is open. The two open functions create it
// with new, and CloseDocument deletes it.
IniBuiltinsState g_IniBuiltins;

namespace {

constexpr char kReadError[] = "Trying to read from undefined INI file";
constexpr char kWriteError[] = "Trying to write to undefined INI file";
constexpr char kChangeError[] = "Trying to change undefined INI file";

struct IniBuiltinsFileState {
    // Whether the last close wrote its document when it had to (see ZVVQL_ini_close_succeeded).
    bool lastCloseSucceeded = true;
};
IniBuiltinsFileState g_iniBuiltinsFile;

// Writes (when changed) and destroys the open document; its text, or null.
char* CloseDocument() {
    // With nothing open, lastCloseSucceeded is left alone and keeps the answer of the close
    // before.
    if (g_IniBuiltins.iniFile == nullptr) return nullptr;
    char* text = g_IniBuiltins.iniFile->WriteIniFile();
    // Has to be asked before the delete, because the document itself holds the answer.
    g_iniBuiltinsFile.lastCloseSucceeded = g_IniBuiltins.iniFile->LastWriteSucceeded();
    delete g_IniBuiltins.iniFile;
    // Null marks the document as closed; otherwise the next open or close would delete it a second
    // time.
    g_IniBuiltins.iniFile = nullptr;
    return text;
}

// The text a number is written as: six decimals ("%f"), as every settings file holds them, when
// that reads back as the same number; else the shortest of 15 to 17 significant digits that does
// (17 always does), so that no finite value comes back different (1e308 written with six decimals
// is 316 characters long; 1e-9 is 0.000000).
std::string RealText(double value) {
    // The longest "%f" text of a double has a sign, 309 digits, a point and six decimals: 317
    // characters and the ending zero byte, so nothing is cut off.
    char text[400];
    snprintf(text, sizeof(text), "%f", value);
    // Infinities and NaN leave here as well, since more digits would not help them and NaN never
    // compares equal to itself. 0.5 also stops here, as 0.500000.
    if (!std::isfinite(value) || strtod(text, nullptr) == value) return text;
    // 1/3 fails as 0.333333 and again with 15 digits, then reads back equal with 16 as
    // 0.3333333333333333. 1e-9 already succeeds with 15 and is written as 1e-09.
    for (int digits = 15; digits <= 17; ++digits) {
        snprintf(text, sizeof(text), "%.*g", digits, value);
        if (strtod(text, nullptr) == value) break;
    }
    return text;
}

// Opens nothing: it hands out the document that is already open, or raises the given error and
// returns null. Callers must therefore test the result before they use it.
IniFile* Open(const char* error) {
    if (g_IniBuiltins.iniFile == nullptr) ZVError("%s", error);
    return g_IniBuiltins.iniFile;
}

}  // namespace

// Writes the changes but leaves the document open and does not touch lastCloseSucceeded. The text
// that WriteIniFile returns is not needed here, only freed.
void Ini_FlushOpenDocument() {
    if (g_IniBuiltins.iniFile != nullptr && g_IniBuiltins.iniFile->Changed())
        ZVStrFree(g_IniBuiltins.iniFile->WriteIniFile());
}

void ZVVQL_ini_open(const char* name) {
    // A null or empty name leaves the current document open, unlike ZVVQL_ini_open_from_string,
    // which closes it whatever the text is.
    if (name == nullptr || name[0] == '\0') return;
    // The old document is written out before the new one is made, which matters when both have the
    // same name. The text returned by the close has to be freed here.
    ZVStrFree(CloseDocument());
    g_IniBuiltins.iniFile = new IniFile(name, false);
}

bool ZVVQL_ini_open_from_string(const char* text) {
    ZVStrFree(CloseDocument());
    g_IniBuiltins.iniFile = new IniFile();
    // The document stays open even when SetText returns false; a null text counts as an empty one.
    return g_IniBuiltins.iniFile->SetText(text != nullptr ? text : "");
}

char* ZVVQL_ini_close() {
    return CloseDocument();
}

bool ZVVQL_ini_close_succeeded() {
    return g_iniBuiltinsFile.lastCloseSucceeded;
}

double ZVVQL_ini_read_real(const char* section, const char* key, double defaultValue) {
    IniFile* ini = Open(kReadError);
    if (ini == nullptr) return defaultValue;
    IniFile::Key* found = ini->GetKey(section, key);
    // The default covers a missing key, not a value that is no number: atof reads "abc" as 0 and
    // "12px" as 12.
    return found != nullptr ? atof(found->value) : defaultValue;
}

void ZVVQL_ini_write_real(const char* section, const char* key, double value) {
    IniFile* ini = Open(kWriteError);
    if (ini == nullptr) return;
    // SetKey takes text, so the number goes through RealText and a later read of a finite value
    // gives the same double.
    ini->SetKey(section, key, RealText(value).c_str());
}

ZV_FILE_BUILTIN(F_IniOpen) {
    (void)self, (void)other, (void)argc, (void)result;
    ZVVQL_ini_open(ZVGetString(args, 0));
}

ZV_FILE_BUILTIN(F_IniOpenFromString) {
    (void)self, (void)other, (void)argc, (void)result;
    ZVVQL_ini_open_from_string(ZVGetString(args, 0));
}

ZV_FILE_BUILTIN(F_IniClose) {
    (void)self, (void)other, (void)argc, (void)args;
    char* text = CloseDocument();
    // The result is made from the text before the text is freed. With no document open the script
    // gets an empty string.
    ZVCreateString(&result, text != nullptr ? text : "");
    ZVStrFree(text);
}

ZV_FILE_BUILTIN(F_IniReadString) {
    (void)self, (void)other, (void)argc;
    IniFile* ini = Open(kReadError);
    // Without a document the result stays as the caller set it; the default is not used, whereas
    // F_IniReadReal does return its default then.
    if (ini == nullptr) return;
    IniFile::Key* found = ini->GetKey(ZVGetString(args, 0), ZVGetString(args, 1));
    if (found != nullptr) {
        ZVCreateString(&result, found->value);
        return;
    }
    // The default is converted only when the key is missing, and comes back as a string even if
    // the script passed a number.
    char* text = ZVValueToText(&args[2]);
    ZVCreateString(&result, text != nullptr ? text : "");
    ZVFree(text);
}

ZV_FILE_BUILTIN(F_IniReadReal) {
    (void)self, (void)other, (void)argc;
    const char* section = ZVGetString(args, 0);
    const char* key = ZVGetString(args, 1);
    double defaultValue = ZVGetReal(args, 2);
    SetReal(result, ZVVQL_ini_read_real(section, key, defaultValue));
}

ZV_FILE_BUILTIN(F_IniWriteString) {
    (void)self, (void)other, (void)argc, (void)result;
    IniFile* ini = Open(kWriteError);
    if (ini == nullptr) return;
    ini->SetKey(ZVGetString(args, 0), ZVGetString(args, 1), ZVGetString(args, 2));
}

ZV_FILE_BUILTIN(F_IniWriteReal) {
    (void)self, (void)other, (void)argc, (void)result;
    const char* section = ZVGetString(args, 0);
    const char* key = ZVGetString(args, 1);
    ZVVQL_ini_write_real(section, key, ZVGetReal(args, 2));
}

ZV_FILE_BUILTIN(F_IniKeyExists) {
    (void)self, (void)other, (void)argc;
    IniFile* ini = Open(kReadError);
    // Leaves the result untouched rather than setting 0, so "no document" is reported by the error
    // alone.
    if (ini == nullptr) return;
    SetReal(result, ini->GetKey(ZVGetString(args, 0), ZVGetString(args, 1)) != nullptr ? 1 : 0);
}

ZV_FILE_BUILTIN(F_IniSectionExists) {
    (void)self, (void)other, (void)argc;
    IniFile* ini = Open(kReadError);
    if (ini == nullptr) return;
    SetReal(result, ini->GetSection(ZVGetString(args, 0)) != nullptr ? 1 : 0);
}

ZV_FILE_BUILTIN(F_IniKeyDelete) {
    (void)self, (void)other, (void)argc, (void)result;
    IniFile* ini = Open(kChangeError);
    if (ini == nullptr) return;
    ini->DeleteKey(ZVGetString(args, 0), ZVGetString(args, 1));
}

ZV_FILE_BUILTIN(F_IniSectionDelete) {
    (void)self, (void)other, (void)argc, (void)result;
    IniFile* ini = Open(kChangeError);
    if (ini == nullptr) return;
    ini->DeleteSection(ZVGetString(args, 0));
}

// The table of the ini document, in its place in file_builtins.cpp's group.
void RegisterIniFunctions() {
    // The number after each function is its argument count. The functions read that many arguments
    // without looking at argc, so the two must be changed together.
    Function_Add("ini_open_from_string", F_IniOpenFromString, 1, false);
    Function_Add("ini_open", F_IniOpen, 1, false);
    Function_Add("ini_close", F_IniClose, 0, false);
    Function_Add("ini_read_string", F_IniReadString, 3, false);
    Function_Add("ini_read_real", F_IniReadReal, 3, false);
    Function_Add("ini_write_string", F_IniWriteString, 3, false);
    Function_Add("ini_write_real", F_IniWriteReal, 3, false);
    Function_Add("ini_key_exists", F_IniKeyExists, 2, false);
    Function_Add("ini_section_exists", F_IniSectionExists, 1, false);
    Function_Add("ini_key_delete", F_IniKeyDelete, 2, false);
    Function_Add("ini_section_delete", F_IniSectionDelete, 1, false);
}
