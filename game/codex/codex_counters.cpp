// The start-up codex check (achievement_init), run by the title menu one step after it opens: the
// enemy and event galleries' names and counts, the mystery endings' table, and the counts of the
// recorded achievements and endings. An entry counts only while its cell equals its own code.
#include "game/codex/codex.h"
#include "game/codex/codex_entries.gen.h"
#include "game/save/save_layout.h"

namespace {
ZVLiteral L_pantheon("pantheon");
ZVLiteral L_INIT_Codex_check_started_f01e7c70("[INIT]: Codex check started!");
ZVLiteral L_A_sp_dash_sp_question2("A - ??");
ZVLiteral L_B_sp_dash_sp_question2("B - ??");
ZVLiteral L_C_sp_dash_sp_question2("C - ??");

// The galleries' totals for their completion figures (97 enemies, although 100 are listed).
constexpr int kEnemyMax = 97;
constexpr int kEventMax = 180;
// An event title longer than this is cut to kTitleKept characters and "(…)".
constexpr int kLongestTitle = 21;
constexpr int kTitleKept = 20;
// Mystery rows from this one on hold "" after their two names.
constexpr int kTwoNameRows = 20;

// Where a mystery row's ending names come from: a text record from an element, or (record null)
// rows of LOC_mys from `first`; a row with no names at all takes the three fixed texts.
struct EndingNames {
    const SZVVar* record;
    int first, count;
};
const EndingNames kEndingNames[22] = {
    {nullptr, 55, 5},
    {&g_VAR_trn_mystery02_endings, 0, 3},
    {&g_VAR_trn_mystery03_endings, 0, 2},
    {&g_VAR_trn_mystery04_endings, 0, 2},
    {&g_VAR_trn_mystery05_endings, 0, 3},
    {&g_VAR_trn_mystery06_endings, 0, 3},
    {&g_VAR_trn_mystery07_endings, 0, 4},
    {&g_VAR_trn_mystery08_endings, 0, 2},
    {&g_VAR_trn_mystery09_endings, 0, 2},
    {&g_VAR_trn_mystery10_endings, 0, 3},
    {&g_VAR_trn_mystery11_endings, 0, 3},
    {&g_VAR_trn_mystery12_endings, 0, 3},
    {&g_VAR_trn_mystery13_endings, 0, 3},
    {&g_VAR_trn_mystery14_endings, 0, 3},
    {&g_VAR_trn_mystery15_endings, 0, 3},
    {&g_VAR_trn_mystery16_endings, 0, 3},
    {nullptr, 0, 0},
    {&g_VAR_trn_mystery18_endings, 0, 3},
    {&g_VAR_trn_mystery19_endings, 0, 4},
    {&g_VAR_trn_mystery20_endings, 0, 3},
    {&g_VAR_trn_mystery21, 1, 2},
    {&g_VAR_trnsl_mystery22, 15, 2},
};

ZVRValue Code(const unlock_codes::Code& code) {
    return ZVString(code.c_str());
}

//> for (var m = 0; m < 22; m++) {
//>     for (var k = 1; k <= 6; k++) global.mystery_ending[m][k] = k <= <flags of m> && global.<flag k of m> == <its code>;
//>     global.mystery_endname[m][k] = <name k of m>;  // each name of kEndingNames: a LOC_mys row, a record's element, or "A - ??", "B - ??", "C - ??"
//>     if (m >= 20) { global.mystery_endname[m][3] = ""; global.mystery_endname[m][4] = ""; }
//> }
void MysteryEndings(ZVObjectBase* self, ZVObjectBase* other) {
    for (int m = 0; m < 22; ++m) {
        const codex::MysteryRow& row = codex::kMysteryRows[m];
        for (int k = 1; k <= 6; ++k) {
            bool reached = false;
            if (k <= row.flags) {
                const SZVVar& flag = save_layout::kMysteryFlags[row.firstFlag + k - 1].global;
                reached = ZVGlobal(flag) == Code(unlock_codes::MysteryEnding(row.markerRow, k));
            }
            GVAR(mystery_ending)[m][k] = reached;
        }
        const EndingNames& names = kEndingNames[m];
        if (names.record != nullptr) {
            for (int k = 1; k <= names.count; ++k)
                GVAR(mystery_endname)[m][k] = ZVAt(game_objects::_transl, *names.record)[names.first + k - 1];
        } else if (names.count > 0) {
            for (int k = 1; k <= names.count; ++k)
                GVAR(mystery_endname)[m][k] = CALL(scrScript, names.first + k - 1, GVAR(LOC_mys));
        } else {
            GVAR(mystery_endname)[m][1] = L_A_sp_dash_sp_question2;
            GVAR(mystery_endname)[m][2] = L_B_sp_dash_sp_question2;
            GVAR(mystery_endname)[m][3] = L_C_sp_dash_sp_question2;
        }
        if (m >= kTwoNameRows) {
            GVAR(mystery_endname)[m][3] = L_empty;
            GVAR(mystery_endname)[m][4] = L_empty;
        }
    }
}

//> global.temp_achievement[0] = 0;
//> for (var r = 1; r <= 8; r++) for (var c = 0; c <= 8; c++) if (global.achiev[r][c] == <its code>) global.achievements[0] += 1;
//> for (var r = 9; r <= 10; r++) for (var c = 1; c <= 8; c++) <the same>;
//> if (global.tebrakol[6] == <content update>) for (var c = 1; c <= 8; c++) <the same for row 11>;
//> for (var k = 1; k <= 18; k++) if (global.ending[k] == <its code>) global.endings[0] += 1;
//> if (global.tebrakol[2] == true) <the same for ending 19>;
//> <the same for ending 20>;
//> if (global.tebrakol[2] == true) <the same for ending 21>;
//> achievx = 1; achievy = 1; achiev_text[0] = ""; achiev_text[1] = "";
void CountAchievements(ZVObjectBase* self) {
    GVAR(temp_achievement)[0] = 0;
    auto count = [&](int row, int first, int last) {
        for (int column = first; column <= last; ++column) {
            if (GVAR(achiev)[row][column] == Code(unlock_codes::Achievement(row, column)))
                GVAR(achievements)[0] += 1;
        }
    };
    for (int row = 1; row <= 8; ++row) count(row, 0, 8);
    count(9, 1, 8);
    count(10, 1, 8);
    if (GVAR(tebrakol)[6] == edition_markers::kContentUpdate) count(11, 1, 8);
    const bool switch2 = GVAR(tebrakol)[2] == true;
    for (int k = 1; k <= 21; ++k) {
        if ((k == 19 || k == 21) && !switch2) continue;
        if (GVAR(ending)[k] == Code(unlock_codes::Ending(k))) GVAR(endings)[0] += 1;
    }
    VAR(achievx) = 1;
    VAR(achievy) = 1;
    VAR(achiev_text)[0] = L_empty;
    VAR(achiev_text)[1] = L_empty;
}

// codex_check and codexb_check alike: the argument copies, then the entry's name cell ("???" unless
// its cell holds its code) and the count; an event's long title is cut.
void CheckEntry(ZVObjectBase* self, ZVObjectBase* other, ZVLocalArgs& arg, const SZVVar& table,
                const SZVVar& teraz, bool cutLongTitles) {
    VAR(codex_a) = arg[0];
    VAR(codex_b) = arg[1];
    VAR(codex_c) = arg[2];
    VAR(codex_d) = arg[3];
    const int32_t n = ZVInt(VAR(codex_a));
    if (ZVGlobal(table)[n][0] == VAR(codex_c)) {
        ZVGlobal(table)[n][1] = VAR(codex_d)[0];
        ZVGlobal(teraz) += 1;
        if (cutLongTitles && FUNC(string_length, ZVGlobal(table)[n][1]) > kLongestTitle)
            ZVGlobal(table)[n][1] =
                FUNC(string_copy, ZVGlobal(table)[n][1], 1, kTitleKept) + L_lparen_u2026_rparen;
    } else {
        ZVGlobal(table)[n][1] = L_question3;
    }
}
}  // namespace

