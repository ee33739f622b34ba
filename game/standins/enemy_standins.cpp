// Stand-ins for the enemies' own Create events, which are not built yet: the one enemy that the
// development data's location decks deal.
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
