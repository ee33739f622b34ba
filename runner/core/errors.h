// Script errors, script exceptions and the last-resort handler.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/core/rvalue.h"

class CCode;
struct VMExec;

// A script exception: holds one value (a struct for runtime errors).
class ZVVQLException {
public:
    explicit ZVVQLException(const RValue& value);
    // Builds the exception struct with "message", "longMessage", "script", "line" and
    // "stacktrace"; the stack-trace texts (ZVAlloc blocks) are freed as they are consumed.
    ZVVQLException(ZVObjectBase* self, ZVObjectBase* other, const char* message, const char* longMessage,
                   const char* script, int line, char** stackTraceTexts, int count);
    ZVVQLException(const ZVVQLException& other);
    ZVVQLException& operator=(const ZVVQLException&) = delete;
    ~ZVVQLException();

    const RValue& Value() const { return m_value; }

private:
    RValue m_value;
};

extern RValue g_unhandledException;
struct ErrorsState {
    // Error state.
    bool suppressErrors = false;
    bool Code_Error_Occured = false;
    RefString* Code_Error_String = nullptr;
    RefString* Display_Error_Message = nullptr;
    bool Display_Error_Occurred = false;
    bool aborterror = false;
    int returnCode = 0;
};
extern ErrorsState g_Errors;

// How errors are shown; set from the command line and the game's options.
struct ErrorOptions {
    bool noErrorWindow = false;  // "-headless": no window, only the consoles
    bool displayErrors = true;   // show errors in the error window
    bool abortErrors = false;    // every error ends the game
};
extern ErrorOptions g_ErrorOptions;

// What the floors above the script runtime add to an error report; installed at start-up.
struct ErrorHooks {
    // Writes the report's first text into out (at most size bytes): where the error happened,
    // by the kind of code running (object event, timeline, room code, shader), then the message.
    // Without it the report names the event and object by number.
    void (*formatLocation)(char* out, size_t size, const char* message, int actionNumber) = nullptr;
    // Shows a report in the error window; answers whether the game should abort. Without it
    // every shown error aborts.
    bool (*showForm)(const char* text, bool mayContinue) = nullptr;
    // Ends the program after a script exception no script caught, with its exit status and the
    // report (empty when the game's own handler took the exception); it does not return. Without
    // it the process exits. A host that runs games in its own process (the tests' play harness)
    // ends only the game.
    void (*endProgram)(int status, const char* report) = nullptr;
};
extern ErrorHooks g_ErrorHooks;

// Formats the message (cut at 1023 characters) and raises it as a script error; returns
// only when errors are suppressed (setting Code_Error_Occured) or, before the game data is
// loaded, after showing the error.
void ZVError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// ZVError with a ready text; '%' in it is printed as it stands.
void ZVErrorC(const char* text);
// A bytecode run's error: suppressed, it ends the run (see vm_exec.h); otherwise it raises
// like ZVError and exits with -1 should that return.
void VMError(VMExec* exec, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Wraps the message in a report of where it happened and throws it as a ZVVQLException;
// shows it instead (Error_Show) when asked to or before the game data is loaded.
void Error_Show_Action(const char* message, bool abort, bool showDirectly);
// Shows an error (window, release console, Display_Error_Message); an abort ends the game
// at the next room check, and nothing is shown any more after one.
void Error_Show(const char* text, bool abort);

// Reports an error of source-text code at a character position of the entry's source text:
// "Error in code at line ..." for statements, "Error in expression: ..." otherwise; the text
// replaces Code_Error_String. Only the first report counts until Code_Error_Occured is cleared.
void Code_Report_Error(CCode* code, int position, const char* message);

// Last handler for exceptions no script caught: the game's handler or the error window;
// then the process exits.
[[noreturn]] void ZVCatchVQLException(const ZVVQLException& exception);
[[noreturn]] void ZVCatchUnhandledCPUException();

// Writes a formatted line (cut at 1023 characters) to the debug console.
void ZVprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Integer to text in radix 2 to 36 (buffer of at least 66 bytes); returns the buffer.
char* zvitoa(int64_t value, char* buffer, int radix);
