// The runner's command line: tokens and the options they set.
#pragma once

#include <cstdint>
#include <string>

#include "runner/platform/runner_options.h"

// A token holds at most this many characters (the rest of a longer one is skipped, and an
// option's argument that is cut is reported), and at most this many tokens are recorded (later
// ones are still acted on, but not recorded).
constexpr int kMaxCmdTokenLength = 2046;
constexpr int kMaxCmdTokens = 100;

struct CommandLineState {
    const char* commandLine = nullptr;  // the whole text; owned by the platform layer
    char cmdBuffer[4096];               // the token GetNextCmd extracted last
    char* argV[kMaxCmdTokens];
    int32_t argC = 0;
};
extern CommandLineState g_CommandLine;

// Extracts the token that starts at or after `position` into g_CmdBuffer and records a copy
// in g_pArgV; returns the position of the character that ended it. At the end of the text it
// records nothing and returns `position`; when only blanks remain it records an empty token
// and returns the position of the terminator. A double quote toggles quoting and is dropped.
// Inside quotes a backslash followed by a double quote or a backslash stands for that character,
// so a quote inside an argument never ends its quoting; any other backslash is kept as it is.
int32_t GetNextCmd(int32_t position, const char* text);
// Whether the token GetNextCmd extracted last was longer than kMaxCmdTokenLength and was cut.
bool LastCmdWasCut();
// Appends the argument to a command line so that GetNextCmd gives it back unchanged: in double
// quotes, with each '"' and '\\' escaped, when it is empty or holds a blank, a control
// character, a quote or a backslash (or always, with `alwaysQuote`); then a blank.
void AppendCommandLineArgument(std::string& line, const char* argument, bool alwaysQuote = false);
// The command line of the process arguments (the program's own name, argv[0], left out); when
// no "-game" option is among them, "-game" and `defaultGame` are added.
std::string BuildCommandLine(int argc, const char* const* argv, const char* defaultGame);
// Resets the options, then reads every token of the text and applies the options it names.
void ProcessCommandLine(const char* text);
// Frees the recorded tokens and the names the options hold.
void FreeCommandLine();
