// The interaction builtins: keyboard and mouse queries and clears over the step's input state,
// the key map and synthetic keys, the message, question, text-input and login dialogs, the
// high-score table and the file-name windows; then, for games of the newer runtime, the gesture
// settings. Also the deprecated in-app-purchase names, and the direct entry points of the two hot
// keyboard queries.
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/builtins/input_builtins.h"
#include "runner/builtins/interaction_support.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/value_text.h"
#include "runner/data/high_scores.h"
#include "runner/data/save_area_files.h"
#include "runner/debugger/debugger.h"
#include "runner/draw/text_layout.h"
#include "runner/gamedata/game_header.h"
#include "runner/net/debug_tags.h"
#include "runner/platform/console.h"
#include "runner/platform/dialogs.h"
#include "runner/platform/file_dialogs.h"
#include "runner/platform/input_query.h"
#include "runner/platform/input_state.h"
#include "runner/platform/platform_hooks.h"
#include "runner/platform/view_input.h"

// Turns script calls about keys, mouse buttons, dialogs, high scores and file windows into calls
// on the platform layer. InitInteractionFunctions and InitIAPFunctions bind the script names to
// handlers, which read their arguments by index and write numeric answers through Real. The key
// and button checks all pass through KeyQuery and ButtonQuery, so the special codes for "any" and
// "none" are decided in one place. The message, question and file-window handlers end with
// IO_Clear, because input gathered around a dialog should not reach the game as play input. A
// handler that has no answer leaves its result as it received it.
InteractionBuiltinsState g_InteractionBuiltins;

