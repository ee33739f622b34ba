// The interaction and gamepad builtins as scripts call them: registration order, keyboard and
// mouse queries on their edge values, the clears, the key map, the dialogs answered in the exact
// formats of their events, the file names, the high-score table, the clipboard, and the gamepad
// queries and settings with their errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runner/builtins/input_builtins.h"
#include "runner/builtins/interaction_support.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/zv_rvalue.h"
#include "runner/data/high_scores.h"
#include "runner/data/save_area_files.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/async_events.h"
#include "runner/platform/dialogs.h"
#include "runner/platform/file_dialogs.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/gamepad_backend.h"
#include "runner/platform/gamepad_mapping.h"
#include "runner/platform/input_query.h"
#include "runner/platform/input_state.h"
#include "runner/platform/view_input.h"
#include "runner/platform/virtual_keys.h"
#include "tests/support/file_areas.h"
#include "tests/support/posted_async_events.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

// Fixture that runs the interaction, IAP and gamepad builtins the way a script does, by looking
// them up by name in the registry. SetUp puts the shared input, view, dialog and event state back
// to a known start and installs a scripted dialog provider. Tests then feed the view, call
// IO_Start_Step and query, or queue answers, open dialogs and call Dialogs_Process. TearDown
// undoes this, because the input state, registry, gamepad table and mapping database are globals
// that outlive one test.
class InputBuiltinsTest : public ScriptRuntimeTest {
protected:
    void SetUp() override {
        ScriptRuntimeTest::SetUp();
        g_InputState = InputState{};
        View_Reset();
        IO_Init();
        PostedAsyncEvents().clear();
        InputQuery::Reset();
        // -1 means that no dialog is open. The dialog tests expect to see it again once an answer
        // has been delivered.
        g_DialogState.idDialog = -1;
        auto scripted = std::make_unique<ScriptedDialogProvider>();
        // The raw pointer has to be taken before the move below, since the unique_ptr is empty
        // afterwards. It stays usable until TearDown puts the saved provider back.
        m_dialogs = scripted.get();
        m_savedProvider = Dialogs_SetProvider(std::move(scripted));
        // Must be read before the Init calls: it is the index of the first builtin they add, where
        // Call starts searching, and also the count that TearDown restores.
        m_first = g_BuiltinRegistry.the_numb;
        InitInteractionFunctions();
        InitIAPFunctions();
        InitGamepadFunctions();
    }
    void TearDown() override {
        // Lets a dialog that a test left open get its answer while the scripted provider still
        // exists; the next line destroys that provider.
        Dialogs_Process();
        // The returned scripted provider is not kept, so it is destroyed at the end of this
        // statement and m_dialogs must not be used after it.
        Dialogs_SetProvider(std::move(m_savedProvider));
        InputQuery::Reset();
        // Lowering the count is enough to drop the entries; the next registration writes over them
        // from the same index.
        g_BuiltinRegistry.the_numb = m_first;
        // Tests allocate pads with new and store them straight in this table, so they are freed
        // here. The loop variable is a reference to the pointer so that the null lands in the slot
        // itself and leaves no dangling pad for the next test.
        for (KFGamePad*& pad : KFGamePad::ms_ppGamePads) {
            delete pad;
            pad = nullptr;
        }
        KFGamePad::SetGamePadCount(0);
        SGamepadMapping::ClearDatabase();
        PostedAsyncEvents().clear();
        IO_Quit();
        g_InputState = InputState{};
        View_Reset();
        ScriptRuntimeTest::TearDown();
    }

    // Calls the registered builtin of that name with copies of the arguments.
    ZVRValue Call(const char* name, std::initializer_list<ZVRValue> arguments) {
        // Elements of an initializer_list are const, while the routine takes a plain pointer to
        // its arguments, so they are copied into a vector that lives through the call.
        std::vector<ZVRValue> args(arguments);
        ZVRValue result;
        for (int32_t i = m_first; i < g_BuiltinRegistry.the_numb; ++i) {
            // Building a std::string makes this compare the characters; comparing two C strings
            // with != would compare addresses.
            if (std::string(g_BuiltinRegistry.the_functions[i].f_name) != name) continue;
            // The argument count passed is the number the test supplied. The registered f_argnumb
            // is not checked here, so a test can pass more or fewer than a script could.
            g_BuiltinRegistry.the_functions[i].f_routine(result, nullptr, nullptr,
                                                         static_cast<int>(args.size()), args.data());
            return result;
        }
        // ADD_FAILURE marks the test as failed but lets it run on, so the caller still gets a
        // default value back.
        ADD_FAILURE() << name << " is not registered";
        return result;
    }
    // Accepts numbers and booleans, which both keep their value in val. An int32 result fails the
    // check because it lives in val32, so tests that expect one use Call directly.
    double Number(const char* name, std::initializer_list<ZVRValue> arguments) {
        ZVRValue result = Call(name, arguments);
        EXPECT_TRUE(result.Kind() == VALUE_NUMBER || result.Kind() == VALUE_BOOL) << name;
        return result.val;
    }
    // A result of another kind gives a marker text instead of an empty string, so that a
    // comparison with "" cannot pass by mistake. A string without text counts as empty.
    std::string Text(const char* name, std::initializer_list<ZVRValue> arguments) {
        ZVRValue result = Call(name, arguments);
        if (result.Kind() != VALUE_STRING) return "<not a string>";
        const char* text = RefString_Text(result.pRefString);
        return text != nullptr ? text : "";
    }
    // The last dialog event's map as "key=value" pairs.
    static std::string LastDialogEvent() {
        // Searches from the back to find the newest dialog event, skipping events of other
        // subtypes.
        for (auto it = PostedAsyncEvents().rbegin(); it != PostedAsyncEvents().rend(); ++it) {
            if (it->subtype != kAsyncDialogEvent) continue;
            std::string text;
            for (const AsyncMapEntry& entry : it->entries) {
                if (!text.empty()) text += " ";
                // Text values are quoted and numbers are cut to whole ones, so text 42 and number
                // 42 stay distinct: result='42' value=42.
                text +=
                    entry.key + "=" +
                    (entry.isText ? "'" + entry.text + "'" : std::to_string(static_cast<int>(entry.number)));
            }
            return text;
        }
        return "<none>";
    }
    static int32_t DialogEvents() {
        int32_t count = 0;
        // The comparison yields a bool, which adds 1 for a dialog event and 0 for another.
        for (const PostedAsyncEvent& event : PostedAsyncEvents()) count += event.subtype == kAsyncDialogEvent;
        return count;
    }

