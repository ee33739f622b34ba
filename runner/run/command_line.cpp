/*
 * Turns command-line text into option settings, and process arguments into such text.
 * BuildCommandLine joins the arguments, with quoting that GetNextCmd undoes. ProcessCommandLine
 * then calls GetNextCmd in a loop; each call leaves the token in g_CommandLine.cmdBuffer and
 * records it in argV. An option that takes an argument pulls the next token through the same
 * function and position. FreeCommandLine releases the tokens and names and unhooks the console
 * outputs from them.
 */
#include "runner/run/command_line.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/text_helpers.h"
#include "runner/platform/timing.h"

CommandLineState g_CommandLine;

namespace {
// Owns the two file names, while g_ConsoleOutputs holds the same pointers without owning them.
// Whoever frees a name here must also replace or clear the pointer there.
struct CommandLineFileState {
    // The console output files' names ("-output", "-debugoutput"); the consoles read them.
    char* outputFileName = nullptr;
    char* debugOutputFileName = nullptr;
    // Whether GetNextCmd cut the last token it extracted.
    bool lastTokenCut = false;
};
CommandLineFileState g_commandLineFile;

// Performance display flags set by the options.
constexpr int32_t kPerfDisplayOnScreen = 2;
constexpr int32_t kPerfDisplayAudio = 16;

// The old name is freed first, so the text must not be the name itself. An option given twice
// keeps its last argument.
void ReplaceName(char*& name, const char* text) {
    ZVFree(name);
    name = ZVStrDup(text);
}

void RecordToken(const char* token) {
    // Keeps the index inside argV; the caller still gets the token through cmdBuffer.
    if (g_CommandLine.argC >= kMaxCmdTokens) return;
    g_CommandLine.argV[g_CommandLine.argC++] = ZVStrDup(token);
}

void ForgetTokens() {
    for (int32_t i = 0; i < g_CommandLine.argC; ++i) {
        ZVFree(g_CommandLine.argV[i]);
        g_CommandLine.argV[i] = nullptr;
    }
    // With the count back at zero, a second call frees nothing and recording starts again at the
    // first slot.
    g_CommandLine.argC = 0;
}
}  // namespace

// Traced on -game "my file" from position 5: the blank is skipped, the quotes at 6 and 14 are
// dropped, the token is my file, and 15, the terminator, is returned. A quote that is never closed
// makes the token run to the end of the text.
int32_t GetNextCmd(int32_t position, const char* text) {
    // Emptied before the early return, so that an option at the very end of the text gets an empty
    // argument and not its own name.
    g_CommandLine.cmdBuffer[0] = 0;
    g_commandLineFile.lastTokenCut = false;
    if (text == nullptr || text[position] == 0) return position;
    while (text[position] != 0 && static_cast<unsigned char>(text[position]) < 33) ++position;
    if (text[position] == 0) {
        RecordToken(g_CommandLine.cmdBuffer);
        return position;
    }
    int length = 0;
    bool quoted = false;
    for (; text[position] != 0; ++position) {
        // Unsigned, so that bytes from 128 up, as in UTF-8 names, do not turn negative and count
        // as blanks.
        unsigned char c = static_cast<unsigned char>(text[position]);
        if (c < 33 && !quoted) break;
        if (c == '"') {
            // Quotes may open and close inside a token: a"b c"d is the single token ab cd.
            quoted = !quoted;
            continue;
        }
        // Looking one character ahead reaches the terminator at worst. Outside quotes a backslash
        // is an ordinary character.
        if (c == '\\' && quoted && (text[position + 1] == '"' || text[position + 1] == '\\')) {
            c = static_cast<unsigned char>(text[++position]);
        }
        // Characters past the limit are still consumed, so the next call starts after this token
        // and not in its middle.
        if (length < kMaxCmdTokenLength) {
            g_CommandLine.cmdBuffer[length++] = static_cast<char>(c);
        } else {
            g_commandLineFile.lastTokenCut = true;
        }
    }
    g_CommandLine.cmdBuffer[length] = 0;
    RecordToken(g_CommandLine.cmdBuffer);
    return position;
}

bool LastCmdWasCut() {
    return g_commandLineFile.lastTokenCut;
}

void AppendCommandLineArgument(std::string& line, const char* argument, bool alwaysQuote) {
    // An empty argument needs quotes, or it would vanish between the blanks and the next token
    // would take its place.
    bool quote = alwaysQuote || argument[0] == 0;
    for (const char* p = argument; *p != 0; ++p) {
        if (static_cast<unsigned char>(*p) < 33 || *p == '"' || *p == '\\') quote = true;
    }
    if (!quote) {
        line += argument;
    } else {
        line += '"';
        for (const char* p = argument; *p != 0; ++p) {
            if (*p == '"' || *p == '\\') line += '\\';
            line += *p;
        }
        line += '"';
    }
    line += ' ';
}

