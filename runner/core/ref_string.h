// Shared, immutable script strings and the runtime's raw text helpers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/core/rvalue.h"

// The longest text a string holds (a longer one is cut): the two high bits of a holder's length
// mark how its text is kept.
constexpr size_t kMostStringLength = 0x3FFFFFFF;
constexpr int32_t kConstantStringBit = INT32_MIN;   // constant text, never freed
constexpr int32_t kBorrowedStringBit = 0x40000000;  // holder and text borrowed from a ZVStringBlock

// A holder's length word for a text of `length` bytes.
constexpr int32_t ZVStringLengthWord(size_t length) {
    return static_cast<int32_t>(length < kMostStringLength ? length : kMostStringLength);
}

template <>
struct _RefThing<const char*> {
    const char* m_text;  // zero-terminated UTF-8, may be null
    int32_t m_refCount;
    int32_t m_length;  // strlen of the text, and the marks above it (kConstantStringBit, kBorrowedStringBit)

    bool IsConstant() const { return m_length < 0; }
    bool IsBorrowed() const {
        return (m_length & (kConstantStringBit | kBorrowedStringBit)) == kBorrowedStringBit;
    }
    int32_t Length() const { return m_length & static_cast<int32_t>(kMostStringLength); }
    void inc() { ++m_refCount; }
    // Drops one reference; the last one frees the owned text and the holder.
    // Counting takes no lock (strings live on the main thread); only the final release takes the value lock.
    void dec() {
        if (--m_refCount == 0) Destroy();
    }

private:
    void Destroy();
};

// Text of a string value's holder, or null when the holder or its text is missing.
inline const char* RefString_Text(const RefString* holder) {
    return holder ? holder->m_text : nullptr;
}

// String values.
void ZVCreateString(RValue* value, const char* text);  // releases, then a new owned copy
void ZVSetString(RValue* value, const char* text);     // for a value holding nothing counted
void ZVConstString(RValue* value, const char* text);   // shares text that lives as long as the program
void ZVCreateString(RValue* value, const RefString* holder);
void ZVSetString(RValue* value, const RefString* holder);
// Releases, then a new string of the two texts joined (a null text adds nothing), built in
// place: the text ZVVQL_AddString gives becomes the string's own.
void ZVCreateJoinedString(RValue* value, const char* a, const char* b);
// Releases, then a new string holding a copy of `length` bytes (which hold no zero byte), kept in
// one block with the string's holder.
void ZVCreateString(RValue* value, const char* bytes, size_t length);
// A new holder with one reference and a copy of the bytes, as ZVCreateString makes it.
RefString* ZVNewStringHolder(const char* bytes, size_t length);
// The room a string's holder takes at the start of a block that also holds its text.
constexpr size_t kStringHolderRoom = sizeof(RefString);
// Releases, then a new string made in the block: a ZVAlloc block of kStringHolderRoom bytes for
// the holder, then `length` bytes of text and a zero byte (the string frees the block).
void ZVCreateStringInBlock(RValue* value, void* block, size_t length);
// The text of the string a value holds, to be written over with a new text of at most `length`
// bytes: only when the value alone holds the string, the string owns its text in its holder's
// block, and the text it holds is no shorter (so the block has the room); null otherwise. Writing
// there changes a string no other value sees; ZVEndStringInPlace ends the new text.
char* ZVStringRoomInPlace(RValue* value, size_t length);
// Ends the text written into ZVStringRoomInPlace's room after `length` bytes.
void ZVEndStringInPlace(RValue* value, size_t length);
// Releases, then a new string that takes over the text: a ZVAlloc block holding `length` bytes
// and a zero byte after them (the string frees it). A null text gives the empty string.
void ZVCreateStringTaking(RValue* value, char* text, size_t length);

// Strings made together, such as the cells of a table read at once: one block holds every
// string's holder and text, each string keeps the block, and the last one released frees it. The
// maker holds the block too while it makes strings (its end lets the block go). A string made
// past the room asked for, or when the block could not be had, is an ordinary one.
class ZVStringBlock {
public:
    // Room for `count` strings holding `textBytes` bytes in all.
    ZVStringBlock(size_t count, size_t textBytes);
    ~ZVStringBlock();
    ZVStringBlock(const ZVStringBlock&) = delete;
    ZVStringBlock& operator=(const ZVStringBlock&) = delete;

    // Releases, then a new string of the block holding a copy of `length` bytes (no zero byte).
    void Make(RValue* value, const char* bytes, size_t length);

    struct Header;  // the count of strings and maker that hold the block

private:
    Header* m_block = nullptr;
    char* m_next = nullptr;  // where the next string's entry goes
    char* m_end = nullptr;
};

// Raw engine strings.
char* ZVStrDup(const char* text);
void ZVStrFree(const char* text);
char* ZVVQL_AddString(const char* a, const char* b);
size_t ZVstrnlen(const char* buffer, size_t max);

// The runtime's allocation entry points (the memory manager, tagged with the runtime's file).
void* ZVAlloc(size_t size);
void* ZVRealloc(void* block, size_t size);
void ZVFree(void* block);
