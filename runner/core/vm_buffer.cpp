/*
 * Prepares bytecode for execution, assembles it, and traces it back to source lines. Conversion
 * walks the code bytes once to count instructions and once to fill a handler table, a
 * word-to-instruction map and a quick-form table, which a cache keyed by code address shares
 * between buffers and counts users for. The handlers in g_instructions have to be installed before
 * a buffer is converted, because their pointers are copied into its table. The writer appends
 * words to a block that moves when it grows. The line look-ups go from byte offset to debug record
 * to character position, and from there to line text or number.
 */
#include "runner/core/vm_buffer.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runner/core/ref_string.h"
#include "runner/core/utf8.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/hash_map.h"
#include "runner/platform/memory_manager.h"

const int32_t g_paramSize[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
VMInstructionSet g_instructions;
VmBufferState g_VmBuffer;
VMHooks g_VMHooks;

// Only the low nibble counts, so 0x15 is read as type 5 and gives 4. Type 7 gives 0 here, although
// its table entry, which VM_InstructionSize reads directly, is 4.
int32_t ParamSize(int32_t type) {
    int32_t low = type & 0xF;
    return low <= 6 ? g_paramSize[low] : 0;
}

// Takes the whole value, not its low nibble: 0x15 gives 0. Types 5 and 6 are wider on the stack
// (16 and 8 bytes) than as operands (4 each).
int32_t ParamSizeOnStack(int32_t type) {
    static constexpr int32_t kSizes[7] = {8, 4, 4, 8, 4, 16, 8};
    return type >= 0 && type <= 6 ? kSizes[type] : 0;
}

namespace {

// Copying the bytes avoids any demand on the alignment of the code address.
uint32_t LoadWord(const unsigned char* at) {
    uint32_t word;
    memcpy(&word, at, sizeof(word));
    return word;
}

// The tables made for one run of code bytes, shared by every buffer over those bytes. They live
// while any of those buffers holds them (a buffer that only borrows them may outlive the one that
// made them), so none is used after it is freed.
struct ConvertedTables {
    VMInstruction* handlers;
    int32_t* offsetMap;
    uint8_t* quickForms;
    int32_t users;
};
using ConversionCache = CHashMap<unsigned char*, ConvertedTables*, 3>;

// The map is allocated once and never destroyed, so buffers that go away during program exit can
// still give up their tables.
ConversionCache& Conversions() {
    static ConversionCache* cache = new ConversionCache();
    return *cache;
}

// Picks a faster handler when the word has the exact shape it serves and that handler is
// installed; everything else falls through to the opcode's general entry. The choice is fixed at
// conversion, so a handler installed later does not reach tables already made.
VMInstruction HandlerFor(uint32_t word, const unsigned char* operand, const unsigned char* end) {
    uint32_t opcode = VM_Opcode(word);
    // Matches an operand flag, both types 5 and immediate 0xFFF9 (-7). The mask leaves out the
    // opcode bits because they were compared just before.
    if (opcode == eVMO_Pop && (word & 0x40FFFFFFu) == 0x4055FFF9u &&
        g_instructions.popLocalVariable != nullptr)
        return g_instructions.popLocalVariable;
    // Type 1 must be 2, type 2 must be 5 and mode bits 8-11 must be 0: 0x07520000 matches,
    // 0x07520100 does not.
    if (opcode == eVMO_Conv && (word & 0x00FF0F00u) == 0x00520000u &&
        g_instructions.convIntToVariable != nullptr)
        return g_instructions.convIntToVariable;
    // The function number is the operand, so it is read only if its four bytes lie inside the
    // code. A call cut off by the end keeps the general handler.
    if (opcode == eVMO_Call && VM_Type1(word) == eVMT_Int && (word & kVMOperandFlag) != 0 &&
        operand + 4 <= end) {
        int32_t function = static_cast<int32_t>(LoadWord(operand));
        // Function 99999 goes to the library handler and 100000 to the script handler; 499999 and
        // numbers above 500000 stay with the general one.
        if (function < 100000) {
            if (g_instructions.callLibrary != nullptr) return g_instructions.callLibrary;
        } else if (function <= 500000 && function != 499999) {
            if (g_instructions.callScript != nullptr) return g_instructions.callScript;
        }
    }
    return g_instructions.opcodes[opcode];
}

}  // namespace

VMBuffer::VMBuffer(unsigned char* code, int32_t size, int32_t locals, int32_t arguments, bool ownsCode)
    : m_size(size), m_numLocals(locals), m_arguments(arguments), m_pBuffer(code), m_ownsCode(ownsCode) {}

VMBuffer::~VMBuffer() {
    // The tables are looked up by the address of the code, so they are released while the bytes
    // still exist.
    freeBuffer();
    bool inGameData = m_pBuffer != nullptr && g_GameDataFile.WADBaseAddress != nullptr &&
                      m_pBuffer >= g_GameDataFile.WADBaseAddress && m_pBuffer <= g_GameDataFile.WADEndAddress;
    if (m_ownsCode && !inGameData) delete[] m_pBuffer;
}

// Does nothing on a buffer that is already converted. The cache compares addresses, not contents
// or sizes, so buffers sharing an address must describe the same unchanged code.
void VMBuffer::convertBuffer() {
    if (m_pConvertedBuffer != nullptr) return;
    ConversionCache& cache = Conversions();
    if (ConversionCache::Element* found = cache.FindElement(m_pBuffer)) {
        ConvertedTables* tables = found->v;
        ++tables->users;
        m_pConvertedBuffer = tables->handlers;
        m_pJumpBuffer = tables->offsetMap;
        m_pQuickForms = tables->quickForms;
        return;
    }
    // A size that is not a multiple of 4 is rounded down, 10 to 8, and a negative one counts as 0,
    // so every word read at an offset below it is whole.
    int32_t size = m_size > 0 ? m_size & ~3 : 0;
    int32_t count = 0;
    for (int32_t offset = 0; offset < size; ++count)
        offset += VM_InstructionSize(LoadWord(m_pBuffer + offset));

    // No line here writes the extra entry. The trailing null, like the map's closing 0, comes from
    // the allocation being cleared.
    auto* handlers = static_cast<VMInstruction*>(MemoryManager::Alloc(
        sizeof(VMInstruction) * static_cast<size_t>(count + 1), __FILE__, __LINE__, true));
    int32_t words = size / 4;
    auto* map = static_cast<int32_t*>(
        MemoryManager::Alloc(sizeof(int32_t) * static_cast<size_t>(words + 1), __FILE__, __LINE__, true));
    // Operand words keep the -1. A 12-byte push of a double followed by a 4-byte instruction gives
    // 0, -1, -1, 1.
    for (int32_t k = 0; k < words; ++k) map[k] = -1;
    const unsigned char* end = m_pBuffer + size;
    int32_t index = 0;
    for (int32_t offset = 0; offset < size; ++index) {
        uint32_t word = LoadWord(m_pBuffer + offset);
        map[offset / 4] = index;
        handlers[index] = HandlerFor(word, m_pBuffer + offset + 4, end);
        offset += VM_InstructionSize(word);
    }
    auto* forms =
        static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(words + 1), __FILE__, __LINE__, true));
    if (g_instructions.quickForms != nullptr) g_instructions.quickForms(m_pBuffer, size, map, forms);
    // This buffer is the first user. The count must match the number of buffers holding the
    // tables, since the last one to leave frees them.
    cache.Insert(m_pBuffer, new ConvertedTables{handlers, map, forms, 1});
    m_pConvertedBuffer = handlers;
    m_pJumpBuffer = map;
    m_pQuickForms = forms;
}

