// Applying "options.ini": parsing the text and then looking at every section by its name, as the
// start-up does when it looks for native libraries to initialise, against parsing alone (the
// floor). Texts of 1,000, 20,000 and 200,000 sections; items are sections. A table of nanoseconds
// per section and the apply/parse ratio follows the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_main.h"
#include "runner/data/ini_file.h"

namespace {

std::string OptionsText(int sections) {
    std::string text = "[Mac]\r\nDisplayName=\"Zorvo\"\r\n";
    for (int i = 0; i < sections; ++i)
        text += "[section" + std::to_string(i) + "]\r\nPreGraphicsInitArg=x\r\n";
    return text;
}

void BM_ParseOptions(benchmark::State& state) {
    std::string text = OptionsText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        IniFile ini;
        ini.SetText(text.data(), static_cast<int32_t>(text.size()));
        benchmark::DoNotOptimize(ini.FirstSection());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseOptions)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The start-up's pass: each section's name looked up (only the first of a name counts), then its key.
void BM_ApplyOptions(benchmark::State& state) {
    std::string text = OptionsText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        IniFile ini;
        ini.SetText(text.data(), static_cast<int32_t>(text.size()));
        int found = 0;
        for (IniFile::Section* section = ini.FirstSection(); section != nullptr; section = section->next) {
            if (ini.GetSection(section->name) != section) continue;
            if (ini.ReadString(section->name, "PreGraphicsInitFile", nullptr) == nullptr) ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ApplyOptions)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per section",
        {"parse"},
        {{"1,000 sections", "BM_ApplyOptions/1000", {"BM_ParseOptions/1000"}},
         {"20,000 sections", "BM_ApplyOptions/20000", {"BM_ParseOptions/20000"}},
         {"200,000 sections", "BM_ApplyOptions/200000", {"BM_ParseOptions/200000"}}}};
    return table;
}
