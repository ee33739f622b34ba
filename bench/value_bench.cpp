// The script value model as compiled game code uses it: copies, arithmetic, comparisons, string
// joins, number texts and array reads, each against Lua 5.4 running the same loop through its C
// API in the same run. Number texts also run against std::to_chars writing the same digits (the
// floor), and ZVCompareVal against a plain three-way comparison of doubles.
//
// A table of nanoseconds per operation for the engine and its references, and the
// engine/reference ratios, follows the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/lua_loop.h"
#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/js_conversions.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/string_nursery.h"
#include "runner/core/value_compare.h"
#include "runner/core/value_text.h"
#include "runner/core/zv_rvalue.h"

namespace {

constexpr int kLoop = 10000;     // iterations of a script loop per benchmark iteration
constexpr int kTextLoop = 1000;  // the same for the number text loops, which are slower
constexpr double kEpsilon = 0.00001;

ZVRValue Text(const char* text) {
    ZVRValue value;
    ZVCreateString(&value, text);
    return value;
}

// ---------------------------------------------------------------------------------------------
// The engine's loops, as a compiled script function would be: values in locals, the loop
// counter a value, the operands passed in (so nothing is known when compiling).

// for (i = 0; i < n; ++i) {}: the step every script loop pays, the compare and the increment.
[[gnu::noinline]] void ScriptLoopStep(ZVRValue* result, const ZVRValue& n) {
    ZVRValue i(0);
    for (; i < n; ++i) {
    }
    *result = i;
}

// a = v[0]; a = v[1]; a = v[2]; a = v[3], n times. Each copy is stored (DoNotOptimize), as
// it would be by code that goes on to use a; otherwise all but the last copy would vanish.
[[gnu::noinline]] void ScriptCopy(ZVRValue* result, const ZVRValue* v, const ZVRValue& n) {
    ZVRValue a;
    for (ZVRValue i(0); i < n; ++i) {
        a = v[0];
        benchmark::DoNotOptimize(a);
        a = v[1];
        benchmark::DoNotOptimize(a);
        a = v[2];
        benchmark::DoNotOptimize(a);
        a = v[3];
        benchmark::DoNotOptimize(a);
    }
    *result = a;
}

// a += v[0]; b += v[1]; c += v[2]; d += v[3], n times: four sums, so that the time is that of
// the operator rather than the latency of one chain of additions.
[[gnu::noinline]] void ScriptAddAssign(ZVRValue* result, const ZVRValue* v, const ZVRValue& n) {
    ZVRValue a(0), b(0), c(0), d(0);
    for (ZVRValue i(0); i < n; ++i) {
        a += v[0];
        b += v[1];
        c += v[2];
        d += v[3];
    }
    *result = a + b + c + d;
}

// sum = 0; i = 0; while (i < n) { sum += i * 0.5; sum = sum - 1; ++i } return sum
[[gnu::noinline]] void ScriptArithmetic(ZVRValue* result, const ZVRValue& n) {
    ZVRValue sum(0);
    ZVRValue i(0);
    while (i < n) {
        sum += i * 0.5;
        sum = sum - 1;
        ++i;
    }
    *result = sum;
}

// sum = 0; for (i = 0; i < n; ++i) sum += a[i]; return sum
[[gnu::noinline]] void ScriptArrayRead(ZVRValue* result, const ZVRValue& a, const ZVRValue& n) {
    ZVRValue sum(0);
    for (ZVRValue i(0); i < n; ++i) sum += a[static_cast<int>(i.val)];
    *result = sum;
}

// Four comparisons between the values, n times, counting the true ones. The values are read
// afresh each time round (ClobberMemory), so the comparisons cannot be moved out of the loop.
[[gnu::noinline]] void ScriptEqual(ZVRValue* result, const ZVRValue* v, const ZVRValue& n) {
    ZVRValue count(0);
    for (ZVRValue i(0); i < n; ++i) {
        benchmark::ClobberMemory();
        if (v[0] == v[1]) ++count;
        if (v[1] == v[2]) ++count;
        if (v[2] == v[3]) ++count;
        if (v[3] == v[0]) ++count;
    }
    *result = count;
}

[[gnu::noinline]] void ScriptLess(ZVRValue* result, const ZVRValue* v, const ZVRValue& n) {
    ZVRValue count(0);
    for (ZVRValue i(0); i < n; ++i) {
        benchmark::ClobberMemory();
        if (v[0] < v[1]) ++count;
        if (v[1] < v[2]) ++count;
        if (v[2] < v[3]) ++count;
        if (v[3] < v[0]) ++count;
    }
    *result = count;
}

// c = a + b, n times
[[gnu::noinline]] void ScriptConcat(ZVRValue* result, const ZVRValue& a, const ZVRValue& b,
                                    const ZVRValue& n) {
    ZVRValue c;
    for (ZVRValue i(0); i < n; ++i) c = a + b;
    *result = c;
}

// s = a; s += b, n times
[[gnu::noinline]] void ScriptAppend(ZVRValue* result, const ZVRValue& a, const ZVRValue& b,
                                    const ZVRValue& n) {
    ZVRValue s;
    for (ZVRValue i(0); i < n; ++i) {
        s = a;
        s += b;
    }
    *result = s;
}

// Runs a kernel of the loop count alone once per benchmark iteration.
using SingleKernel = void (*)(ZVRValue*, const ZVRValue&);
void RunSingle(benchmark::State& state, SingleKernel kernel) {
    ZVRValue n(kLoop);
    ZVRValue result;
    for (auto _ : state) {
        kernel(&result, n);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}

// Runs a kernel over four values once per benchmark iteration.
using QuadKernel = void (*)(ZVRValue*, const ZVRValue*, const ZVRValue&);
void RunQuad(benchmark::State& state, QuadKernel kernel, const ZVRValue (&values)[4]) {
    ZVRValue n(kLoop);
    ZVRValue result;
    for (auto _ : state) {
        kernel(&result, values, n);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * kLoop * 4);
}

using PairKernel = void (*)(ZVRValue*, const ZVRValue&, const ZVRValue&, const ZVRValue&);
void RunPair(benchmark::State& state, PairKernel kernel, const ZVRValue& a, const ZVRValue& b) {
    ZVRValue n(kLoop);
    ZVRValue result;
    for (auto _ : state) {
        kernel(&result, a, b, n);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}

// ---------------------------------------------------------------------------------------------
// Copies

void Engine_CopyNumber(benchmark::State& state) {
    const ZVRValue values[4] = {1.5, 2.5, 3.5, 4.5};
    RunQuad(state, ScriptCopy, values);
}
BENCHMARK(Engine_CopyNumber);

void Lua_CopyNumber(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 4, R"(
        function f(n)
            local v0, v1, v2, v3 = 1.5, 2.5, 3.5, 4.5
            local a
            for i = 1, n do a = v0 a = v1 a = v2 a = v3 end
            return a
        end)");
}
BENCHMARK(Lua_CopyNumber);

void Engine_CopyString(benchmark::State& state) {
    const ZVRValue values[4] = {Text("alpha001"), Text("bravo002"), Text("charli03"), Text("delta004")};
    RunQuad(state, ScriptCopy, values);
}
BENCHMARK(Engine_CopyString);

void Lua_CopyString(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 4, R"(
        function f(n)
            local v0, v1, v2, v3 = "alpha001", "bravo002", "charli03", "delta004"
            local a
            for i = 1, n do a = v0 a = v1 a = v2 a = v3 end
            return a
        end)");
}
BENCHMARK(Lua_CopyString);

// ---------------------------------------------------------------------------------------------
// Arithmetic and array reads

void Engine_AddAssign(benchmark::State& state) {
    const ZVRValue values[4] = {0.5, 0.25, 1.5, -0.75};
    RunQuad(state, ScriptAddAssign, values);
}
BENCHMARK(Engine_AddAssign);

void Lua_AddAssign(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 4, R"(
        function f(n)
            local v0, v1, v2, v3 = 0.5, 0.25, 1.5, -0.75
            local a, b, c, d = 0.0, 0.0, 0.0, 0.0
            for i = 1, n do a = a + v0 b = b + v1 c = c + v2 d = d + v3 end
            return a + b + c + d
        end)");
}
BENCHMARK(Lua_AddAssign);

