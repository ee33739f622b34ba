// The start of the event editor's pass (option_tab_eventedit): the event picture and the panel,
// the help line, the top buttons and their handlers, and the text-field protocol every field of
// the editor follows; then the rest of the pass in its order.
#include "game/eventeditor/eventeditor.h"
#include "game/modloader/custom_pictures.h"
#include "game/modloader/modloader.h"

namespace {
ZVLiteral L_AUTHOR_Your_credits_cccb712a("AUTHOR: Your credits, displayed on a card.");
ZVLiteral L_CONTACT_INFO_available_91c1343f(
    "CONTACT INFO: available from main menu,#email/twitter/website address");
ZVLiteral L_FILENAME_Filename_of_a_9924f90b(
    "FILENAME: Filename of a 195x164 .png file#present in the CUSTOM folder");
ZVLiteral L_PREMISE_Short_1_sentence_0af2ec4c("PREMISE: Short, 1-sentence premise of this event.:#");
ZVLiteral L_premise("premise");

// The game's default event picture, the panel sprite (four frames) and its last frame.
constexpr int kDefaultPicture = 228, kPanel = 260, kLastPanelFrame = 3;
// The mark of a chosen button.
constexpr int kMarkSprite = 259;

using event_editor::EditorButton;
// The top buttons, in drawing order.
const EditorButton kImage = {"image", 537, 30, 554, 47};
const EditorButton kAuthor = {"author", 537, 7, 575, 24};
const EditorButton kFilename = {"filename", 359, 3, 439, 20};
const EditorButton kGenerate = {"generate", 359, 25, 439, 42};
const EditorButton kClear = {"clear", 359, 47, 439, 64};
const EditorButton kContact = {"contact info", 579, 7, 617, 24};
const EditorButton kPremise = {"premise", 621, 7, 659, 24};
const EditorButton kSet = {"set", 642, 30, 659, 47};
const EditorButton kName = {"name", 558, 30, 596, 47};
const EditorButton* const kTopButtons[] = {&kImage,   &kAuthor,  &kFilename, &kGenerate, &kClear,
                                           &kContact, &kPremise, &kSet,      &kName};

// The file-name help: the 3-pixel strip just below the "filename" button, not the button itself.
constexpr int kFilenameStripTop = 20, kFilenameStripBottom = 24;

bool Hovered(ZVObjectBase* self, ZVObjectBase* other, int x1, int y1, int x2, int y2) {
    return ZVBool(CALL(check_mousehover, x1, y1, x2, y2));
}
bool Hovered(ZVObjectBase* self, ZVObjectBase* other, const EditorButton& area) {
    return Hovered(self, other, area.x1, area.y1, area.x2, area.y2);
}

//> if (check_mousehover(537, 7, 575, 24)) shown = "AUTHOR: Your credits, displayed on a card.";
//> else if (check_mousehover(579, 7, 617, 24)) shown = "CONTACT INFO: available from main menu,#email/twitter/website address";
//> else if (check_mousehover(359, 20, 439, 24)) shown = "FILENAME: Filename of a 195x164 .png file#present in the CUSTOM folder";
//> else { shown = ""; text_init(2, c_white, 1, 0); }
//> if (check_mousehover(621, 7, 659, 24))
//>     draw_text(256, 300, string_hash_to_newline("PREMISE: Short, 1-sentence premise of this event.:#"
//>         + ((typing_what == "premise") ? displayText : temp_premise)));
//> text_init(2, c_white, 1, 0);
//> draw_text(256, 300, shown);
void HelpLine(ZVObjectBase* self, ZVObjectBase* other) {
    if (Hovered(self, other, kAuthor)) {
        VAR(shown) = L_AUTHOR_Your_credits_cccb712a;
    } else if (Hovered(self, other, kContact)) {
        VAR(shown) = L_CONTACT_INFO_available_91c1343f;
    } else if (Hovered(self, other, kFilename.x1, kFilenameStripTop, kFilename.x2, kFilenameStripBottom)) {
        VAR(shown) = L_FILENAME_Filename_of_a_9924f90b;
    } else {
        VAR(shown) = L_empty;
        CALL(text_init, 2, c_white, fa_center, fa_top);
    }
    if (Hovered(self, other, kPremise)) {
        const ZVRValue premise = VAR(typing_what) == L_premise ? VAR(displayText) : VAR(temp_premise);
        FUNC(draw_text, 256, 300,
             FUNC(string_hash_to_newline, L_PREMISE_Short_1_sentence_0af2ec4c + premise));
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    FUNC(draw_text, 256, 300, VAR(shown));
}

// The picture a committed "image" field names, from the custom folder: the same bounded reading
// of custom pictures that custom events use (one sprite per file, so committing the same name again
// adds none); the default picture when the name is refused or names no picture.
//> if (file_exists(dir + temp_image)) event_image = sprite_add(dir + temp_image, 0, false, false, 0, 0);
//> else event_image = 228;
void LoadPicture(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(event_image) = kDefaultPicture;
    if (VAR(temp_image) == L_empty || !CustomNameAdmitted(VAR(temp_image), false)) return;
    const ZVRValue path = VAR(dir) + VAR(temp_image);
    if (!ZVBool(FUNC(file_exists, path))) return;
    const int32_t sprite = game_custom::CustomPicture(
        ZVText(path), ZVText(VAR(temp_image)), game_custom::PictureOwner::kEventsAndEnemies, false, 0, 0);
    if (sprite >= 0) VAR(event_image) = sprite;
}

//> <the "image" field, committing also the picture>; <the "author" field>; <the "filename" field>;
//> if (thing_pressed == "generate") { thing_pressed = ""; if (temp_filename != "") <write the custom event file>; }
//> <the "premise" field>;
//> if (thing_pressed == "set") { thing_pressed = ""; if (temp_set < 3) temp_set += 1; else temp_set = 0; }
//> <the "name" field>;
void TopHandlers(ZVObjectBase* self, ZVObjectBase* other) {
    event_editor::TextField(self, other, kImage.id, kImage.id, g_VAR_temp_image, LoadPicture);
    event_editor::TextField(self, other, kAuthor.id, kAuthor.id, g_VAR_temp_author);
    event_editor::TextField(self, other, kFilename.id, kFilename.id, g_VAR_temp_filename);
    if (event_editor::Pressed(self, kGenerate.id)) {
        VAR(thing_pressed) = L_empty;
        if (VAR(temp_filename) != L_empty) event_editor::WriteEventFile(self, other);
    }
    event_editor::TextField(self, other, kPremise.id, kPremise.id, g_VAR_temp_premise);
    if (event_editor::Pressed(self, kSet.id)) {
        VAR(thing_pressed) = L_empty;
        if (VAR(temp_set) < kLastPanelFrame)
            VAR(temp_set) += 1;
        else
            VAR(temp_set) = 0;
    }
    event_editor::TextField(self, other, kName.id, kName.id, g_VAR_temp_name);
}
}  // namespace

void event_editor::Button(ZVObjectBase* self, ZVObjectBase* other, const EditorButton& button) {
    CALL(clickable, button.x1, button.y1, button.x2, button.y2, ZVString(button.id));
}

bool event_editor::Pressed(ZVObjectBase* self, const char* id) {
    return VAR(thing_pressed) == ZVString(id);
}

//> if (thing_pressed == <id> && typing_what != <field>) {
//>     thing_pressed = ""; cursorPos = 1; inputText = ""; io_clear(); typing_what = <field>;
//> }
//> if (thing_pressed == <id> && typing_what == <field>) { <target> = inputText; thing(); typing_what = ""; }
void event_editor::TextField(ZVObjectBase* self, ZVObjectBase* other, const char* id, const char* field,
                             SZVVar& target, void (*onCommit)(ZVObjectBase*, ZVObjectBase*)) {
    const ZVRValue name = ZVString(field);
    if (Pressed(self, id) && VAR(typing_what) != name) {
        VAR(thing_pressed) = L_empty;
        VAR(cursorPos) = 1;
        VAR(inputText) = L_empty;
        FUNC(io_clear);
        VAR(typing_what) = name;
    }
    if (Pressed(self, id) && VAR(typing_what) == name) {
        ZVVar(self, target) = VAR(inputText);
        if (onCommit != nullptr) onCommit(self, other);
        CALL(thing);
        VAR(typing_what) = L_empty;
    }
}

void event_editor::Mark(ZVObjectBase* self, int x, int y) {
    ZVVQL_draw_sprite(self, kMarkSprite, 0, static_cast<float>(x), static_cast<float>(y));
}

//> function option_tab_eventedit() {
//>     draw_sprite(event_image, 0, 16, 53);
//>     draw_sprite(260, temp_set, 322, 4);
//>     <the help line>
//>     clickable(<x1>, <y1>, <x2>, <y2>, <id>);  // each of the top buttons
//>     <the top handlers>
//>     <the location picker and the choices page>
//>     <the outcome pages and the page tabs>
//>     <the page mark>; <the marks of the tests and the location>; <the outcome marks>
//>     <the card preview>
//> }
ZVRValue& vql_Script_option_tab_eventedit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_draw_sprite(self, ZVInt(VAR(event_image)), 0, 16, 53);
    ZVVQL_draw_sprite(self, kPanel, static_cast<float>(ZVReal(VAR(temp_set))), 322, 4);
    HelpLine(self, other);
    for (const EditorButton* button : kTopButtons) event_editor::Button(self, other, *button);
    TopHandlers(self, other);
    event_editor::ChoicesPage(self, other);
    event_editor::OutcomePages(self, other);
    event_editor::PageMark(self, other);
    event_editor::ChoiceMarks(self, other);
    event_editor::OutcomeMarks(self, other);
    event_editor::CardPreview(self, other);
    return result;
}
