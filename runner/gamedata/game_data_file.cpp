/*
 * Walks the chunks of a game-data buffer and reads its records with every range checked first. A
 * GameDataReader passes its reads and skips through Take, which checks its own range and charges
 * the bytes to the GameDataFile; references go on to Resolve or String, which check against the
 * whole file. Failures meet in one shared record, so a caller may read on and test the outcome
 * later. That record outlives a change of file, so GameData_ClearError has to come before a new
 * load.
 */
#include "runner/gamedata/game_data_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "runner/platform/console.h"
#include "runner/platform/platform_hooks.h"

GameDataFile g_GameData;
GameDataFileState g_GameDataFile;

namespace {
struct LoadFailureState {
    // The first failure of the current load; empty while none was met.
    char failure[512];
    bool failed = false;
    bool scriptError = false;  // the failure is reported as a script error
};
LoadFailureState g_loadFailure;

// Shown in the message window when a load fails on a damaged file.
constexpr const char* kLoadFailureFormat = "Unable to load the game data: %s";

// Keeps the first failure of the load; later ones are its consequences.
__attribute__((format(printf, 2, 0))) void RecordFailure(bool scriptError, const char* format, va_list args) {
    if (g_loadFailure.failed) return;
    g_loadFailure.failed = true;
    g_loadFailure.scriptError = scriptError;
    // A message over 511 characters is cut, and still ends with a 0.
    vsnprintf(g_loadFailure.failure, sizeof(g_loadFailure.failure), format, args);
}

// Copies the bytes because p may have any alignment. The value is in the host's byte order, which
// must be little-endian for tags to equal those of ChunkTag.
uint32_t LoadU32(const uint8_t* p) {
    uint32_t value;
    memcpy(&value, p, sizeof(value));
    return value;
}
}  // namespace

ChunkTagText::ChunkTagText(uint32_t tag) {
    for (int i = 0; i < 4; ++i) {
        // The first character sits in the lowest byte: 0x4D524F46 gives F, O, R, M.
        char c = static_cast<char>((tag >> (8 * i)) & 0xFF);
        // A damaged tag may hold any byte; keep the text printable.
        text[i] = c >= 32 && c < 127 ? c : '?';
    }
    text[4] = 0;
}

void GameData_SetFile(uint8_t* buffer, uint32_t length) {
    if (buffer == nullptr) length = 0;
    // A new object also drops the work count and the claimed ranges of the file before. Readers
    // point to the file object, so one built on g_GameData earlier would now read the new buffer
    // with its old range.
    g_GameData = GameDataFile(buffer, length);
    g_GameDataFile.WADBaseAddress = buffer;
    g_GameDataFile.WADEndAddress = buffer != nullptr ? buffer + length : nullptr;
}

void GameData_Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    RecordFailure(false, format, args);
    va_end(args);
}

void GameData_FailWithScriptError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    RecordFailure(true, format, args);
    va_end(args);
}

// The flag belongs to the first failure: a script error that comes after an ordinary failure
// leaves this false.
bool GameData_FailureIsScriptError() {
    return g_loadFailure.failed && g_loadFailure.scriptError;
}

bool GameData_Failed() {
    return g_loadFailure.failed;
}

const char* GameData_Error() {
    return g_loadFailure.failed ? g_loadFailure.failure : "";
}

void GameData_ClearError() {
    g_loadFailure.failed = false;
    g_loadFailure.scriptError = false;
    g_loadFailure.failure[0] = 0;
}

void GameData_ReportFailure() {
    // Room for the 30 characters of the prefix, up to 511 of the message and the terminator.
    char text[640];
    snprintf(text, sizeof(text), kLoadFailureFormat, GameData_Error());
    rel_csol->Output("%s\n", text);
    ShowFatalMessage(text);
}