    int32_t m_first = 0;
    // Does not own the provider; ownership went to Dialogs_SetProvider in SetUp.
    ScriptedDialogProvider* m_dialogs = nullptr;
    std::unique_ptr<DialogProvider> m_savedProvider;
    ConsoleCapture m_console;
    PostedAsyncEventCapture m_posted;
    // Members are destroyed only after TearDown has run, so the default-constructed backend and
    // mapping hooks are still in place while the pads are deleted there.
    ScopedValue<GamepadBackend> m_backend{g_GamepadBackend, GamepadBackend{}};
    ScopedValue<GamepadMappingHooks> m_mappingHooks{g_GamepadMappingHooks, GamepadMappingHooks{}};
    // RegistrationOrder assigns newRuntime directly and does not put it back itself, which is why
    // the flag is held in a scoped value.
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime};
};

// Checks the counts and a few positions for both values of newRuntime, so an entry inserted,
// removed or moved ahead of a checked position shows up.
TEST_F(InputBuiltinsTest, RegistrationOrder) {
    // Discards what SetUp registered, so the indices below count from m_first for a single
    // registration.
    g_BuiltinRegistry.the_numb = m_first;
    g_RunnerState.newRuntime = false;
    InitInteractionFunctions();
    EXPECT_EQ(g_BuiltinRegistry.the_numb - m_first, 42);
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first].f_name, "show_message");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first + 21].f_name, "keyboard_get_numlock");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first + 37].f_name, "keyboard_clear");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first + 41].f_name, "browser_input_capture");
    // Rewinds again so that the second list replaces the first instead of following it.
    g_BuiltinRegistry.the_numb = m_first;
    g_RunnerState.newRuntime = true;
    InitInteractionFunctions();
    // The virtual keyboard names start at 37, where keyboard_clear stood before, and the gesture
    // names start at 42 + 4 = 46. This is an ASSERT because the lines below read entries by these
    // indices.
    ASSERT_EQ(g_BuiltinRegistry.the_numb - m_first, 42 + 4 + 22)
        << "virtual keyboard names, then the gesture builtins";
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first + 37].f_name, "keyboard_virtual_show");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first + 46].f_name, "gesture_drag_time");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first + 56].f_name, "gesture_tap_count");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[m_first + 57].f_name, "gesture_get_drag_time");
    // Of the 22 gesture entries, the 11 from 46 to 56 come before the gesture_get_ ones, which
    // start at 57; the first of those takes no arguments.
    EXPECT_EQ(g_BuiltinRegistry.the_functions[m_first + 57].f_argnumb, 0);
    // The IAP and gamepad groups are measured from the count just before each one, so these checks
    // do not depend on the size of the interaction list.
    int32_t iap = g_BuiltinRegistry.the_numb;
    InitIAPFunctions();
    EXPECT_EQ(g_BuiltinRegistry.the_numb - iap, 8);
    int32_t gamepad = g_BuiltinRegistry.the_numb;
    InitGamepadFunctions();
    ASSERT_EQ(g_BuiltinRegistry.the_numb - gamepad, 29);
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[gamepad + 18].f_name, "gamepad_test_mapping");
    // Offset 28 is the last of the 29 gamepad entries.
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[gamepad + 28].f_name, "gamepad_get_option");
}

// Index 0 asks whether no key is in the given state and index 1 whether some key is. Indices
// outside the table, such as 256 and -1, answer 0 instead of raising an error.
TEST_F(InputBuiltinsTest, KeyboardQueriesOnTheirEdgeIndices) {
    // One key index with the answers expected from the held, pressed and released queries in the
    // current step.
    struct Row {
        int32_t key;
        double held, pressed, released;
    };
    auto check = [&](const std::vector<Row>& rows, const char* when) {
        for (const Row& r : rows) {
            EXPECT_EQ(Number("keyboard_check", {Num(r.key)}), r.held) << when << " key " << r.key;
            EXPECT_EQ(Number("keyboard_check_pressed", {Num(r.key)}), r.pressed) << when << " key " << r.key;
            EXPECT_EQ(Number("keyboard_check_released", {Num(r.key)}), r.released)
                << when << " key " << r.key;
            // The C++ function behind the held query must agree with the builtin for the same
            // index, the special ones included.
            EXPECT_EQ(ZVVQL_keyboard_check(r.key), r.held != 0) << when << " key " << r.key;
        }
    };
    // Starts a step with no events: nothing is held, pressed or released, so index 0 answers 1 to
    // all three queries and index 1 answers 0.
    IO_Start_Step();
    check({{0, 1, 1, 1}, {1, 0, 0, 0}, {65, 0, 0, 0}, {255, 0, 0, 0}, {256, 0, 0, 0}, {-1, 0, 0, 0}},
          "nothing");
    // The view only records the key; the queries are made after IO_Start_Step has carried it into
    // the step. No key was released in that step, so index 0 still answers 1 to the released query
    // alone.
    View_KeyDown(65, 0);
    IO_Start_Step();
    check({{0, 0, 0, 1}, {1, 1, 1, 0}, {65, 1, 1, 0}, {66, 0, 0, 0}, {256, 0, 0, 0}}, "A pressed");
    View_KeyUp(65);
    // Puts a release and a press into the same step. Key 1 then answers 1 to all three queries and
    // key 0 answers 0 to all three, with 255 as the highest index tested that works.
    View_KeyDown(255, 0);
    IO_Start_Step();
    check({{0, 0, 0, 0}, {1, 1, 1, 1}, {65, 0, 0, 1}, {255, 1, 1, 0}}, "A released, 255 pressed");
    EXPECT_FALSE(ZVVQL_keyboard_check_direct(65));
    EXPECT_EQ(Call("keyboard_check_direct", {Num(65)}).Kind(), VALUE_UNDEFINED);
}

