// texttables: generates the game code of one statement table (format: text_tables.h).
//
//     texttables <table.tsv> <output folder> <include folder> <frame header> <shared literals>
//
// writes <output folder>/<stem>.gen.h, .gen.cpp and .gen_list.h, included from <include folder>;
// the texts that the shared literals header names (game/common/literals.h) take its literals.
// A file whose content would not change is left alone, so nothing that includes it rebuilds.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/texttables/emit.h"
#include "tools/vocabulary/source_scan.h"

namespace {

using vocabulary::ReadWholeFile;

bool WriteIfChanged(const std::string& path, const std::string& text) {
    std::string old;
    if (ReadWholeFile(path, old) && old == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: texttables <table.tsv> <output folder> <include folder> <frame header> "
                     "<shared literals>\n");
        return 2;
    }
    std::string input = argv[1];
    std::string text;
    if (!ReadWholeFile(input, text)) {
        std::fprintf(stderr, "texttables: cannot read %s\n", input.c_str());
        return 1;
    }
    texttables::Program program;
    std::string problems;
    if (!texttables::ParseProgram(input, text, program, problems)) {
        std::fprintf(stderr, "%s", problems.c_str());
        return 1;
    }
    size_t slash = input.find_last_of('/');
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    texttables::EmitOptions options;
    options.stem = name.substr(0, name.find('.'));
    options.includeDirectory = argv[3];
    options.frameHeader = argv[4];
    std::string shared;
    if (!ReadWholeFile(argv[5], shared)) {
        std::fprintf(stderr, "texttables: cannot read %s\n", argv[5]);
        return 1;
    }
    for (const vocabulary::LiteralDeclaration& literal : vocabulary::ScanSource(shared).literals)
        options.sharedLiterals[literal.text] = literal.name;
    texttables::EmittedFiles files;
    if (!texttables::Emit(program, options, files, problems)) {
        std::fprintf(stderr, "%s\n", problems.c_str());
        return 1;
    }
    std::string base = std::string(argv[2]) + "/" + options.stem;
    if (!WriteIfChanged(base + ".gen.h", files.header) || !WriteIfChanged(base + ".gen.cpp", files.source) ||
        !WriteIfChanged(base + ".gen_list.h", files.list)) {
        std::fprintf(stderr, "texttables: cannot write %s.gen.*\n", base.c_str());
        return 1;
    }
    return 0;
}
