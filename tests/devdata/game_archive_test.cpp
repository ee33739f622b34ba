// The development data set delivered as a zip archive named with -game: the runner expands it into
// its save area and starts the game it holds; an entry that would land outside is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/run/runner_process.h"

namespace {

namespace fs = std::filesystem;

TEST(GameArchiveRunTest, AnArchiveNamedWithGameIsExpandedAndStarted) {
    fs::path folder = fs::temp_directory_path() / ("devdata_archive_" + std::to_string(getpid()));
    fs::create_directories(folder);
    // Python's zipfile: the set under assets/, and an entry that climbs out of the folder.
    std::string script =
        "import os, sys, zipfile\n"
        "source, archive = sys.argv[1], sys.argv[2]\n"
        "with zipfile.ZipFile(archive, 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    for root, _, files in os.walk(source):\n"
        "        for name in files:\n"
        "            path = os.path.join(root, name)\n"
        "            z.write(path, 'assets/' + os.path.relpath(path, source))\n"
        "    z.writestr('../escaped.txt', 'outside')\n";
    std::ofstream((folder / "make.py").string()) << script;
    std::string archive = (folder / "game.zip").string();
    std::string command =
        "/usr/bin/python3 " + (folder / "make.py").string() + " " + ZV_DEVDATA_OUTPUT + " " + archive;
    ASSERT_EQ(system(command.c_str()), 0);
    RunResult result = RunRunner({"-game", archive}, folder.string());
    fs::path save = folder / "save" / "zorvo";
    bool expanded = fs::exists(save / "game" / "assets" / "game.ios");
    bool escaped = fs::exists(save / "escaped.txt");
    fs::remove_all(folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Run_Start"), std::string::npos) << result.output;
    EXPECT_TRUE(expanded);
    EXPECT_FALSE(escaped) << "the entry named ../escaped.txt is not written";
}

}  // namespace