// Button 0 stands for no button and -1 for any button; the right button is 2. Numbers that name no
// button, such as -2, answer 0.
TEST_F(InputBuiltinsTest, MouseQueriesOnDeviceZero) {
    IO_Start_Step();
    EXPECT_EQ(Number("mouse_check_button", {Num(0)}), 1);
    EXPECT_EQ(Number("mouse_check_button", {Num(-1)}), 0);
    View_MouseDown(kMouseBitRight);
    // A negative wheel movement counts as down, so only mouse_wheel_down answers 1 in the next
    // step.
    View_MouseWheel(-1.0f);
    IO_Start_Step();
    EXPECT_EQ(Number("mouse_check_button_pressed", {Num(-1)}), 1) << "any button went down";
    EXPECT_EQ(Number("mouse_check_button_pressed", {Num(2)}), 1);
    EXPECT_EQ(Number("mouse_check_button", {Num(0)}), 0);
    EXPECT_EQ(Number("mouse_check_button", {Num(1)}), 0);
    EXPECT_EQ(Number("mouse_check_button", {Num(6)}), 0);
    EXPECT_EQ(Number("mouse_check_button", {Num(-2)}), 0);
    EXPECT_EQ(Number("mouse_wheel_down", {}), 1);
    EXPECT_EQ(Number("mouse_wheel_up", {}), 0);
    // mouse_clear(-1): every button of device 0 for the rest of the step; still held next step.
    Call("mouse_clear", {Num(-1)});
    EXPECT_EQ(Number("mouse_check_button", {Num(2)}), 0);
    EXPECT_EQ(Number("mouse_check_button_pressed", {Num(-1)}), 0);
    // The view still has the button down, so a new step reports it as held again. It is not
    // reported as pressed, because it never went up in between.
    IO_Start_Step();
    EXPECT_EQ(Number("mouse_check_button", {Num(2)}), 1);
    EXPECT_EQ(Number("mouse_check_button_pressed", {Num(2)}), 0);
    View_MouseUp(kMouseBitRight);
    IO_Start_Step();
    EXPECT_EQ(Number("mouse_check_button_released", {Num(2)}), 1);
    // Clearing a single button removes its released state too, not just held and pressed.
    Call("mouse_clear", {Num(2)});
    EXPECT_EQ(Number("mouse_check_button_released", {Num(2)}), 0);
    Call("mouse_clear", {Num(9)});  // out of range: nothing
}

// A clear affects only the current step: a key that is physically still down is held again at the
// next IO_Start_Step.
TEST_F(InputBuiltinsTest, ClearsKeyMapAndSyntheticKeys) {
    View_KeyDown(65, 0);
    // Adds typed text to the input, so that the check for an empty string after io_clear is about
    // more than the keys.
    View_AppendCharacter('a');
    IO_Start_Step();
    Call("keyboard_clear", {Num(65)});
    EXPECT_EQ(Number("keyboard_check", {Num(65)}), 0);
    IO_Start_Step();
    EXPECT_EQ(Number("keyboard_check", {Num(65)}), 1);
    Call("io_clear", {});
    EXPECT_EQ(Number("keyboard_check", {Num(65)}), 0);
    EXPECT_EQ(std::string(IO_String_Get()), "");
    IO_Start_Step();
    EXPECT_EQ(Number("keyboard_check", {Num(65)}), 1) << "held again after io_clear";
    EXPECT_EQ(Number("keyboard_check_pressed", {Num(65)}), 0) << "without a second press";

    // Maps 66 to 67. A key without a mapping comes back unchanged, even one outside the key range
    // such as -7.
    Call("keyboard_set_map", {Num(66), Num(67)});
    EXPECT_EQ(Number("keyboard_get_map", {Num(66)}), 67);
    EXPECT_EQ(Number("keyboard_get_map", {Num(-7)}), -7);
    // Synthetic presses go through the key map as well: pressing 66 shows up in the next step as
    // 67, and so does its release below.
    Call("keyboard_key_press", {Num(66)});
    IO_Start_Step();
    EXPECT_EQ(Number("keyboard_check_pressed", {Num(67)}), 1);
    Call("keyboard_key_release", {Num(66)});
    IO_Start_Step();
    EXPECT_EQ(Number("keyboard_check_released", {Num(67)}), 1);
    // Takes no arguments and resets the whole map, so 66 stands for itself again.
    Call("keyboard_unset_map", {});
    EXPECT_EQ(Number("keyboard_get_map", {Num(66)}), 66);
}

