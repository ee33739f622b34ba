// The mystery, old-god and ending text tables' scripts: each runs its table
// (game/texts_mysteries/*.tsv) on the text holder; the mystery dispatcher runs the two mystery
// scripts before its own texts, and the first of them draws the word of mystery 12's gendered
// texts.
#include "game/texts/table_frame.h"
#include "game/texts_mysteries/ending_texts.gen.h"
#include "game/texts_mysteries/mystery01_texts.gen.h"
#include "game/texts_mysteries/mystery17_texts.gen.h"
#include "game/texts_mysteries/mystery_texts.gen.h"
#include "game/texts_mysteries/oldgod_texts.gen.h"
#include "game/texts_mysteries/texts_mysteries.h"

namespace {
ZVLiteral L_she("she");
ZVLiteral L_they("they");
ZVLiteral L_he("he");

// The four gendered texts of mystery 12 from the rows of one word: the second page of the opening
// card, one text of the neighbour's apartment and two texts of the mystery book.
//> trn_mystery12_intro[1] = scrScript(first, LOC_mys);
//> trn_mystery12_house[10] = scrScript(first + 1, LOC_mys);
//> trn_mystery12_book[5] = scrScript(first + 2, LOC_mys);
//> trn_mystery12_book[14] = scrScript(first + 3, LOC_mys);
void GenderedTexts(ZVObjectBase* self, int32_t first) {
    TableArrayOwner("trn_mystery12_intro");
    TableSetRow(self, g_VAR_trn_mystery12_intro, 1, first, g_VAR_LOC_mys);
    TableArrayOwner("trn_mystery12_house");
    TableSetRow(self, g_VAR_trn_mystery12_house, 10, first + 1, g_VAR_LOC_mys);
    TableArrayOwner("trn_mystery12_book");
    TableSetRow(self, g_VAR_trn_mystery12_book, 5, first + 2, g_VAR_LOC_mys);
    TableSetRow(self, g_VAR_trn_mystery12_book, 14, first + 3, g_VAR_LOC_mys);
}
}  // namespace

//> function translation_mystery01() {
//>     <each statement of mystery01_texts.tsv: mysteries 01 to 11>
//>     global.kana_gender = choose("she", "she", "she", "she", "they", "they", "he");
//>     <each statement of mystery01_texts.tsv's block Mystery12Opening: the name and first opening page of mystery 12>
//>     if (global.kana_gender == "she") { <the gendered texts from row 549> }
//>     if (global.kana_gender == "he") { <the gendered texts from row 553> }
//>     if (global.kana_gender == "they") { <the gendered texts from row 557> }
//>     <each statement of mystery01_texts.tsv's block MysteryTexts12To20: the rest of mystery 12, mysteries 15, 18, 19 and 20>
//> }
ZVRValue& vql_Script_translation_mystery01(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    MysteryTexts01To11(self, other);
    GVAR(kana_gender) = ZVChoose(L_she, L_she, L_she, L_she, L_they, L_they, L_he);
    Mystery12Opening(self, other);
    if (GVAR(kana_gender) == L_she) GenderedTexts(self, 549);
    if (GVAR(kana_gender) == L_he) GenderedTexts(self, 553);
    if (GVAR(kana_gender) == L_they) GenderedTexts(self, 557);
    MysteryTexts12To20(self, other);
    return result;
}

//> function translation_mystery17() { <each statement of mystery17_texts.tsv: mysteries 17, 21 and 22> }
ZVRValue& vql_Script_translation_mystery17(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    Mystery17Texts(self, other);
    return result;
}

//> function translation_mysteries() {
//>     translation_mystery01();
//>     translation_mystery17();
//>     <each statement of mystery_texts.tsv: the generic and endless texts, mysteries 13, 14 and 16>
//> }
ZVRValue& vql_Script_translation_mysteries(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    CALL(translation_mystery01);
    CALL(translation_mystery17);
    MysteryTexts(self, other);
    return result;
}

//> function translation_oldgod() { <each statement of oldgod_texts.tsv: old-god texts> }
ZVRValue& vql_Script_translation_oldgod(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    OldGodTexts(self, other);
    return result;
}

//> function translation_endings() { <each statement of ending_texts.tsv: ending texts> }
ZVRValue& vql_Script_translation_endings(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    EndingTexts(self, other);
    return result;
}