// Each converted buffer gives up its share once; the null test makes a second call harmless to the
// count. The tables are freed only when the last user leaves, and m_pBuffer must still be the
// address they were stored under.
void VMBuffer::freeBuffer() {
    if (m_pConvertedBuffer == nullptr) return;
    ConversionCache& cache = Conversions();
    ConversionCache::Element* found = cache.FindElement(m_pBuffer);
    m_pConvertedBuffer = nullptr;
    m_pJumpBuffer = nullptr;
    m_pQuickForms = nullptr;
    if (found == nullptr || --found->v->users > 0) return;
    ConvertedTables* tables = found->v;
    MemoryManager::Free(tables->handlers);
    MemoryManager::Free(tables->offsetMap);
    MemoryManager::Free(tables->quickForms);
    delete tables;
    cache.Delete(m_pBuffer);
}

// ---------------------------------------------------------------------------------------------
// The code writer

VMWriteBuffer::VMWriteBuffer(int32_t capacity) {
    // Refused before the cast to size_t, which would turn a negative number into a huge request.
    // Capacity 0 still allocates one byte, so the pointer is never null.
    if (capacity < 0) throw std::bad_alloc();
    m_pBuffer = new unsigned char[static_cast<size_t>(capacity > 0 ? capacity : 1)];
    m_ownsCode = true;
    m_pCurrent = m_pBuffer;
    m_size = capacity;
}

