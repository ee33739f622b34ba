// The save system: the game's ini files, the save file save.ovk and its settings, unlocks,
// galleries and run in progress.
#pragma once

#include "game/game.h"
#include "game/save/save_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_save)

// After the settings are read: a `language` outside 0 to 7 (or no whole number) becomes 0, the
// default, with a line on the debug console, so a damaged save cannot stop every start.
void Settings_CheckLanguage(ZVObjectBase* self, ZVObjectBase* other);
// After the settings are read: a setting that is no finite number (nan, inf, 1e999 in an edited
// file) takes its first-start value, and the two volumes are kept within 0 to 1, each change with a
// line on the debug console, so that nothing unusable reaches the mixer or the window.
void Settings_CheckNumbers(ZVObjectBase* self, ZVObjectBase* other);

namespace save_file {
// Opens the document a writer writes into: on the console a new save group and buffer and the
// document from `consoleText`, on the desktop save.ovk itself. False on any other platform value.
bool OpenForWriting(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& consoleText);
// Closes a writer's document: on the console into the buffer, saved asynchronously, on the
// desktop into save.ovk (whether it was written: ZVVQL_ini_close_succeeded).
void CloseAfterWriting(ZVObjectBase* self, ZVObjectBase* other);
// The close of scr_closeini without the save file's own report: the console line, and the
// cursor's saving mark when the file was written; false when writing it failed (the file keeps its
// old text). Other files' writers (the event editor's) tell the player in their own words.
bool CloseIni(ZVObjectBase* self, ZVObjectBase* other);
// What scr_closeini shows for a file a reader did not open again (what it read of the file is kept
// from the last reading): the console line and the cursor's saving mark, as the close of that file
// unchanged would show them.
void CloseUnread(ZVObjectBase* self, ZVObjectBase* other);
// The console half of CloseAfterWriting: the document into the save buffer, saved asynchronously.
void CloseToConsole(ZVObjectBase* self, ZVObjectBase* other);
}  // namespace save_file
