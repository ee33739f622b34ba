/*
 * Writes the compiled-code part of a generated game, in which names, counts and cross-references
 * all follow from the size and an index. WriteCode comes first, because the CodeChunk it returns
 * is handed to WriteVari and WriteFunc with references into its entries. Scripts take the front of
 * the code table in pairs, and the locals, script records and global list find them again through
 * the same 2k and 2k + 1 arithmetic. Fixed options and two small language tables follow.
 */
#include "tools/gamedata_writer/synthetic_code.h"

#include <cstdint>
#include <vector>

#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/language_chunk.h"
#include "tools/gamedata_writer/options_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"

namespace gamedata {

namespace {
// Each code entry: pairs of an instruction and its 4-byte operand.
constexpr int kInstructionsPerEntry = 8;
constexpr int kLanguageStrings = 64;
}  // namespace

// Each script uses two code entries, so scripts cover about a third of the table: 2800 functions
// give 466 scripts in entries 0 to 931. With fewer than 6 functions there are no scripts and the
// whole table is object events.
int SyntheticScriptCount(const SyntheticGameSize& size) {
    return size.functions / 6;
}

std::string SyntheticFunctionName(const SyntheticGameSize& size, int entry) {
    int scripts = SyntheticScriptCount(size);
    if (entry < 2 * scripts) {
        std::string kind = entry % 2 == 0 ? "vql_GlobalScript_" : "vql_Script_";
        return kind + "script_" + std::to_string(entry / 2);
    }
    int object = size.objects > 0 ? (entry - 2 * scripts) % size.objects : 0;
    // The suffix counts entries past the scripts, not events per object, so names stay unique when
    // objects repeat: at the default sizes entry 1832 is object 0, Step_900.
    return "vql_Object_object_" + std::to_string(object) + "_Step_" + std::to_string(entry - 2 * scripts);
}

std::string SyntheticVariableName(int variable) {
    return "variable_" + std::to_string(variable);
}

std::string SyntheticBuiltinName(int builtin) {
    return "builtin_" + std::to_string(builtin);
}

void WriteSyntheticCode(GameDataWriter& writer, const SyntheticGameSize& size, int version) {
    int entries = size.functions;
    std::vector<CodeEntry> code(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        code[i].name = SyntheticFunctionName(size, i);
        for (int k = 0; k < kInstructionsPerEntry; ++k) {
            code[i].bytecode.push_back(kPushInstruction);
            code[i].bytecode.push_back(0);
        }
    }
    CodeChunk written = WriteCode(writer, code, version);

    // Instruction 0 of every entry reads a variable, instruction 1 calls a builtin.
    VariableChunk variables;
    variables.instances = size.variables;
    variables.locals = 4;
    variables.records.resize(static_cast<size_t>(size.variables));
    for (int i = 0; i < size.variables; ++i) {
        VariableRecord& record = variables.records[i];
        record.name = SyntheticVariableName(i);
        record.id = i;
        // Striding by the variable count gives entry e the variable e % size.variables and no
        // other. Variables beyond the number of entries keep an empty reference list.
        for (int entry = i; entry < entries; entry += size.variables)
            record.references.push_back({size_t(entry), 0});
    }
    WriteVari(writer, variables, version, &written);

    std::vector<FunctionRecord> functions(kSyntheticBuiltins);
    for (int j = 0; j < kSyntheticBuiltins; ++j) {
        functions[j].name = SyntheticBuiltinName(j);
        // Instruction 1 fills words 2 and 3 of an entry: newer layouts refer to its operand word,
        // older ones to the instruction word.
        for (int entry = j; entry < entries; entry += kSyntheticBuiltins)
            functions[j].references.push_back({size_t(entry), version >= kVersion15Layouts ? 3u : 2u});
    }
    int scripts = SyntheticScriptCount(size);
    std::vector<LocalNames> locals;
    for (int k = 0; k < scripts; ++k) {
        locals.push_back({SyntheticFunctionName(size, 2 * k + 1), {{0, "local_a"}, {1, "local_b"}}});
    }
    WriteFunc(writer, functions, locals, version, &written);

    std::vector<ScriptRecord> records;
    std::vector<uint32_t> globals;
    for (int k = 0; k < scripts; ++k) {
        // Script k points at the odd entry of its pair; the even one goes into the global list.
        records.push_back({SyntheticFunctionName(size, 2 * k + 1), static_cast<uint32_t>(2 * k + 1)});
        globals.push_back(static_cast<uint32_t>(2 * k));
    }
    WriteScpt(writer, records);
    WriteGlob(writer, globals);
    WriteGmen(writer, {});

    GameOptions options;
    options.Set(kOptionShowCursor).Set(kOptionNewAudio).Set(kOptionCopyOnWrite);
    options.constants = {{"VersionMajor", "1"}, {"VersionMinor", "4"}, {"@@SleepMargin", "2"}};
    WriteOptn(writer, options);

    std::vector<std::string> ids;
    for (int i = 0; i < kLanguageStrings; ++i) ids.push_back("text_" + std::to_string(i));
    std::vector<Language> languages(2);
    languages[0] = {"English", "GB", {}};
    languages[1] = {"Japanese", "JP", {}};
    for (Language& language : languages) {
        for (int i = 0; i < kLanguageStrings; ++i)
            language.strings.push_back(language.name + " " + std::to_string(i));
    }
    WriteLang(writer, ids, languages);
}

}  // namespace gamedata