// Runs each dialog through the same steps: queue the user's answer, open the dialog, process one
// frame and compare the posted event with its expected text.
TEST_F(InputBuiltinsTest, DialogsAnswerInTheirEventFormats) {
    // One dialog with its scripted answer. The open function returns the request id, which is
    // known only at run time and is therefore filled into the event text later.
    struct Case {
        const char* what;
        std::function<ZVRValue()> open;
        std::function<void(ScriptedDialogProvider&)> answer;
        const char* event;  // with "#" for the request id
    };
    const Case cases[] = {
        {"message", [&] { return Call("show_message_async", {Str("Hello")}); },
         [](ScriptedDialogProvider&) {}, "id=# status=1"},
        {"input, OK",
         [&] {
             return Call("get_string_async", {Str("Name?"), Str("Bob")});
         },
         [](ScriptedDialogProvider& d) {
             // Text that is not a number still arrives whole in result, while value falls back to
             // 0.
             d.answers.push_back({true, "Alice", ""});
         },
         "id=# result='Alice' value=0 status=1"},
        {"input, OK with a number",
         [&] {
             return Call("get_integer_async", {Str("How many?"), Num(3)});
         },
         [](ScriptedDialogProvider& d) {
             // The number dialog is answered with text too: result keeps the characters and value
             // holds their numeric reading.
             d.answers.push_back({true, "42", ""});
         },
         "id=# result='42' value=42 status=1"},
        {"input, OK with an empty text",
         [&] {
             return Call("get_string_async", {Str("Name?"), Str("")});
         },
         [](ScriptedDialogProvider& d) {
             // OK with nothing typed gives status 0, so the event looks the same as that of a
             // cancelled dialog.
             d.answers.push_back({true, "", ""});
         },
         "id=# result='' value=0 status=0"},
        {"input, cancel",
         [&] {
             return Call("get_string_async", {Str("Name?"), Str("Bob")});
         },
         [](ScriptedDialogProvider& d) {
             // On cancel neither the typed text nor the default "Bob" reaches the event.
             d.answers.push_back({false, "typed", ""});
         },
         "id=# result='' value=0 status=0"},
        {"question, yes", [&] { return Call("show_question_async", {Str("Sure?")}); },
         [](ScriptedDialogProvider& d) { d.questionAnswers.push_back(true); },
         "id=# result='1' value=1 status=1"},
        {"question, no", [&] { return Call("show_question_async", {Str("Sure?")}); },
         [](ScriptedDialogProvider& d) { d.questionAnswers.push_back(false); },
         "id=# result='0' value=0 status=0"},
        {"login, OK",
         [&] {
             return Call("get_login_async", {Str("me"), Str("pw")});
         },
         [](ScriptedDialogProvider& d) {
             // The # signs show that user name and password pass through unaltered. A completed
             // login reports status 6, where the other dialogs report 1.
             d.answers.push_back({true, "us#er", "pa#ss"});
         },
         "id=# username='us#er' password='pa#ss' status=6"},
        {"login, OK with an empty user name",
         [&] {
             return Call("get_login_async", {Str(""), Str("")});
         },
         [](ScriptedDialogProvider& d) {
             // An empty user name turns the status to 0 even though OK was chosen, but the
             // password is still delivered.
             d.answers.push_back({true, "", "secret"});
         },
         "id=# username='' password='secret' status=0"},
        {"login, cancel",
         [&] {
             return Call("get_login_async", {Str("me"), Str("pw")});
         },
         [](ScriptedDialogProvider& d) {
             // A cancelled login drops both typed fields.
             d.answers.push_back({false, "x", "y"});
         },
         "id=# username='' password='' status=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer has to be queued before the dialog opens, so that the provider already has it
        // when it is needed.
        c.answer(*m_dialogs);
        ZVRValue id = c.open();
        ASSERT_EQ(id.Kind(), VALUE_NUMBER);
        EXPECT_EQ(DialogEvents(), 0) << "the answer waits for the next frame";
        Dialogs_Process();
        std::string expected = c.event;
        // Replaces only the first #, the one after id=. With id 7 the login row becomes "id=7
        // username='us#er' ...", leaving the later # signs alone.
        expected.replace(expected.find('#'), 1, std::to_string(static_cast<int>(id.val)));
        EXPECT_EQ(LastDialogEvent(), expected);
        EXPECT_EQ(g_DialogState.idDialog, -1);
        // Empties the list so that the DialogEvents check of the next case starts from zero.
        PostedAsyncEvents().clear();
    }
    // Requests pile up over all the cases in table order, so index 1 is the "input, OK" case,
    // whose default text arrives as extra.
    ASSERT_GE(m_dialogs->requests.size(), 2u);
    EXPECT_EQ(m_dialogs->requests[1].kind, "input");
    EXPECT_EQ(m_dialogs->requests[1].text, "Name?");
    EXPECT_EQ(m_dialogs->requests[1].extra, "Bob");
}

// The provider sees a request only when its dialog is shown, so the size of requests tells how
// many dialogs have been opened so far, while further ones wait in the queue with their ids
// already given out.
TEST_F(InputBuiltinsTest, DialogsAreShownOneAtATimeOldestFirst) {
    m_dialogs->answers.push_back({true, "first", ""});
    m_dialogs->answers.push_back({true, "second", ""});
    double first = Number("get_string_async", {Str("One"), Str("")});
    double second = Number("get_string_async", {Str("Two"), Str("")});
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(m_dialogs->requests.size(), 1u) << "the second waits for the first";
    Dialogs_Process();
    EXPECT_EQ(LastDialogEvent(),
              "id=" + std::to_string(static_cast<int>(first)) + " result='first' value=0 status=1");
    EXPECT_EQ(m_dialogs->requests.size(), 2u) << "answering the first showed the second";
    Dialogs_Process();
    EXPECT_EQ(LastDialogEvent(),
              "id=" + std::to_string(static_cast<int>(second)) + " result='second' value=0 status=1");
    // Both dialogs have been shown and answered, so nothing may be left waiting in the queue.
    EXPECT_EQ(InputQuery::QueuedCount(), 0);
}

TEST_F(InputBuiltinsTest, ABlockingMessageAnswersNoOtherDialog) {
    // An input dialog is waiting for its answer when a blocking message is shown and dismissed.
    m_dialogs->answers.push_back({true, "typed", ""});
    double id = Number("get_string_async", {Str("Name?"), Str("")});
    Call("show_message", {Str("Blocking")});
    EXPECT_EQ(DialogEvents(), 0) << "the message's OK answered nothing";
    // The open dialog is still the input one; the blocking message must not take over or reset the
    // id that the coming answer is matched with.
    EXPECT_EQ(g_DialogState.idDialog, static_cast<int32_t>(id));
    Dialogs_Process();
    EXPECT_EQ(LastDialogEvent(),
              "id=" + std::to_string(static_cast<int>(id)) + " result='typed' value=0 status=1");
    // The message is the second request: it is shown at once, over the open input dialog, instead
    // of waiting behind it.
    ASSERT_EQ(m_dialogs->requests.size(), 2u);
    EXPECT_EQ(m_dialogs->requests[1].kind, "message");
    EXPECT_EQ(m_dialogs->requests[1].text, "Blocking");
    EXPECT_NE(m_console.console.text.find("Kilnforge: Blocking\n"), std::string::npos);
}

TEST_F(InputBuiltinsTest, BlockingAndDeprecatedDialogsClearTheInput) {
    // The field is a non-const char*, hence the cast; the literal must not be written through it.
    ScopedValue<char*> name(g_GameHeader.displayName, const_cast<char*>("My Game"));
    // Rewinds so that the registration below replaces the entries made in SetUp. The gamepad
    // builtins are not registered again, so Call cannot find them in the rest of this test.
    g_BuiltinRegistry.the_numb = m_first;
    InitInteractionFunctions();  // the caption is the display name at registration
    InitIAPFunctions();
    View_KeyDown(65, 0);
    IO_Start_Step();
    // A number is accepted as the message and converted to text with two decimals, so 12.5 is
    // shown as 12.50.
    Call("show_message", {Num(12.5)});
    EXPECT_EQ(Number("keyboard_check", {Num(65)}), 0) << "the input was cleared";
    ASSERT_EQ(m_dialogs->requests.size(), 1u);
    EXPECT_EQ(m_dialogs->requests[0].title, "My Game");
    EXPECT_EQ(m_dialogs->requests[0].text, "12.50");

    const struct {
        const char* name;
        const char* replacement;
    } deprecated[] = {{"show_question", "show_question_async"},
                      {"get_string", "get_string_async"},
                      {"get_integer", "get_integer_async"}};
    for (const auto& d : deprecated) {
        // Key 65 is still down in the view, so a new step makes it held again. Without this the
        // check below would pass even if the builtin cleared nothing.
        IO_Start_Step();
        // The same two strings go to all three builtins, even get_integer: they show a notice with
        // their own name and replacement, and return undefined.
        ZVRValue result = Call(d.name, {Str("x"), Str("y")});
        EXPECT_EQ(result.Kind(), VALUE_UNDEFINED) << d.name;
        EXPECT_EQ(Number("keyboard_check", {Num(65)}), 0) << d.name;
        const ScriptedDialogProvider::Request& shown = m_dialogs->requests.back();
        EXPECT_EQ(shown.kind, "message") << d.name;
        EXPECT_EQ(shown.text, std::string("'") + d.name +
                                  "' has been deprecated on this platform.\nPlease use '" + d.replacement +
                                  "' instead.");
        Dialogs_Process();
    }
    Call("show_info", {});
    EXPECT_NE(m_console.console.text.find("show_info(str) not supported\n"), std::string::npos);
    EXPECT_EQ(Number("load_info", {Str("x")}), 0);
    Call("iap_status", {});
    EXPECT_NE(m_console.console.text.find(
                  "IAP routine has been deprecated. Please see Helpdesk for more details. "),
              std::string::npos);
}

TEST_F(InputBuiltinsTest, ShowErrorRaisesTheTextLiterally) {
    // CaptureScriptError runs the callback and returns the text of the script error, or "<no
    // error>" when none was raised. The %d must survive, which shows that the text is not used as
    // a format string.
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("show_error", {Str("Bad %d thing"), ZVRValue(false)});
              }),
              "Bad %d thing");
}

