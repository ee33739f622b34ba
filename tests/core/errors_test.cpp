/*
 * Follows a runtime error from the place that raises it to the report that is shown. Once the
 * variable lookup is in place, ZVError, ZVErrorC and VMError throw a ZVVQLException with message,
 * report and call stack; before that, ZVError shows the report at once and asks for an abort, and
 * while errors are suppressed nothing is thrown. The functions communicate through globals such as
 * g_Errors, g_ErrorOptions and g_RunningEvent, so the fixture puts known values there and the
 * tests read the outcome back. Handlers that end the process run in child processes, judged by
 * exit status and stderr.
 */
#include "runner/core/errors.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/err_stream_console.h"
#include "runner/core/function_calls.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/stack_trace.h"
#include "runner/core/struct_text.h"
#include "runner/core/value_text.h"
#include "runner/core/variable_registry.h"
#include "runner/core/vars_table.h"
#include "runner/core/vm_exec.h"
#include "runner/core/zv_rvalue.h"
#include "runner/object/event_names.h"
#include "runner/object/object_definition.h"
#include "runner/object/room_names.h"
#include "runner/object/timeline.h"
#include "runner/platform/console.h"
#include "runner/render/shader_errors.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

namespace {

constexpr int32_t kStepEvent = 3;
constexpr int32_t kPlayerObject = 4;

std::string EscapeRegex(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string(".[]{}()\\*+?|^$").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

// A std::string must not be built from a null pointer, so a missing text turns into a visible
// marker that fails a comparison instead of crashing the test.
std::string HolderText(const RefString* holder) {
    const char* text = RefString_Text(holder);
    return text ? text : "<null>";
}

// A member of the exception struct.
RValue* Member(const ZVVQLException& exception, const char* name) {
    // An exception can hold a value of another kind, such as the plain string thrown further down,
    // so the kind is checked before pObj is followed. Null means either no struct or no such
    // member.
    const RValue& value = exception.Value();
    if (value.Kind() != VALUE_STRUCT || value.pObj == nullptr) return nullptr;
    return value.pObj->FindValue(name);
}

// The markers keep apart a member that is absent and one of the wrong kind, and both show up in
// the failure text of EXPECT_EQ.
std::string MemberText(const ZVVQLException& exception, const char* name) {
    RValue* member = Member(exception, name);
    if (member == nullptr) return "<missing>";
    if (member->Kind() != VALUE_STRING) return "<not a string>";
    return HolderText(member->pRefString);
}

// Keeps the array's order, which is innermost call first. An empty trace gives an empty vector,
// while a missing or wrongly typed member gives the single entry "<no array>", so the two cannot
// be confused.
std::vector<std::string> StackTraceMember(const ZVVQLException& exception) {
    std::vector<std::string> texts;
    RValue* member = Member(exception, "stacktrace");
    if (member == nullptr || member->Kind() != VALUE_ARRAY || member->pRefArray == nullptr)
        return {"<no array>"};
    for (int32_t i = 0; i < member->pRefArray->length; ++i) {
        const RValue& entry = member->pRefArray->m_Array[i];
        texts.push_back(entry.Kind() == VALUE_STRING ? HolderText(entry.pRefString) : "<not a string>");
    }
    return texts;
}

// The object-event report of the fixture's Step event of object 4.
std::string StepEventReport(int actionNumber, const std::string& message) {
    // The printed action number is one more than g_RunningEvent.actionIndex: the fixture's index 0
    // reads as 1, and index 2 reads as 3.
    return "ERROR in\naction number " + std::to_string(actionNumber) + "\nof " +
           Get_Event_Name(kStepEvent, 0) + "\nfor object " + Object_Name(kPlayerObject) + ":\n\n\n" +
           message + "\n";
}

// Compiled game code: each function keeps its call-stack record and updates its line.
void vql_Script_check_health(int health) {
    SZVStackTrace trace("vql_Script_check_health", 0);
    trace.line = 7;
    if (health < 0) ZVError("health %d is below zero", health);
    trace.line = 8;
}

void vql_Script_take_damage(int amount) {
    SZVStackTrace trace("vql_Script_take_damage", 0);
    trace.line = 3;
    vql_Script_check_health(10 - amount);
    trace.line = 4;
}

// With line -1 and no later update, the entry appears in the trace as the bare function name,
// without a "(line N)" part.
void vql_Object_oPlayer_Step_0() {
    SZVStackTrace trace("vql_Object_oPlayer_Step_0", -1);
    vql_Script_take_damage(25);
}

// The runtime in its loaded state, sitting in the Step event of object 4 with the error
// window switched off and the release and debug consoles captured.
class ErrorsTest : public ScriptRuntimeTest {
protected:
    TErrStreamConsole released_;
    TErrStreamConsole debug_;
    // Put back after TearDown, the consoles before the recorders go.
    ScopedValue<tagIConsole*> releaseConsole_{rel_csol, &released_};
    ScopedValue<tagIConsole*> debugConsole_{dbg_csol, &debug_};
    ScopedValue<int32_t> eventType_{g_RunningEvent.eventType, kStepEvent};
    ScopedValue<int32_t> eventNumber_{g_RunningEvent.eventNumber, 0};
    ScopedValue<int32_t> object_{g_RunningEvent.objectIndex, kPlayerObject};
    ScopedValue<int32_t> room_{g_RunnerState.currentRoom, 0};
    // Reports count from one, so index 0 is printed as "action number 1".
    ScopedValue<int32_t> actionIndex_{g_RunningEvent.actionIndex, 0};
    // Starting from ROOM_NONE makes an abort visible, since aborting writes ROOM_ABORTGAME here.
    ScopedValue<int32_t> newRoom_{g_RunnerState.newRoom, ROOM_NONE};
    // With the window off, whether an error aborts depends on the caller's argument and
    // abortErrors; a shown window would abort regardless.
    ScopedValue<bool> noErrorWindow_{g_ErrorOptions.noErrorWindow, true};
    ScopedValue<bool> displayErrors_{g_ErrorOptions.displayErrors, true};
    ScopedValue<bool> abortErrors_{g_ErrorOptions.abortErrors, false};
};

TEST_F(ErrorsTest, CompiledCodeErrorBecomesExceptionWithReport) {
    // Without this flag the test would pass silently if nothing were thrown, because the checks
    // sit inside the catch block.
    bool caught = false;
    try {
        vql_Object_oPlayer_Step_0();
    } catch (const ZVVQLException& exception) {
        caught = true;
        EXPECT_EQ(MemberText(exception, "message"), "health -15 is below zero");
        EXPECT_EQ(MemberText(exception, "longMessage"), StepEventReport(1, "health -15 is below zero"));
        EXPECT_EQ(MemberText(exception, "script"), "vql_Script_check_health");
        RValue* line = Member(exception, "line");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Kind(), VALUE_NUMBER);
        EXPECT_EQ(line->val, 0.0);  // compiled code has no source line
        // Innermost call first, with the line each record held when the error was raised. The
        // trace was copied into the exception, so it can still be read after unwinding has removed
        // the records.
        EXPECT_EQ(StackTraceMember(exception),
                  (std::vector<std::string>{"vql_Script_check_health (line 7)",
                                            "vql_Script_take_damage (line 3)", "vql_Object_oPlayer_Step_0"}));
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(*g_StackTrace.ppZVStackTrace, nullptr) << "records are popped while the exception unwinds";
    // Raising an error shows nothing by itself: the report travels inside the exception, and
    // displaying it is left to whoever catches it last.
    EXPECT_FALSE(g_Errors.Display_Error_Occurred);
    EXPECT_STREQ(released_.Text(), "");
}

// ZVError is called straight from the test, with no call-stack record alive, so this covers the
// struct's layout and also the fallback values for an empty stack.
TEST_F(ErrorsTest, ExceptionStructShape) {
    try {
        ZVError("shape");
        FAIL() << "no exception";
    } catch (const ZVVQLException& exception) {
        ZVObjectBase* object = exception.Value().pObj;
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->m_className, "ZVVQLException");
        ZVObjectBase* prototype = object->m_pPrototype;
        ASSERT_NE(prototype, nullptr);
        EXPECT_STREQ(prototype->m_className, "[[ZVVQLException]]");
        // The prototype chain ends here: a lookup goes from the exception struct to this one
        // object and no further.
        EXPECT_EQ(prototype->m_pPrototype, nullptr);
        EXPECT_EQ(prototype->m_flags & 1u, 1u);
        for (const char* name : {"message", "longMessage", "script", "line", "stacktrace"}) {
            RValue* member = object->FindValue(name);
            ASSERT_NE(member, nullptr) << name;
            // The data members carry no flags, unlike toString on the prototype, which has flags
            // 6.
            EXPECT_EQ(member->flags, 0u) << name;
        }
        // With no record to name a function, the script is "unknown" and the trace is an empty
        // array, not a missing member.
        EXPECT_EQ(MemberText(exception, "script"), "unknown");
        EXPECT_TRUE(StackTraceMember(exception).empty());
    }
}

// The exception's prototype gives it the struct text, so a caught error prints its members.
TEST_F(ErrorsTest, ExceptionPrototypeHasTheStructToString) {
    try {
        ZVError("shape");
        FAIL() << "no exception";
    } catch (const ZVVQLException& exception) {
        ZVObjectBase* prototype = exception.Value().pObj->m_pPrototype;
        RValue* toString = prototype->FindValue("toString");
        ASSERT_NE(toString, nullptr);
        EXPECT_EQ(toString->flags, 6u);
        ASSERT_EQ(toString->Kind(), VALUE_STRUCT);
        // The kind must be confirmed before the downcast below, as static_cast does no check of
        // its own; ASSERT leaves the test when it fails.
        ASSERT_EQ(toString->pObj->m_kind, OBJECT_KIND_SCRIPTREF);
        EXPECT_EQ(static_cast<CScriptRef*>(toString->pObj)->m_callBuiltin, F_VQL_Object_prototype_toString);

        std::string printed;
        {
            // member names are read back from the newer registry
            ScopedValue<bool> namedVariables(g_VariableRegistry.subFunctionsOption, true);
            // The returned text belongs to the caller, so it is copied into printed and then
            // released with ZVFree.
            char* text = ZVValueToText(&exception.Value());
            printed = text;
            ZVFree(text);
        }
        // rfind with start position 0 can match only at index 0, so this tests for a prefix. The
        // members are then searched for one by one, which leaves their order open.
        EXPECT_EQ(printed.rfind("{ ", 0), 0u) << printed;
        EXPECT_NE(printed.find("message : \"shape\""), std::string::npos) << printed;
        EXPECT_NE(printed.find("script : \"unknown\""), std::string::npos) << printed;
        EXPECT_NE(printed.find("line : 0"), std::string::npos) << printed;
    }
}

// The running event's type picks the layout of longMessage, while message stays the bare text in
// every case. Only the step and timeline forms print an action number; the shader and room forms
// name the shader or the room instead.
TEST_F(ErrorsTest, ReportFormByEventType) {
    struct Case {
        const char* label;
        int32_t eventType;
        int32_t eventNumber;
        bool fragment;
        std::string expected;
    };
    // In the timeline row the event number 5 appears twice, as the time step and as the index of
    // the timeline's name. The two shader rows differ only in the fragment flag.
    const Case cases[] = {
        {"step event", kStepEvent, 0, false, StepEventReport(3, "broken")},
        {"timeline", EVENT_TIMELINE, 5, false,
         std::string("ERROR in\naction number 3\nat time step5\nof time line ") + TimeLine_Name(5) +
             ":\n\n\nbroken\n"},
        {"fragment shader", EVENT_SHADER_COMPILE, 0, true,
         "FATAL ERROR in Fragment Shader compilation\n\nShaderName: shd_glow\n\n\nbroken\n\n"},
        {"vertex shader", EVENT_SHADER_COMPILE, 0, false,
         "FATAL ERROR in Vertex Shader compilation\n\nShaderName: shd_glow\n\n\nbroken\n\n"},
        {"room creation", EVENT_ROOM_CREATION, 0, false,
         std::string("FATAL ERROR in Room Creation Code for room ") + Room_Name(2) + "\n\n\nbroken\n\n"},
    };
    // The loop overwrites these two globals and the fixture does not cover them, so they are
    // guarded here.
    ScopedValue<bool> shaderStage(g_ShaderErrors.shaderVorP);
    ScopedValue<const char*> shaderName(g_ShaderErrors.shaderErrorName);
    for (const Case& c : cases) {
        g_RunningEvent.eventType = c.eventType;
        g_RunningEvent.eventNumber = c.eventNumber;
        g_RunnerState.currentRoom = 2;
        g_RunningEvent.actionIndex = 2;
        g_ShaderErrors.shaderVorP = c.fragment;
        g_ShaderErrors.shaderErrorName = "shd_glow";
        try {
            ZVError("broken");
            // ADD_FAILURE lets the loop go on to the remaining rows, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << c.label << ": no exception";
        } catch (const ZVVQLException& exception) {
            EXPECT_EQ(MemberText(exception, "longMessage"), c.expected) << c.label;
            EXPECT_EQ(MemberText(exception, "message"), "broken") << c.label;
        }
    }
}

// The limit applies to the finished message, whichever of the three entry points made it: 3000
// characters in, 1023 out. Longer text is shortened without a further error.
TEST_F(ErrorsTest, MessagesAreCutAt1023Characters) {
    std::string longText(3000, 'x');
    EXPECT_EQ(CaptureScriptError([&] { ZVError("%s", longText.c_str()); }), std::string(1023, 'x'));
    EXPECT_EQ(CaptureScriptError([&] { ZVErrorC(longText.c_str()); }), std::string(1023, 'x'));
    VMExec exec;
    EXPECT_EQ(CaptureScriptError([&] { VMError(&exec, "%s", longText.c_str()); }), std::string(1023, 'x'));
}

// ZVErrorC takes finished text and not a format. Text with percent signs must go through it,
// because ZVError would look for arguments that were not passed.
TEST_F(ErrorsTest, ZVErrorCPrintsPercentSignsAsTheyStand) {
    EXPECT_EQ(CaptureScriptError([] { ZVErrorC("100% of %s and %d"); }), "100% of %s and %d");
}

// A suppressed error returns to its caller, so code after the call keeps running and has to look
// at Code_Error_Occured to learn that something went wrong.
TEST_F(ErrorsTest, SuppressedErrorsOnlySetTheFlag) {
    g_Errors.suppressErrors = true;
    EXPECT_EQ(CaptureScriptError([] { ZVError("quiet %d", 1); }), "<no error>");
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
    // Cleared so that the next check proves ZVErrorC sets the flag itself and does not pass on
    // what ZVError left behind.
    g_Errors.Code_Error_Occured = false;
    EXPECT_EQ(CaptureScriptError([] { ZVErrorC("quiet"); }), "<no error>");
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
    EXPECT_FALSE(g_Errors.Display_Error_Occurred);
    EXPECT_FALSE(g_Errors.aborterror);
    EXPECT_EQ(g_RunnerState.newRoom, ROOM_NONE);
    EXPECT_STREQ(released_.Text(), "");
}

// VMError also returns when suppressed, so it must stop the bytecode another way: offs jumps from
// 40 to the buffer's end at 128, leaving no instruction to run, and the 3 return values are
// dropped. The nonzero starting values make both changes visible.
TEST_F(ErrorsTest, SuppressedVMErrorEndsTheBytecodeRun) {
    g_Errors.suppressErrors = true;
    VMExec exec;
    exec.offs = 40;
    exec.retCount = 3;
    exec.bufferSize = 128;
    EXPECT_EQ(CaptureScriptError([&] { VMError(&exec, "stack %s", "underflow"); }), "<no error>");
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
    EXPECT_EQ(exec.offs, 128);
    EXPECT_EQ(exec.retCount, 0);
}

// In the loaded state VMError behaves like ZVError and throws, but it also sets
// Code_Error_Occured, which is checked after the exception has been caught.
TEST_F(ErrorsTest, VMErrorRaisesOnceLoaded) {
    VMExec exec;
    EXPECT_EQ(
        CaptureScriptError([&] { VMError(&exec, "global variable name '%s' index (%d) not set", "hp", 7); }),
        "global variable name 'hp' index (7) not set");
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
}

TEST_F(ErrorsTest, ErrorBeforeLoadShowsDirectlyAndAborts) {
    // A null lookup is what marks the runtime as not yet loaded; errors are then shown directly
    // instead of being thrown.
    g_VariableRegistry.instanceVarLookup = nullptr;
    EXPECT_EQ(CaptureScriptError([] { ZVError("early %s", "failure"); }), "<no error>");
    std::string report = StepEventReport(1, "early failure");
    EXPECT_EQ(HolderText(g_Errors.Display_Error_Message), report);
    // The console line is the stored report with a prefix and a line feed added;
    // Display_Error_Message keeps the report alone.
    EXPECT_EQ(std::string(released_.Text()), "ERROR!!! :: " + report + "\n");
    EXPECT_TRUE(g_Errors.Display_Error_Occurred);
    // The abort is a request made of two parts, the flag and the room change. ZVError itself
    // returns and the process lives on.
    EXPECT_TRUE(g_Errors.aborterror);
    EXPECT_EQ(g_RunnerState.newRoom, ROOM_ABORTGAME);
}

TEST_F(ErrorsTest, SecondErrorAfterAnAbortShowsNothing) {
    g_VariableRegistry.instanceVarLookup = nullptr;
    ZVError("first");
    ASSERT_TRUE(g_Errors.aborterror);
    std::string shown = released_.Text();
    std::string message = HolderText(g_Errors.Display_Error_Message);
    // Put back by hand so that a second abort request would show. It must still be ROOM_NONE at
    // the end, because with aborterror set neither ZVError nor Error_Show does anything visible.
    g_RunnerState.newRoom = ROOM_NONE;

    ZVError("second");
    Error_Show("third", true);
    EXPECT_EQ(std::string(released_.Text()), shown);
    EXPECT_EQ(HolderText(g_Errors.Display_Error_Message), message);
    EXPECT_EQ(g_RunnerState.newRoom, ROOM_NONE);
}

// Error_Show_Action can be told to show the report at once even when the runtime is loaded. With
// the window off and no abort asked for, the game goes on.
TEST_F(ErrorsTest, ShowDirectlyAfterLoadDoesNotThrow) {
    EXPECT_EQ(CaptureScriptError([] { Error_Show_Action("direct", false, true); }), "<no error>");
    EXPECT_EQ(std::string(released_.Text()), "ERROR!!! :: " + StepEventReport(1, "direct") + "\n");
    EXPECT_FALSE(g_Errors.aborterror);
}

TEST_F(ErrorsTest, ErrorShowAbortDecision) {
    struct Case {
        const char* label;
        bool noWindow, displayErrors, abortErrors, abortArgument, expectAbort;
    };
    // A shown window always aborts: the platform form has no way to continue.
    const Case cases[] = {
        {"no window, continue", true, true, false, false, false},
        {"no window, abort", true, true, false, true, true},
        {"no window, abort on all errors", true, true, true, false, true},
        {"window off by option", false, false, false, false, false},
        {"window shown", false, true, false, false, true},
    };
    for (const Case& c : cases) {
        // These resets keep the rows independent. After a row that aborts, a set aborterror would
        // make the next Error_Show do nothing, and the checks would read the old row's values.
        g_Errors.aborterror = false;
        g_Errors.Display_Error_Occurred = false;
        g_RunnerState.newRoom = ROOM_NONE;
        // Either noErrorWindow or a false displayErrors keeps the window away; the row with both
        // false shows that the second is enough. The error is still recorded in g_Errors either
        // way.
        g_ErrorOptions.noErrorWindow = c.noWindow;
        g_ErrorOptions.displayErrors = c.displayErrors;
        g_ErrorOptions.abortErrors = c.abortErrors;
        Error_Show("decide", c.abortArgument);
        EXPECT_TRUE(g_Errors.Display_Error_Occurred) << c.label;
        EXPECT_EQ(g_Errors.aborterror, c.expectAbort) << c.label;
        EXPECT_EQ(g_RunnerState.newRoom, c.expectAbort ? ROOM_ABORTGAME : ROOM_NONE) << c.label;
        EXPECT_EQ(HolderText(g_Errors.Display_Error_Message), "decide") << c.label;
    }
}

// Suppression reaches Error_Show only in part: the console line is left out, but the message is
// stored and Display_Error_Occurred is set. A suppressed ZVError, by contrast, leaves that flag
// false.
TEST_F(ErrorsTest, ErrorShowWhileSuppressedWritesNoConsoleLine) {
    g_Errors.suppressErrors = true;
    Error_Show("hidden", false);
    EXPECT_STREQ(released_.Text(), "");
    EXPECT_TRUE(g_Errors.Display_Error_Occurred);
    EXPECT_EQ(HolderText(g_Errors.Display_Error_Message), "hidden");
}

TEST_F(ErrorsTest, ExceptionHoldsACopyOfAnyValue) {
    RValue text;
    RValue_SetUndefined(&text);
    ZVCreateString(&text, "thrown text");
    {
        ZVVQLException exception(text);
        ZVVQLException copy(exception);
        // Three owners share one string: the local value, the exception and its copy. Copying an
        // exception adds a reference and does not duplicate the text, as the equal pointers show.
        EXPECT_EQ(text.pRefString->m_refCount, 3);
        EXPECT_EQ(copy.Value().pRefString, text.pRefString);
    }
    // Both exceptions have given up their reference at the end of the block, so only the local
    // value is left to free. A higher count here would mean a leak, a lower one an early release.
    EXPECT_EQ(text.pRefString->m_refCount, 1);
    FREE_RValue(&text);
}

TEST_F(ErrorsTest, UnhandledNativeExceptionIsReportedAndRethrown) {
    EXPECT_THROW(
        {
            try {
                throw std::runtime_error("disk on fire");
            } catch (...) {
                // It takes no argument and works on the exception being handled, so it has to be
                // called from inside a catch block. After reporting, it passes the same exception
                // on.
                ZVCatchUnhandledCPUException();
            }
        },
        std::runtime_error);
    // The type name and the what() text come from the native exception. Nothing follows the
    // call-stack heading because no game function was running.
    EXPECT_EQ(std::string(released_.Text()),
              "Unhandled exception std::runtime_error: disk on fire\nVQL Callstack is :-\n\n");
}

// Positions are zero-based offsets into the source, printed as one-based columns. In statements
// the second line starts at offset 7, so 11 is column 11 - 7 + 1 = 5. Offset 1000 is moved to the
// end, 23, and the third line starts at 17, which gives column 7.
TEST_F(ErrorsTest, CodeReportErrorLocatesThePosition) {
    const char* statements = "x = 1;\ny = foo(;\nz = 3;";
    struct Case {
        const char* label;
        int32_t flag;  // kind - 1
        const char* source;
        int position;
        const char* message;
        const char* expected;
    };
    // Flag 0 gives the form with line and column; flags 1 and 2 print the whole source and count
    // across line feeds, so offset 4 is simply position 5. For "a\rb" offset 2 is column 2, since
    // the carriage return stays in the text but is not counted.
    const Case cases[] = {
        {"inside the second line", 0, statements, 11, "unexpected symbol",
         "Error in code at line 2:\n   y = foo(;\n\nat position 5: unexpected symbol"},
        {"on a line feed: the line it ends", 0, statements, 6, "m",
         "Error in code at line 1:\n   x = 1;\n\nat position 7: m"},
        {"negative position: the start", 0, statements, -5, "m",
         "Error in code at line 1:\n   x = 1;\n\nat position 1: m"},
        {"beyond the text: its end", 0, statements, 1000, "m",
         "Error in code at line 3:\n   z = 3;\n\nat position 7: m"},
        {"CR LF line ends; carriage returns take no column", 0, "a = 1;\r\nb = ?;\r\nc", 12, "m",
         "Error in code at line 2:\n   b = ?;\n\nat position 5: m"},
        {"a lone carriage return stays in the line", 0, "a\rb", 2, "m",
         "Error in code at line 1:\n   a\rb\n\nat position 2: m"},
        {"message printed as it stands", 0, "go", 1, "100% %s wrong",
         "Error in code at line 1:\n   go\n\nat position 2: 100% %s wrong"},
        {"expression: the whole source", 1, "1 + *\n 2", 4, "bad operand",
         "Error in expression: 1 + *\n 2\n position 5: bad operand"},
        {"constant entry: the expression form", 2, "", 0, "m", "Error in expression: \n position 1: m"},
    };
    for (const Case& c : cases) {
        CCode code(0x7FFFFFF0, c.flag);
        code.i_pText = c.source;
        // A report is ignored while this flag is set, so without the reset every row after the
        // first would be compared with the first row's text.
        g_Errors.Code_Error_Occured = false;
        Code_Report_Error(&code, c.position, c.message);
        EXPECT_TRUE(g_Errors.Code_Error_Occured) << c.label;
        EXPECT_EQ(HolderText(g_Errors.Code_Error_String), c.expected) << c.label;
    }
}

TEST_F(ErrorsTest, OnlyTheFirstCodeReportCounts) {
    CCode code(0x7FFFFFF0, 0);
    code.i_pText = "first\nsecond";
    g_Errors.Code_Error_Occured = false;
    Code_Report_Error(&code, 0, "one");
    // Dropped, because the flag set by the first report is still up. This keeps the original cause
    // from being replaced by errors that follow from it.
    Code_Report_Error(&code, 8, "two");
    EXPECT_EQ(HolderText(g_Errors.Code_Error_String),
              "Error in code at line 1:\n   first\n\nat position 1: one");
    g_Errors.Code_Error_Occured = false;  // as a new code run does
    Code_Report_Error(&code, 8, "two");
    EXPECT_EQ(HolderText(g_Errors.Code_Error_String),
              "Error in code at line 2:\n   second\n\nat position 3: two");
    EXPECT_STREQ(released_.Text(), "") << "a report is kept, not shown";
}

TEST_F(ErrorsTest, ZVprintfWritesToTheDebugConsole) {
    ZVprintf("frame %d of %s\n", 12, "room_start");
    EXPECT_STREQ(debug_.Text(), "frame 12 of room_start\n");
    std::string longText(2000, 'y');
    ZVprintf("%s", longText.c_str());
    // The first line is 23 characters with its line feed. The second call adds only 1023 of its
    // 2000, so ZVprintf has the same limit as the error messages.
    EXPECT_EQ(std::string(debug_.Text()).size(), 23u + 1023u);
}

TEST(Zvitoa, RadixConversions) {
    struct Case {
        int64_t value;
        int radix;
        const char* expected;
    };
    // Radix 10 is signed, while radix 16 prints the 64-bit pattern, so -1 becomes sixteen f
    // digits. INT64_MIN needs its own row because its positive counterpart does not fit in
    // int64_t. A radix outside 2 to 36 yields an empty string.
    const Case cases[] = {
        {0, 10, "0"},
        {-123, 10, "-123"},
        {INT64_MIN, 10, "-9223372036854775808"},
        {255, 16, "ff"},
        {5, 2, "101"},
        {35, 36, "z"},
        {-1, 16, "ffffffffffffffff"},
        {7, 1, ""},
        {7, 37, ""},
    };
    for (const Case& c : cases) {
        // Room to spare: the longest possible result is 64 binary digits and the terminator.
        char buffer[80];
        EXPECT_EQ(zvitoa(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.expected) << c.value << " radix " << c.radix;
    }
}

// The last handler ends the process, so it runs in death tests.
using ErrorsDeathTest = ErrorsTest;

TEST_F(ErrorsDeathTest, UncaughtRuntimeErrorShowsReportAndExitsWithOne) {
    // In this style the child process runs the test again from its start, so it gets its own
    // fixture setup and does not depend on the parent's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The report stands between two rules of 92 signs, followed by the call stack. StepEventReport
    // ends in a line feed, so the second rule starts on a line of its own.
    std::string rule(92, '#');
    std::string expected = "ERROR!!! :: " + rule + "\n" + StepEventReport(1, "health -15 is below zero") +
                           rule +
                           "\nvql_Script_check_health (line 7)\nvql_Script_take_damage (line 3)\n"
                           "vql_Object_oPlayer_Step_0\n\n";
    // Only the child's exit status and stderr reach the parent, so the recording console is
    // replaced by one that writes to stderr. It is static and so outlives the block while the
    // process shuts down.
    EXPECT_EXIT(
        {
            static StderrConsole console;
            rel_csol = &console;
            try {
                vql_Object_oPlayer_Step_0();
            } catch (const ZVVQLException& exception) {
                // This call is expected to end the process. If it came back, the child would run
                // off the end of the statement and the death test would fail.
                ZVCatchVQLException(exception);
            }
        },
        ::testing::ExitedWithCode(1), EscapeRegex(expected));
}

// The struct is built by hand and has only a "reason" member, so the handler cannot count on
// message, longMessage or stacktrace being there. The pattern checks just the prefix and leaves
// the rest of the text open.
TEST_F(ErrorsDeathTest, UncaughtThrownStructWithoutHandlerExitsWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static StderrConsole console;
            rel_csol = &console;
            RValue thrown;
            thrown.pObj = JS_StandardBuiltInObjectConstructor("Object", nullptr);
            thrown.pObj->Add("reason", "out of keys", 7);
            thrown.flags = 0;
            thrown.kind = VALUE_STRUCT;
            try {
                throw ZVVQLException(thrown);
            } catch (const ZVVQLException& exception) {
                ZVCatchVQLException(exception);
            }
        },
        ::testing::ExitedWithCode(1), "ERROR!!! :: ");
    EXPECT_EQ(g_Errors.returnCode, 0) << "only the ending process records its status";
}

