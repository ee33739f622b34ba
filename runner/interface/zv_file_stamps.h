// What tells game code that a file's contents may have changed without reading them: its size and
// the time it was last written.
//
//     ZVFileStamp stamp = ZVFileStampOf(path.c_str());
//     if (stamp == kept.stamp) ...   // the file is as it was when it was read
#pragma once

#include <cstdint>

// A file's size and time of writing (nanoseconds); the stamp of a name with no file has size -1.
struct ZVFileStamp {
    int64_t size = -1;
    int64_t written = 0;
    bool operator==(const ZVFileStamp&) const = default;
};

// The stamp of the file a read of the name takes (the save area's, else the game folder's), found
// as ZVFileSize finds it.
ZVFileStamp ZVFileStampOf(const char* name);