std::string BuildCommandLine(int argc, const char* const* argv, const char* defaultGame) {
    std::string line;
    bool gameNamed = false;
    for (int i = 1; i < argc; ++i) {
        AppendCommandLineArgument(line, argv[i]);
        if (strcmp(argv[i], "-game") == 0) gameNamed = true;
    }
    // Added after the given options, so a -debug among them still comes before -game, as
    // ProcessCommandLine requires.
    if (!gameNamed) {
        line += "-game ";
        AppendCommandLineArgument(line, defaultGame);
    }
    return line;
}

void ProcessCommandLine(const char* text) {
    // These defaults are set before the test for an empty text, so a null or empty text resets
    // them too, though it leaves the recorded tokens in place.
    g_CommandLineOptions.debugMode = false;
    g_CommandLineOptions.externalCalls = true;
    g_CommandLineOptions.recordInput = false;
    g_CommandLineOptions.playbackInput = false;
    g_CommandLineOptions.useInterpreter = true;
    g_CommandLineOptions.noAudio = false;
    g_CommandLineOptions.inAWindow = false;
    g_CommandLineOptions.perfDisplayFlags = 0;
    if (text == nullptr || text[0] == 0) return;

    // GetNextCmd appends to argV, so the tokens of an earlier call must go first.
    ForgetTokens();
    g_CommandLineOptions.gameNameCut = false;
    bool gameNamed = false;
    int32_t position = 0;
    // A copy, because reading an argument overwrites cmdBuffer while the message about a cut
    // argument still needs the option's name. It holds the longest token and its terminator.
    char option[kMaxCmdTokenLength + 1];
    // Reads the argument of an option: the next token (empty at the end of the text). One longer
    // than a token holds is cut, and that is said.
    auto argument = [&]() -> const char* {
        // Moves the position shared with the loop, so the argument is not read again as an option.
        // It is taken whatever it looks like: -output -debug names a file called -debug.
        position = GetNextCmd(position, text);
        if (LastCmdWasCut()) {
            rel_csol->Output("Command line: the argument of %s is longer than %d characters and was cut\n",
                             option, kMaxCmdTokenLength);
        }
        return g_CommandLine.cmdBuffer;
    };
    // Ends because each call from a character other than the terminator moves on by at least one.
    // A token that matches no option is passed over without a message.
    while (text[position] != 0) {
        position = GetNextCmd(position, text);
        memcpy(option, g_CommandLine.cmdBuffer, strlen(g_CommandLine.cmdBuffer) + 1);
        if (strcmp(option, "-debug") == 0) {
            // Counts only before the first -game: after it, -debug changes nothing.
            if (!gameNamed) {
                g_CommandLineOptions.debugMode = true;
                g_CommandLineOptions.perfDisplayFlags = kPerfDisplayOnScreen;
                g_CommandLineOptions.physicsDebugDraw = true;
            }
        } else if (strcmp(option, "-trace") == 0) {
            g_CommandLineOptions.traceCalls = true;
        } else if (strcmp(option, "-vmtrace") == 0) {
            g_CommandLineOptions.vmDebugOutput = true;
        } else if (strcmp(option, "-ext") == 0) {
            // Turns off a setting that is on by default, as -oldexec does below.
            g_CommandLineOptions.externalCalls = false;
        } else if (strcmp(option, "-noerrors") == 0) {
            g_ErrorOptions.displayErrors = false;
        } else if (strcmp(option, "-oldexec") == 0) {
            g_CommandLineOptions.useInterpreter = false;
        } else if (strcmp(option, "-noaudio") == 0) {
            g_CommandLineOptions.noAudio = true;
        } else if (strcmp(option, "-inawindow") == 0) {
            g_CommandLineOptions.inAWindow = true;
        } else if (strcmp(option, "-minidump") == 0) {
            g_CommandLineOptions.crashDump = true;
            // The last of -minidump, -fullminidump and -headless on the line decides the kind of
            // dump.
            g_CommandLineOptions.fullCrashDump = false;
        } else if (strcmp(option, "-fullminidump") == 0) {
            g_CommandLineOptions.crashDump = true;
            g_CommandLineOptions.fullCrashDump = true;
        } else if (strcmp(option, "-outputdebugstring") == 0) {
            g_ConsoleOutputs.outputDebugOutput = true;
        } else if (strcmp(option, "-minidumpdir") == 0) {
            ReplaceName(g_CommandLineOptions.crashDumpFolder, argument());
        } else if (strcmp(option, "-game") == 0) {
            // Nothing may be extracted between this and LastCmdWasCut below, which speaks only of
            // the latest token.
            ReplaceName(g_GamePaths.gameName, argument());
            // A cut name could name another file: the load refuses it.
            g_CommandLineOptions.gameNameCut = LastCmdWasCut();
            gameNamed = true;
        } else if (strcmp(option, "-exit") == 0) {
            ReplaceName(g_CommandLineOptions.exitGameName, argument());
        } else if (strcmp(option, "-dir") == 0) {
            ReplaceName(g_CommandLineOptions.dirOption, argument());
        } else if (strcmp(option, "-zvdebugpath") == 0) {
            ReplaceName(g_CommandLineOptions.zvDebugPath, argument());
        } else if (strcmp(option, "-record") == 0) {
            g_CommandLineOptions.recordInput = true;
            ReplaceName(g_CommandLineOptions.recordFileName, argument());
        } else if (strcmp(option, "-steam") == 0) {
            g_CommandLineOptions.communityContent = true;
        } else if (strcmp(option, "-software") == 0) {
            g_CommandLineOptions.softwareOption = true;
        } else if (strcmp(option, "-intel") == 0) {
            g_CommandLineOptions.manualClear = true;
        } else if (strcmp(option, "-audiodebug") == 0) {
            g_CommandLineOptions.perfDisplayFlags += kPerfDisplayAudio;
        } else if (strcmp(option, "-networkdebug") == 0) {
            g_CommandLineOptions.networkDebug = true;
        } else if (strcmp(option, "-vanillaGFX") == 0) {
            g_CommandLineOptions.vanillaGFX = true;
        } else if (strcmp(option, "-playback") == 0) {
            g_CommandLineOptions.playbackInput = true;
            ReplaceName(g_CommandLineOptions.playbackFileName, argument());
        } else if (strcmp(option, "-output") == 0) {
            // Frees the name an earlier -output gave to g_ConsoleOutputs, so the pointer there
            // must be set again right after.
            ReplaceName(g_commandLineFile.outputFileName, argument());
            g_ConsoleOutputs.consoleOutput = true;
            g_ConsoleOutputs.consoleOutputFileName = g_commandLineFile.outputFileName;
        } else if (strcmp(option, "-debugoutput") == 0) {
            ReplaceName(g_commandLineFile.debugOutputFileName, argument());
            // Messages sent through init_csol from here on go to dbg_csol.
            init_csol = dbg_csol;
            g_ConsoleOutputs.debugConsoleOutput = true;
            g_ConsoleOutputs.debugConsoleOutputFileName = g_commandLineFile.debugOutputFileName;
        } else if (strcmp(option, "-headless") == 0) {
            g_CommandLineOptions.headless = true;
            g_ErrorOptions.noErrorWindow = true;
            g_CommandLineOptions.windowDisabled = true;
            g_CommandLineOptions.crashDump = true;
            g_CommandLineOptions.fullCrashDump = false;
        } else if (strcmp(option, "-profiledump") == 0) {
            // Takes two arguments, the file and then the interval. The first is copied before the
            // second overwrites cmdBuffer.
            ReplaceName(g_CommandLineOptions.profileDumpFile, argument());
            g_CommandLineOptions.profileDumpInterval = DecimalToInt32(argument());
        } else if (strcmp(option, "-sleepmargin") == 0) {
            g_Clock.sleepMargin = DecimalToInt32(argument());
        } else if (strcmp(option, "-multivb") == 0) {
            g_CommandLineOptions.vbMethodOverride = true;
            g_CommandLineOptions.singleDynamicVB = false;
        } else if (strcmp(option, "-novb") == 0) {
            g_CommandLineOptions.vbMethodOverride = true;
            g_CommandLineOptions.userPointerDrawing = true;
        } else if (strcmp(option, "-compresstextures") == 0) {
            g_CommandLineOptions.compressTextures = true;
        } else if (strcmp(option, "-manualvsync") == 0) {
            g_CommandLineOptions.manualVSync = true;
        } else if (strcmp(option, "-nodirectinput") == 0) {
            g_CommandLineOptions.noDirectInput = true;
        } else if (strcmp(option, "-runTest") == 0) {
            g_CommandLineOptions.runTest = true;
        }
    }
}