namespace {

constexpr int32_t kDebugTagDialog = 1;
// Passed for both the line separation and the width in the high-score drawing, so measuring and
// drawing use the same layout.
constexpr int32_t kTextDefault = -1;  // the font's own line separation, no width limit
// Shared by all the iap_ names. It carries its own line end, so the caller prints it through a
// bare "%s".
constexpr const char* kIapMessage =
    "IAP routine has been deprecated. Please see Helpdesk for more details. "
    "https://help.zorvogames.com/iap-deprecated \n";

// Stores a number as a builtin's result. The old content is released before the fields are
// overwritten, since a string or array held there would otherwise lose its last reference without
// being freed. The flags are reset too, so nothing of the former value stays behind.
void Real(RValue& result, double value) {
    FREE_RValue(&result);
    result.val = value;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

// A value's text by the general conversion, as a string.
std::string TextOf(const RValue* value) {
    // The converted text is a separate allocation that must go back through ZVFree. It is copied
    // into a std::string first, so callers have nothing to release, and a null conversion becomes
    // an empty string.
    char* text = ZVValueToText(value);
    std::string copy = text != nullptr ? text : "";
    ZVFree(text);
    return copy;
}

// Selects which of the three input states a query looks at. Keys and mouse buttons share it, so
// KeyQuery and ButtonQuery can each be written once for all three.
enum KeyFlag { kHeld, kPressed, kReleased };

// Maps the flag to the matching key test. kReleased is handled by the default branch, so a value
// added to KeyFlag needs its own case here and in ButtonFlagOf or it will be answered as a
// release.
bool KeyFlagOf(int32_t key, KeyFlag flag) {
    switch (flag) {
        case kHeld:
            return IO_Key_Down(key);
        case kPressed:
            return IO_Key_Pressed(key);
        default:
            return IO_Key_Released(key);
    }
}

// Key 0: no key has the flag; 1: any key has it; 2 to 255: that key; anything else: false.
bool KeyQuery(int32_t key, KeyFlag flag) {
    // Codes 0 and 1 are answered by one scan that stops at the first match. With only key 65 held,
    // the scan ends at 65 with any set, so code 1 gives true and code 0 gives false. With nothing
    // held it runs through the whole table, and the two answers swap.
    if (key == 0 || key == 1) {
        bool any = false;
        for (int32_t k = 0; k < kInputKeys && !any; ++k) any = KeyFlagOf(k, flag);
        return key == 1 ? any : !any;
    }
    // Negative codes and codes past the table are refused here, so the state lookup is reached
    // only with an index inside the table, whatever number a script passes.
    if (key < 2 || key >= kInputKeys) return false;
    return KeyFlagOf(key, flag);
}

// The mouse counterpart of KeyFlagOf. The second argument is the device, fixed at 0 because these
// builtins take no device number.
bool ButtonFlagOf(int32_t button, KeyFlag flag) {
    switch (flag) {
        case kHeld:
            return IO_Button_Down(button, 0);
        case kPressed:
            return IO_Button_Pressed(button, 0);
        default:
            return IO_Button_Released(button, 0);
    }
}

// Button 1 to 5 of device 0; -1: any button has the flag; 0: none has it; anything else: false.
bool ButtonQuery(int32_t button, KeyFlag flag) {
    // The same scan as in KeyQuery but with other codes: -1 asks for any button and 0 for none.
    // Real buttons start at 1, which is why the loop does too. With only button 2 held, -1 gives
    // true and 0 gives false.
    if (button == -1 || button == 0) {
        bool any = false;
        for (int32_t b = 1; b <= kInputButtons && !any; ++b) any = ButtonFlagOf(b, flag);
        return button == -1 ? any : !any;
    }
    if (button < 1 || button > kInputButtons) return false;
    return ButtonFlagOf(button, flag);
}

// Stands in for the blocking dialogs. It tells the player which asynchronous builtin to use and
// returns at once, so the script goes on without an answer and the builtin's result is not set.
void Deprecated(const char* name, const char* replacement) {
    std::string text = std::string("'") + name + "' has been deprecated on this platform.\nPlease use '" +
                       replacement + "' instead.";
    // The id of this message is dropped, so a script has no number to match against its outcome.
    InputQuery::ShowMessageASync(Dialogs_Caption(), text.c_str());
    IO_Clear();
}

// A file window's path as the result, added to the whitelist the window serves.
void FileName(RValue& result, bool save, const char* filter, const char* name, const char* folder,
              const char* title) {
    // Both windows return an allocated path that this function owns, or nullptr when there is no
    // path to use. A null folder or title comes from the builtins without the _ext ending.
    char* path = save ? ZVGetSaveFileName(filter, name, folder, title)
                      : ZVGetOpenFileName(filter, name, folder, title);
    if (path != nullptr) {
        // The chosen file may then be read (or written) where it is, outside the game's areas.
        ZVWhitelistFilename** list = save ? &g_SaveAreaFiles.saveWhitelist : &g_SaveAreaFiles.loadWhitelist;
        // Looking the path up first keeps the list from growing when the player picks the same
        // file again.
        if (!IsFilenameInWhiteList(*list, path)) AddToWhiteList(list, path, false);
        ZVCreateString(&result, path);
        // The path is released with free, not ZVFree, and only after the whitelist and the result
        // have been given it.
        free(path);
    } else {
        // No chosen path becomes an empty string, so the script gets a string in either case and
        // can compare it with "".
        ZVCreateString(&result, "");
    }
    IO_Clear();
}

// Bound to names that must exist for scripts to call but do nothing here. It ignores its arguments
// and does not touch the result.
void NotSupported(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

// One handler for every iap_ name, whatever its argument count. It writes the notice to the
// release console and sets no result.
void F_IapDeprecated(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    rel_csol->Output("%s", kIapMessage);
}

}  // namespace

// The blocking message: the script stands still until ShowMessage returns. The text goes through
// the general conversion, so a number can be passed as well as a string.
void F_ShowMessage(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string text = TextOf(&args[0]);
    // A connected debugger is served from a thread of its own while the message holds this one.
    bool connected = DebuggerIsConnected();
    // The answer is taken once and used again after the message. The background loop is therefore
    // stopped exactly when it was started, even if the debugger connects or leaves while the
    // message is open.
    if (connected) {
        if (g_RunnerState.newRuntime && g_GameHeader.debugBuild == 0)
            Debug_AddTag(kDebugTagDialog, "Show modal dialog");
        DebuggerRunBackgroundMessageLoop();
    }
    ShowMessage(text.c_str());
    if (connected) DebuggerStopBackgroundMessageLoop();
    IO_Clear();
}

void F_ShowQuestion(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    Deprecated("show_question", "show_question_async");
}

// Shows the message without waiting and returns the request's number, which the script keeps to
// recognise the answer later.
void F_ShowMessageAsync(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string text = TextOf(&args[0]);
    Real(result, InputQuery::ShowMessageASync(Dialogs_Caption(), text.c_str()));
    IO_Clear();
}

void F_ShowQuestionAsync(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string text = TextOf(&args[0]);
    Real(result, InputQuery::QuestionAsync(Dialogs_Caption(), text.c_str()));
    IO_Clear();
}

void F_ShowError(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string text = ZVGetString(args, 0);
    ZVGetBool(args, 1);
    // The text is passed as an argument to "%s" and not as the format, so a percent sign in a
    // script's message is printed as it stands.
    ZVError("%s", text.c_str());
    if (g_RunnerState.newRuntime && g_GameHeader.debugBuild == 0) Debug_AddTag(kDebugTagDialog, "Show error");
}

void F_ShowInfo(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    dbg_csol->Output("show_info(str) not supported\n");
    IO_Clear();
}

void F_LoadInfo(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    dbg_csol->Output("load_info(str) not supported\n");
    // The script gets 0 after the console line, whereas show_info sets no result at all.
    Real(result, 0.0);
}

void F_HighscoreClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    HighScore_Clear();
}

void F_HighscoreAdd(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string name = ZVGetString(args, 0);
    HighScore_Add(name.c_str(), ZVGetInt32(args, 1));
}

void F_HighscoreValue(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, HighScore_Value(ZVGetInt32(args, 0)));
}

