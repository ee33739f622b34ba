// The temporary files a writer fills beside the file they replace, renamed over it once whole:
// ".<name>.saving-XXXXXX" beside a file of the save area, "<name>.download-XXXXXX" beside a
// download (XXXXXX six letters or digits). A writer holds an exclusive lock on its file (flock)
// for as long as it writes, so one that no process holds was left by a writer that was killed
// or lost its power; the start-up removes those.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The two kinds, by the text before the six characters.
constexpr char kSavingTemporaryMark[] = ".saving-";
constexpr char kDownloadTemporaryMark[] = ".download-";

// Makes and opens (read and write, close-on-exec) a new file of the name `pattern`, whose last six
// characters "XXXXXX" are replaced as mkstemp replaces them, and takes its lock; the descriptor,
// or -1 with errno set. The lock goes with the descriptor's close.
int OpenLockedTemporary(std::string& pattern);

// Whether a file name (no folder part) is one of a writer's temporary files.
bool IsTemporaryFileName(std::string_view name);

// What a sweep did.
struct TemporarySweep {
    int32_t removed = 0;
    int64_t entriesSeen = 0;
    bool stopped = false;  // it met more entries or deeper folders than it looks at
};
// Removes the temporary files below `folder` (its subfolders too, links not followed) that no
// writer holds. The walk is bounded: at most kMostSweptEntries entries and folders kMostSweptDepth
// deep are looked at.
constexpr int64_t kMostSweptEntries = 200000;
constexpr int kMostSweptDepth = 24;
TemporarySweep RemoveStaleTemporaries(const std::string& folder);
