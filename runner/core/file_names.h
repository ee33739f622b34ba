// File-name helpers of the file builtins, the temporary directory and the support file's
// start-up and shut-down hooks (FileExists and File_TempFile, which map names into the file
// areas, are in runner/data/save_area_files.h). Results are new texts (ZVStrDup); "/" and "\" both count as
// path delimiters.
#pragma once

#include <cstdint>

// The text after the last delimiter, or the whole text.
char* ExtractFileName(const char* path);
// The text from the last "." on (dot included), or the empty text.
char* ExtractFileExt(const char* path);
// The whole path: this platform has no drive names.
char* ExtractFileDrive(const char* path);
// True when 1 <= i < length and the character at i is a delimiter.
bool IsPathDelimiter(const char* path, int32_t i);
// A text of at least 2 characters that ends with a delimiter loses that one character, in place.
char* ExcludeTrailingPathDelimiter(char* path);
// Creates the directory and its missing parents; true when it exists afterwards.
bool ForceDirectories(char* path);
// Deletes a directory with everything in it.
void DestroyDir(const char* path);
// A copy of the temporary directory's text; null, as this platform has none.
char* File_TempDir();
// The temporary directory needs no making or removing here.
inline bool CreateTempDir(const char*) {
    return true;
}
inline void MakeTempDir() {}
inline void DestroyTempDir() {}
// Starting other programs is not offered: nothing happens and 0 is answered.
inline int32_t File_ShellExecute(const char*, const char*, const char*) {
    return 0;
}
inline int32_t File_Execute(const char*, const char*, const char*, bool) {
    return 0;
}
// The support file's start-up and shut-down hooks have nothing to do.
inline void INITIALIZE_Support_File() {}
inline void FINALIZE_Support_File() {}
// A copy of the environment variable's value, or null when it is not set.
char* EnvironmentGetVariable(const char* name);
// The number of 32-bit characters before the first zero.
int32_t zvwcslen(const uint32_t* text);
