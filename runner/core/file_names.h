// File-name helpers of the file builtins. Results are new texts (ZVStrDup); "/" and "\" both
// count as path delimiters.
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
// A copy of the environment variable's value, or null when it is not set.
char* EnvironmentGetVariable(const char* name);
// The number of 32-bit characters before the first zero.
int32_t zvwcslen(const uint32_t* text);

// A plain byte cursor (network message serialisation).
struct Buffer {
    uint8_t* m_pData = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Position = 0;
    // Copies when position + length does not exceed the size, else does nothing.
    void WriteByteArray(uint32_t length, const uint8_t* source);
    void ReadByteArray(uint32_t length, uint8_t* destination);
};
