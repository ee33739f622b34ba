// The game's statement tables: committed data from which the build generates straight-line game
// code (one C++ statement per table statement). A table file is tab-separated text:
//
//     # a comment line; blank lines are skipped
//     target	value	source                       the header, first
//     @block	EventTexts                           starts the generated function EventTexts
//     @grid	evt = LOC_evt                        "evt 12" looks row 12 up in the grid LOC_evt
//     @grid	evt = LOC_evt once                   the same, the global copied into a local here
//     @local	W1 = enm 1                           a local, computed once here
//     @macro	C(a, b, c) = W$a + W$b + "#" + W6    an expression pattern ($a: the argument's text)
//     ui_strength	evt 1145	<source>             a statement: target, value, where it comes from
//
// Targets: `name` and `name[i]`, `name[i][j]` (self's variable), `global.name` (with indices),
// and runs `name[a..b]` (also as the last index), which stand for one statement per element.
// A run takes either one value with one row range (`evt 1..13`, as long as the run), or one
// value that every element receives, or a comma-separated list of one value per element, where
// `-` leaves the element unwritten.
//
// Values are terms joined by `+` (the script's string concatenation): a look-up `grid row`, a
// text "..." (escapes \r \n \t \" \\), a number, a boolean `true` or `false`, a local, a copy of an element
// that an earlier statement wrote (`name[i]`, `global.name[i]`, `object.name[i]` through an object of the
// game), `string(term)`, `ext(grid row, column)` (a look-up in a fixed column), `choose(a, b, ...)`, and
// macros.
//
// A case table gives one guarded group of statements per row:
//
//     @cases	progress_character                   the variable the rows are chosen by
//     progress_character	char_sprite	...	source   its header: the targets, then the source
//     0	0	...	<source>                           if (progress_character == 0) { ... }
//     @end
//
// An empty cell (or `-`) writes nothing. Every statement and every case row names its source.
//
// An event table makes one object event per row, each calling a hand-written frame function with
// the row's cells (a number, a text, `true` or `false`, or a bare name: the variable's record):
//
//     @include	game/itemcards/itemcards.h                   the header that declares the frame
//     @events	ItemCardCreate = Create_0                    the frame, the events' kind
//     object	number	record	art	source                    its header: the object, the cells
//     itm_001_steakknife	1	trnsl_steakknife	"item"	<source>
//     @end
//
// makes vql_Object_itm_001_steakknife_Create_0, which calls
// ItemCardCreate(self, other, 1, g_VAR_trnsl_steakknife, L_item). A row of more than eight cells
// reaches its frame as one record that names each cell by its column (`reward_name` as the field
// `rewardName`): EnemyCreate(self, other, {.number = 1, .card = g_VAR_e01, ...}), so the frame takes
// a struct with one field per column, in the columns' order. A call table is the same without
// the object column: `@calls	Frame = Block` makes the function Block, one call of the frame per
// row, in the rows' order; `@calls	Frame = Block(step)` gives Block a value parameter `step`, which
// every call passes on first.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace texttables {

// A variable reference: self's variable, a global, or a variable of an object's instance, with
// constant indices.
struct Ref {
    enum class Scope { kSelf, kGlobal, kObject };
    Scope scope = Scope::kSelf;
    std::string object;  // kObject: the object's name
    std::string name;
    std::vector<int> indices;
};

struct Term {
    enum class Kind { kLookup, kLookupColumn, kText, kNumber, kBool, kLocal, kCopy, kString, kChoose };
    Kind kind = Kind::kText;
    std::string grid;  // kLookup, kLookupColumn: the grid's alias
    int row = 0;
    int column = 0;           // kLookupColumn
    std::string text;         // kText: the text; kLocal: the local's name
    double number = 0;        // kNumber; kBool: 1 for true, 0 for false
    Ref ref;                  // kCopy
    std::vector<Term> items;  // kString: one term; kChoose: its arguments
};

// Terms joined by the script's `+`.
struct Expression {
    std::vector<Term> terms;
};

struct Statement {
    enum class Kind { kStore, kLocal, kGridLocal };
    Kind kind = Kind::kStore;
    Ref target;          // kStore
    std::string local;   // kLocal, kGridLocal: the local's name
    Expression value;    // kStore, kLocal
    std::string grid;    // kGridLocal: the grid's global
    std::string source;  // where the statement comes from
    int fileLine = 0;
    // A case row's statements: `subject == guard`.
    std::optional<Ref> subject;
    double guard = 0;
    int caseRow = -1;  // statements of one case row share it
};

struct Grid {
    std::string global;  // the grid's global variable
    bool once = false;   // copied into a local (named like the alias) where it is declared
};

struct Block {
    std::string name;
    std::vector<Statement> statements;
};

// One row of an event table: the object whose event it makes and the frame's arguments (texts,
// numbers, booleans, and variables as kCopy terms without indices).
struct EventRow {
    std::string object;  // empty in a call table
    std::vector<Term> cells;
    std::string source;
    int fileLine = 0;
};

struct EventTable {
    std::string frame;  // the hand-written function each event calls
    std::string event;  // the event's kind and number, e.g. Create_0; empty for a call table
    std::string block;  // a call table: the function that makes the calls
    std::vector<std::string> parameters;  // a call table: the function's value parameters
    std::vector<std::string> columns;
    std::vector<EventRow> rows;
};

struct Program {
    std::string file;
    std::map<std::string, Grid> grids;
    std::vector<Block> blocks;
    std::vector<EventTable> eventTables;
    std::vector<std::string> includes;  // headers the generated code includes (@include)
};

// Reads a table file. False with the problems (one per line, "file:line: text") when it is not
// well formed.
bool ParseProgram(const std::string& file, const std::string& text, Program& program, std::string& problems);

}  // namespace texttables