// The game's handler of uncaught exceptions: shows what it was given and answers the exit status
// the test asks for.
int g_handlerStatus = 0;
// The argument is wrapped in an exception again so that MemberText can read it. A wrong argument
// count prints a marker that the expected output does not match. The number stored in result
// becomes the exit status.
ZVRValue& vql_Script_on_uncaught(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int argc, ZVRValue** args) {
    std::string message = argc == 1 ? MemberText(ZVVQLException(*args[0]), "message") : "<no argument>";
    fprintf(stderr, "handler got: %s\n", message.c_str());
    result = ZVRValue(g_handlerStatus);
    return result;
}

// Runs through atexit, after the game's handler has returned, and so can show the state of
// suppressErrors while the process is closing.
void ReportSuppressionAtExit() {
    fprintf(stderr, "errors suppressed at exit: %d\n", g_Errors.suppressErrors ? 1 : 0);
}

TEST_F(ErrorsDeathTest, GameHandlerDecidesTheExitStatusAndErrorsAreSuppressedAfterIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two different statuses prove that the value comes from the handler: 0 shows that an uncaught
    // error may still end the process as a success, and 3 differs from the default status of 1.
    for (int status : {0, 3}) {
        EXPECT_EXIT(
            {
                g_handlerStatus = status;
                ZVSetScriptRef(&g_unhandledException, vql_Script_on_uncaught, nullptr);
                atexit(ReportSuppressionAtExit);
                try {
                    vql_Object_oPlayer_Step_0();
                } catch (const ZVVQLException& exception) {
                    ZVCatchVQLException(exception);
                }
            },
            ::testing::ExitedWithCode(status),
            "handler got: health -15 is below zero\nerrors suppressed at exit: 1\n");
    }
}