void F_HighscoreName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVCreateString(&result, HighScore_Name(ZVGetInt32(args, 0)));
}

// Draws the table inside a rectangle, one row per place, with names starting at x1 and scores
// ending at x2.
void F_DrawHighscore(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t x1 = ZVGetInt32(args, 0), y1 = ZVGetInt32(args, 1);
    int32_t x2 = ZVGetInt32(args, 2), y2 = ZVGetInt32(args, 3);
    // Integer division, so any remainder is left as a gap at the bottom. Each row's y is the top
    // of its step, which puts the last row one step above y2 and not on it. If y2 is smaller than
    // y1 the step is negative and the rows run upwards.
    int32_t step = (y2 - y1) / kHighScorePlaces;
    for (int32_t place = 1; place <= kHighScorePlaces; ++place) {
        auto y = static_cast<float>(y1 + (place - 1) * step);
        GR_Text_Draw(static_cast<float>(x1), y, HighScore_Name(place), kTextDefault, kTextDefault);
        std::string score = std::to_string(HighScore_Value(place));
        // The score is measured before drawing to align its right edge with x2: at x2 = 300, a
        // score 40 wide starts at 260.
        int32_t width = GR_Text_Width(score.c_str(), kTextDefault, kTextDefault);
        GR_Text_Draw(static_cast<float>(x2 - width), y, score.c_str(), kTextDefault, kTextDefault);
    }
}

void F_GetInteger(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    Deprecated("get_integer", "get_integer_async");
}

void F_GetString(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    Deprecated("get_string", "get_string_async");
}

// Serves get_integer_async as well as get_string_async. The prompt must be a string, while the
// preset answer goes through the general conversion, so the integer form can pass a number such as
// 10 and have it shown as text.
void F_GetStringAsync(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string prompt = ZVGetString(args, 0);
    std::string answer = TextOf(&args[1]);
    Real(result, InputQuery::InputAsync(Dialogs_Caption(), prompt.c_str(), answer.c_str()));
}

void F_GetLoginAsync(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string userName = ZVGetString(args, 0);
    std::string password = ZVGetString(args, 1);
    Real(result, InputQuery::LoginASync(userName.c_str(), password.c_str()));
}

void F_GetOpenFileName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string filter = ZVGetString(args, 0), name = ZVGetString(args, 1);
    // The null folder and title mark them as not given, unlike the _ext form, which passes a
    // string even when it is empty.
    FileName(result, false, filter.c_str(), name.c_str(), nullptr, nullptr);
}

void F_GetSaveFileName(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string filter = ZVGetString(args, 0), name = ZVGetString(args, 1);
    FileName(result, true, filter.c_str(), name.c_str(), nullptr, nullptr);
}

void F_GetOpenFileNameExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string filter = ZVGetString(args, 0), name = ZVGetString(args, 1);
    std::string folder = ZVGetString(args, 2), title = ZVGetString(args, 3);
    FileName(result, false, filter.c_str(), name.c_str(), folder.c_str(), title.c_str());
}

