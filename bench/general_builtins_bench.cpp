// The general builtins against plain library code doing the same work in the same run:
// string_pos and string_replace_all on 1 MB of UTF-8 text against std::string_view::find loops
// (string_pos also against find plus the count of characters before the match, which is what it
// answers; the builtin also checks that the bytes it counts are well-formed UTF-8),
// string_upper against utf8proc's own mapping loop, irandom draws against std::mt19937_64, and
// array_sort of 100,000 numbers against std::stable_sort.
//
// A table of nanoseconds per call for the engine and its references, and the engine/reference
// ratios, follows the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/builtins/general_fast_paths.h"
#include "runner/builtins/math_builtins.h"
#include "runner/core/random.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/zv_rvalue.h"

namespace {

constexpr size_t kTextBytes = 1 << 20;
constexpr int kSortCount = 100000;

// Game-like text: words of a few languages, a few of them not ASCII, with a rare word that the
// searches look for.
const std::string& Text() {
    static const std::string text = [] {
        const char* words[] = {"the",     "old",          "lighthouse", "keeper", "whispered",
                               "café",    "naïve",        "doom",       "Ωmega",  "東京",
                               "street",  "investigator", "mystery",    "ritual", "card",
                               "déjà-vu", "über",         "seaside",    "forest", "дом"};
        std::mt19937 random(1);
        std::string built;
        while (built.size() < kTextBytes) {
            built += words[random() % (sizeof words / sizeof words[0])];
            built += random() % 9 == 0 ? ".\n" : " ";
        }
        // The rare word: once in the middle and once at the end.
        built.insert(built.size() / 2, " Cthulhu ");
        built += " Cthulhu";
        return built;
    }();
    return text;
}

// Mostly English text: an accented word now and then.
const std::string& EnglishText() {
    static const std::string text = [] {
        const char* words[] = {"the",      "old",  "lighthouse", "keeper", "whispered", "to",     "a",
                               "stranger", "doom", "rises",      "over",   "town",      "street", "card"};
        std::mt19937 random(2);
        std::string built;
        while (built.size() < kTextBytes) {
            built += random() % 50 == 0 ? "café" : words[random() % (sizeof words / sizeof words[0])];
            built += random() % 9 == 0 ? ".\n" : " ";
        }
        built.insert(built.size() / 2, " Cthulhu ");
        return built;
    }();
    return text;
}

ZVRValue StringValue(const std::string& text) {
    ZVRValue value;
    ZVCreateString(&value, text.c_str());
    return value;
}

// string_pos: the first occurrence of a word found only in the second half.
void Engine_StringPos(benchmark::State& state) {
    ZVRValue args[2] = {StringValue("Cthulhu"), StringValue(Text())};
    for (auto _ : state) {
        ZVRValue result;
        F_StringPos(result, nullptr, nullptr, 2, args);
        benchmark::DoNotOptimize(result.val);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Engine_StringPos);

void Find_StringPos(benchmark::State& state) {
    std::string_view text = Text();
    for (auto _ : state) {
        size_t at = text.find("Cthulhu");
        benchmark::DoNotOptimize(at);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Find_StringPos);

// The same search with the character position the builtin answers: the characters before the
// match counted as the bytes that are not continuation bytes (right for valid UTF-8 only).
void FindCount_StringPos(benchmark::State& state) {
    std::string_view text = Text();
    for (auto _ : state) {
        size_t at = text.find("Cthulhu");
        size_t characters = 0;
        for (size_t i = 0; i < at; ++i) characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindCount_StringPos);

void Engine_StringPosEnglish(benchmark::State& state) {
    ZVRValue args[2] = {StringValue("Cthulhu"), StringValue(EnglishText())};
    for (auto _ : state) {
        ZVRValue result;
        F_StringPos(result, nullptr, nullptr, 2, args);
        benchmark::DoNotOptimize(result.val);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Engine_StringPosEnglish);

void Find_StringPosEnglish(benchmark::State& state) {
    std::string_view text = EnglishText();
    for (auto _ : state) {
        size_t at = text.find("Cthulhu");
        benchmark::DoNotOptimize(at);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Find_StringPosEnglish);

// string_replace_all of a common word by a longer one: every occurrence found and the new text
// built.
void Engine_StringReplaceAll(benchmark::State& state) {
    ZVRValue args[3] = {StringValue(Text()), StringValue("the"), StringValue("THE WORD")};
    for (auto _ : state) {
        ZVRValue result;
        F_StringReplaceAll(result, nullptr, nullptr, 3, args);
        benchmark::DoNotOptimize(result.pRefString);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Engine_StringReplaceAll);

void Find_StringReplaceAll(benchmark::State& state) {
    std::string_view text = Text();
    std::string_view pattern = "the";
    std::string_view replacement = "THE WORD";
    for (auto _ : state) {
        std::string out;
        out.reserve(text.size() + text.size() / 2);
        size_t at = 0;
        for (size_t match = text.find(pattern); match != std::string_view::npos;
             match = text.find(pattern, at)) {
            out.append(text.substr(at, match - at));
            out.append(replacement);
            at = match + pattern.size();
        }
        out.append(text.substr(at));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Find_StringReplaceAll);

void Engine_StringUpper(benchmark::State& state) {
    ZVRValue args[1] = {StringValue(Text())};
    for (auto _ : state) {
        ZVRValue result;
        F_StringUpper(result, nullptr, nullptr, 1, args);
        benchmark::DoNotOptimize(result.pRefString);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Engine_StringUpper);

void Utf8proc_StringUpper(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        std::string out(text.size() + text.size() / 2 + 8, '\0');
        auto* in = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
        auto* write = reinterpret_cast<utf8proc_uint8_t*>(out.data());
        utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
        while (left > 0) {
            utf8proc_int32_t codepoint;
            utf8proc_ssize_t used = utf8proc_iterate(in, left, &codepoint);
            if (used <= 0) {
                used = 1;
                codepoint = 0xFFFD;
            }
            write += utf8proc_encode_char(utf8proc_toupper(codepoint), write);
            in += used;
            left -= used;
        }
        out.resize(static_cast<size_t>(write - reinterpret_cast<utf8proc_uint8_t*>(out.data())));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Utf8proc_StringUpper);

// irandom(1000): the fast path compiled code calls, and the builtin through its arguments.
void Engine_IRandomFastPath(benchmark::State& state) {
    InitRandom(42);
    for (auto _ : state) benchmark::DoNotOptimize(ZVVQL_irandom(1000));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Engine_IRandomFastPath);

void Engine_IRandomBuiltin(benchmark::State& state) {
    InitRandom(42);
    ZVRValue args[1] = {ZVRValue(1000)};
    for (auto _ : state) {
        ZVRValue result;
        F_IRandom(result, nullptr, nullptr, 1, args);
        benchmark::DoNotOptimize(result.val);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Engine_IRandomBuiltin);

void Mt19937_IRandom(benchmark::State& state) {
    std::mt19937_64 random(42);
    uint64_t bound = 1001;  // known only at run time, as the engine's bound is
    benchmark::DoNotOptimize(bound);
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<double>(random() % bound));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Mt19937_IRandom);

const std::vector<double>& SortInput() {
    static const std::vector<double> numbers = [] {
        std::mt19937 random(3);
        std::uniform_real_distribution<double> value(-1e6, 1e6);
        std::vector<double> made(kSortCount);
        for (double& n : made) n = value(random);
        return made;
    }();
    return numbers;
}

void Engine_ArraySort(benchmark::State& state) {
    const std::vector<double>& input = SortInput();
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->SetLength(kSortCount);
    RValue args[2];
    args[0].pRefArray = array;
    args[0].flags = 0;
    args[0].kind = VALUE_ARRAY;
    args[1].val = 1;
    args[1].flags = 0;
    args[1].kind = VALUE_BOOL;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kSortCount; ++i) array->m_Array[i].val = input[static_cast<size_t>(i)];
        state.ResumeTiming();
        ZVRValue result;
        F_ArraySort(result, nullptr, nullptr, 2, args);
        benchmark::DoNotOptimize(array->m_Array[0].val);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Engine_ArraySort)->Unit(benchmark::kMillisecond);

void StableSort_ArraySort(benchmark::State& state) {
    const std::vector<double>& input = SortInput();
    std::vector<double> numbers(input.size());
    for (auto _ : state) {
        state.PauseTiming();
        numbers = input;
        state.ResumeTiming();
        std::stable_sort(numbers.begin(), numbers.end());
        benchmark::DoNotOptimize(numbers.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StableSort_ArraySort)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per call",
        {"library", "find + count"},
        {
            {"string_pos, 1 MB (string_view::find)",
             "Engine_StringPos",
             {"Find_StringPos", "FindCount_StringPos"}},
            {"string_pos, 1 MB mostly ASCII (string_view::find)",
             "Engine_StringPosEnglish",
             {"Find_StringPosEnglish"}},
            {"string_replace_all, 1 MB (string_view::find loop)",
             "Engine_StringReplaceAll",
             {"Find_StringReplaceAll"}},
            {"string_upper, 1 MB (utf8proc loop)", "Engine_StringUpper", {"Utf8proc_StringUpper"}},
            {"irandom fast path (mt19937_64)", "Engine_IRandomFastPath", {"Mt19937_IRandom"}},
            {"irandom builtin (mt19937_64)", "Engine_IRandomBuiltin", {"Mt19937_IRandom"}},
            {"array_sort 100,000 (std::stable_sort)", "Engine_ArraySort", {"StableSort_ArraySort"}},
        }};
    return table;
}
