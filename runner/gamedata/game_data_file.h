// The game-data file in memory: an outer 8-byte "FORM" header, then chunks of a four-letter
// tag, a 32-bit payload length and the payload. Every reference inside a payload is a 32-bit
// offset from the start of the file (0: none). The file is produced outside the runner, so
// every offset, count and length read from it is checked against its size before use: a
// reader that meets a bad value records the first failure here and the load ends with it.
#pragma once

#include <cstdint>
#include <map>

// Four characters in file order as the 32-bit little-endian word the chunk header holds.
constexpr uint32_t ChunkTag(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

// The tag as a printable, terminated text.
struct ChunkTagText {
    explicit ChunkTagText(uint32_t tag);
    char text[5];
};

// One chunk as the walk found it; the payload lies inside the file buffer.
struct GameDataChunk {
    uint32_t tag = 0;
    uint32_t offset = 0;  // of the payload, from the start of the file
    uint32_t length = 0;
    uint8_t* payload = nullptr;
};

// Bounds of one loaded file (the game data, or the debug-information file), and the work its
// readers may do. Offsets may name the same record, list or text any number of times, so the work
// of following them is bounded by the file's size, not by its counts: every byte a reader reads or
// a text it measures is charged, and a pass over the file may read at most kWorkPerFileByte bytes
// per byte of the file (plus kWorkAllowance). Records the readers rewrite in place are claimed, so
// that no bytes are rewritten twice.
class GameDataFile {
public:
    static constexpr uint64_t kWorkPerFileByte = 32;
    static constexpr uint64_t kWorkAllowance = 1u << 20;

    GameDataFile() = default;
    GameDataFile(uint8_t* base, uint32_t length)
        : m_base(base), m_length(length), m_workLimit(kWorkPerFileByte * length + kWorkAllowance) {}

    uint8_t* Base() const { return m_base; }
    uint32_t Length() const { return m_length; }
    bool Contains(uint32_t offset, uint32_t size) const {
        return offset <= m_length && size <= m_length - offset;
    }

    // The next chunk at `offset` (a multiple of 4, at least 8): false at the end of the file,
    // and false with a recorded failure when the chunk's header or payload runs past the end.
    // `offset` moves past the chunk.
    bool NextChunk(uint32_t& offset, GameDataChunk& chunk) const;

    // The address of `size` bytes at a file offset; null for offset 0 (none). A range outside
    // the file records a failure naming `what` and gives null.
    uint8_t* Resolve(uint32_t offset, uint32_t size, const char* what) const;
    // The terminated text at a file offset; null for offset 0. A text that starts outside the
    // file or has no terminator inside it records a failure and gives null.
    const char* String(uint32_t offset, const char* what) const;

    // Adds work done for a reader (`what` names it); false, with a recorded failure, once the
    // work of the pass would pass its limit.
    bool Charge(uint64_t bytes, const char* what) const {
        m_work += bytes;
        return m_work <= m_workLimit || RefuseWork(what);
    }
    // Claims `length` bytes at `offset` for a rewrite in place: false (nothing recorded) when they
    // overlap bytes claimed before, which the caller reports as data that names a record twice.
    bool ClaimRewrite(uint32_t offset, uint32_t length) const;

private:
    bool RefuseWork(const char* what) const;

    uint8_t* m_base = nullptr;
    uint32_t m_length = 0;
    uint64_t m_workLimit = kWorkAllowance;
    mutable uint64_t m_work = 0;
    mutable std::map<uint32_t, uint32_t> m_rewritten;  // start -> end of each claimed range
};

// A cursor over a byte range of a file (usually one chunk's payload). Reads past the range
// record a failure and give 0; after a failure every read gives 0, so a reader may read a
// whole record and check ok() once.
class GameDataReader {
public:
    GameDataReader(const GameDataFile& file, uint32_t start, uint32_t length, const char* what);
    GameDataReader(const GameDataFile& file, const GameDataChunk& chunk);

    bool ok() const { return m_ok; }
    // The bytes read so far, seeks back included: more than the range holds when offsets lead
    // the reader over the same records again.
    uint64_t Taken() const { return m_taken; }
    uint32_t Position() const { return m_position; }
    uint32_t Length() const { return m_length; }
    uint32_t Remaining() const { return m_length - m_position; }
    // File offset of the cursor.
    uint32_t FileOffset() const { return m_start + m_position; }

    // Moves to a position inside the range (the end included).
    void Seek(uint32_t position);
    void Skip(uint32_t bytes);

    uint8_t U8();
    uint16_t U16();
    int16_t S16();
    uint32_t U32();
    int32_t S32();
    uint64_t U64();
    float F32();
    void Bytes(void* out, uint32_t size);

    // A reference: reads an offset and gives the text there, or null for offset 0.
    const char* String();
    // A reference: reads an offset and gives the address of `size` bytes there, or null for 0.
    uint8_t* Block(uint32_t size);
    // A signed count of elements of `elementSize` bytes that follow in the range. An empty or
    // negative count gives 0 (the readers take it as no elements); more elements than the rest
    // of the range holds records a failure and gives 0.
    uint32_t Count(uint32_t elementSize);

    const GameDataFile& File() const { return *m_file; }

private:
    bool Take(uint32_t size);

    const GameDataFile* m_file;
    uint32_t m_start;
    uint32_t m_length;
    uint32_t m_position = 0;
    uint64_t m_taken = 0;
    bool m_ok = true;
    char m_what[40];  // names the range in failure messages
};

// The game-data file of the current run, and its bounds as addresses.
extern GameDataFile g_GameData;
struct GameDataFileState {
    uint8_t* WADBaseAddress = nullptr;
    uint8_t* WADEndAddress = nullptr;
};
extern GameDataFileState g_GameDataFile;
// Makes the buffer the current game-data file.
void GameData_SetFile(uint8_t* buffer, uint32_t length);

// Load failures: the first message is kept until cleared.
void GameData_Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a name the game's code uses that the runner cannot resolve: the start-up
// reports that failure as a script error with exactly this text.
void GameData_FailWithScriptError(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool GameData_FailureIsScriptError();
bool GameData_Failed();
const char* GameData_Error();
void GameData_ClearError();
// Shows the failure in a message window and on the release console (the caller then ends
// the runner with exit status 1).
void GameData_ReportFailure();
