// Expands a zip archive into a folder through libzip. Nothing is written outside the folder:
// each entry name has '\' turned into '/', and an absolute name, a ".." component or an empty
// name is skipped with a console line; folders are created as needed, modes are kept within
// 0755, and symbolic links are not made. An entry above 1 GiB, and entries past 4 GiB in all, are
// skipped. Files are written through the save-area layer's whole-file writer.
#pragma once

#include <cstdint>

// The number of entries in the archive, or 0 when it cannot be opened or an entry could not be
// written. Up to `maxNames` written names (each cut to `nameSize` bytes) are copied into `names`.
int32_t Command_Unzip(const char* archive, const char* folder, int32_t maxNames, int32_t nameSize,
                      char** names);