TEST_F(InputBuiltinsTest, FileNamesAndTheirWhitelists) {
    FileAreas areas;  // a game folder and a save area of the test's own
    // The lists of chosen files are global, so they are emptied here and again at the end to keep
    // paths from leaking between tests.
    ClearWhiteLists();
    std::string outside;
    EXPECT_FALSE(LoadSave::BundlePath("/home/me/picture.png", outside)) << "outside the game's areas";
    m_dialogs->fileNames.push_back("/home/me/picture.png");
    EXPECT_EQ(Text("get_open_filename", {Str("Images|*.png;*.jpg|Text|*.txt"), Str("start.png")}),
              "/home/me/picture.png");
    EXPECT_EQ(m_dialogs->requests.back().kind, "open");
    EXPECT_EQ(m_dialogs->requests.back().text, "start.png");
    // Labels are dropped and the extensions of all groups are joined, each followed by a
    // semicolon.
    EXPECT_EQ(m_dialogs->requests.back().extra, "png;jpg;txt;");
    std::string path;
    EXPECT_TRUE(LoadSave::BundlePath("/home/me/picture.png", path)) << "the chosen file may be read";
    EXPECT_EQ(path, "/home/me/picture.png");
    // Files picked for opening and for saving are tracked separately, so choosing a file in the
    // open window gives no right to write it.
    EXPECT_FALSE(LoadSave::SavePath("/home/me/picture.png", path)) << "but not written";
    m_dialogs->fileNames.push_back("/home/me/picture.png");
    Text("get_open_filename", {Str(""), Str("")});
    ASSERT_NE(g_SaveAreaFiles.loadWhitelist, nullptr);
    // The whitelist is a linked list; a null m_pNext on the first node proves that the second
    // choice of the same path added no node.
    EXPECT_EQ(g_SaveAreaFiles.loadWhitelist->m_pNext, nullptr) << "a file chosen again is listed once";
    m_dialogs->fileNames.push_back("/home/me/slot.sav");
    Text("get_save_filename", {Str(""), Str("")});
    EXPECT_TRUE(LoadSave::SavePath("/home/me/slot.sav", path)) << "the save window's file may be written";
    // No file name is queued for this call, which the scripted provider treats as a cancelled
    // window, and the builtin returns an empty string.
    EXPECT_EQ(Text("get_save_filename_ext", {Str("*.*"), Str("a.sav"), Str("/tmp"), Str("Save it")}), "")
        << "cancelled";
    EXPECT_EQ(m_dialogs->requests.back().kind, "save");
    EXPECT_EQ(m_dialogs->requests.back().title, "Save it");
    EXPECT_EQ(m_dialogs->requests.back().extra, "") << "a lone wildcard leaves the window unrestricted";
    EXPECT_FALSE(LoadSave::SavePath("/tmp/a.sav", path)) << "a cancelled window adds nothing";
    ClearWhiteLists();
}