// Script_Add is given the address of this record, so it has static storage and stays valid until
// the process ends.
SZVCodeFunc g_handlerRecord = {"vql_Script_on_uncaught", vql_Script_on_uncaught};

// A handler given as a script id runs through a method made from it.
TEST_F(ErrorsDeathTest, GameHandlerGivenAsAScriptIdRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The handler variable holds a plain number here, SCRIPT_ID_BASE plus the index that
    // Script_Add returned, instead of a method. Status 5 can only come from the handler, which
    // shows that the id was resolved and called.
    EXPECT_EXIT(
        {
            int32_t script = Script_Add(&g_handlerRecord);
            g_handlerStatus = 5;
            g_unhandledException.val = SCRIPT_ID_BASE + script;
            g_unhandledException.flags = 0;
            g_unhandledException.kind = VALUE_NUMBER;
            try {
                vql_Object_oPlayer_Step_0();
            } catch (const ZVVQLException& exception) {
                ZVCatchVQLException(exception);
            }
        },
        ::testing::ExitedWithCode(5), "handler got: health -15 is below zero\n");
}

// Before loading, VMError shows the report and ends the process, unlike ZVError, which returns
// after asking for an abort.
TEST_F(ErrorsDeathTest, VMErrorBeforeLoadExitsWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Status -1 arrives as 255 because only the low 8 bits of an exit status are kept. The ".*" in
    // the pattern has to span the event and object lines between the action number and the
    // message.
    EXPECT_EXIT(
        {
            static StderrConsole console;
            rel_csol = &console;
            g_VariableRegistry.instanceVarLookup = nullptr;
            VMExec exec;
            VMError(&exec, "bad opcode %d", 99);
        },
        ::testing::ExitedWithCode(255), "ERROR!!! :: ERROR in\naction number 1\n.*bad opcode 99");
}

}  // namespace
