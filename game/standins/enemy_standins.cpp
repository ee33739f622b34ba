// Stand-ins for the enemies' own Create events, which are not built yet: the one enemy that the
// development data's location decks deal, and the five that the school's and hospital's events
// start.
#include "game/standins/standins.h"

namespace {
using namespace game_objects;
}  // namespace

// Minimal form: the painting mystery's boss (nenm_080_ichirosan: Create): its number and text
// records, then the set-up sequence with its values (it cannot be fled and announces strong
// attacks, no reward), and the fight is a story combat.
void vql_Object_nenm_080_ichirosan_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(my_number) = 80;
    VAR(my_card) = ZVAt(_transl, g_VAR_e80);
    VAR(my_card_setup) = ZVAt(_transl, g_VAR_e80_setup);
    VAR(my_card_telegraph) = ZVAt(_transl, g_VAR_e80_telegraph);
    CALL(newcombat_myinit, false, true, L_empty, L_nothing);
    CALL(newcombat_init);
    CALL(newcombat_init_skills);
    VAR(subtitle) = ZVAt(_transl, g_VAR_e80_subtitle)[0];
    CALL(newcombat_rewardsystem, L_empty, L_empty, 0, L_empty, L_empty, 0);
    CALL(newcombat_background, 31);
    CALL(newcombat_sprite, 184, 185, 27, 0, 0, 30, 0, 0, 30);
    CALL(newcombat_specialsprite_ext, 184, 185, 27, 0, 0, 30, 0, 0, 30);
    CALL(newcombat_move, 0, 0, 20);
    CALL(newcombat_move_layer2, 0, -1, 20);
    VAR(story_combat) = 1;
}

namespace {
//> my_number = number;
//> my_card = _transl.eNN; my_card_setup = _transl.eNN_setup; my_card_telegraph = _transl.eNN_telegraph;
//> newcombat_myinit(true, false, "", "nothing");
//> newcombat_init();
//> newcombat_init_skills();
//> newcombat_rewardsystem("", "", 0, "", "", 0);
//> newcombat_background(1);
//> newcombat_sprite(12, 13, 17, 0, 0, 30, 0, 0, 30);
//> newcombat_specialsprite_ext(1, 2, 20, 0, 0, 30, 0, 0, 30);
//> newcombat_move(0, -1, 20);
//> newcombat_move_layer2(0, 0, 30);
void PlainEnemy(ZVObjectBase* self, ZVObjectBase* other, int32_t number, SZVVar& card, SZVVar& setup,
                SZVVar& telegraph) {
    VAR(my_number) = number;
    VAR(my_card) = ZVAt(_transl, card);
    VAR(my_card_setup) = ZVAt(_transl, setup);
    VAR(my_card_telegraph) = ZVAt(_transl, telegraph);
    CALL(newcombat_myinit, true, false, L_empty, L_nothing);
    CALL(newcombat_init);
    CALL(newcombat_init_skills);
    CALL(newcombat_rewardsystem, L_empty, L_empty, 0, L_empty, L_empty, 0);
    CALL(newcombat_background, 1);
    CALL(newcombat_sprite, 12, 13, 17, 0, 0, 30, 0, 0, 30);
    CALL(newcombat_specialsprite_ext, 1, 2, 20, 0, 0, 30, 0, 0, 30);
    CALL(newcombat_move, 0, -1, 20);
    CALL(newcombat_move_layer2, 0, 0, 30);
}
}  // namespace

// Minimal form: the Creates of the enemies that the school and hospital events start
// (nenm_005_headlessstudent, nenm_011_bloatedswimmer, nenm_013_toiletghost,
// nenm_028_bloatedteacher, nenm_032_janedoe): each one's number and text records, then the set-up
// sequence with plain values (it can be fled, no reward, the first background and art).
void vql_Object_nenm_005_headlessstudent_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PlainEnemy(self, other, 5, g_VAR_e05, g_VAR_e05_setup, g_VAR_e05_telegraph);
}
void vql_Object_nenm_011_bloatedswimmer_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PlainEnemy(self, other, 11, g_VAR_e11, g_VAR_e11_setup, g_VAR_e11_telegraph);
}
void vql_Object_nenm_013_toiletghost_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PlainEnemy(self, other, 13, g_VAR_e13, g_VAR_e13_setup, g_VAR_e13_telegraph);
}
void vql_Object_nenm_028_bloatedteacher_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PlainEnemy(self, other, 28, g_VAR_e28, g_VAR_e28_setup, g_VAR_e28_telegraph);
}
void vql_Object_nenm_032_janedoe_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PlainEnemy(self, other, 32, g_VAR_e32, g_VAR_e32_setup, g_VAR_e32_telegraph);
}
