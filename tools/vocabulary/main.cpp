// vocabulary_check: the game's literal names and colour and alignment constants
// (vocabulary_check.h).
//
//     vocabulary_check <constants header> <shared literals header> <folder>...
//
// reads every .cpp and .h file under the folders (the shared header among them counts once),
// prints each problem on a line of its own and exits with 1 when there is one.
//
//     vocabulary_check --section-numbers <folder>...
//
// reads every text file under the folders but hidden folders and build trees (a folder holding
// CMakeCache.txt) and refuses section numbers in them (section_numbers.h); a folder that holds no
// file to read is an error too, so a wrong path cannot pass.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/vocabulary/section_numbers.h"
#include "tools/vocabulary/source_scan.h"
#include "tools/vocabulary/vocabulary_check.h"

using vocabulary::ReadWholeFile;

namespace {

// A file larger than this is data, not text a person writes.
constexpr std::uintmax_t kMostTextBytes = 4 << 20;

int CheckSectionNumbers(int count, char** folders) {
    std::vector<std::string> problems;
    for (int i = 0; i < count; ++i) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(folders[i], error), end;
        size_t read = 0;
        for (; !error && it != end; it.increment(error)) {
            const std::filesystem::path& path = it->path();
            std::error_code other;
            if (it->is_directory(other)) {
                if (path.filename().string().starts_with(".") ||
                    std::filesystem::exists(path / "CMakeCache.txt", other))
                    it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file(other) || it->file_size(other) > kMostTextBytes) continue;
            vocabulary::SourceFile file{path.string(), {}};
            if (!ReadWholeFile(file.path, file.text)) {
                std::fprintf(stderr, "vocabulary_check: cannot read %s\n", file.path.c_str());
                return 2;
            }
            if (file.text.find('\0') != std::string::npos) continue;
            ++read;
            for (std::string& problem : vocabulary::FindSectionNumbers(file))
                problems.push_back(std::move(problem));
        }
        if (error || read == 0) {
            std::fprintf(stderr, "vocabulary_check: no file to read under %s\n", folders[i]);
            return 2;
        }
    }
    std::sort(problems.begin(), problems.end());
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (!problems.empty()) {
        std::printf("%zu section number(s): rows and comments name the game's script, object or row\n",
                    problems.size());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--section-numbers") == 0)
        return CheckSectionNumbers(argc - 2, argv + 2);
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: vocabulary_check <constants header> <shared literals header> <folder>...\n"
                     "       vocabulary_check --section-numbers <folder>...\n");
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