void Engine_LoopStep(benchmark::State& state) {
    RunSingle(state, ScriptLoopStep);
}
BENCHMARK(Engine_LoopStep);

void Lua_LoopStep(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 1, R"(
        function f(n)
            for i = 1, n do end
            return n
        end)");
}
BENCHMARK(Lua_LoopStep);

void Engine_Arithmetic(benchmark::State& state) {
    RunSingle(state, ScriptArithmetic);
}
BENCHMARK(Engine_Arithmetic);

void Lua_Arithmetic(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 1, R"(
        function f(n)
            local sum = 0 local i = 0
            while i < n do sum = sum + i * 0.5 sum = sum - 1 i = i + 1 end
            return sum
        end)");
}
BENCHMARK(Lua_Arithmetic);

void Engine_ArrayRead(benchmark::State& state) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();  // left to the collector
    if (!array->SetLength(kLoop)) return BenchCannotRun(state, "no memory for the array");
    for (int32_t k = 0; k < kLoop; ++k) array->m_Array[k].val = k;  // numbers from SetLength
    ZVRValue a;
    a.pRefArray = array;
    a.kind = VALUE_ARRAY;
    g_ScriptArray.currentArrayOwner = 1;
    ZVRValue n(kLoop);
    ZVRValue result;
    for (auto _ : state) {
        ScriptArrayRead(&result, a, n);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_ArrayRead);

