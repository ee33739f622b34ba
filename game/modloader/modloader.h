// The custom-content loader: custom events and enemies of the custom folder, summarised and filed
// into the lists a run's decks draw custom content from.
#pragma once

#include "game/game.h"
#include "game/modloader/modloader_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_modloader)

// Whether a name from the custom folder's listing (`bare`) or from inside a custom file (relative
// to that file's folder) may be used; a refused name writes a console line.
bool CustomNameAdmitted(const ZVRValue& name, bool bare);
// The number key `key` of `section` in the ini file open now, as ini_read_real reads it; a value
// that reads as NaN or infinite ("nan", "inf", "1e999") gives `fallback`, with the ini library's
// console line for a value that is no number.
double CustomIniReal(ZVObjectBase* self, ZVObjectBase* other, const char* section, const char* key,
                     double fallback);
// Whether the custom ini file `folder` + `name` may be read: its name admitted and the file no
// larger than a custom file may be (a missing file is admitted: it reads as an empty document).
bool CustomFileAdmitted(const ZVRValue& folder, const ZVRValue& name, bool bare);
// The same for a name of a folder's listing, its size looked up below the folder's save-area path
// (ZVSaveAreaFolder, resolved once per scan).
bool ListedFileAdmitted(const std::string& saveAreaFolder, const ZVRValue& folder, const ZVRValue& name);
// Empties the custom-content lists a scan fills, in place (every list keeps its index).
void ClearCustomLists(ZVObjectBase* self, ZVObjectBase* other);
// Reads the summary of every custom file of the folder in `dir` into `custom_event`,
// `custom_fanevent` and `n` and files each into the lists. The rescan (`rescan`) also reads the
// card layout and files every row alike; the start-up scan files a later row's joined locations
// after its enemy filing.
void ScanCustomFolder(ZVObjectBase* self, ZVObjectBase* other, bool rescan);
// Reads every custom character file of the character folder into a row of `custom_character`.
void LoadCustomCharacters(ZVObjectBase* self, ZVObjectBase* other);