void FreeCommandLine() {
    ForgetTokens();
    // The list holds the addresses of the pointers so that each can be set to null, which lets a
    // later ReplaceName or second call start clean. The game name in g_GamePaths is not among
    // them.
    for (char** name : {&g_CommandLineOptions.crashDumpFolder, &g_CommandLineOptions.exitGameName,
                        &g_CommandLineOptions.dirOption, &g_CommandLineOptions.zvDebugPath,
                        &g_CommandLineOptions.recordFileName, &g_CommandLineOptions.playbackFileName,
                        &g_CommandLineOptions.profileDumpFile}) {
        ZVFree(*name);
        *name = nullptr;
    }
    // Done before the names are freed, and only when the output still uses the name from this
    // file; a name set elsewhere keeps its output running.
    if (g_ConsoleOutputs.consoleOutputFileName == g_commandLineFile.outputFileName) {
        g_ConsoleOutputs.consoleOutput = false;
        g_ConsoleOutputs.consoleOutputFileName = nullptr;
    }
    if (g_ConsoleOutputs.debugConsoleOutputFileName == g_commandLineFile.debugOutputFileName) {
        g_ConsoleOutputs.debugConsoleOutput = false;
        g_ConsoleOutputs.debugConsoleOutputFileName = nullptr;
    }
    ZVFree(g_commandLineFile.outputFileName);
    ZVFree(g_commandLineFile.debugOutputFileName);
    g_commandLineFile.outputFileName = nullptr;
    g_commandLineFile.debugOutputFileName = nullptr;
}