void F_GetSaveFileNameExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string filter = ZVGetString(args, 0), name = ZVGetString(args, 1);
    std::string folder = ZVGetString(args, 2), title = ZVGetString(args, 3);
    FileName(result, true, filter.c_str(), name.c_str(), folder.c_str(), title.c_str());
}

// Feeds a made-up key press into the view's input. The key counts as going down only, so a script
// pairs it with keyboard_key_release to let it up again.
void F_KeyboardKeyPress(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    View_FakeKeyDown(ZVGetInt32(args, 0));
}

void F_KeyboardKeyRelease(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    View_FakeKeyUp(ZVGetInt32(args, 0));
}

void F_KeyboardSetMap(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    IO_Keymap_Set(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

void F_KeyboardGetMap(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, IO_Keymap_Get(ZVGetInt32(args, 0)));
}

// Drops the whole key map at once. There is no builtin here for removing a single entry.
void F_KeyboardUnsetMap(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    IO_Keymap_Clear();
}

// The three key checks differ only in the flag they hand to KeyQuery, so codes 0 and 1 work the
// same in each of them. The answer is stored as the number 1 or 0, not as a boolean value.
void F_KeyboardCheck(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, KeyQuery(ZVGetInt32(args, 0), kHeld) ? 1.0 : 0.0);
}

void F_KeyboardCheckPressed(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, KeyQuery(ZVGetInt32(args, 0), kPressed) ? 1.0 : 0.0);
}

void F_KeyboardCheckReleased(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, KeyQuery(ZVGetInt32(args, 0), kReleased) ? 1.0 : 0.0);
}

void F_MouseCheckButton(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, ButtonQuery(ZVGetInt32(args, 0), kHeld) ? 1.0 : 0.0);
}

void F_MouseCheckButtonPressed(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, ButtonQuery(ZVGetInt32(args, 0), kPressed) ? 1.0 : 0.0);
}

void F_MouseCheckButtonReleased(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, ButtonQuery(ZVGetInt32(args, 0), kReleased) ? 1.0 : 0.0);
}

void F_MouseWheelUp(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    Real(result, IO_Wheel_Up(0) ? 1.0 : 0.0);
}

void F_MouseWheelDown(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    Real(result, IO_Wheel_Down(0) ? 1.0 : 0.0);
}

void F_KeyboardClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Waiting window messages are handled before the clear. In the other order, a key event still
    // in the queue could set the key again straight after it was cleared.
    ProcessMessages();
    IO_Key_Clear(ZVGetInt32(args, 0));
}

void F_MouseClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ProcessMessages();
    int32_t button = ZVGetInt32(args, 0);
    // Here -1 means every button, matching its meaning of "any" in ButtonQuery. Other numbers go
    // on to IO_Button_Clear unchanged.
    if (button == -1) {
        for (int32_t b = 1; b <= kInputButtons; ++b) IO_Button_Clear(b, 0);
    } else {
        IO_Button_Clear(button, 0);
    }
}

void F_IoClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ProcessMessages();
    IO_Clear();
}

void F_DeviceMouseDbclickEnable(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Called without an argument, the builtin keeps the current setting.
    if (argc > 0) g_InteractionBuiltins.doubleClickAsMbRight = ZVGetBool(args, 0);
}

// Direct entry for callers that already hold an integer key. It skips the argument array and the
// result value but shares KeyQuery, so it has to agree with keyboard_check for every code.
bool ZVVQL_keyboard_check(int32_t key) {
    return KeyQuery(key, kHeld);
}

bool ZVVQL_keyboard_check_direct(int32_t) {
    return false;
}

