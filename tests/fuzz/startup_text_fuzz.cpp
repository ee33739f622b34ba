// Feeds arbitrary bytes to the two start-up readers of outside text: the options-file parser
// (as "options.ini" text, then every section looked up by its name as the start-up does) and the
// command line (as a whole line, and as process arguments split at zero bytes, which must come
// back from the line unchanged). Nothing may read or write outside its text, and no argument may
// become more than one token.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runner/data/ini_file.h"
#include "runner/platform/console.h"
#include "runner/run/command_line.h"

namespace {
// The options the fuzzer writes may name output files: every console line goes nowhere.
DummyConsole g_silent;

void Options(const uint8_t* data, size_t size) {
    IniFile ini;
    ini.SetText(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    for (IniFile::Section* section = ini.FirstSection(); section != nullptr; section = section->next) {
        IniFile::Section* first = ini.GetSection(section->name);
        if (first == nullptr || strcmp(first->name, section->name) != 0) abort();
        ini.ReadString(section->name, "PreGraphicsInitFile", nullptr);
    }
}

void CommandLine(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ProcessCommandLine(text.c_str());  // stops at the first zero byte
    FreeCommandLine();

    // Process arguments cannot hold a zero byte: the input's zero bytes separate them.
    std::vector<std::string> arguments = {"runner"};
    arguments.emplace_back();
    for (char c : text) {
        if (c == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    std::vector<const char*> argv;
    bool fits = arguments.size() + 2 < kMaxCmdTokens;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
        if (argument.size() > static_cast<size_t>(kMaxCmdTokenLength)) fits = false;
    }
    std::string line = BuildCommandLine(static_cast<int>(argv.size()), argv.data(), "game.ios");
    ProcessCommandLine(line.c_str());
    if (fits) {
        // Every argument is one token as it was; "-game" and the default game may follow.
        if (g_CommandLine.argC < static_cast<int32_t>(arguments.size()) - 1) abort();
        for (size_t i = 1; i < arguments.size(); ++i) {
            if (arguments[i] != g_CommandLine.argV[i - 1]) abort();
        }
    }
    FreeCommandLine();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    dbg_csol = rel_csol = init_csol = &g_silent;
    Options(data, size);
    CommandLine(data, size);
    return 0;
}
