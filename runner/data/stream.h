// The engine's growable byte stream with one read and write position: little-endian integers,
// reals, booleans and length-prefixed strings, nested and zlib-compressed blocks, the
// hexadecimal text form of the data structures, and whole-file load and save.
//
// A stream read from outside (a saved text, a file) is never trusted: positions stay inside
// [0, size], reads past the end give zeros and empty texts, and a length never allocates more
// than the bytes that remain.
#pragma once

#include <cstdint>

class CStream {
public:
    // A stream whose block and size are the given capacity (no block for 0); position 0.
    explicit CStream(int64_t capacity = 0);
    ~CStream();
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    // Unless borrowed, frees the block; the size becomes 0 (the position is left).
    void Clear();
    // Destroys and deletes the stream object.
    void Free() { delete this; }

    uint8_t* GetMemory() const { return m_pBytes; }
    int64_t GetPosition() const { return m_Position; }
    int64_t GetSize() const { return m_Size; }
    bool IsBorrowed() const { return m_Borrowed; }
    // Positions are kept inside [0, size].
    void SetPosition(int64_t position);
    // Origin 0 start, 1 current position, 2 size; any other origin changes nothing. Returns the
    // new position, clamped to [0, size].
    int64_t Seek(int64_t offset, int16_t origin);

    // Writing (each grows the block as needed; 0 when it cannot).
    int64_t Write(const void* data, int64_t length);
    int64_t WriteBuffer(const void* data, int64_t length) { return Write(data, length); }
    void WriteInteger(int32_t value);
    void WriteInteger64(int64_t value);
    void WriteReal(double value);
    void WriteBoolean(bool value);
    // A 32-bit byte length and the bytes, no terminator; null or empty writes length 0.
    void WriteString(const char* text);
    // Compresses the whole source at zlib's default level and writes it as a counted block;
    // returns (and leaves) the source position.
    int64_t WriteCompressedStream(CStream* source);
    // Grows for n more bytes at the position; returns n (0 for n below 1).
    int64_t _AllocExtraSpace(int64_t n);

    // Reading: fixed-width reads with too few bytes left give 0 and leave the position.
    int64_t Read(void* data, int64_t length);
    int64_t ReadBuffer(void* data, int64_t length) { return Read(data, length); }
    int32_t ReadInteger();
    int64_t ReadInteger64();
    double ReadReal();
    bool ReadBoolean();
    // A new terminated text (ZVFree), or null for length 0; fewer than 4 bytes left give an
    // empty text. The result pointer must be null on entry.
    void ReadString(const char*& result);
    char* ReadString();
    // A new stream holding a copy of the counted block at the position (0: the whole stream).
    CStream* ReadStream();
    // The counted zlib block at the position, inflated into a new stream; null on failure.
    CStream* ReadCompressedStream();
    int64_t SkipCompressedStream();

    // Appends (or, with borrow, becomes a view of) n bytes of the source at its position;
    // n = 0 takes the whole source. Returns the bytes taken.
    int64_t CopyFrom(CStream* source, int64_t n, bool borrow);
    int64_t CopyFrom(CStream* source, int64_t n) { return CopyFrom(source, n, false); }
    // Takes the block as its own bytes (an engine allocation), size the length, position 0.
    void LoadFromMemory(void* block, int64_t length);
    // The bytes of a file (save area first, else the game folder) after the first skip bytes;
    // false when the file is in neither place.
    bool LoadFromFile(const char* name, int skip);
    // The bytes from the start up to the position; false when the file cannot be written.
    bool SaveToFile(const char* path) const;

    // The bytes from the start to the position as upper-case hexadecimal pairs (ZVFree); null
    // for a stream with nothing written.
    void ConvertToString(const char*& text) const;
    // Decodes hexadecimal pairs from the start of the text up to the first pair that is not
    // hexadecimal; the stream then holds exactly those bytes at position 0. An empty text
    // leaves the stream as it was.
    void ConvertFromString(const char* text);

private:
    bool Reserve(int64_t needed);
    // Frees an owned block (a borrowed one is left to its owner).
    void ReleaseBlock();

    bool m_Borrowed = false;
    int64_t m_Size = 0;
    int64_t m_Position = 0;
    uint8_t* m_pBytes = nullptr;
};

// zlib over streams: the source from its position to its size into the destination at its
// position. 0 on success; zlib's error codes otherwise (-1 when the destination cannot grow,
// -3 for damaged or short data).
int ZCompressStream(CStream& source, CStream& destination, int level);
int ZDecompressStream(CStream& source, CStream& destination);

// Hexadecimal helpers of the text form.
char IntToHex(int value);
int Hex2Int(char c);
bool isHexdigit(char c);