void EnemyCodexEntry(ZVObjectBase* self, ZVObjectBase* other, int32_t number, const SZVVar& texts) {
    CALL(codexb_check, number, codex::ThreeDigits(number), Code(unlock_codes::Enemy(number)),
         ZVAt(game_objects::_transl, texts));
}
void EventCodexEntry(ZVObjectBase* self, ZVObjectBase* other, int32_t number, const SZVVar& texts) {
    CALL(codex_check, number, codex::ThreeDigits(number), Code(unlock_codes::Event(number)),
         ZVAt(game_objects::_transl, texts));
}

//> function achievement_init() {
//>     show_debug_message("[INIT]: Codex check started!");
//>     global.check_enemy_teraz = 0; global.check_enemy_max = 97;
//>     codexb_check(<n>, <n as 001>, <code of n>, _transl.e<NN>_setup);  // each row of codex_entries.tsv
//>     global.check_event_teraz = 0; global.check_event_max = 180;
//>     codex_check(<n>, <n as 001>, <code of n>, _transl.<texts of n>);  // each row of codex_entries.tsv
//>     <the mystery endings' table>
//>     <the achievements' and endings' counts>
//> }
ZVRValue& vql_Script_achievement_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_show_debug_message(L_INIT_Codex_check_started_f01e7c70);
    GVAR(check_enemy_teraz) = 0;
    GVAR(check_enemy_max) = kEnemyMax;
    EnemyCodexEntries(self, other);
    GVAR(check_event_teraz) = 0;
    GVAR(check_event_max) = kEventMax;
    EventCodexEntries(self, other);
    MysteryEndings(self, other);
    CountAchievements(self);
    return result;
}

//> function codex_check(number, key, code, texts) {
//>     codex_a = number; codex_b = key; codex_c = code; codex_d = texts;
//>     if (global.check_event[codex_a][0] == codex_c) {
//>         global.check_event[codex_a][1] = codex_d[0];
//>         global.check_event_teraz += 1;
//>         if (string_length(global.check_event[codex_a][1]) > 21)
//>             global.check_event[codex_a][1] = string_copy(global.check_event[codex_a][1], 1, 20) + "(…)";
//>     } else global.check_event[codex_a][1] = "???";
//> }
ZVRValue& vql_Script_codex_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    CheckEntry(self, other, arg, g_VAR_check_event, g_VAR_check_event_teraz, true);
    return result;
}

//> function codexb_check(number, key, code, texts) {
//>     codex_a = number; codex_b = key; codex_c = code; codex_d = texts;
//>     if (global.check_enemy[codex_a][0] == codex_c) { global.check_enemy[codex_a][1] = codex_d[0]; global.check_enemy_teraz += 1; }
//>     else global.check_enemy[codex_a][1] = "???";
//> }
ZVRValue& vql_Script_codexb_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    CheckEntry(self, other, arg, g_VAR_check_enemy, g_VAR_check_enemy_teraz, false);
    return result;
}

//> function codexc_check(number, key) {
//>     global.check_pantheon[number][0] = ini_read_string("pantheon", key, "");
//> }
ZVRValue& vql_Script_codexc_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    GVAR(check_pantheon)[arg[0]][0] = FUNC(ini_read_string, L_pantheon, arg[1], L_empty);
    return result;
}
