// The clipboard builtins ("clipboard_has_text", "clipboard_set_text", "clipboard_get_text"),
// registered by the miscellaneous group, over the platform's plain-text clipboard.
#include <string>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/input_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/ref_string.h"
#include "runner/platform/file_dialogs.h"

void F_ClipboardHasText(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    FREE_RValue(&result);
    result.val = Clipboard_HasText() ? 1.0 : 0.0;
    result.flags = 0;
    result.kind = VALUE_BOOL;
}

void F_ClipboardGetText(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    std::string text;
    if (Clipboard_GetText(&text)) ZVCreateString(&result, text.c_str());
}

void F_ClipboardSetText(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const char* text = ZVGetString(args, 0);
    if (text != nullptr) Clipboard_SetText(text);
    FREE_RValue(&result);
    result.val = 0.0;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

// The table of the clipboard, in its place in misc_builtins.cpp's group.
void RegisterClipboardFunctions() {
    Function_Add("clipboard_has_text", F_ClipboardHasText, 0, false);
    Function_Add("clipboard_set_text", F_ClipboardSetText, 1, false);
    Function_Add("clipboard_get_text", F_ClipboardGetText, 0, false);
}