void Lua_ArrayRead(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 1, R"(
        local t = {} for k = 1, 10000 do t[k] = k - 1 end
        function f(n)
            local a = t
            local sum = 0
            for i = 1, n do sum = sum + a[i] end
            return sum
        end)");
}
BENCHMARK(Lua_ArrayRead);

// ---------------------------------------------------------------------------------------------
// Comparisons

// The Lua form of ScriptEqual and ScriptLess: four comparisons of the values with the operator.
void RunLuaComparisons(benchmark::State& state, const std::string& values, const std::string& op) {
    std::string source = "function f(n) local v0, v1, v2, v3 = " + values + " local c = 0.0 for i = 1, n do";
    for (const char* pair : {"v0, v1", "v1, v2", "v2, v3", "v3, v0"}) {
        std::string left(pair, 2), right(pair + 4, 2);
        source += " if " + left + " " + op + " " + right + " then c = c + 1 end";
    }
    RunLuaLoop(state, kLoop, 4, source + " end return c end");
}

void Engine_EqualNumber(benchmark::State& state) {
    const ZVRValue values[4] = {1.0, 1.0, 2.0, 2.0};
    RunQuad(state, ScriptEqual, values);
}
BENCHMARK(Engine_EqualNumber);

void Lua_EqualNumber(benchmark::State& state) {
    RunLuaComparisons(state, "1.0, 1.0, 2.0, 2.0", "==");
}
BENCHMARK(Lua_EqualNumber);

void Engine_LessNumber(benchmark::State& state) {
    const ZVRValue values[4] = {1.0, 2.0, 3.0, 0.5};
    RunQuad(state, ScriptLess, values);
}
BENCHMARK(Engine_LessNumber);

void Lua_LessNumber(benchmark::State& state) {
    RunLuaComparisons(state, "1.0, 2.0, 3.0, 0.5", "<");
}
BENCHMARK(Lua_LessNumber);

// Equal texts in separate strings (as two texts built apart are), so equality reads the text;
// Lua interns short strings and compares their addresses.
void Engine_EqualString(benchmark::State& state) {
    const ZVRValue values[4] = {Text("alpha001"), Text("alpha001"), Text("bravo002"), Text("bravo002")};
    RunQuad(state, ScriptEqual, values);
}
BENCHMARK(Engine_EqualString);

void Lua_EqualString(benchmark::State& state) {
    RunLuaComparisons(state, R"("alpha001", "alpha001", "bravo002", "bravo002")", "==");
}
BENCHMARK(Lua_EqualString);

// ZVCompareVal itself (the out-of-line comparison behind every non-number pair), over pairs
// of several kinds, against a plain three-way comparison of doubles with the same epsilon.
constexpr int kPairs = 4096;

RValue Int32(int32_t n) {
    RValue value;
    value.val64 = 0;
    value.val32 = n;
    value.flags = 0;
    value.kind = VALUE_INT32;
    return value;
}

// Pseudo-random doubles, the same for every run.
std::vector<double> Doubles() {
    std::vector<double> numbers(kPairs * 2);
    uint32_t seed = 12345;
    for (double& d : numbers) {
        seed = seed * 1664525u + 1013904223u;
        d = static_cast<double>(seed % 1000) * 0.25;
    }
    return numbers;
}

