/*
 * Saves the input state to a file once per step, or loads it back, as fixed-size blocks. Transfer
 * lists the fields once and BlockCursor copies them in either direction, so writing and reading
 * share one layout. IO_RawFile_Open picks playback or recording, never both, and the two flags
 * tell the input step which of IO_Record and IO_Playback_Update to call.
 */
#include "runner/platform/input_raw_file.h"

#include <cstdio>
#include <cstring>

#include "runner/platform/input_state.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/view_input.h"

namespace {

struct RawInputFile {
    FILE* file = nullptr;
    bool record = false;    // g_IO_Record
    bool playback = false;  // g_IO_Playback
};
RawInputFile g_rawFile;

// Keeps the mouse position at offset 5138; without the gap it would move to 5130 and existing
// recordings would be misread.
constexpr size_t kReservedBytes = 8;

// Copies between the state and a block in the block's order; `toBlock` chooses the direction.
class BlockCursor {
public:
    // Sizes are not checked against the block: the caller must supply kRawInputBlockSize bytes.
    BlockCursor(uint8_t* block, bool toBlock) : m_block(block), m_toBlock(toBlock) {}
    void Field(void* value, size_t size) {
        if (m_toBlock) {
            memcpy(m_block + m_offset, value, size);
        } else {
            memcpy(value, m_block + m_offset, size);
        }
        m_offset += size;
    }
    void Skip(size_t size) {
        if (m_toBlock) memset(m_block + m_offset, 0, size);
        m_offset += size;
    }
    size_t Offset() const { return m_offset; }

private:
    uint8_t* m_block;
    bool m_toBlock;
    size_t m_offset = 0;
};

// The order and sizes here are the file format. For example, 4 bytes of last character and 4100 of
// text put lastKey at 4104. A field added, moved or resized shifts all that follow it.
void Transfer(BlockCursor& c) {
    InputState& s = g_InputState;
    c.Field(&s.lastChar, sizeof(s.lastChar));
    c.Field(s.text, sizeof(s.text));
    c.Field(&s.lastKey, sizeof(s.lastKey));
    c.Field(&s.currentKey, sizeof(s.currentKey));
    c.Field(s.keyDown, sizeof(s.keyDown));
    c.Field(s.keyReleased, sizeof(s.keyReleased));
    c.Field(s.keyPressed, sizeof(s.keyPressed));
    c.Field(s.lastButton, sizeof(s.lastButton));
    c.Field(s.currentButton, sizeof(s.currentButton));
    c.Field(s.buttonDown, sizeof(s.buttonDown));
    c.Field(s.buttonReleased, sizeof(s.buttonReleased));
    c.Field(s.buttonPressed, sizeof(s.buttonPressed));
    c.Field(s.wheelUp, sizeof(s.wheelUp));
    c.Field(s.wheelDown, sizeof(s.wheelDown));
    c.Skip(kReservedBytes);
    c.Field(&g_ViewInput.mouseX, sizeof(g_ViewInput.mouseX));
    c.Field(&g_ViewInput.mouseY, sizeof(g_ViewInput.mouseY));
}

}  // namespace

void IO_RawBlock_Write(uint8_t* block) {
    BlockCursor cursor(block, true);
    Transfer(cursor);
}

void IO_RawBlock_Read(const uint8_t* block) {
    // The cast only satisfies the constructor; with toBlock false the cursor never writes to the
    // block.
    BlockCursor cursor(const_cast<uint8_t*>(block), false);
    Transfer(cursor);
    InputState& s = g_InputState;
    // The block may come from a damaged file, so the terminator is forced. The length is not
    // stored and is counted again from the text.
    s.text[kInputTextLength] = 0;
    int32_t length = 0;
    while (length < kInputTextLength && s.text[length] != 0) ++length;
    g_InputState.textLength = length;
    // The room's mouse queries follow the replayed pointer.
    s.mouseX[0] = g_ViewInput.mouseX;
    s.mouseY[0] = g_ViewInput.mouseY;
}

void IO_RawFile_Open() {
    IO_RawFile_Close();
    // The choice depends on the options, not on whether the file opens: a playback file that fails
    // to open does not fall back to recording.
    if (g_CommandLineOptions.playbackInput && g_CommandLineOptions.playbackFileName != nullptr) {
        g_rawFile.file = fopen(g_CommandLineOptions.playbackFileName, "rb");
        g_rawFile.playback = g_rawFile.file != nullptr;
    } else if (g_CommandLineOptions.recordInput && g_CommandLineOptions.recordFileName != nullptr) {
        g_rawFile.file = fopen(g_CommandLineOptions.recordFileName, "w+b");
        g_rawFile.record = g_rawFile.file != nullptr;
    }
    // Must come before the first read or write on the stream.
    if (g_rawFile.file != nullptr) setvbuf(g_rawFile.file, nullptr, _IONBF, 0);
}

void IO_RawFile_Close() {
    if (g_rawFile.file != nullptr) fclose(g_rawFile.file);
    g_rawFile = RawInputFile{};
}

bool IO_Record_Active() {
    return g_rawFile.record;
}

bool IO_Playback_Active() {
    return g_rawFile.playback;
}

void IO_Record() {
    if (!g_rawFile.record || g_rawFile.file == nullptr) return;
    uint8_t block[kRawInputBlockSize];
    IO_RawBlock_Write(block);
    fwrite(block, 1, sizeof(block), g_rawFile.file);
    fflush(g_rawFile.file);
}

void IO_Playback_Update() {
    if (!g_rawFile.playback || g_rawFile.file == nullptr || feof(g_rawFile.file)) return;
    uint8_t block[kRawInputBlockSize];
    // Fills the block with the present state first, so a short read leaves the remaining fields as
    // they are. If only 4104 bytes remain, the last character and text are replaced and the keys
    // keep their values.
    IO_RawBlock_Write(block);
    size_t got = fread(block, 1, sizeof(block), g_rawFile.file);
    // The end is noticed only by a read that runs into it: after two full blocks, the third call
    // gets 0 bytes and leaves the state alone. The playback flag stays set, so live input does not
    // resume in IO_Start_Step.
    if (got == 0) return;
    IO_RawBlock_Read(block);
}
