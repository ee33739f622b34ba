#include "runner/core/ref_string.h"

#include <cstring>

#include "runner/core/value_lock.h"
#include "runner/platform/hash_map.h"
#include "runner/platform/memory_manager.h"

// Allocations of the runtime are tagged with its main source file.
static constexpr const char* kRuntimeFile = "Files/Code/Code_Main";
static constexpr int32_t kConstantBit = INT32_MIN;  // bit 31 of m_length

void _RefThing<const char*>::Destroy() {
    LOCK_RVALUE_MUTEX();
    if (!IsConstant()) ZVFree(const_cast<char*>(m_text));
    m_text = nullptr;
    m_length = 0;
    delete this;
    UNLOCK_RVALUE_MUTEX();
}

static int32_t TextLength(const char* text) {
    return text ? static_cast<int32_t>(strlen(text) & 0x7FFFFFFF) : 0;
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

// A new holder with one reference owning a copy of the text.
static RefString* NewOwnedHolder(const char* text) {
    return new RefString{ZVStrDup(text), 1, TextLength(text)};
}

static RefString* NewHolderFrom(const RefString* source) {
    if (source == nullptr) return new RefString{nullptr, 1, 0};
    if (source->IsConstant()) return new RefString{source->m_text, 1, source->m_length};
    return new RefString{ZVStrDup(source->m_text), 1, source->m_length};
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

// The holder of each constant text, made at its first use and kept for the whole run: a text
// used again shares it instead of a new holder each time. Keyed by the text's address (constant
// texts live as long as the program); a text whose length no longer matches its holder gets a
// new one.
CHashMap<const void*, RefString*, 7>* g_pConstantHolders = nullptr;

RefString* ConstantHolder(const char* text) {
    int32_t length = TextLength(text) | kConstantBit;
    if (g_pConstantHolders == nullptr) g_pConstantHolders = new CHashMap<const void*, RefString*, 7>();
    if (auto* element = g_pConstantHolders->FindElement(text);
        element != nullptr && element->v->m_length == length) {
        return element->v;
    }
    // The table keeps one reference, so the holder is never freed (a replaced one stays with the
    // values that share it).
    RefString* holder = new RefString{text, 1, length};
    g_pConstantHolders->Insert(text, holder);
    return holder;
}

}  // namespace

void ZVConstString(RValue* value, const char* text) {
    RefString* holder = text != nullptr ? ConstantHolder(text) : new RefString{nullptr, 0, 0};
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

void ZVCreateJoinedString(RValue* value, const char* a, const char* b) {
    size_t length;
    char* joined = JoinTexts(a, b, &length);
    ReplaceWithHolder(value, new RefString{joined, 1, static_cast<int32_t>(length & 0x7FFFFFFF)});
}

void ZVCreateStringTaking(RValue* value, char* text, size_t length) {
    if (text == nullptr) length = 0;
    ReplaceWithHolder(value, new RefString{text, 1, static_cast<int32_t>(length & 0x7FFFFFFF)});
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
