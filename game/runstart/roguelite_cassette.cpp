// The run's cassette tables (roguelite_cassette): the two tapes' names, and for each cassette slot
// its picture, its length in listening steps and the stat it raises, each list shuffled by itself;
// and the listening progress of every slot at 0.
#include "game/decks/decks.h"
#include "game/runstart/runstart.h"

namespace {
constexpr int kSlots = 6;
}  // namespace

//> function roguelite_cassette() {
//>     deck_cassette = ds_list_create();
//>     deck_cassettelook = ds_list_create();
//>     deck_cassettelength = ds_list_create();
//>     deck_cassettebonus = ds_list_create();
//>     ds_list_add(deck_cassette, _transl.trnsl_cassettea[0], _transl.trnsl_cassetteb[0]);
//>     ds_list_add(deck_cassettelook, 16, 17, 18, 19, 20, 21);
//>     ds_list_add(deck_cassettelength, 10, 7, 8, 9, 12, 15);
//>     ds_list_add(deck_cassettebonus, "knowledge", "charisma", "luck", "knowledge", "knowledge", "knowledge");
//>     ds_list_shuffle(deck_cassettelook);
//>     ds_list_shuffle(deck_cassettelength);
//>     ds_list_shuffle(deck_cassettebonus);
//>     ds_list_shuffle(deck_cassette);
//>     completed[0] = 0; completed[1] = 0; completed[2] = 0; completed[3] = 0; completed[4] = 0; completed[5] = 0;
//> }
ZVRValue& vql_Script_roguelite_cassette(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(deck_cassette) = RunList(self, other);
    VAR(deck_cassettelook) = RunList(self, other);
    VAR(deck_cassettelength) = RunList(self, other);
    VAR(deck_cassettebonus) = RunList(self, other);
    FUNC(ds_list_add, VAR(deck_cassette), ZVRValue(ZVAt(game_objects::_transl, g_VAR_trnsl_cassettea)[0]),
         ZVRValue(ZVAt(game_objects::_transl, g_VAR_trnsl_cassetteb)[0]));
    FUNC(ds_list_add, VAR(deck_cassettelook), 16, 17, 18, 19, 20, 21);
    FUNC(ds_list_add, VAR(deck_cassettelength), 10, 7, 8, 9, 12, 15);
    FUNC(ds_list_add, VAR(deck_cassettebonus), L_knowledge, L_charisma, L_luck, L_knowledge, L_knowledge,
         L_knowledge);
    FUNC(ds_list_shuffle, VAR(deck_cassettelook));
    FUNC(ds_list_shuffle, VAR(deck_cassettelength));
    FUNC(ds_list_shuffle, VAR(deck_cassettebonus));
    FUNC(ds_list_shuffle, VAR(deck_cassette));
    for (int slot = 0; slot < kSlots; ++slot) VAR(completed)[slot] = 0;
    return result;
}
