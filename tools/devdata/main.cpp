// devdata: builds the development data set.
//
//     devdata <tables folder> <output folder> <font file> [<game folder>]
//
// reads the committed tables (data/devdata), takes the compiled game's function table from the
// game linked into the tool, holds the tables to every asset the game's sources and tables name
// (game_names.h) when given the game's folder, and writes <output folder>/game.ios, its audio-group files and
// its language folders. Every problem with the tables or the function table is listed, and the tool then ends
// with status 1 and writes nothing.
#include <cstdio>
#include <string>
#include <vector>

#include "game/tables/game_function_names.h"
#include "tools/devdata/build_game.h"
#include "tools/devdata/game_names.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        fprintf(stderr, "usage: devdata <tables folder> <output folder> <font file> [<game folder>]\n");
        return 2;
    }
    devdata::Problems problems;
    devdata::DevData data = devdata::LoadDevData(argv[1], problems);
    if (argc == 5 && !problems.Any())
        devdata::CheckGameNames(data, devdata::ReadGameNames(argv[4], problems), problems);
    GameFunctionNames linked = LinkedGameFunctionNames();
    std::vector<std::string> names;
    for (int32_t i = 0; i < linked.count; ++i)
        names.emplace_back(linked.names[i] != nullptr ? linked.names[i] : "");
    devdata::DevDataOutput output;
    if (!problems.Any()) output = devdata::BuildDevData(data, names, argv[3], problems);
    if (!problems.Any()) devdata::WriteDevDataOutput(output, argv[2], problems);
    if (problems.Any()) {
        fprintf(stderr, "devdata: the development data set was not built:\n%s", problems.Text().c_str());
        return 1;
    }
    printf("devdata: %s/game.ios (%zu bytes, %zu functions), %zu audio-group files and %zu language files\n",
           argv[2], output.gameFile.size(), names.size(), output.audioGroupFiles.size(),
           output.languageFiles.size());
    return 0;
}