int PlainThreeWay(double a, double b, double epsilon) {
    double d = a - b;
    if (std::fabs(d) <= epsilon) return 0;
    return d >= 0 ? 1 : -1;
}

void Floor_DoubleThreeWay(benchmark::State& state) {
    std::vector<double> numbers = Doubles();
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kPairs; ++i) sum += PlainThreeWay(numbers[2 * i], numbers[2 * i + 1], kEpsilon);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(Floor_DoubleThreeWay);

void RunCompareVal(benchmark::State& state, const std::vector<ZVRValue>& values) {
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kPairs; ++i)
            sum += ZVCompareVal(values[2 * i], values[2 * i + 1], kEpsilon, true);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}

void Engine_CompareValNumbers(benchmark::State& state) {
    std::vector<ZVRValue> values;
    for (double d : Doubles()) values.emplace_back(d);
    RunCompareVal(state, values);
}
BENCHMARK(Engine_CompareValNumbers);

// Alternating kinds, so the dispatch cannot settle on one branch.
void Engine_CompareValMixedKinds(benchmark::State& state) {
    std::vector<ZVRValue> values;
    int k = 0;
    for (double d : Doubles()) {
        if (k++ % 3 == 0) {
            values.emplace_back(Int32(static_cast<int32_t>(d)));
        } else {
            values.emplace_back(d);
        }
    }
    RunCompareVal(state, values);
}
BENCHMARK(Engine_CompareValMixedKinds);

void Engine_CompareValStrings(benchmark::State& state) {
    static const char* const kTexts[] = {"apple", "apricot", "banana", "blueberry", "cherry", "damson"};
    std::vector<ZVRValue> values;
    for (size_t i = 0; i < kPairs * 2; ++i) values.push_back(Text(kTexts[(i * 7) % 6]));
    RunCompareVal(state, values);
}
BENCHMARK(Engine_CompareValStrings);

// ---------------------------------------------------------------------------------------------
// String joins: 8 + 8 bytes, and a 16-byte string appended to an 8-byte one.

void Engine_Concat(benchmark::State& state) {
    ZVRValue a = Text("alpha001");
    ZVRValue b = Text("bravo002");
    RunPair(state, ScriptConcat, a, b);
}
BENCHMARK(Engine_Concat);

void Lua_Concat(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 1, R"(
        function f(n)
            local a, b = "alpha001", "bravo002"
            local c
            for i = 1, n do c = a .. b end
            return c
        end)");
}
BENCHMARK(Lua_Concat);

void Engine_Append(benchmark::State& state) {
    ZVRValue a = Text("alpha001");
    ZVRValue b = Text("bravo002charli03");
    RunPair(state, ScriptAppend, a, b);
}
BENCHMARK(Engine_Append);

void Lua_Append(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 1, R"(
        function f(n)
            local a, b = "alpha001", "bravo002charli03"
            local s
            for i = 1, n do s = a s = s .. b end
            return s
        end)");
}
BENCHMARK(Lua_Append);

// ---------------------------------------------------------------------------------------------
// Number to text. The values: an integer, short and long fractions, a negative number.

constexpr double kTextNumbers[4] = {42.0, 0.5, -12.75, 3.14159265358979};

const char* const kLuaText = R"(
    local tostring = tostring
    function f(n)
        local v0, v1, v2, v3 = 42.0, 0.5, -12.75, 3.14159265358979
        local s
        for i = 1, n do s = tostring(v0) s = tostring(v1) s = tostring(v2) s = tostring(v3) end
        return s
    end)";

void Lua_NumberText(benchmark::State& state) {
    RunLuaLoop(state, kTextLoop, 4, kLuaText);
}
BENCHMARK(Lua_NumberText);

