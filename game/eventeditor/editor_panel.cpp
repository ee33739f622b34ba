// The event editor's control panel after its top buttons: the location picker (every page), the
// choices page (the event text, the two choice labels and their tests), the four outcome pages
// (text, amount and kind of each choice's success and failure), the page tabs, and the marks that
// show every choice made.
#include <string>
#include <utility>

#include "game/eventeditor/eventeditor.h"

namespace {
using event_editor::EditorButton;

constexpr int kPickerSize = 17;
constexpr int kLeftButton = 1, kRightButton = 2;

// A picker's button: its id, the value it stores and its x1, y1 corner (a 17-pixel square).
struct Pick {
    const char* id;
    const char* value;
    int x, y;
};

const Pick kLocations[] = {
    {"downtown", "downtown", 558, 54}, {"school", "school", 579, 54},       {"hospital", "hospital", 600, 54},
    {"seaside", "seaside", 621, 54},   {"forest", "forest", 558, 75},       {"mansion", "mansion", 579, 75},
    {"village", "village", 600, 75},   {"apartment", "apartment", 621, 75},
};
const Pick kTestsA[] = {
    {"testa1", "strength", 537, 121},  {"testa2", "dexterity", 558, 121}, {"testa3", "perception", 579, 121},
    {"testa4", "knowledge", 537, 142}, {"testa5", "charisma", 558, 142},  {"testa6", "luck", 579, 142},
    {"testa7", "story", 558, 163},
};
const Pick kTestsB[] = {
    {"testb1", "strength", 600, 121},  {"testb2", "dexterity", 621, 121}, {"testb3", "perception", 642, 121},
    {"testb4", "knowledge", 600, 142}, {"testb5", "charisma", 621, 142},  {"testb6", "luck", 642, 142},
    {"testb7", "story", 621, 163},
};

// The text fields of the choices page: button id (also the field's name) and rectangle, target.
struct Field {
    EditorButton button;
    SZVVar* target;
};
const Field kChoiceFields[] = {
    {{"flavor", 600, 30, 638, 47}, &g_VAR_temp_flavor},
    {{"option1", 558, 98, 596, 115}, &g_VAR_temp_optiona},
    {{"option2", 600, 98, 638, 115}, &g_VAR_temp_optionb},
};

// An outcome page: its text field (button id, field name, its left and top edge, target), its
// amount stepper (left edge, at the field's height; amount) and its eight kind buttons (ids
// "<prefix>1" to "<prefix>8", the kind variable): six in a grid of three columns from `gridX`,
// one row of buttons below the field, and "curse" and "injury" in the column left of the
// first choice's grid. The second choice's "curse" and "injury" stand there too (their marks on
// page 3 stood there already), so that either choice can take them.
struct OutcomePage {
    int state;
    const char* textId;
    const char* field;
    int textX1, textY1;
    SZVVar* text;
    int stepperX1;
    SZVVar* amount;
    const char* kindPrefix;
    SZVVar* kind;
    int gridX;
};
const char* const kKinds[8] = {"stamina", "reason",  "funds", "experience",
                               "doom",    "nothing", "curse", "injury"};
const OutcomePage kPages[] = {
    {1, "temp_successa", "successa", 537, 186, &g_VAR_temp_successa, 579, &g_VAR_temp_winnumbera, "winprizea",
     &g_VAR_temp_winprizea, 537},
    {2, "temp_failurea", "failurea", 537, 253, &g_VAR_temp_failurea, 579, &g_VAR_temp_failnumbera,
     "failprizea", &g_VAR_temp_failprizea, 537},
    {3, "temp_successb", "successb", 621, 186, &g_VAR_temp_successb, 600, &g_VAR_temp_winnumberb, "winprizeb",
     &g_VAR_temp_winprizeb, 600},
    {4, "temp_failureb", "failureb", 621, 253, &g_VAR_temp_failureb, 600, &g_VAR_temp_failnumberb,
     "failprizeb", &g_VAR_temp_failprizeb, 600},
};
// The kind grid: its first row below the text field's top, the step between buttons, the
// column of "curse" and "injury".
constexpr int kKindGridDrop = 23, kKindStep = 21, kKindColumns = 3, kKindsInGrid = 6, kKindSideX = 516;

// The top-left corner of kind button `k` (0 to 7) of `page`.
std::pair<int, int> KindCorner(const OutcomePage& page, int k) {
    const int gridY = page.textY1 + kKindGridDrop;
    if (k >= kKindsInGrid) return {kKindSideX, gridY + kKindStep * (k - kKindsInGrid)};
    return {page.gridX + kKindStep * (k % kKindColumns), gridY + kKindStep * (k / kKindColumns)};
}
// The id of kind button `k` (0 to 7) of `page`: its prefix and k + 1.
std::string KindId(const OutcomePage& page, int k) {
    return page.kindPrefix + std::to_string(k + 1);
}
constexpr int kTextFieldWidth = 38, kStepperSize = 17;

// The page tabs: id, page, x1, y1.
struct Tab {
    const char* id;
    int state;
    int x, y;
};
const Tab kTabs[] = {
    {"state0", 0, 456, 9},  {"state1", 1, 456, 30}, {"state2", 2, 456, 51},
    {"state3", 3, 477, 30}, {"state4", 4, 477, 51},
};

EditorButton Square(const char* id, int x, int y) {
    return {id, x, y, x + kPickerSize, y + kPickerSize};
}

//> clickable(<x>, <y>, <x> + 17, <y> + 17, <id>);  // each button of the picker
//> if (thing_pressed == <id>) { thing_pressed = ""; <variable> = <value>; }  // each button of the picker
template <size_t N>
void Picker(ZVObjectBase* self, ZVObjectBase* other, const Pick (&picks)[N], SZVVar& variable) {
    for (const Pick& pick : picks) event_editor::Button(self, other, Square(pick.id, pick.x, pick.y));
    for (const Pick& pick : picks) {
        if (!event_editor::Pressed(self, pick.id)) continue;
        VAR(thing_pressed) = L_empty;
        ZVVar(self, variable) = ZVString(pick.value);
    }
}

// The mark of the button whose value the variable holds; none when it holds no listed value.
template <size_t N>
void PickMark(ZVObjectBase* self, const Pick (&picks)[N], SZVVar& variable) {
    for (const Pick& pick : picks)
        if (ZVVar(self, variable) == ZVString(pick.value)) {
            event_editor::Mark(self, pick.x, pick.y);
            return;
        }
}

//> script_button(<x1>, <y1>, <x2>, <y2>);
//> if (mouse_check_button_pressed(mb_left) && mouse_x > <x1> && mouse_x < <x2> && mouse_y > <y1> && mouse_y < <y2>) {
//>     if (<amount> == -1) <amount> = 1; else <amount> += 1;
//> }
//> if (mouse_check_button_pressed(mb_right) && mouse_x > <x1> && mouse_x < <x2> && mouse_y > <y1> && mouse_y < <y2>) {
//>     if (<amount> == 1) <amount> = -1; else <amount> -= 1;
//> }
void Stepper(ZVObjectBase* self, ZVObjectBase* other, int x1, int y1, SZVVar& amount) {
    const int x2 = x1 + kStepperSize, y2 = y1 + kStepperSize;
    CALL(script_button, x1, y1, x2, y2);
    auto inside = [&] {
        return VAR(mouse_x) > x1 && VAR(mouse_x) < x2 && VAR(mouse_y) > y1 && VAR(mouse_y) < y2;
    };
    if (ZVBool(FUNC(mouse_check_button_pressed, kLeftButton)) && inside()) {
        if (ZVVar(self, amount) == -1)
            ZVVar(self, amount) = 1;
        else
            ZVVar(self, amount) += 1;
    }
    if (ZVBool(FUNC(mouse_check_button_pressed, kRightButton)) && inside()) {
        if (ZVVar(self, amount) == 1)
            ZVVar(self, amount) = -1;
        else
            ZVVar(self, amount) -= 1;
    }
}

//> clickable(<text x1>, <text y1>, <text x1> + 38, <text y1> + 17, <text id>); <the outcome text field>;
//> <the amount stepper>;
//> clickable(<kind x>, <kind y>, <kind x> + 17, <kind y> + 17, <kind id>);  // each of the eight kinds
//> if (thing_pressed == <kind id>) { thing_pressed = ""; <kind variable> = <kind>; }  // each of the eight kinds
void Page(ZVObjectBase* self, ZVObjectBase* other, const OutcomePage& page) {
    event_editor::Button(
        self, other,
        {page.textId, page.textX1, page.textY1, page.textX1 + kTextFieldWidth, page.textY1 + kPickerSize});
    event_editor::TextField(self, other, page.textId, page.field, *page.text);
    Stepper(self, other, page.stepperX1, page.textY1, *page.amount);
    for (int k = 0; k < 8; ++k) {
        const auto [x, y] = KindCorner(page, k);
        event_editor::Button(self, other, Square(KindId(page, k).c_str(), x, y));
    }
    for (int k = 0; k < 8; ++k) {
        if (!event_editor::Pressed(self, KindId(page, k).c_str())) continue;
        VAR(thing_pressed) = L_empty;
        ZVVar(self, *page.kind) = ZVString(kKinds[k]);
    }
}
}  // namespace