// Growth moves the block, so addresses taken from m_pBuffer earlier are no longer valid. With 12
// of 16 bytes written and 8 more wanted, capacity becomes 32.
void VMWriteBuffer::Reserve(int32_t bytes) {
    int32_t written = Written();
    if (m_size - written >= bytes) return;
    // Doubling in 64 bits cannot wrap before the limit test below, and starting from 1 lets a zero
    // capacity grow. The throw comes before anything is changed.
    int64_t capacity = m_size > 0 ? m_size : 1;
    while (capacity - written < bytes) capacity *= 2;
    if (capacity > INT32_MAX) throw std::bad_alloc();
    auto* grown = new unsigned char[static_cast<size_t>(capacity)];
    memcpy(grown, m_pBuffer, static_cast<size_t>(written));
    // Tables made for the old block are stored under its address and must go before it is deleted.
    freeBuffer();
    delete[] m_pBuffer;
    m_pBuffer = grown;
    m_pCurrent = grown + written;
    m_size = static_cast<int32_t>(capacity);
}

// Each argument must be a 32-bit integer. A float would be promoted to double and a 64-bit value
// would not match the type read here, so the AddVal forms split or convert first.
void VMWriteBuffer::Add(int count, ...) {
    Reserve(4 * count);
    va_list words;
    va_start(words, count);
    for (int i = 0; i < count; ++i) {
        uint32_t word = va_arg(words, uint32_t);
        memcpy(m_pCurrent, &word, sizeof(word));
        m_pCurrent += 4;
    }
    va_end(words);
}

// The low half goes first: 1.0 is 0x3FF0000000000000 and is written as 0, then 0x3FF00000.
void VMWriteBuffer::AddVal(double value) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof(bits));
    Add(2, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32));
}

void VMWriteBuffer::AddVal(float value) {
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    Add(1, bits);
}

void VMWriteBuffer::AddVal(int32_t value) {
    Add(1, static_cast<uint32_t>(value));
}

void VMWriteBuffer::AddVal(int64_t value) {
    uint64_t bits = static_cast<uint64_t>(value);
    Add(2, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32));
}

void VMWriteBuffer::AddVal(bool value) {
    Add(1, value ? 1u : 0u);
}

// ---------------------------------------------------------------------------------------------
// Line information

namespace {

// One line of a source text: where it starts (the position of the line feed before it, 0 for the
// first line), its number and the file a "#line" directive named for it.
struct LineRecord {
    int32_t first;
    int32_t line;
    const char* fileName;
};

// The lines of one source text, made on its first look-up and kept for the run.
struct SScriptCacheInfo {
    int32_t count;        // line feeds + 1
    int32_t length;       // bytes
    LineRecord* records;  // count + 1: a record per line and the closing one
};

CHashMap<void*, SScriptCacheInfo*, 7>& SourceLines() {
    static auto* cache = new CHashMap<void*, SScriptCacheInfo*, 7>();
    return *cache;
}

constexpr char kLineDirective[] = "#line ";

SScriptCacheInfo* BuildLines(const char* source) {
    int32_t length = static_cast<int32_t>(strlen(source));
    int32_t feeds = 0;
    for (const char* p = source; *p != '\0';) {
        if (utf8_extract_char(&p) == '\n') ++feeds;
    }
    auto* info = new SScriptCacheInfo{feeds + 1, length, new LineRecord[static_cast<size_t>(feeds) + 2]};
    LineRecord* out = info->records;
    *out++ = LineRecord{0, 1, nullptr};
    int32_t position = 0;
    int32_t line = 1;
    const char* file = nullptr;
    for (const char* p = source; *p != '\0'; ++position) {
        const char* at = p;
        if (utf8_extract_char(&p) != '\n') continue;
        // The directive counts when it begins at the second character after the line feed.
        const char* directive = at + 1;
        if (*directive != '\0') directive += utf8_char_length(directive);
        if (*directive != '\0' && strncmp(directive, kLineDirective, 6) == 0) {
            const char* name = directive + 6;
            size_t nameLength = 0;
            while (name[nameLength] != '\0' && name[nameLength] != ' ') ++nameLength;
            // The cached records point at this copy, so it is kept as long as they are.
            char* copy = static_cast<char*>(malloc(nameLength + 1));
            memcpy(copy, name, nameLength);
            copy[nameLength] = '\0';
            file = copy;
            line = atoi(name + nameLength) - 1;
        }
        ++line;
        *out++ = LineRecord{position, line, file};
    }
    *out = LineRecord{position, line, nullptr};
    return info;
}

// The key is the address of the text, so a source must stay unchanged at its address once it has
// been looked up.
SScriptCacheInfo* LinesOf(const char* source) {
    auto& cache = SourceLines();
    void* key = const_cast<char*>(source);
    if (auto* found = cache.FindElement(key)) return found->v;
    SScriptCacheInfo* info = BuildLines(source);
    cache.Insert(key, info);
    return info;
}

}  // namespace

