// vocabulary_check: the game's literal names and colour and alignment constants
// (vocabulary_check.h).
//
//     vocabulary_check <constants header> <shared literals header> <folder>...
//
// reads every .cpp and .h file under the folders (the shared header among them counts once),
// prints each problem on a line of its own and exits with 1 when there is one.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tools/vocabulary/source_scan.h"
#include "tools/vocabulary/vocabulary_check.h"

using vocabulary::ReadWholeFile;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: vocabulary_check <constants header> <shared literals header> <folder>...\n");
        return 2;
    }
    vocabulary::SourceFile constants{argv[1], {}}, shared{argv[2], {}};
    for (vocabulary::SourceFile* header : {&constants, &shared}) {
        if (!ReadWholeFile(header->path, header->text)) {
            std::fprintf(stderr, "vocabulary_check: cannot read %s\n", header->path.c_str());
            return 2;
        }
    }
    std::vector<vocabulary::SourceFile> files;
    for (int i = 3; i < argc; ++i) {
        std::vector<std::filesystem::path> paths;
        std::error_code error, other;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i], error)) {
            std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h") &&
                !std::filesystem::equivalent(entry.path(), shared.path, other))
                paths.push_back(entry.path());
        }
        if (error) {
            std::fprintf(stderr, "vocabulary_check: cannot read the folder %s\n", argv[i]);
            return 2;
        }
        std::sort(paths.begin(), paths.end());
        for (const std::filesystem::path& path : paths) {
            vocabulary::SourceFile file{path.string(), {}};
            if (!ReadWholeFile(path.string(), file.text)) {
                std::fprintf(stderr, "vocabulary_check: cannot read %s\n", file.path.c_str());
                return 2;
            }
            files.push_back(std::move(file));
        }
    }
    std::vector<std::string> problems = vocabulary::CheckVocabulary(files, shared, constants);
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (!problems.empty()) {
        std::printf(
            "%zu problem(s) in the game's vocabulary: literal names as tools/vocabulary/literal_names.h "
            "spells them, colours and alignments by the names of runner/interface/zv_constants.h\n",
            problems.size());
        return 1;
    }
    return 0;
}
