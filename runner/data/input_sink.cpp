/*
 * Records g_InputState frame by frame into a buffer and later writes such frames back over it.
 * InputSink_Init creates the one sink and installs InputSink_Step, which picks RecordFrame or
 * PlaybackFrame by the sink's mode. Both walk the same fields in the same order, and the stream
 * holds no field tags, so a change in one needs the same change in the other. A recording goes
 * through StartRecording, its frames and SaveRecording; a replay needs LoadPlaybackBuffer to fill
 * m_play before StartPlayback.
 */
#include "runner/data/input_sink.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <type_traits>

#include "runner/core/random.h"
#include "runner/core/ref_string.h"
#include "runner/data/buffer.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/async_events.h"
#include "runner/platform/console.h"
#include "runner/platform/input_state.h"
#include "runner/platform/paths.h"
#include "runner/platform/regular_file.h"

InputSinkState g_InputSink;

namespace {

constexpr int32_t kStartSize = 1024;
// The bound of a loaded generator index: 0 to 15 pass, 16 and up are refused.
constexpr int32_t kRandomWords = 16;
// In bytes. Playback ends once no more than this is left, which is less than a frame of one mouse
// device (21 values, 84 bytes).
constexpr int32_t kEndMargin = 16;
constexpr int32_t kMouseDevicesRecorded = 10;
// A saved recording file larger than this is not read.
constexpr uint64_t kMostRecordingFileBytes = 64ULL << 20;

// The bit for the ten devices wins over the bit for device 0: flags 3 give 10, flags 1 give 1,
// flags 4 give 0. Recording and playback both size their mouse loop by it.
int32_t DevicesOf(int32_t flags) {
    if ((flags & kRecordAllMouseDevices) != 0) return kMouseDevicesRecorded;
    return (flags & kRecordMouseDevice0) != 0 ? 1 : 0;
}

// The whole file from the folder, when it is a regular file within the bound.
bool ReadFile(const std::string& path, std::string* bytes) {
    RegularFile file(path.c_str(), kMostRecordingFileBytes);
    if (!file.IsOpen()) return false;
    // ReadAll fills the text in place, so it must have the file's full size first.
    bytes->resize(file.Size());
    return file.ReadAll(bytes->data());
}

// The file from the game folder, else from the save area.
bool ReadRecording(const char* name, std::string* bytes) {
    std::string path;
    const char* folder = GetFilePrePend();
    // The game folder counts only as an absolute path. Whatever fails here, a missing file or one
    // over the bound, leads on to the save area.
    if (folder != nullptr && folder[0] == '/' && ResolveInsideFolder(folder, name, path) &&
        ReadFile(path, bytes)) {
        return true;
    }
    return SaveAreaPath(name, path) && ReadFile(path, bytes);
}

// zlib's inflate of the whole stream, refused beyond the bound.
bool Inflate(const std::string& compressed, std::vector<uint8_t>* out) {
    // The zeroed fields make zlib use its default allocators; inflateInit reads them.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    out->clear();
    uint8_t chunk[16384];
    int status = Z_OK;
    // A stream cut short runs out of input without reaching its end; zlib then reports
    // Z_BUF_ERROR, which leaves the loop and gives false.
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out->insert(out->end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
        // Tested after each chunk, so the output passes the bound by at most one chunk before it
        // is refused.
        if (static_cast<int64_t>(out->size()) > kMostRecordingBytes) {
            status = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

}  // namespace

// Defined here because the header only declares IBuffer, and the unique_ptr members need the whole
// type to destroy it.
cInputSink::cInputSink() = default;
cInputSink::~cInputSink() = default;

void cInputSink::WriteInt(int32_t value) {
    Buffer_WriteInteger(m_record.get(), eBuffer_S32, value);
}

bool cInputSink::ReadInt(int32_t* value) {
    return Buffer_ReadInteger(m_play.get(), eBuffer_S32, value);
}

// Refuses while a record buffer exists. StopRecording keeps the buffer, so a new recording can
// start only after SaveRecording has succeeded and released it.
void cInputSink::StartRecording(int32_t flags) {
    if (m_playing) {
        dbg_csol->Output("Input already playing back, can't record\n");
        return;
    }
    if (m_recording) {
        dbg_csol->Output("Input already recording, can't record\n");
        return;
    }
    if (m_record != nullptr) {
        dbg_csol->Output("Record buffer already set, can't record\n");
        return;
    }
    m_record = std::make_unique<Buffer_Standard>(kStartSize, eBuffer_Format_Grow, 1);
    m_recording = true;
    m_flags = flags;
    RndState random;
    GetRndState(random);
    WriteInt(kInputRecordingVersion);
    // The unsigned words go through a cell as U32, since WriteInt takes signed values; the loader
    // reads them with the same type.
    RValue cell{};
    cell.kind = VALUE_NUMBER;
    cell.val = random.seed;
    m_record->Write(eBuffer_U32, &cell);
    cell.val = random.index;
    m_record->Write(eBuffer_U32, &cell);
    for (uint32_t word : random.state) {
        cell.val = word;
        m_record->Write(eBuffer_U32, &cell);
    }
    WriteInt(0);
    // Where the frame count stands: 4 + 4 + 4 + 64 + 4 = byte 80. The count is not known yet, so a
    // 0 holds its place until SaveRecording overwrites it.
    m_headerPosition = m_record->m_Tell;
    WriteInt(0);
    WriteInt(m_flags);
    m_record->Write(static_cast<const char*>(nullptr));
    m_frameCounter = 0;
    m_frameCount = 0;
}

void cInputSink::RecordFrame() {
    if (!m_recording) {
        dbg_csol->Output("Not recording, can't record frame\n");
        return;
    }
    if (m_record == nullptr) {
        dbg_csol->Output("Unable to find RecordBuffer, can't record frame\n");
        return;
    }
    // While recording, the two counts rise together; during playback m_frameCount stays at the
    // recording's total and only m_frameCounter moves.
    ++m_frameCount;
    ++m_frameCounter;
    const InputState& s = g_InputState;
    for (int32_t d = 0; d < DevicesOf(m_flags); ++d) {
        WriteInt(s.mouseX[d]);
        WriteInt(s.mouseY[d]);
        WriteInt(s.lastButton[d]);
        WriteInt(s.currentButton[d]);
        for (int32_t b = 0; b < kInputButtons; ++b) {
            WriteInt(s.buttonDown[d][b]);
            WriteInt(s.buttonReleased[d][b]);
            WriteInt(s.buttonPressed[d][b]);
        }
        WriteInt(s.wheelUp[d]);
        WriteInt(s.wheelDown[d]);
    }
    // Without the keyboard bit the frame ends here. Flags 1 give 84 bytes a frame, flags 4 give
    // 3092, flags 5 give 3176.
    if ((m_flags & kRecordKeyboard) == 0) return;
    WriteInt(s.lastKey);
    WriteInt(s.currentKey);
    for (int32_t k = 0; k < kInputKeys; ++k) {
        WriteInt(s.keyDown[k]);
        WriteInt(s.keyReleased[k]);
        WriteInt(s.keyPressed[k]);
    }
    WriteInt(s.anySpecialPressed ? 1 : 0);
    WriteInt(s.anySpecialReleased ? 1 : 0);
    WriteInt(s.anySpecialDown ? 1 : 0);
}

// Recording ends even when the save fails, but the buffer is then kept, so the call can be
// repeated with another name.
void cInputSink::SaveRecording(const char* name) {
    m_recording = false;
    if (m_record == nullptr) {
        dbg_csol->Output("Unable to find RecordBuffer, can't save recording\n");
        return;
    }
    RValue cell{};
    cell.kind = VALUE_NUMBER;
    cell.val = m_frameCount;
    m_record->Poke(m_headerPosition, eBuffer_S32, &cell);
    m_record->Seek(eBuffer_Start, m_record->m_UsedSize);
    // compressBound gives the worst-case size for the output; compress then sets size to the bytes
    // really used, which is what the file gets.
    uLongf size = compressBound(static_cast<uLong>(m_record->m_UsedSize));
    std::vector<uint8_t> compressed(size);
    std::string path;
    if (compress(compressed.data(), &size, m_record->m_pData, static_cast<uLong>(m_record->m_UsedSize)) ==
            Z_OK &&
        size > 0 && name != nullptr && SaveAreaPath(name, path) &&
        LoadSave::_WriteFile(path.c_str(), compressed.data(), static_cast<int64_t>(size))) {
        m_record.reset();
        return;
    }
    dbg_csol->Output("Unable to Compress buffer\n");
}

// Replaces the play buffer, checks the header field by field and leaves the position at the first
// frame. The random generator is changed only after the whole header has passed.
void cInputSink::LoadPlaybackBuffer(const char* name) {
    std::string compressed;
    if (name == nullptr || !ReadRecording(name, &compressed)) {
        dbg_csol->Output("Unable to load file unable to playback input %s\n", name != nullptr ? name : "");
        return;
    }
    std::vector<uint8_t> bytes;
    if (!Inflate(compressed, &bytes) || bytes.empty()) {
        dbg_csol->Output("Unable to load file unable to playback input %s\n", name);
        return;
    }
    auto play = std::make_unique<Buffer_Standard>(static_cast<int32_t>(bytes.size()), eBuffer_Format_Grow, 1);
    play->Write(bytes.data(), 1, bytes.size());
    // Writing moved the position to the end; reading has to begin at the header.
    play->Seek(eBuffer_Start, 0);
    m_play = std::move(play);
    m_playSize = static_cast<int32_t>(bytes.size());
    int32_t version = 0;
    if (!ReadInt(&version) || version != kInputRecordingVersion) {
        dbg_csol->Output("Version mismatch in input playback %d to %d \n", version, kInputRecordingVersion);
        return;
    }
    RndState random{};
    // Turns false at the first failed read and stays so, which lets the header be read straight
    // through and judged once.
    bool whole = true;
    auto readUnsigned = [&](uint32_t* out) {
        int32_t word = 0;
        if (!Buffer_ReadInteger(m_play.get(), eBuffer_U32, &word)) {
            whole = false;
            return;
        }
        *out = static_cast<uint32_t>(word);
    };
    readUnsigned(&random.seed);
    readUnsigned(&random.index);
    for (uint32_t& word : random.state) readUnsigned(&word);
    int32_t reserved = 0, frames = 0, flags = 0;
    whole = whole && ReadInt(&reserved) && ReadInt(&frames) && ReadInt(&flags);
    // The name is read only to step over it to the first frame; the block it comes in must be
    // freed on both paths below.
    char* recordedName = whole ? m_play->ReadString() : nullptr;
    if (!whole || recordedName == nullptr || random.index >= static_cast<uint32_t>(kRandomWords) ||
        frames < 0) {
        if (recordedName != nullptr) ZVFree(recordedName);
        dbg_csol->Output("Unable to load file unable to playback input %s\n", name);
        m_play.reset();
        return;
    }
    ZVFree(recordedName);
    SetRndState(random);
    m_frameCount = frames;
    // The recording's own flags decide the frame layout during playback.
    m_flags = flags;
    m_frameCounter = 0;
    dbg_csol->Output("Found input playback of %d frames \n", m_frameCount);
}

// Only switches the mode; the buffer comes from LoadPlaybackBuffer, and PlaybackFrame reports a
// missing one.
void cInputSink::StartPlayback() {
    if (m_playing) {
        dbg_csol->Output("Input already playing back\n");
        return;
    }
    if (m_recording) {
        dbg_csol->Output("Input already recording, can't playback\n");
        return;
    }
    m_playing = true;
}

// Tells the program through an async system event. The play buffer keeps its position, so a later
// StartPlayback goes on from there.
void cInputSink::StopPlayback() {
    m_playing = false;
    std::vector<AsyncMapEntry> entries(1);
    entries[0].key = "type";
    entries[0].isText = true;
    entries[0].text = "ReplayPlaybackStopped";
    CreateAsynEventWithMap(kAsyncSystemEvent, std::move(entries));
}

void cInputSink::PlaybackFrame() {
    if (m_recording) {
        dbg_csol->Output("Recording, can't playback frame\n");
        return;
    }
    if (m_play == nullptr) {
        dbg_csol->Output("Unable to find PlayBuffer, can't playback frame\n");
        return;
    }
    // One keyboard frame after the 90-byte header makes 3182 bytes: at position 90 it is played,
    // and at 3182, past 3166, playback stops.
    if (m_play->m_Tell >= m_playSize - kEndMargin) {
        dbg_csol->Output("Ending playback as we have reached the end of the buffer %d\n", m_playSize);
        StopPlayback();
        return;
    }
    ++m_frameCounter;
    InputState& s = g_InputState;
    int32_t v = 0;
    // A value past the end of the recording leaves the state as the platform filled it.
    auto read = [&](auto& field) {
        if (ReadInt(&v)) field = static_cast<std::remove_reference_t<decltype(field)>>(v);
    };
    auto flag = [&](auto& field) {
        if (ReadInt(&v)) field = v != 0;
    };
    for (int32_t d = 0; d < DevicesOf(m_flags); ++d) {
        read(s.mouseX[d]);
        read(s.mouseY[d]);
        read(s.lastButton[d]);
        read(s.currentButton[d]);
        for (int32_t b = 0; b < kInputButtons; ++b) {
            flag(s.buttonDown[d][b]);
            flag(s.buttonReleased[d][b]);
            flag(s.buttonPressed[d][b]);
        }
        flag(s.wheelUp[d]);
        flag(s.wheelDown[d]);
    }
    if ((m_flags & kRecordKeyboard) == 0) return;
    read(s.lastKey);
    read(s.currentKey);
    for (int32_t k = 0; k < kInputKeys; ++k) {
        flag(s.keyDown[k]);
        flag(s.keyReleased[k]);
        flag(s.keyPressed[k]);
    }
    flag(s.anySpecialPressed);
    flag(s.anySpecialReleased);
    flag(s.anySpecialDown);
}

// A copy of the used bytes, empty without a buffer. The frame count inside reads 0 until
// SaveRecording has filled it in.
std::vector<uint8_t> cInputSink::RecordedBytes() const {
    if (m_record == nullptr) return {};
    return std::vector<uint8_t>(m_record->m_pData, m_record->m_pData + m_record->m_UsedSize);
}

void InputSink_Step() {
    if (g_InputSink.inputSink == nullptr) return;
    // StartRecording and StartPlayback refuse each other's mode, so one branch at most applies.
    if (g_InputSink.inputSink->Recording()) {
        g_InputSink.inputSink->RecordFrame();
    } else if (g_InputSink.inputSink->Playing()) {
        g_InputSink.inputSink->PlaybackFrame();
    }
}

void InputSink_Init() {
    // A second call keeps the existing sink and its recording.
    if (g_InputSink.inputSink == nullptr) g_InputSink.inputSink = new cInputSink;
    g_InputStepHooks.inputSinkStep = InputSink_Step;
}
