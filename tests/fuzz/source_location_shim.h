// clang 14, which builds the fuzz targets, has no __builtin_source_location, so the standard
// library's <source_location> declares nothing under it. The game's interface asks a location
// only for its line (the script line a frame, a call or a variable is noted at), so this stands in
// for std::source_location in this build alone (constexpr: clang 14 refuses a consteval one in a
// default argument); every source file here includes it first. A
// compiler that has the builtin uses the library's own.
#pragma once

#include <cstdint>

#if defined(__clang__) && !__has_builtin(__builtin_source_location)
#include <source_location>  // its guard leaves it empty

namespace std {
struct source_location {
    static constexpr source_location current(uint_least32_t line = __builtin_LINE()) noexcept {
        source_location where;
        where.m_line = line;
        return where;
    }
    constexpr uint_least32_t line() const noexcept { return m_line; }
    constexpr uint_least32_t column() const noexcept { return 0; }
    constexpr const char* file_name() const noexcept { return ""; }
    constexpr const char* function_name() const noexcept { return ""; }
    uint_least32_t m_line = 0;
};
}  // namespace std
#endif
