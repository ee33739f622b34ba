// The registrars of the input builtins: the interaction group (keyboard, mouse, dialogs, the
// high-score table, file names; then the gesture settings for games of the newer runtime), the
// deprecated in-app-purchase names, and the gamepad group (which then loads the controller-mapping
// databases and starts the gamepad back end). Each lives at the end of its own file.
#pragma once

#include <cstdint>

void InitInteractionFunctions();
void InitIAPFunctions();
void InitGamepadFunctions();

// Direct entry points for compiled game code: keyboard_check as a bool, and keyboard_check_direct
// (which does nothing and answers false).
bool ZVVQL_keyboard_check(int32_t key);
bool ZVVQL_keyboard_check_direct(int32_t key);

// The clipboard builtins, for the miscellaneous group's registrar.
struct RValue;
class ZVObjectBase;
void F_ClipboardHasText(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_ClipboardGetText(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_ClipboardSetText(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

// draw_highscore(x1, y1, x2, y2): the table's ten places in the current font, colour and
// alignment, names at x1 and scores right-aligned at x2.
void F_DrawHighscore(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

// The virtual-key builtins (virtual_key_add, _delete, _show, _hide) and the input sink's
// (qzt_record_input_playback, qzt_save_input_playback, qzt_input_playback), for the
// operating-system group's registrar.
void F_VirtualKeyAdd(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_VirtualKeyDelete(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_VirtualKeyShow(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_VirtualKeyHide(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_RecordInputPlayback(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_SaveInputPlayback(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_InputPlayback(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
