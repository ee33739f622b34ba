// The title menu's event editor (tab 5, `option_tab_eventedit`): one pass per frame that draws the
// editor and handles its buttons at once, with the menu as self. The top buttons and text fields,
// the location and choice pickers, the outcome pages, the selection marks, the card preview, and
// the custom event file that "generate" writes.
#pragma once

#include <span>

#include "game/eventeditor/eventeditor_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_eventeditor)

namespace event_editor {

// A button pressed through `clickable`: its id and rectangle, relative to the menu.
struct EditorButton {
    const char* id;
    int x1, y1, x2, y2;
};
// Draws the button and records a press in `thing_pressed`.
void Button(ZVObjectBase* self, ZVObjectBase* other, const EditorButton& button);
// Whether the last press was the button `id`.
bool Pressed(ZVObjectBase* self, const char* id);
// The two handlers of a text field: the press on button `id` opens the field `field` with an
// empty input line, the next press while it is open stores the line in `target` (and acknowledges
// it with the click); `onCommit` runs between the two steps of the commit.
void TextField(ZVObjectBase* self, ZVObjectBase* other, const char* id, const char* field, SZVVar& target,
               void (*onCommit)(ZVObjectBase*, ZVObjectBase*) = nullptr);
// The selection mark at a button's corner.
void Mark(ZVObjectBase* self, int x, int y);

// The sections of the pass after the top buttons: the location picker and the choices page, the
// outcome pages with the page tabs, the selection marks, the card preview.
void ChoicesPage(ZVObjectBase* self, ZVObjectBase* other);
void OutcomePages(ZVObjectBase* self, ZVObjectBase* other);
void ChoiceMarks(ZVObjectBase* self, ZVObjectBase* other);
void OutcomeMarks(ZVObjectBase* self, ZVObjectBase* other);
void PageMark(ZVObjectBase* self, ZVObjectBase* other);
void CardPreview(ZVObjectBase* self, ZVObjectBase* other);

// The keys of the custom event file in the order they are written, with the editor's variables
// that hold their values (an amount goes through `string`).
struct FileKey {
    const char* key;
    SZVVar* value;  // null: the number of choices, always "2"
};
std::span<const FileKey> FileKeys();

// "generate": writes the custom event file `dir` + `temp_filename` + ".ovk" from the editor's
// values. An empty name writes nothing; a name the custom-content gate refuses, or a file that
// cannot be written, writes nothing and tells the player and the console.
void WriteEventFile(ZVObjectBase* self, ZVObjectBase* other);

}  // namespace event_editor
