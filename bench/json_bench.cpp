// The JSON codec against RapidJSON (the reference) on one generated document of about 10 MB:
// parsing it into values (RapidJSON's DOM) and writing those values back to text (RapidJSON's
// writer); and parsing a 1 MB object whose keys repeat (each of 2,000 keys about 25 times, and
// keys that differ only after an escaped zero byte), which takes work in proportion to its text.
// Items are bytes of the document.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "bench/support/bench_main.h"
#include "runner/data/json.h"

namespace {

// An array of records with the kinds game data holds: ints, reals, texts, flags, nested lists
// and objects.
const std::string& Document() {
    static const std::string text = [] {
        std::string out = "[";
        for (int i = 0; out.size() < 10 * 1024 * 1024; ++i) {
            if (i > 0) out += ',';
            out += "{\"id\":" + std::to_string(i) + ",\"name\":\"item " + std::to_string(i) +
                   " of the deck\",\"tags\":[\"card\",\"event\",\"school\"],\"price\":" +
                   std::to_string(i % 97) + ".25,\"active\":" + (i % 2 ? "true" : "false") +
                   ",\"stats\":{\"will\":" + std::to_string(i % 7) + ",\"chance\":0.5,\"hp\":-" +
                   std::to_string(i % 13) + "}}";
        }
        return out + "]";
    }();
    return text;
}

void ParseEngine(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        json_object* value = json_tokener_parse(text.c_str());
        benchmark::DoNotOptimize(value);
        json_object_put(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ParseRapidJson(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.c_str());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// One object of about 1 MB: 2,000 keys, then the same keys again and again in another order,
// some of them spelled with an escaped zero byte and text after it (the same key).
const std::string& RepeatedKeys() {
    static const std::string text = [] {
        std::string out = "{";
        for (int i = 0; out.size() < 1024 * 1024; ++i) {
            int key = (i * 7919) % 2000;
            if (i > 0) out += ',';
            out += "\"key" + std::to_string(key) + (i % 5 == 4 ? "\\u0000tail" + std::to_string(i) : "") +
                   "\":" + std::to_string(i);
        }
        return out + "}";
    }();
    return text;
}

void BM_ParseEngine(benchmark::State& state) {
    ParseEngine(state, Document());
}
void BM_ParseRapidJson(benchmark::State& state) {
    ParseRapidJson(state, Document());
}
void BM_ParseRepeatedEngine(benchmark::State& state) {
    ParseEngine(state, RepeatedKeys());
}
void BM_ParseRepeatedRapidJson(benchmark::State& state) {
    ParseRapidJson(state, RepeatedKeys());
}

void BM_WriteEngine(benchmark::State& state) {
    const std::string& text = Document();
    json_object* value = json_tokener_parse(text.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(json_object_to_json_string(value));
    json_object_put(value);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_WriteRapidJson(benchmark::State& state) {
    const std::string& text = Document();
    rapidjson::Document document;
    document.Parse(text.c_str());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_ParseEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRapidJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRepeatedEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRepeatedRapidJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRapidJson)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per document byte",
        {"RapidJSON"},
        {{"parse", "BM_ParseEngine", {"BM_ParseRapidJson"}},
         {"parse, 1 MB object of repeated keys", "BM_ParseRepeatedEngine", {"BM_ParseRepeatedRapidJson"}},
         {"write", "BM_WriteEngine", {"BM_WriteRapidJson"}}}};
    return table;
}
