// Runs the runner executable as a child process on files a test wrote into its own folder, and
// reads back its exit status and everything it printed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct RunResult {
    int status = -1;     // the exit status; -2 when the runner had to be stopped
    std::string output;  // standard output and standard error (only standard output with errorsApart)
    std::string errors;  // standard error, with errorsApart
};

// How a start differs from the usual one.
struct RunOptions {
    int allocationLimitMb = 0;             // see RunnerEnvironment
    std::vector<std::string> environment;  // NAME=value, in place of the variable of that name
    std::vector<std::string> removed;      // names of variables the start goes without
    bool errorsApart = false;              // standard error read back on its own
    bool endOnceStarted = true;            // asked to end once the game runs (else it ends itself)
    int runMs = 0;                         // with endOnceStarted: milliseconds of frames before that
};

// A start that has not ended after this long hangs: the runner is stopped and the start fails.
inline constexpr int kHangSeconds = 120;

// The environment of a runner start: this process's, with the save area in the test's folder, SDL's
// offscreen video driver unless this process names one (the runner's window, seen by no one) and,
// when given, allocations above `allocationLimitMb` failing (the sanitizer's allocator, which
// serves every allocation in sanitizer builds, then answers them with null).
inline std::vector<std::string> RunnerEnvironment(const std::string& folder, int allocationLimitMb) {
    std::vector<std::string> variables;
    std::string sanitizerOptions;
    bool videoDriver = false;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        std::string text = *variable;
        if (text.starts_with("XDG_DATA_HOME=")) continue;
        videoDriver = videoDriver || text.starts_with("SDL_VIDEODRIVER=");
        if (text.starts_with("ASAN_OPTIONS=")) {
            sanitizerOptions = text.substr(13);
            continue;
        }
        variables.push_back(text);
    }
    variables.push_back("XDG_DATA_HOME=" + folder + "/save");
    if (!videoDriver) variables.push_back("SDL_VIDEODRIVER=offscreen");
    if (allocationLimitMb > 0) {
        if (!sanitizerOptions.empty()) sanitizerOptions += ":";
        sanitizerOptions +=
            "allocator_may_return_null=1:max_allocation_size_mb=" + std::to_string(allocationLimitMb);
    }
    if (!sanitizerOptions.empty()) variables.push_back("ASAN_OPTIONS=" + sanitizerOptions);
    return variables;
}

// Whether the runner's output so far holds the text.
inline bool OutputHolds(const std::string& path, const char* text) {
    std::ifstream output(path);
    std::string content((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    return content.find(text) != std::string::npos;
}

// Runs the runner in the folder (its working directory) with the arguments; its output goes to a file there
// that is read back.
inline RunResult RunRunner(const std::vector<std::string>& arguments, const std::string& folder,
                           const RunOptions& options) {
    std::string outputPath = folder + "/output.txt", errorsPath = folder + "/errors.txt";
    // "-runTest": the splash's waits pass at once.
    std::vector<std::string> words = {ZV_RUNNER_PATH, "-runTest"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = RunnerEnvironment(folder, options.allocationLimitMb);
    for (const std::string& setting : options.environment) {
        std::string name = setting.substr(0, setting.find('=') + 1);
        std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name); });
        variables.push_back(setting);
    }
    for (const std::string& name : options.removed)
        std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name + "="); });
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (options.errorsApart) {
        posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    } else {
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid;
    RunResult result;
    bool hung = false;
    if (posix_spawn(&pid, ZV_RUNNER_PATH, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
        bool asked = false;
        std::chrono::steady_clock::time_point started{};
        while (waitpid(pid, &status, WNOHANG) == 0) {
            // A game that started runs until its window closes: once it has run for `runMs`, it is
            // asked to end (as closing the window would).
            if (options.endOnceStarted && !asked && started == std::chrono::steady_clock::time_point{} &&
                OutputHolds(outputPath, "Run_Start\n")) {
                started = std::chrono::steady_clock::now();
            }
            if (!asked && started != std::chrono::steady_clock::time_point{} &&
                std::chrono::steady_clock::now() >= started + std::chrono::milliseconds(options.runMs)) {
                kill(pid, SIGTERM);
                asked = true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                hung = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        result.status = hung ? -2 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream output(outputPath);
    result.output.assign(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
    if (options.errorsApart) {
        std::ifstream errors(errorsPath);
        result.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    }
    if (hung) result.output += "\n[the runner did not end within " + std::to_string(kHangSeconds) + " s]\n";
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
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = m_folder + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::string m_folder;
};
using RunnerFolderTest = RunnerFolderFixture<>;

inline RunResult RunRunner(const std::vector<std::string>& arguments, const std::string& folder,
                           int allocationLimitMb = 0) {
    RunOptions options;
    options.allocationLimitMb = allocationLimitMb;
    return RunRunner(arguments, folder, options);
}
