#include "runner/core/ref_string.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

#include "runner/core/string_join.h"
#include "runner/core/value_lock.h"
#include "runner/platform/hash_map.h"
#include "runner/platform/memory_manager.h"

// Allocations of the runtime are tagged with its main source file.
static constexpr const char* kRuntimeFile = "Files/Code/Code_Main";

struct ZVStringBlock::Header {
    int64_t holds;  // the strings made in the block and not yet freed, and the maker while it makes them
};

namespace {

// A string of a ZVStringBlock: the block it lies in, then its holder, then its text and a zero
// byte, padded to the next entry's alignment.
struct BorrowedEntry {
    ZVStringBlock::Header* block;
    RefString holder;
};
static_assert(offsetof(BorrowedEntry, holder) + sizeof(RefString) == sizeof(BorrowedEntry));

constexpr size_t EntrySize(size_t length) {
    return (sizeof(BorrowedEntry) + length + 1 + alignof(BorrowedEntry) - 1) & ~(alignof(BorrowedEntry) - 1);
}

ZVStringBlock::Header* BlockOf(const RefString* holder) {
    return reinterpret_cast<const BorrowedEntry*>(reinterpret_cast<const char*>(holder) -
                                                  offsetof(BorrowedEntry, holder))
        ->block;
}

// Drops one hold of the block; the last frees it. The value lock is held.
void ReleaseBlock(ZVStringBlock::Header* block) {
    if (--block->holds == 0) ZVFree(block);
}

}  // namespace

// A holder made by NewHolderWithText carries its text right after itself, in one block: the
// holders that point at a text of their own are never placed there (SeparateHolder).
static const char* CarriedText(const RefString* holder) {
    return reinterpret_cast<const char*>(holder + 1);
}

void _RefThing<const char*>::Destroy() {
    LOCK_RVALUE_MUTEX();
    if (IsBorrowed()) {
        // Holder and text lie in their block: the block goes with the last of its strings.
        ZVStringBlock::Header* block = BlockOf(this);
        m_text = nullptr;
        m_length = 0;
        this->~_RefThing();
        ReleaseBlock(block);
    } else {
        bool carried = m_text == CarriedText(this);
        if (!carried && !IsConstant()) ZVFree(const_cast<char*>(m_text));
        m_text = nullptr;
        m_length = 0;
        this->~_RefThing();
        ZVFree(this);
    }
    UNLOCK_RVALUE_MUTEX();
}

// A holder in a block of its own, from the same heap as the texts (so that a holder may sit right
// before a text made apart: SeparateHolder).
static RefString* NewHolder(const char* text, int32_t references, int32_t length) {
    void* block = ZVAlloc(sizeof(RefString));
    if (block == nullptr) throw std::bad_alloc();  // the memory manager has reported the failure
    return new (block) RefString{text, references, length};
}

static int32_t TextLength(const char* text) {
    return text ? ZVStringLengthWord(strlen(text)) : 0;
}

// A new copy of a followed by b (a missing text counts as empty; both missing give null), with
// the copy's length.
static char* JoinTexts(const char* a, const char* b, size_t* length) {
    size_t lengthA = a != nullptr ? strlen(a) : 0;
    size_t lengthB = b != nullptr ? strlen(b) : 0;
    *length = lengthA + lengthB;
    if (a == nullptr && b == nullptr) return nullptr;
    char* joined = static_cast<char*>(ZVAlloc(*length + 1));
    if (joined == nullptr) {  // the memory manager has reported the failure
        *length = 0;
        return nullptr;
    }
    if (lengthA != 0) memcpy(joined, a, lengthA);
    if (lengthB != 0) memcpy(joined + lengthA, b, lengthB);
    joined[*length] = '\0';
    return joined;
}

// A new holder with one reference and room for `length` bytes and a zero byte after itself, its
// text: one allocation for both. The caller fills the text. Null when the memory manager has
// reported a failure.
static RefString* NewHolderWithRoom(size_t length) {
    if (length > kMostStringLength) length = kMostStringLength;
    memLogPushContext("string copy");
    void* block = ZVAlloc(sizeof(RefString) + length + 1);
    memLogPopContext();
    if (block == nullptr) return nullptr;
    char* text = reinterpret_cast<char*>(static_cast<RefString*>(block) + 1);
    text[length] = '\0';
    return new (block) RefString{text, 1, static_cast<int32_t>(length)};
}

// A holder for a text allocated on its own (or null). A block whose text lies right after its
// holder is one block (CarriedText), so such a holder is never placed right before its text: a
// second one is taken while the first still holds that place.
static RefString* SeparateHolder(const char* text, int32_t length) {
    RefString* holder = NewHolder(text, 1, length);
    if (text != nullptr && text == CarriedText(holder)) {
        RefString* moved = NewHolder(text, 1, length);
        ZVFree(holder);
        holder = moved;
    }
    return holder;
}

