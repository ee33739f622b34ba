// Runs the runner executable as a child process on files a test wrote into its own folder, and
// reads back its exit status and everything it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

struct RunResult {
    int status = -1;
    std::string output;  // standard output and standard error
};

// Runs the runner with the arguments; its output goes to a file in the folder that is read back.
// With `inFolder` the runner starts in that folder.
inline RunResult RunRunner(const std::vector<std::string>& arguments, const std::string& folder,
                           bool inFolder = false) {
    std::string outputPath = folder + "/output.txt";
    std::vector<std::string> words = {ZV_RUNNER_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (inFolder) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid;
    RunResult result;
    if (posix_spawn(&pid, ZV_RUNNER_PATH, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream output(outputPath);
    result.output.assign(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
    return result;
}

// A fresh folder under /tmp for the test's files, removed with everything in it afterwards. Base is
// the GoogleTest fixture class (a parameterised one for tables of starts).
template <class Base = ::testing::Test>
class RunnerFolderFixture : public Base {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zv_runner_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        std::string command = "rm -rf '" + m_folder + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = m_folder + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::string m_folder;
};
using RunnerFolderTest = RunnerFolderFixture<>;
