// The text form of the data structures: the upper-case hexadecimal form of a little-endian
// byte stream holding a header (kind and version), the structure's fields and one value record
// per held value. Every version older writers produced stays readable, and a text edited by
// hand is read without trusting its counts.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class CStream;

// Value-record rules: the current (version 3 headers), versions 2 and 1, and the legacy form.
enum : int { DS_TEXT_CURRENT = 0, DS_TEXT_LEGACY = 1, DS_TEXT_V2 = 2, DS_TEXT_V3 = 3 };

void WriteValue(CStream& stream, const RValue& value);
// Reads one record into the value (released first); false when the stream ran out. Arrays
// nest at most a fixed depth; deeper records read as undefined.
bool ReadValue(RValue& value, CStream& stream, int rules);

// The rules a header of `base` + 1, + 2 or + 3 selects (-1 for another header); legacy wins.
int DS_TextRules(int32_t header, int32_t base, bool legacy);
// A count read from a text: refused (-1) when negative or when that many records of at least
// `minimumBytes` each cannot remain in the stream.
int32_t DS_CheckedCount(const CStream& stream, int32_t count, int32_t minimumBytes);
// The smallest number of bytes one value record takes.
constexpr int32_t kDsMinimumRecordBytes = 4;