// False means either the end or a failure, so a walk has to ask GameData_Failed to tell them
// apart. On a failure neither offset nor chunk is changed.
bool GameDataFile::NextChunk(uint32_t& offset, GameDataChunk& chunk) const {
    if (offset >= m_length) return false;
    // Chunks follow each other without padding here, so a length that is no multiple of 4 shows up
    // at the next call: 5 bytes at offset 8 lead to offset 21.
    if (offset % 4 != 0) {
        GameData_Fail("the chunk at offset %u is not aligned to 4 bytes", offset);
        return false;
    }
    if (m_length - offset < 8) {
        GameData_Fail("the chunk header at offset %u runs past the end of the file (%u bytes)", offset,
                      m_length);
        return false;
    }
    uint32_t tag = LoadU32(m_base + offset);
    uint32_t length = LoadU32(m_base + offset + 4);
    // The header check above keeps this subtraction from wrapping. In a file of 100 bytes a chunk
    // at 80 may hold up to 12; adding a huge length to the offset instead could wrap and pass.
    if (length > m_length - offset - 8) {
        GameData_Fail("chunk \"%s\" at offset %u: its %u bytes run past the end of the file (%u bytes)",
                      ChunkTagText(tag).text, offset, length, m_length);
        return false;
    }
    chunk.tag = tag;
    chunk.offset = offset + 8;
    chunk.length = length;
    chunk.payload = m_base + offset + 8;
    offset += 8 + length;
    return true;
}

uint8_t* GameDataFile::Resolve(uint32_t offset, uint32_t size, const char* what) const {
    if (offset == 0) return nullptr;
    if (!Contains(offset, size)) {
        GameData_Fail("%s: %u bytes at offset %u lie outside the file (%u bytes)", what, size, offset,
                      m_length);
        return nullptr;
    }
    return m_base + offset;
}

const char* GameDataFile::String(uint32_t offset, const char* what) const {
    if (offset == 0) return nullptr;
    if (offset >= m_length) {
        GameData_Fail("%s: the text at offset %u lies outside the file (%u bytes)", what, offset, m_length);
        return nullptr;
    }
    const void* end = memchr(m_base + offset, 0, m_length - offset);
    if (end == nullptr) {
        GameData_Fail("%s: the text at offset %u has no end inside the file", what, offset);
        return nullptr;
    }
    // The search has read the text and its terminator, so "abc" costs 4, and costs it again at
    // each call.
    if (!Charge(static_cast<const uint8_t*>(end) - (m_base + offset) + 1u, what)) return nullptr;
    return reinterpret_cast<const char*>(m_base + offset);
}

// Returns false so that Charge can pass it straight on. For a file of 1000 bytes the limit is 32 *
// 1000 + 1048576 = 1080576; the count never goes down, so later charges fail too.
bool GameDataFile::RefuseWork(const char* what) const {
    GameData_Fail(
        "%s: reading the game data would take more than %llu bytes of work for its %u bytes: offsets name "
        "the same data again and again",
        what, static_cast<unsigned long long>(m_workLimit), m_length);
    return false;
}

// The claimed ranges never overlap, so only the two neighbours need a look. With 100 to 120
// claimed, 4 bytes at 96 are accepted, while 8 bytes at 96 or 4 at 110 are refused. Claim only
// ranges inside the file: their ends fit the map's 32 bits.
bool GameDataFile::ClaimRewrite(uint32_t offset, uint32_t length) const {
    if (length == 0) return true;
    uint64_t end = static_cast<uint64_t>(offset) + length;
    // The first claimed range that starts at or after the new one, and the one before it.
    auto next = m_rewritten.lower_bound(offset);
    if (next != m_rewritten.end() && next->first < end) return false;
    if (next != m_rewritten.begin() && std::prev(next)->second > offset) return false;
    m_rewritten.emplace_hint(next, offset, static_cast<uint32_t>(end));
    return true;
}

GameDataReader::GameDataReader(const GameDataFile& file, uint32_t start, uint32_t length, const char* what)
    : m_file(&file), m_start(start), m_length(length) {
    // The name is copied, cut to 39 characters, because the chunk constructor passes text from a
    // temporary.
    snprintf(m_what, sizeof(m_what), "%s", what != nullptr ? what : "");
    if (!file.Contains(start, length)) {
        GameData_Fail("%s: %u bytes at offset %u lie outside the file (%u bytes)", m_what, length, start,
                      file.Length());
        m_ok = false;
        m_start = 0;
        m_length = 0;
    }
}