TEST_F(InputBuiltinsTest, FilterStrings) {
    // A filter alternates labels and patterns between bars, and a label with no pattern after it
    // is ignored. Text without a bar is taken as a pattern. A lone wildcard gives no restriction,
    // but in a labelled pair it yields the extension "*". A trailing semicolon adds an empty
    // extension.
    const struct {
        const char* filter;
        bool restricted;
        std::vector<std::string> extensions;
    } cases[] = {
        {"Images|*.png;*.jpg|Text|*.txt", true, {"png", "jpg", "txt"}},
        {"*.*", false, {}},
        {"*", false, {}},
        {".*", false, {}},
        {"*.", false, {}},
        {"*.txt", true, {"txt"}},
        {"Text|*.txt|Other", true, {"txt"}},
        {"Images|*.png;", true, {"png", ""}},
        {"All|*.*", true, {"*"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> extensions;
        // The return value says whether the filter restricts the choice; the extensions come back
        // through the pointer.
        EXPECT_EQ(parseFilterString(c.filter, &extensions), c.restricted) << c.filter;
        EXPECT_EQ(extensions, c.extensions) << c.filter;
    }
}

// Ranks start at 1 and run from the highest score down: 80, then the two 50s in the order they
// were added. Ranks 0 and 11 give an empty name and a value of 0 instead of an error.
TEST_F(InputBuiltinsTest, HighScoreTable) {
    Call("highscore_clear", {});
    Call("highscore_add", {Str("Ann"), Num(50)});
    Call("highscore_add", {Str("Bob"), Num(80)});
    Call("highscore_add", {Str("Cid"), Num(50)});
    EXPECT_EQ(Text("highscore_name", {Num(1)}), "Bob");
    EXPECT_EQ(Text("highscore_name", {Num(2)}), "Ann") << "an equal score goes below";
    EXPECT_EQ(Text("highscore_name", {Num(3)}), "Cid");
    EXPECT_EQ(Number("highscore_value", {Num(1)}), 80);
    EXPECT_EQ(Number("highscore_value", {Num(11)}), 0);
    EXPECT_EQ(Text("highscore_name", {Num(0)}), "");
}

TEST_F(InputBuiltinsTest, ClipboardOfTheProcess) {
    // Default-constructed hooks stand in for the platform clipboard, so the text set here is read
    // back from what the process itself keeps.
    ScopedValue<ClipboardHooks> hooks(g_ClipboardHooks, ClipboardHooks{});
    ZVRValue result;
    std::vector<ZVRValue> args = {Str("abc")};
    F_ClipboardSetText(result, nullptr, nullptr, 1, args.data());
    EXPECT_EQ(result.val, 0);
    ZVRValue has, text;
    F_ClipboardHasText(has, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(has.Kind(), VALUE_BOOL);
    EXPECT_EQ(has.val, 1);
    F_ClipboardGetText(text, nullptr, nullptr, 0, nullptr);
    // The kind is asserted first because pRefString may be read only when the value is a string.
    ASSERT_EQ(text.Kind(), VALUE_STRING);
    EXPECT_STREQ(RefString_Text(text.pRefString), "abc");
}

TEST_F(InputBuiltinsTest, GamepadQueriesAndSettings) {
    // Makes two slots but fills only the first, so that the tests cover a connected pad, an empty
    // slot and an index past the count.
    KFGamePad::SetGamePadCount(2);
    // The pad belongs to the table once it is stored there; TearDown deletes it.
    auto* pad = new KFGamePad(26, 4);
    KFGamePad::ms_ppGamePads[0] = pad;
    pad->SetConnected(true);
    pad->SetDeviceId("Test Pad");
    EXPECT_EQ(Number("gamepad_is_supported", {}), 1);
    EXPECT_EQ(Number("gamepad_get_device_count", {}), 2);
    EXPECT_EQ(Number("gamepad_is_connected", {Num(0)}), 1);
    EXPECT_EQ(Number("gamepad_is_connected", {Num(1)}), 0) << "an empty slot";
    EXPECT_EQ(Text("gamepad_get_description", {Num(0)}), "Test Pad");
    EXPECT_EQ(Text("gamepad_get_description", {Num(5)}), "");
    EXPECT_EQ(Number("gamepad_button_count", {Num(0)}), 26);

    float buttons[26] = {};
    // Only button 11 is down, so the 1 returned for constant 32769 shows that it stands for that
    // index. Plain indices are accepted as well, as the gamepad_button_value check does.
    buttons[11] = 1.0f;
    const float axes[4] = {0.6f, 0, 0, 0};
    pad->Update(buttons, axes);
    EXPECT_EQ(Number("gamepad_button_check", {Num(0), Num(32769)}), 1);
    EXPECT_EQ(Number("gamepad_button_check_pressed", {Num(0), Num(32769)}), 1);
    EXPECT_EQ(Number("gamepad_button_check", {Num(-1), Num(32769)}), 0);
    EXPECT_EQ(Number("gamepad_button_check", {Num(2), Num(32769)}), 0) << "a pad index equal to the count";
    EXPECT_EQ(Number("gamepad_button_value", {Num(0), Num(11)}), 1);

    // The dead zone: 0 and 1 accepted, 1.0001 refused with the old value kept.
    Call("gamepad_set_axis_deadzone", {Num(0), Num(0.2)});
    // Constant 32785 reads axis 0, whose raw value is 0.6. The range outside the dead zone is
    // stretched back to 0..1: (0.6 - 0.2) / (1 - 0.2) = 0.5.
    EXPECT_FLOAT_EQ(static_cast<float>(Number("gamepad_axis_value", {Num(0), Num(32785)})), 0.5f);
    EXPECT_EQ(CaptureScriptError([&] { Call("gamepad_set_axis_deadzone", {Num(0), Num(1)}); }), "<no error>");
    EXPECT_EQ(CaptureScriptError([&] { Call("gamepad_set_axis_deadzone", {Num(0), Num(0)}); }), "<no error>");
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("gamepad_set_axis_deadzone", {Num(0), Num(1.0001)});
              }),
              "Axis dead zone is outside the accepted range");
    // The last accepted value was 0, so reading 0 here proves that the refused 1.0001 was not
    // stored.
    EXPECT_EQ(Number("gamepad_get_axis_deadzone", {Num(0)}), 0);
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("gamepad_set_button_threshold", {Num(0), Num(-0.5)});
              }),
              "Button threshold is outside the accepted range");
    EXPECT_EQ(CaptureScriptError([&] {
                  // NaN compares false with every number, so a check written as below 0 or above 1
                  // would let it through; the range test has to refuse it explicitly or by its
                  // form.
                  Call("gamepad_set_button_threshold", {Num(0), Num(NAN)});
              }),
              "Button threshold is outside the accepted range");
    EXPECT_EQ(Number("gamepad_get_button_threshold", {Num(0)}), 0.5);
    EXPECT_EQ(CaptureScriptError([&] {
                  // The value 7 is out of range too, yet no error is raised, so the pad index is
                  // checked before the value.
                  Call("gamepad_set_axis_deadzone", {Num(9), Num(7)});
              }),
              "<no error>")
        << "an invalid pad does nothing";

    // These queries report a problem as readable text, with different wording for a pad without a
    // mapping and for an index outside the table.
    EXPECT_EQ(Text("gamepad_get_mapping", {Num(0)}), "no mapping");
    EXPECT_EQ(Text("gamepad_get_mapping", {Num(99)}), "device index out of range");
    EXPECT_EQ(Text("gamepad_get_guid", {Num(0)}), "none");
    EXPECT_EQ(Text("gamepad_get_guid", {Num(99)}), "device index out of range");
    // The mapping names no platform, so when read back it carries that of the running system,
    // placed right after the name and before the bindings.
    Call("gamepad_test_mapping", {Num(0), Str("abc,Tried,a:b3,")});
    EXPECT_EQ(Text("gamepad_get_mapping", {Num(0)}), "abc,Tried,platform:linux,a:b3,");
    Call("gamepad_remove_mapping", {Num(0)});
    EXPECT_EQ(Text("gamepad_get_mapping", {Num(0)}), "no mapping");

    // Motor speeds are clamped to 0..1 instead of being refused: 2 becomes 1 and -1 becomes 0.
    Call("gamepad_set_vibration", {Num(0), Num(2), Num(-1)});
    EXPECT_EQ(pad->LeftMotorSpeed(), 1.0f);
    EXPECT_EQ(pad->RightMotorSpeed(), 0.0f);
    EXPECT_EQ(Number("gamepad_set_colour", {Num(0), Num(0xFF00FF)}), 0);
}

