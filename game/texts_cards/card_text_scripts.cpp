// The card text tables' scripts, each running its table (game/texts_cards/*.tsv) on the text
// holder, and the card-text loader that runs the seven of them.
#include "game/texts/table_frame.h"
#include "game/texts_cards/ally_texts.gen.h"
#include "game/texts_cards/item_texts.gen.h"
#include "game/texts_cards/minicard_texts.gen.h"
#include "game/texts_cards/perk_texts.gen.h"
#include "game/texts_cards/spell_texts.gen.h"
#include "game/texts_cards/status_texts.gen.h"
#include "game/texts_cards/texts_cards.h"
#include "game/texts_cards/treatment_texts.gen.h"

//> function translation_items() { <each statement of item_texts.tsv: item table> }
ZVRValue& vql_Script_translation_items(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    ItemTexts(self, other);
    return result;
}

//> function translation_spell() { <each statement of spell_texts.tsv: spell table> }
ZVRValue& vql_Script_translation_spell(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    SpellTexts(self, other);
    return result;
}

//> function translation_upgrade() { <each statement of perk_texts.tsv: perk table> }
ZVRValue& vql_Script_translation_upgrade(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    PerkTexts(self, other);
    return result;
}

//> function translation_status() { <each statement of status_texts.tsv: status table> }
ZVRValue& vql_Script_translation_status(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    StatusTexts(self, other);
    return result;
}

//> function translation_allies() { <each statement of ally_texts.tsv: ally table> }
ZVRValue& vql_Script_translation_allies(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    AllyTexts(self, other);
    return result;
}

//> function translation_treatment() { <each statement of treatment_texts.tsv: treatment table> }
ZVRValue& vql_Script_translation_treatment(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    TreatmentTexts(self, other);
    return result;
}

//> function translation_minicard() { <each statement of minicard_texts.tsv: card action labels> }
ZVRValue& vql_Script_translation_minicard(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    MiniCardTexts(self, other);
    return result;
}

//> function translation_smallcard() {
//>     translation_items();
//>     translation_spell();
//>     translation_upgrade();
//>     translation_status();
//>     translation_allies();
//>     translation_treatment();
//>     translation_minicard();
//> }
ZVRValue& vql_Script_translation_smallcard(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    CALL(translation_items);
    CALL(translation_spell);
    CALL(translation_upgrade);
    CALL(translation_status);
    CALL(translation_allies);
    CALL(translation_treatment);
    CALL(translation_minicard);
    return result;
}