GameDataReader::GameDataReader(const GameDataFile& file, const GameDataChunk& chunk)
    : GameDataReader(file, chunk.offset, chunk.length, ChunkTagText(chunk.tag).text) {}

// Checks and charges but leaves the cursor alone; the callers move it after a true result. The
// position never exceeds the length, so the subtraction cannot wrap.
bool GameDataReader::Take(uint32_t size) {
    if (!m_ok) return false;
    if (size > m_length - m_position) {
        GameData_Fail("%s: %u bytes at %u run past the end of its %u bytes", m_what, size, m_position,
                      m_length);
        m_ok = false;
        return false;
    }
    m_taken += size;
    if (!m_file->Charge(size, m_what)) {
        m_ok = false;
        return false;
    }
    return true;
}

void GameDataReader::Seek(uint32_t position) {
    if (!m_ok) return;
    if (position > m_length) {
        GameData_Fail("%s: position %u lies past the end of its %u bytes", m_what, position, m_length);
        m_ok = false;
        return;
    }
    m_position = position;
}

void GameDataReader::Skip(uint32_t bytes) {
    if (Take(bytes)) m_position += bytes;
}

void GameDataReader::Bytes(void* out, uint32_t size) {
    if (!Take(size)) {
        // Callers such as ReadScalar pass uninitialised memory and rely on these zeros after a
        // failure.
        memset(out, 0, size);
        return;
    }
    memcpy(out, m_file->Base() + m_start + m_position, size);
    m_position += size;
}

namespace {
// One scalar at the reader's position as the file stores it (zero when the record ends first).
template <typename T>
T ReadScalar(GameDataReader& reader) {
    T value;
    reader.Bytes(&value, sizeof(value));
    return value;
}
}  // namespace

uint8_t GameDataReader::U8() {
    return ReadScalar<uint8_t>(*this);
}

uint16_t GameDataReader::U16() {
    return ReadScalar<uint16_t>(*this);
}

int16_t GameDataReader::S16() {
    return ReadScalar<int16_t>(*this);
}

uint32_t GameDataReader::U32() {
    return ReadScalar<uint32_t>(*this);
}

int32_t GameDataReader::S32() {
    return ReadScalar<int32_t>(*this);
}

uint64_t GameDataReader::U64() {
    return ReadScalar<uint64_t>(*this);
}

float GameDataReader::F32() {
    return ReadScalar<float>(*this);
}

const char* GameDataReader::String() {
    uint32_t offset = U32();
    if (!m_ok) return nullptr;
    const char* text = m_file->String(offset, m_what);
    // Null for offset 0 is a valid "none" and leaves the reader usable; null for another offset is
    // a failure. The offset counts from the start of the file, so the text may lie outside this
    // reader's range.
    if (offset != 0 && text == nullptr) m_ok = false;
    return text;
}

uint8_t* GameDataReader::Block(uint32_t size) {
    uint32_t offset = U32();
    if (!m_ok) return nullptr;
    uint8_t* block = m_file->Resolve(offset, size, m_what);
    if (offset != 0 && block == nullptr) m_ok = false;
    return block;
}

uint32_t GameDataReader::Count(uint32_t elementSize) {
    int32_t count = S32();
    // The readers take an empty or negative count as no elements.
    if (!m_ok || count <= 0) return 0;
    // Dividing avoids a product that could wrap: 0x40000000 elements of 4 bytes would come to 0.
    // With 40 bytes left and elements of 12, 3 pass and 4 are refused. An element size of 0 turns
    // the check off.
    if (elementSize != 0 && static_cast<uint32_t>(count) > Remaining() / elementSize) {
        GameData_Fail("%s: %d elements of %u bytes do not fit in the %u bytes after the count", m_what, count,
                      elementSize, Remaining());
        m_ok = false;
        return 0;
    }
    return static_cast<uint32_t>(count);
}
