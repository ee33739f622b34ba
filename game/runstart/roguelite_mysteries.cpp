// The run's mysteries (roguelite_mysteries): the pool of the mysteries this player and this run
// may meet, shuffled; its first five are the mystery board's posters, each with its lighthouse
// key's picture, and the neighbour's mystery among them raises its flag.
#include "game/achievements/achievements.h"
#include "game/decks/decks.h"
#include "game/runstart/runstart.h"

namespace {
// The key picture of mysteries 0 to 11; the later mysteries have no key picture.
constexpr int kKeyPictures[12] = {208, 209, 210, 211, 212, 214, 215, 216, 217, 222, 223, 224};
constexpr int kNeighbourMystery = 11;
constexpr int kOfferedSlots = 5;
}  // namespace

//> function roguelite_mysteries() {
//>     global.mystery_neighbor = 0;
//>     mysteries = ds_list_create();
//>     if (global.goddebug_mystery == 0) {
//>         ds_list_add(mysteries, 0, 1, 2, 3, 4, 5, 6, 8, 9, 14, 17, 18, 19);
//>         if (global.townaction[9, 0] == 1 && global.backstory != 3 && global.char_portrait != 150) ds_list_add(mysteries, 11);
//>         if (global.achiev[6, 7] == <code> && global.townaction[3, 0] == 1) ds_list_add(mysteries, 10);
//>         if (global.achiev[6, 7] == <code> && global.townaction[3, 0] == 1) ds_list_add(mysteries, 7);
//>         if (global.tebrakol[5] == true && global.achiev[11, 1] == <code>) ds_list_add(mysteries, 12, 13, 20);
//>         if (global.tebrakol[1] == <mystery group>) ds_list_add(mysteries, 21);
//>         if (global.achiev[6, 7] == <code> && global.challenge != 1) ds_list_add(mysteries, 15);
//>     }
//>     ds_list_shuffle(mysteries);
//>     for (n = 0; n < 5; n += 1) {
//>         var m = ds_list_find_value(mysteries, n);
//>         if (m == <k>) global.mystery_key[n] = <picture>;  // each k = 0 to 11 of kKeyPictures
//>         if (m == 11) global.mystery_neighbor = 1;
//>     }
//> }
ZVRValue& vql_Script_roguelite_mysteries(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(mystery_neighbor) = 0;
    VAR(mysteries) = RunList(self, other);
    if (GVAR(goddebug_mystery) == 0) {
        FUNC(ds_list_add, VAR(mysteries), 0, 1, 2, 3, 4, 5, 6, 8, 9, 14, 17, 18, 19);
        if (GVAR(townaction)[9][0] == 1 && GVAR(backstory) != 3 && GVAR(char_portrait) != 150)
            FUNC(ds_list_add, VAR(mysteries), 11);
        bool hospital = AchievementEarned(6, 7) && GVAR(townaction)[3][0] == 1;
        if (hospital) FUNC(ds_list_add, VAR(mysteries), 10);
        if (hospital) FUNC(ds_list_add, VAR(mysteries), 7);
        if (GVAR(tebrakol)[5] == ZVRValue(true) && AchievementEarned(11, 1))
            FUNC(ds_list_add, VAR(mysteries), 12, 13, 20);
        if (GVAR(tebrakol)[1] == edition_markers::kMysteryGroup) FUNC(ds_list_add, VAR(mysteries), 21);
        if (AchievementEarned(6, 7) && GVAR(challenge) != 1) FUNC(ds_list_add, VAR(mysteries), 15);
    }
    FUNC(ds_list_shuffle, VAR(mysteries));
    for (VAR(n) = 0; VAR(n) < kOfferedSlots; VAR(n) += 1) {
        ZVRValue mystery = FUNC(ds_list_find_value, VAR(mysteries), VAR(n));
        for (int m = 0; m < 12; ++m)
            if (mystery == m) GVAR(mystery_key)[VAR(n)] = kKeyPictures[m];
        if (mystery == kNeighbourMystery) GVAR(mystery_neighbor) = 1;
    }
    return result;
}