// A new holder with one reference owning a copy of the bytes (null text: the empty string's
// missing text, as before).
static RefString* NewHolderWithText(const char* text, size_t length) {
    RefString* holder = NewHolderWithRoom(length);
    if (holder == nullptr) return NewHolder(nullptr, 1, 0);
    if (holder->Length() != 0)
        memcpy(const_cast<char*>(holder->m_text), text, static_cast<size_t>(holder->Length()));
    return holder;
}

static RefString* NewOwnedHolder(const char* text) {
    if (text == nullptr) return NewHolder(nullptr, 1, 0);
    return NewHolderWithText(text, strlen(text));
}

static RefString* NewHolderFrom(const RefString* source) {
    if (source == nullptr || source->m_text == nullptr) return NewHolder(nullptr, 1, 0);
    if (source->IsConstant()) return NewHolder(source->m_text, 1, source->m_length);
    return NewHolderWithText(source->m_text, static_cast<size_t>(source->Length()));
}

static void StoreHolder(RValue* value, RefString* holder) {
    value->pRefString = holder;
    value->kind = VALUE_STRING;
}

// Releases what the value held, then makes it a string of the holder (made beforehand, as
// its text may belong to what is released).
static void ReplaceWithHolder(RValue* value, RefString* holder) {
    FREE_RValue(value);
    RValue_SetUndefined(value);
    StoreHolder(value, holder);
}

void ZVCreateString(RValue* value, const char* text) {
    ReplaceWithHolder(value, NewOwnedHolder(text));
}

void ZVSetString(RValue* value, const char* text) {
    StoreHolder(value, NewOwnedHolder(text));
}

namespace {

struct RefStringFileState {
    // The holder of each constant text, made at its first use and kept for the whole run: a text
    // used again shares it instead of a new holder each time. Keyed by the text's address (constant
    // texts live as long as the program); a text whose length no longer matches its holder gets a
    // new one.
    CHashMap<const void*, RefString*, 7>* constantHolders = nullptr;
};
RefStringFileState g_refString;

RefString* ConstantHolder(const char* text) {
    int32_t length = TextLength(text) | kConstantStringBit;
    if (g_refString.constantHolders == nullptr)
        g_refString.constantHolders = new CHashMap<const void*, RefString*, 7>();
    if (auto* element = g_refString.constantHolders->FindElement(text);
        element != nullptr && element->v->m_length == length) {
        return element->v;
    }
    // The table keeps one reference, so the holder is never freed (a replaced one stays with the
    // values that share it).
    RefString* holder = NewHolder(text, 1, length);
    g_refString.constantHolders->Insert(text, holder);
    return holder;
}

}  // namespace

void ZVConstString(RValue* value, const char* text) {
    RefString* holder = text != nullptr ? ConstantHolder(text) : NewHolder(nullptr, 0, 0);
    holder->inc();
    FREE_RValue(value);
    RValue_SetUndefined(value);
    StoreHolder(value, holder);
}

void ZVCreateString(RValue* value, const RefString* source) {
    ReplaceWithHolder(value, NewHolderFrom(source));
}

void ZVSetString(RValue* value, const RefString* source) {
    StoreHolder(value, NewHolderFrom(source));
}

namespace {

// A text and its length, one part of a join.
struct JoinPart {
    const char* text;
    size_t length;
};

// The join of texts of known lengths, left to right (a null text adds nothing; only null texts
// give the empty string's missing text). A join longer than a string holds is cut.
void JoinTexts(RValue* value, const JoinPart* parts, size_t count) {
    size_t length = 0;
    bool anyText = false;
    for (size_t i = 0; i < count; ++i) {
        if (parts[i].text == nullptr) continue;
        anyText = true;
        length += std::min(parts[i].length, kMostStringLength - length);
    }
    if (!anyText) {
        ReplaceWithHolder(value, NewHolder(nullptr, 1, 0));
        return;
    }
    RefString* holder = NewHolderWithRoom(length);
    if (holder == nullptr) {
        holder = NewHolder(nullptr, 1, 0);
    } else {
        char* joined = const_cast<char*>(holder->m_text);
        size_t at = 0;
        for (size_t i = 0; i < count && at < length; ++i) {
            if (parts[i].text == nullptr) continue;
            size_t take = std::min(parts[i].length, length - at);
            if (take != 0) memcpy(joined + at, parts[i].text, take);
            at += take;
        }
    }
    ReplaceWithHolder(value, holder);
}

JoinPart PartOf(const RefString* holder) {
    const char* text = RefString_Text(holder);
    return {text, text != nullptr ? static_cast<size_t>(holder->Length()) : 0};
}

}  // namespace

void ZVCreateJoinedString(RValue* value, const char* a, const char* b) {
    const JoinPart parts[] = {{a, a != nullptr ? strlen(a) : 0}, {b, b != nullptr ? strlen(b) : 0}};
    JoinTexts(value, parts, 2);
}