TEST_F(InputBuiltinsTest, GamepadMappingDatabaseBuiltins) {
    SGamepadMapping::ClearDatabase();
    Call("gamepad_add_hardware_mapping_from_string", {Str("g1,One,a:b0,")});
    Call("gamepad_add_hardware_mapping_from_string", {Str("g2,Two,b:b1,platform:Windows,")});
    // Text without the comma-separated fields cannot be parsed. It is reported on the console and
    // adds nothing to the listing below.
    Call("gamepad_add_hardware_mapping_from_string", {Str("broken")});
    EXPECT_NE(m_console.console.text.find("Unable to parse mapping string - broken\n"), std::string::npos);
    // The mapping added last is listed first, one per line. The platform always follows the name
    // in these lines, even for g2, where it was given after the binding, and a platform that was
    // given is kept as written.
    EXPECT_EQ(Text("gamepad_get_hardware_mappings", {}),
              "g2,Two,platform:Windows,b:b1,\ng1,One,platform:linux,a:b0,\n");
    // A file that cannot be found adds no mappings and returns 0 without raising an error.
    EXPECT_EQ(Number("gamepad_add_hardware_mapping_from_file", {Str("no_such_file.txt")}), 0);
    SGamepadMapping::ClearDatabase();
    EXPECT_EQ(Text("gamepad_get_hardware_mappings", {}), "");
}

