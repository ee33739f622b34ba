// The raw step file of "-record" and "-playback": one fixed block per input step, a copy of the
// input arrays in host byte order (little-endian), with no header and no padding.
//
//   offset size  content
//        0    4  last character
//        4 4100  typed text: 1025 code points, zero-terminated
//     4104    4  last key
//     4108    4  current key
//     4112  256  keys held          4368 256 keys released       4624 256 keys pressed
//     4880   40  last button per device       4920 40 current button per device
//     4960   50  buttons held (device-major)  5010 50 released    5060 50 pressed
//     5110   10  wheel up per device          5120 10 wheel down per device
//     5130    8  reserved (zeros)
//     5138    4  the view's mouse x           5142 4 the view's mouse y
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kRawInputBlockSize = 5146;

// Opens the file the command line names: "-playback" wins over "-record" (recording is then
// switched off). A file already open is closed first; a file that cannot be opened leaves both
// off.
void IO_RawFile_Open();
void IO_RawFile_Close();
bool IO_Record_Active();
bool IO_Playback_Active();
// Appends the state as one block and flushes it (nothing without an open file).
void IO_Record();
// Reads one block over the state while the file has bytes left; a short last block is read as
// far as it goes.
void IO_Playback_Update();
// The state as one block, and one block back over the state (the view's mouse position included).
void IO_RawBlock_Write(uint8_t* block);
void IO_RawBlock_Read(const uint8_t* block);
