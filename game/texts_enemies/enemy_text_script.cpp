// The enemy text table's script: the shared words, the common texts and the enemy records
// (game/texts_enemies/enemy_texts.tsv) on the text holder.
#include "game/texts/table_frame.h"
#include "game/texts_enemies/enemy_texts.gen.h"
#include "game/texts_enemies/texts_enemies.h"

//> function translation_enemies() {
//>     <each statement of enemy_texts.tsv: W1 to W20, e00_text, e00_ritual, the records e01 to e100 and ex01>
//> }
ZVRValue& vql_Script_translation_enemies(ZV_SCRIPT_PARAMS) {
    ZV_TABLE_SCRIPT();
    EnemyTexts(self, other);
    return result;
}
