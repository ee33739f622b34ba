// The run's gossip deck (roguelite_gossip): the fifteen gossip lines in a random order.
#include "game/decks/decks.h"
#include "game/runstart/runstart.h"

//> function roguelite_gossip() {
//>     gossip_deck = ds_list_create();
//>     ds_list_add(gossip_deck, _transl.gossip[0], _transl.gossip[1], _transl.gossip[2], _transl.gossip[3], _transl.gossip[4]);
//>     ds_list_add(gossip_deck, _transl.gossip[5], _transl.gossip[6], _transl.gossip[7], _transl.gossip[8], _transl.gossip[9]);
//>     ds_list_add(gossip_deck, _transl.gossip[10], _transl.gossip[11], _transl.gossip[12], _transl.gossip[13], _transl.gossip[14]);
//>     ds_list_shuffle(gossip_deck);
//> }
ZVRValue& vql_Script_roguelite_gossip(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(gossip_deck) = RunList(self, other);
    for (int first : {0, 5, 10}) {
        ZVRValue gossip = ZVAt(game_objects::_transl, g_VAR_gossip);
        FUNC(ds_list_add, VAR(gossip_deck), gossip[first], gossip[first + 1], gossip[first + 2],
             gossip[first + 3], gossip[first + 4]);
    }
    FUNC(ds_list_shuffle, VAR(gossip_deck));
    return result;
}