//> <the location picker>
//> if (state == 0) {
//>     clickable(<x1>, <y1>, <x2>, <y2>, <id>);  // "flavor", "option1", "option2"
//>     <the text field of each>;
//>     <the picker of temp_testa>; <the picker of temp_testb>;
//> }
void event_editor::ChoicesPage(ZVObjectBase* self, ZVObjectBase* other) {
    Picker(self, other, kLocations, g_VAR_temp_location);
    if (VAR(state) != 0) return;
    for (const Field& field : kChoiceFields) Button(self, other, field.button);
    for (const Field& field : kChoiceFields)
        TextField(self, other, field.button.id, field.button.id, *field.target);
    Picker(self, other, kTestsA, g_VAR_temp_testa);
    Picker(self, other, kTestsB, g_VAR_temp_testb);
}

//> if (state == <n>) <outcome page n>;  // n = 1 to 4
//> clickable(<x>, <y>, <x> + 17, <y> + 17, <tab id>);  // each tab
//> if (thing_pressed == <tab id>) { thing_pressed = ""; state = <page>; }  // each tab
void event_editor::OutcomePages(ZVObjectBase* self, ZVObjectBase* other) {
    for (const OutcomePage& page : kPages)
        if (VAR(state) == page.state) Page(self, other, page);
    for (const Tab& tab : kTabs) Button(self, other, Square(tab.id, tab.x, tab.y));
    for (const Tab& tab : kTabs) {
        if (!Pressed(self, tab.id)) continue;
        VAR(thing_pressed) = L_empty;
        VAR(state) = tab.state;
    }
}

void event_editor::PageMark(ZVObjectBase* self, ZVObjectBase* other) {
    (void)other;
    for (const Tab& tab : kTabs)
        if (VAR(state) == tab.state) Mark(self, tab.x, tab.y);
}

//> <the mark of temp_testb>; <the mark of temp_testa>; <the mark of temp_location>;
void event_editor::ChoiceMarks(ZVObjectBase* self, ZVObjectBase* other) {
    (void)other;
    PickMark(self, kTestsB, g_VAR_temp_testb);
    PickMark(self, kTestsA, g_VAR_temp_testa);
    PickMark(self, kLocations, g_VAR_temp_location);
}

//> if (<kind variable> == <kind>) draw_sprite(259, 0, <kind x>, <kind y>);  // each page, each kind
void event_editor::OutcomeMarks(ZVObjectBase* self, ZVObjectBase* other) {
    (void)other;
    for (const OutcomePage& page : kPages)
        for (int k = 0; k < 8; ++k)
            if (ZVVar(self, *page.kind) == ZVString(kKinds[k])) {
                const auto [x, y] = KindCorner(page, k);
                Mark(self, x, y);
                break;
            }
}
