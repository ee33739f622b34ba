// Test support: a whole file's bytes, and a word written into them.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The file's bytes; empty when it cannot be read.
inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites the little-endian word at a byte offset of a file held in memory (a damaged fixture).
inline void PutFileWord(std::vector<uint8_t>& file, uint32_t at, uint32_t word) {
    memcpy(file.data() + at, &word, sizeof(word));
}