// Runs text(value) over the four numbers kTextLoop times per benchmark iteration.
template <typename TextFn>
void RunNumberText(benchmark::State& state, TextFn text) {
    const ZVRValue values[4] = {kTextNumbers[0], kTextNumbers[1], kTextNumbers[2], kTextNumbers[3]};
    for (auto _ : state) {
        for (int k = 0; k < kTextLoop; ++k) {
            for (const ZVRValue& value : values) text(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTextLoop * 4);
}

// The text a builtin receives for a number argument (in the string nursery, reset once a frame;
// here once a benchmark iteration, at 4000 texts).
void Engine_NumberTextGetString(benchmark::State& state) {
    int texts = 0;
    RunNumberText(state, [&texts](const ZVRValue& value) {
        const char* text = ZVGetString(&value, 0);
        benchmark::DoNotOptimize(text);
        if (++texts == kTextLoop * 4) {
            NurseryReset();
            texts = 0;
        }
    });
}
BENCHMARK(Engine_NumberTextGetString);

// The conversion underneath, into a block that is reused.
void Engine_NumberTextStringRValue(benchmark::State& state) {
    int capacity = 64;
    char* buffer = static_cast<char*>(ZVAlloc(capacity));
    RunNumberText(state, [&](const ZVRValue& value) {
        char* cursor = buffer;
        STRING_RValue(&cursor, &buffer, &capacity, &value);
        benchmark::DoNotOptimize(buffer);
    });
    ZVFree(buffer);
}
BENCHMARK(Engine_NumberTextStringRValue);

// The same digits written by std::to_chars: an integral value as an integer, else two decimals.
void Floor_NumberTextFixed(benchmark::State& state) {
    RunNumberText(state, [](const ZVRValue& value) {
        char text[32];
        int64_t whole = ZVTruncToInt64(value.val);
        std::to_chars_result end =
            static_cast<double>(whole) == value.val
                ? std::to_chars(text, text + sizeof text, whole)
                : std::to_chars(text, text + sizeof text, value.val, std::chars_format::fixed, 2);
        *end.ptr = '\0';
        benchmark::DoNotOptimize(text);
    });
}
BENCHMARK(Floor_NumberTextFixed);

// The shortest text that reads back as the same number, as a new string value.
void Engine_NumberTextShortest(benchmark::State& state) {
    ZVRValue out;
    RunNumberText(state, [&out](const ZVRValue& value) {
        F_JS_ToString(&out, &value);
        benchmark::DoNotOptimize(out);
    });
}
BENCHMARK(Engine_NumberTextShortest);

void Floor_NumberTextShortest(benchmark::State& state) {
    RunNumberText(state, [](const ZVRValue& value) {
        char text[32];
        *std::to_chars(text, text + sizeof text, value.val).ptr = '\0';
        benchmark::DoNotOptimize(text);
    });
}
BENCHMARK(Floor_NumberTextShortest);

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table of ratios.

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per operation",
        {"Lua", "floor"},
        {
            {"copy number (a = b)", "Engine_CopyNumber", {"Lua_CopyNumber"}},
            {"copy string (a = b)", "Engine_CopyString", {"Lua_CopyString"}},
            {"loop step (i < n; ++i)", "Engine_LoopStep", {"Lua_LoopStep"}},
            {"number += number", "Engine_AddAssign", {"Lua_AddAssign"}},
            {"arithmetic loop", "Engine_Arithmetic", {"Lua_Arithmetic"}},
            {"array read loop", "Engine_ArrayRead", {"Lua_ArrayRead"}},
            {"number == number", "Engine_EqualNumber", {"Lua_EqualNumber"}},
            {"number < number", "Engine_LessNumber", {"Lua_LessNumber"}},
            {"string == string", "Engine_EqualString", {"Lua_EqualString"}},
            {"ZVCompareVal numbers", "Engine_CompareValNumbers", {"", "Floor_DoubleThreeWay"}},
            {"ZVCompareVal mixed kinds", "Engine_CompareValMixedKinds", {"", "Floor_DoubleThreeWay"}},
            {"ZVCompareVal strings", "Engine_CompareValStrings", {"", "Floor_DoubleThreeWay"}},
            {"concat 8 + 8 bytes", "Engine_Concat", {"Lua_Concat"}},
            {"append 16 to 8 bytes", "Engine_Append", {"Lua_Append"}},
            {"number text ZVGetString",
             "Engine_NumberTextGetString",
             {"Lua_NumberText", "Floor_NumberTextFixed"}},
            {"number text STRING_RValue",
             "Engine_NumberTextStringRValue",
             {"Lua_NumberText", "Floor_NumberTextFixed"}},
            {"number text F_JS_ToString",
             "Engine_NumberTextShortest",
             {"Lua_NumberText", "Floor_NumberTextShortest"}},
        }};
    return table;
}
