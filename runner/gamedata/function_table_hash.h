// The fingerprint of a compiled game's function table that a game-data file records in the
// reserved 64-bit field of its header: a 64-bit FNV-1a hash over the table's names in code-entry
// order, each name followed by a zero byte. Code indices in the file are positions in that
// table, so a file whose fingerprint differs from the linked game's may run the wrong functions.
// The data tool that writes the file and the runner that checks it both use this definition.
//
// 0 is never a fingerprint: a file holding 0 records none (files of other tools, test fixtures).
#pragma once

#include <cstdint>
#include <string_view>

class FunctionTableHash {
public:
    void Add(std::string_view name) {
        for (char c : name) Mix(static_cast<uint8_t>(c));
        Mix(0);
    }
    uint64_t Value() const { return m_state != 0 ? m_state : 1; }

private:
    static constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325ull;
    static constexpr uint64_t kPrime = 0x100000001B3ull;

    void Mix(uint8_t byte) { m_state = (m_state ^ byte) * kPrime; }

    uint64_t m_state = kOffsetBasis;
};

// The fingerprint of `count` names.
inline uint64_t FunctionTableNameHash(const char* const* names, int64_t count) {
    FunctionTableHash hash;
    for (int64_t i = 0; i < count; ++i) hash.Add(names[i] != nullptr ? names[i] : "");
    return hash.Value();
}