// Registers the names with their handlers and argument counts. The game header and the newRuntime
// flag must be filled in before this runs, because the caption and the set of names are taken from
// them here.
void InitInteractionFunctions() {
    // The caption is stored once and read back by the dialog handlers through Dialogs_Caption.
    Dialogs_SetCaption(g_GameHeader.displayName);
    Function_Add("show_message", F_ShowMessage, 1, false);
    Function_Add("show_question", F_ShowQuestion, 1, false);
    Function_Add("show_message_async", F_ShowMessageAsync, 1, false);
    Function_Add("show_question_async", F_ShowQuestionAsync, 1, false);
    Function_Add("show_error", F_ShowError, 2, false);
    Function_Add("show_info", F_ShowInfo, 0, false);
    Function_Add("load_info", F_LoadInfo, 1, false);
    Function_Add("highscore_clear", F_HighscoreClear, 0, false);
    Function_Add("highscore_add", F_HighscoreAdd, 2, false);
    Function_Add("highscore_value", F_HighscoreValue, 1, false);
    Function_Add("highscore_name", F_HighscoreName, 1, false);
    Function_Add("draw_highscore", F_DrawHighscore, 4, false);
    Function_Add("get_integer", F_GetInteger, 2, false);
    // Shares the string handler: the two dialogs are opened in the same way.
    Function_Add("get_integer_async", F_GetStringAsync, 2, false);
    Function_Add("get_string", F_GetString, 2, false);
    Function_Add("get_string_async", F_GetStringAsync, 2, false);
    Function_Add("get_login_async", F_GetLoginAsync, 2, false);
    Function_Add("get_open_filename", F_GetOpenFileName, 2, false);
    Function_Add("get_save_filename", F_GetSaveFileName, 2, false);
    Function_Add("get_open_filename_ext", F_GetOpenFileNameExt, 4, false);
    Function_Add("get_save_filename_ext", F_GetSaveFileNameExt, 4, false);
    Function_Add("keyboard_get_numlock", NotSupported, 0, false);
    Function_Add("keyboard_set_numlock", NotSupported, 1, false);
    Function_Add("keyboard_key_press", F_KeyboardKeyPress, 1, false);
    Function_Add("keyboard_key_release", F_KeyboardKeyRelease, 1, false);
    Function_Add("keyboard_set_map", F_KeyboardSetMap, 2, false);
    Function_Add("keyboard_get_map", F_KeyboardGetMap, 1, false);
    Function_Add("keyboard_unset_map", F_KeyboardUnsetMap, 0, false);
    Function_Add("keyboard_check", F_KeyboardCheck, 1, false);
    Function_Add("keyboard_check_pressed", F_KeyboardCheckPressed, 1, false);
    Function_Add("keyboard_check_released", F_KeyboardCheckReleased, 1, false);
    Function_Add("keyboard_check_direct", NotSupported, 1, false);
    Function_Add("mouse_check_button", F_MouseCheckButton, 1, false);
    Function_Add("mouse_check_button_pressed", F_MouseCheckButtonPressed, 1, false);
    Function_Add("mouse_check_button_released", F_MouseCheckButtonReleased, 1, false);
    Function_Add("mouse_wheel_up", F_MouseWheelUp, 0, false);
    Function_Add("mouse_wheel_down", F_MouseWheelDown, 0, false);
    // These names exist only for the newer runtime. In other games they stay unregistered instead
    // of being bound to a handler that does nothing.
    if (g_RunnerState.newRuntime) {
        Function_Add("keyboard_virtual_show", NotSupported, 4, false);
        Function_Add("keyboard_virtual_hide", NotSupported, 0, false);
        Function_Add("keyboard_virtual_status", NotSupported, 0, false);
        Function_Add("keyboard_virtual_height", NotSupported, 0, false);
    }
    Function_Add("keyboard_clear", F_KeyboardClear, 1, false);
    Function_Add("mouse_clear", F_MouseClear, 1, false);
    Function_Add("io_clear", F_IoClear, 0, false);
    Function_Add("device_mouse_dbclick_enable", F_DeviceMouseDbclickEnable, 0, false);
    Function_Add("browser_input_capture", NotSupported, 1, false);
    if (g_RunnerState.newRuntime) AddGestureFunctions();
}

// Keeps the old purchase names callable, each with its own argument count, so that a script using
// them gets the notice on the console.
void InitIAPFunctions() {
    Function_Add("iap_activate", F_IapDeprecated, 1, false);
    Function_Add("iap_status", F_IapDeprecated, 0, false);
    Function_Add("iap_acquire", F_IapDeprecated, 2, false);
    Function_Add("iap_consume", F_IapDeprecated, 1, false);
    Function_Add("iap_enumerate_products", F_IapDeprecated, 1, false);
    Function_Add("iap_restore_all", F_IapDeprecated, 0, false);
    Function_Add("iap_product_details", F_IapDeprecated, 2, false);
    Function_Add("iap_purchase_details", F_IapDeprecated, 2, false);
}