void ZVCreateJoinedString(RValue* value, const RefString* a, const RefString* b) {
    const JoinPart parts[] = {PartOf(a), PartOf(b)};
    JoinTexts(value, parts, 2);
}

void ZVCreateJoinedStrings(RValue* value, const RValue* const* strings, size_t count) {
    JoinPart few[16];
    std::vector<JoinPart> many;
    JoinPart* parts = few;
    if (count > std::size(few)) {
        many.resize(count);
        parts = many.data();
    }
    for (size_t i = 0; i < count; ++i) parts[i] = PartOf(strings[i]->pRefString);
    JoinTexts(value, parts, count);
}

void ZVCreateString(RValue* value, const char* bytes, size_t length) {
    ReplaceWithHolder(value, NewHolderWithText(bytes, length));
}

void ZVCreateStringInBlock(RValue* value, void* block, size_t length) {
    char* text = reinterpret_cast<char*>(static_cast<RefString*>(block) + 1);
    ReplaceWithHolder(value, new (block) RefString{text, 1, ZVStringLengthWord(length)});
}

char* ZVStringRoomInPlace(RValue* value, size_t length) {
    if (value->Kind() != VALUE_STRING) return nullptr;
    RefString* holder = value->pRefString;
    if (holder == nullptr || holder->m_refCount != 1 || holder->IsConstant() || holder->IsBorrowed() ||
        holder->m_text != CarriedText(holder) || length > static_cast<size_t>(holder->Length()))
        return nullptr;
    return const_cast<char*>(holder->m_text);
}

void ZVEndStringInPlace(RValue* value, size_t length) {
    RefString* holder = value->pRefString;
    const_cast<char*>(holder->m_text)[length] = '\0';
    holder->m_length = ZVStringLengthWord(length);
}

RefString* ZVNewStringHolder(const char* bytes, size_t length) {
    return NewHolderWithText(bytes, length);
}

void ZVCreateStringTaking(RValue* value, char* text, size_t length) {
    if (text == nullptr) length = 0;
    ReplaceWithHolder(value, SeparateHolder(text, ZVStringLengthWord(length)));
}

ZVStringBlock::ZVStringBlock(size_t count, size_t textBytes) {
    // Each entry takes at most EntrySize(0) bytes beside its text.
    constexpr size_t kMostEntries = (SIZE_MAX / 2) / EntrySize(0);
    if (count == 0 || count > kMostEntries || textBytes > SIZE_MAX / 2) return;
    size_t room = EntrySize(0) * count + textBytes;
    memLogPushContext("string block");
    void* block = ZVAlloc(sizeof(Header) + room);
    memLogPopContext();
    if (block == nullptr) return;  // the memory manager has reported the failure: ordinary strings
    m_block = new (block) Header{1};
    m_next = reinterpret_cast<char*>(m_block + 1);
    m_end = m_next + room;
}

ZVStringBlock::~ZVStringBlock() {
    if (m_block == nullptr) return;
    LOCK_RVALUE_MUTEX();
    ReleaseBlock(m_block);
    UNLOCK_RVALUE_MUTEX();
}

void ZVStringBlock::Make(RValue* value, const char* bytes, size_t length) {
    size_t size = EntrySize(length);
    if (m_block == nullptr || length > kMostStringLength || static_cast<size_t>(m_end - m_next) < size) {
        ZVCreateString(value, bytes, length);
        return;
    }
    char* text = m_next + sizeof(BorrowedEntry);
    auto* entry =
        new (m_next) BorrowedEntry{m_block, {text, 1, static_cast<int32_t>(length) | kBorrowedStringBit}};
    m_next += size;
    if (length != 0) memcpy(text, bytes, length);
    text[length] = '\0';
    ++m_block->holds;  // counted without the lock, as references are (strings live on the main thread)
    ReplaceWithHolder(value, &entry->holder);
}

char* ZVStrDup(const char* text) {
    if (text == nullptr) return nullptr;
    size_t length = strlen(text);
    memLogPushContext("string copy");
    char* copy = static_cast<char*>(ZVAlloc(length + 1));
    memLogPopContext();
    memcpy(copy, text, length + 1);
    return copy;
}

void ZVStrFree(const char* text) {
    ZVFree(const_cast<char*>(text));
}

char* ZVVQL_AddString(const char* a, const char* b) {
    size_t length;
    return JoinTexts(a, b, &length);
}

size_t ZVstrnlen(const char* buffer, size_t max) {
    const void* zero = memchr(buffer, 0, max);
    return zero ? static_cast<size_t>(static_cast<const char*>(zero) - buffer) : max;
}

void* ZVAlloc(size_t size) {
    return MemoryManager::Alloc(size, kRuntimeFile, __LINE__, false);
}

void* ZVRealloc(void* block, size_t size) {
    return MemoryManager::ReAlloc(block, size, kRuntimeFile, __LINE__, false);
}

void ZVFree(void* block) {
    MemoryManager::Free(block);
}