namespace VM {

// With records at 0, 8 and 20, offset 12 gives the second and offset 25 the last. Among equal
// offsets the later record wins. The result points into the table's own bytes and lives no longer
// than they do.
VMDebugInfo* DebugInfo(VMBuffer* lines, int offset) {
    if (lines == nullptr || lines->m_size < 8 || lines->m_pBuffer == nullptr) return nullptr;
    auto* records = reinterpret_cast<VMDebugInfo*>(lines->m_pBuffer);
    int32_t count = lines->m_size / 8;
    if (offset < records[0].offset) return nullptr;
    for (int32_t i = 0; i + 1 < count; ++i) {
        if (records[i + 1].offset > offset) return &records[i];
    }
    return &records[count - 1];
}

const char* DebugLine(VMDebugInfo* record, const char* source) {
    static char line[256];
    if (record == nullptr || source == nullptr) return kUnknownSourceLine;
    int32_t characters = utf8_strlen(source);
    // A position beyond the text falls back to its last character. For an empty text this gives
    // -1, the loop does not run and the line is empty.
    int32_t position = record->position > characters ? characters - 1 : record->position;
    const char* start = source;
    const char* p = source;
    for (int32_t i = 0; i < position && *p != '\0'; ++i) {
        if (utf8_extract_char(&p) == '\n') start = p;
    }
    // Whole characters only: the copy ends before a character that would not fit.
    size_t written = 0;
    for (const char* q = start; *q != '\0' && *q != '\n' && written < 255;) {
        int size = utf8_char_length(q);
        // One byte of the 256 is kept for the terminator: after 254 bytes a two-byte character is
        // left out whole.
        if (written + static_cast<size_t>(size) > 255) break;
        memcpy(line + written, q, static_cast<size_t>(size));
        written += static_cast<size_t>(size);
        q += size;
    }
    line[written] = '\0';
    return line;
}

// Binary search for the record whose span holds the position. A negative position runs the search
// out and gives -1, as does any position in an empty source. *fileName is left untouched when the
// line has no name, so the caller should set it beforehand.
int DebugLineNumber(VMDebugInfo* record, const char* source, char** fileName) {
    if (record == nullptr || source == nullptr) return -1;
    SScriptCacheInfo* info = LinesOf(source);
    int32_t position = record->position;
    int32_t lo = 0;
    int32_t hi = info->count - 1;
    // Reading record mid + 1 is valid even for the last line, because the closing record follows
    // it.
    while (lo <= hi) {
        int32_t mid = lo + (hi - lo) / 2;
        const LineRecord& r = info->records[mid];
        if (position < r.first) {
            hi = mid - 1;
        } else if (position >= info->records[mid + 1].first && mid + 1 < info->count) {
            lo = mid + 1;
        } else if (position >= info->records[mid + 1].first) {
            return -1;  // at or past the closing record
        } else {
            if (fileName != nullptr && r.fileName != nullptr) *fileName = ZVStrDup(r.fileName);
            return r.line;
        }
    }
    return -1;
}

}  // namespace VM