TEST_F(InputBuiltinsTest, GamepadOptions) {
    KFGamePad::SetGamePadCount(1);
    // A pad with one button, no axes and room for the two options set up below.
    auto* pad = new KFGamePad(1, 0, 2);
    KFGamePad::ms_ppGamePads[0] = pad;
    pad->InitOptionInt32("Mode", 3);
    pad->InitOptionString("Label", "left");
    // Option names are matched without regard to case: "mode" finds "Mode", and "LABEL" finds
    // "Label".
    ZVRValue mode = Call("gamepad_get_option", {Num(0), Str("mode")});
    // An integer option keeps its int32 kind and is read from val32, so the Number helper would
    // not accept it.
    ASSERT_EQ(mode.Kind(), VALUE_INT32);
    EXPECT_EQ(mode.val32, 3);
    EXPECT_EQ(Text("gamepad_get_option", {Num(0), Str("LABEL")}), "left");
    ZVRValue set = Call("gamepad_set_option", {Num(0), Str("label"), Str("right")});
    EXPECT_EQ(set.Kind(), VALUE_BOOL);
    EXPECT_EQ(set.val, 1);
    EXPECT_EQ(Text("gamepad_get_option", {Num(0), Str("label")}), "right");
    // The option name must be a string. With the number 5 the call returns false, and the console
    // message shows an empty name.
    ZVRValue refused = Call("gamepad_set_option", {Num(0), Num(5), Str("x")});
    EXPECT_EQ(refused.val, 0);
    EXPECT_NE(m_console.console.text.find("Failed to set option '' for gamepad 0.\n"), std::string::npos);
    EXPECT_EQ(Call("gamepad_get_option", {Num(0), Str("missing")}).Kind(), VALUE_UNDEFINED);
    EXPECT_NE(m_console.console.text.find("Could not get option 'missing' for gamepad 0.\n"),
              std::string::npos);
    EXPECT_EQ(Call("gamepad_get_option", {Num(4), Str("mode")}).Kind(), VALUE_UNDEFINED);
}

TEST_F(InputBuiltinsTest, VirtualKeyBuiltins) {
    // Calls a routine through its pointer, without a registry lookup, but with the same argument
    // layout as the fixture's Call.
    auto call = [](TRoutine builtin, std::initializer_list<ZVRValue> arguments) {
        std::vector<ZVRValue> args(arguments);
        ZVRValue result;
        builtin(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    };
    // The arguments are x, y, width, height and key code. The table stores the far edge, so x2 is
    // 10 + 20 = 30. Handles start at 1, which makes handle 1 refer to keys[0].
    ZVRValue handle = call(F_VirtualKeyAdd, {Num(10), Num(10), Num(20), Num(20), Num(65)});
    EXPECT_EQ(handle.val, 1);
    EXPECT_EQ(g_VirtualKeys.keys[0].x2, 30);
    EXPECT_EQ(g_VirtualKeys.keys[0].flags, kVirtualKeyActive) << "active, not visible";
    call(F_VirtualKeyShow, {Num(1)});
    EXPECT_EQ(g_VirtualKeys.keys[0].flags, kVirtualKeyActive | kVirtualKeyVisible);
    call(F_VirtualKeyHide, {Num(1)});
    EXPECT_EQ(g_VirtualKeys.keys[0].flags, kVirtualKeyActive);
    // 0 is refused because handles start at 1, and negative or too large handles must raise an
    // error before the table is indexed with them.
    for (double bad : {0.0, -1.0, 129.0}) {
        EXPECT_EQ(CaptureScriptError([&] { call(F_VirtualKeyShow, {Num(bad)}); }),
                  "Illegal virtual key handle")
            << bad;
    }
    call(F_VirtualKeyDelete, {Num(1)});
    EXPECT_EQ(g_VirtualKeys.keys[0].flags, 0);
    // The deleted key left its slot with no flags and so free, and these adds fill every slot. One
    // more must then return -1 instead of a handle.
    for (int i = 0; i < kVirtualKeySlots; ++i)
        call(F_VirtualKeyAdd, {Num(0), Num(0), Num(1), Num(1), Num(66)});
    EXPECT_EQ(call(F_VirtualKeyAdd, {Num(0), Num(0), Num(1), Num(1), Num(66)}).val, -1)
        << "the table is full";
}

}  // namespace
