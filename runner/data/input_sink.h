// The input sink: records chosen parts of every step's input state as typed values in a growable
// buffer, saves the buffer zlib-compressed into the save area, and plays a saved recording back,
// installing the random generator's state of the recording first so that a replay takes the same
// random decisions.
//
// Recording (all values little-endian, one after another):
//   header     int32 version 20817, uint32 seed, uint32 index, 16 x uint32 random state words,
//              int32 reserved 0, int32 frame count, int32 flags, zero-terminated name
//              (no name: the byte 0x04 and the terminator)
//   per frame  per mouse device recorded: mouse x, mouse y, last button, current button, then for
//              buttons 1 to 5 held, released, pressed, then wheel up, wheel down (21 int32)
//              keyboard (flags bit 2): last key, current key, then for keys 0 to 255 held,
//              released, pressed, then the special-key flags pressed, released, held (773 int32)
// Flags: bit 0 mouse device 0; bit 1 all ten devices; bit 2 the keyboard.
//
// A saved recording comes from outside: its decompressed size is bounded, every read is checked
// against its end, and a recording that ends early stops the playback.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class IBuffer;

constexpr int32_t kInputRecordingVersion = 20817;
constexpr int32_t kRecordMouseDevice0 = 1;
constexpr int32_t kRecordAllMouseDevices = 2;
constexpr int32_t kRecordKeyboard = 4;
// A recording larger than this once decompressed is refused.
constexpr int64_t kMostRecordingBytes = 256LL << 20;

class cInputSink {
public:
    cInputSink();
    ~cInputSink();

    void StartRecording(int32_t flags);
    void RecordFrame();
    void SaveRecording(const char* name);
    // Reads the file (game folder, else save area), decompresses it and installs its random state.
    void LoadPlaybackBuffer(const char* name);
    void StartPlayback();
    void PlaybackFrame();
    void StopRecording() { m_recording = false; }
    void StopPlayback();

    bool Recording() const { return m_recording; }
    bool Playing() const { return m_playing; }
    int32_t FrameCount() const { return m_frameCount; }
    int32_t FrameCounter() const { return m_frameCounter; }
    bool HasRecordBuffer() const { return m_record != nullptr; }
    // The recording's bytes so far (tests).
    std::vector<uint8_t> RecordedBytes() const;

private:
    void WriteInt(int32_t value);
    bool ReadInt(int32_t* value);

    std::unique_ptr<IBuffer> m_record;  // the record buffer (none: -1)
    std::unique_ptr<IBuffer> m_play;    // the play buffer
    int32_t m_frameCount = 0;
    int32_t m_headerPosition = 0;
    int32_t m_playSize = 0;
    int32_t m_flags = 0;
    int32_t m_frameCounter = 0;
    bool m_playing = false;
    bool m_recording = false;
};

struct InputSinkState {
    cInputSink* inputSink = nullptr;
};
extern InputSinkState g_InputSink;

// The input step's turn of the sink (installed as its hook): the frame recorded while recording,
// else one frame played while playing.
void InputSink_Step();
// Creates g_pInputSink (start-up) and installs the hook.
void InputSink_Init();
