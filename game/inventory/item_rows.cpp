// The item rows of the run screen's "ITEMS" tab (o_item_small), one per item carried: the row takes
// the first free slot of the column and the list closes up when a row goes; one step after it is
// gained the item's lasting effects apply, and they are taken back when it is lost; an item carried
// over the limit goes to home storage.
#include "game/inventory/inventory.h"
#include "game/inventory/item_counters.gen.h"

namespace {
constexpr int32_t kRowX = 513;
constexpr int32_t kSlot = 18;
constexpr int32_t kBlinkSteps = 30;
constexpr int32_t kNoone = -4;
// The screens that cover the run screen: the basic tutorial, the old god's introduction and the
// town planner that the town hub opens on the first use of its home button.
constexpr int32_t kBasicTutorial = 881, kOldGodIntro = 192, kTownPlanner = 201;
// The rented books give these two documents.
constexpr int32_t kHeraldJune71 = 652, kJournalFebruary82 = 653;
constexpr int32_t kStorageCells = 11;

// The row's slot test: another row at (x + 4, y + dy).
bool RowAt(ZVObjectBase* self, ZVObjectBase* other, int32_t dy) {
    return FUNC(collision_point, VAR(x) + 4, VAR(y) + dy, game_objects::o_item_small, false, true) != kNoone;
}

//> if (collision_point(x + 4, y + 4, o_item_small, false, true) != noone) { y += 18; alarm[0] = 1; }
void WalkDown(ZVObjectBase* self, ZVObjectBase* other) {
    if (RowAt(self, other, 4)) {
        VAR(y) += kSlot;
        ZVAlarm(self, 0) = 1;
    }
}
}  // namespace

//> if (spell_name == _transl.<key>[0]) global.<counter> += step;
void ItemCounterRow(ZVObjectBase* self, ZVObjectBase* /*other*/, const ZVRValue& step, const SZVVar& key,
                    const SZVVar& counter) {
    if (VAR(spell_name) == ZVAt(game_objects::_transl, key)[0]) ZVGlobal(counter) += step;
}

//> x = 513;
//> (the slot test: WalkDown)
//> alarm[2] = 1;
//> alarm[3] = 5;
//> image_speed = 0;
//> global.items += 1;
//> hidden = 0;
//> click_init();
//> thing_pressed = "";
//> checked = false;
//> check_timer = 30;
//> check_visible = false;
//> shut = true;
//> o_newgod.tab = "ITEMS";
//> o_newgod.curtain_image = 0;
void vql_Object_o_item_small_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(x) = kRowX;
    WalkDown(self, other);
    ZVAlarm(self, 2) = 1;
    ZVAlarm(self, 3) = 5;
    VAR(image_speed) = 0;
    GVAR(items) += 1;
    VAR(hidden) = 0;
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(checked) = false;
    VAR(check_timer) = kBlinkSteps;
    VAR(check_visible) = false;
    VAR(shut) = true;
    ZVAt(game_objects::o_newgod, g_VAR_tab) = L_ITEMS;
    ZVAt(game_objects::o_newgod, g_VAR_curtain_image) = 0;
}

//> (the slot test: WalkDown)
void vql_Object_o_item_small_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    WalkDown(self, other);
}

//> shut = instance_exists(obj_basictutorial) || instance_exists(cardgod_intro) || instance_exists(201);
//> if (hidden == 0) {
//>     if (y > 8 && collision_point(x + 4, y - 10, o_item_small, false, true) == noone) y -= 18;
//>     visible = (o_newgod.tab == "ITEMS");
//> }
//> click_load();
//> check_timer -= 1;
//> if (check_timer == 0) { check_timer = 30; check_visible = !check_visible; }
void vql_Object_o_item_small_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(shut) = ZVVQL_instance_exists(self, other, kBasicTutorial) ||
                ZVVQL_instance_exists(self, other, kOldGodIntro) ||
                ZVVQL_instance_exists(self, other, kTownPlanner);
    if (VAR(hidden) == 0) {
        if (VAR(y) > 8 && !RowAt(self, other, -10)) VAR(y) -= kSlot;
        VAR(visible) = ZVAt(game_objects::o_newgod, g_VAR_tab) == L_ITEMS;
    }
    CALL(click_load);
    VAR(check_timer) -= 1;
    if (VAR(check_timer) == 0) {
        VAR(check_timer) = kBlinkSteps;
        VAR(check_visible) = !ZVBool(VAR(check_visible));
    }
}

//> if (global.challenge == 3) {
//>     if (spell_name == _transl.trnsl_policerevolver[0]) { instance_destroy(); log(scrScript(142, global.LOC_ui)); }
//>     if (spell_name == _transl.trnsl_oldshotgun[0]) { instance_destroy(); log(scrScript(142, global.LOC_ui)); }
//>     if (spell_name == _transl.trnsl_sportrifle[0]) { instance_destroy(); log(scrScript(142, global.LOC_ui)); }
//>     if (spell_name == _transl.trnsl_huntingrifle[0]) { instance_destroy(); log(scrScript(142, global.LOC_ui)); }
//>     if (spell_name == _transl.trnsl_semiauto[0]) { instance_destroy(); log(scrScript(142, global.LOC_ui)); }
//> }
//> (the counters: ItemCounterRows(1), item_counters.tsv)
//> if (spell_name == _transl.trnsl_december[1]) {
//>     global.item_mimislittleproject += 1;
//>     global.duvo_project_done = 0;
//>     for (var i = 0; i < 8; i++) global.duvo_project[i] = 0;
//> }
//> if (spell_name == _transl.trnsl_bluegem[0] && global.item_bluegem == 1) global.ending_ufo = 1;
//> if (spell_name == _transl.trnsl_rentedbooks[0]) {
//>     instance_destroy();
//>     newcard_item(itm_101_shiokawaheraldjune71);
//>     newcard_item(itm_102_architectsjournalfebruary82);
//> }
void vql_Object_o_item_small_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    using game_objects::_transl;
    if (GVAR(challenge) == 3) {
        for (const SZVVar* firearm :
             {&g_VAR_trnsl_policerevolver, &g_VAR_trnsl_oldshotgun, &g_VAR_trnsl_sportrifle,
              &g_VAR_trnsl_huntingrifle, &g_VAR_trnsl_semiauto}) {
            if (VAR(spell_name) == ZVAt(_transl, *firearm)[0]) {
                ZVVQL_instance_destroy(self, other, 0, nullptr);
                CALL(log, CALL(scrScript, 142, GVAR(LOC_ui)));
            }
        }
    }
    ItemCounterRows(self, other, 1);
    if (VAR(spell_name) == ZVAt(_transl, g_VAR_trnsl_december)[1]) {
        GVAR(item_mimislittleproject) += 1;
        GVAR(duvo_project_done) = 0;
        for (int i = 0; i < 8; i++) GVAR(duvo_project)[i] = 0;
    }
    if (VAR(spell_name) == ZVAt(_transl, g_VAR_trnsl_bluegem)[0] && GVAR(item_bluegem) == 1)
        GVAR(ending_ufo) = 1;
    if (VAR(spell_name) == ZVAt(_transl, g_VAR_trnsl_rentedbooks)[0]) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(newcard_item, kHeraldJune71);
        CALL(newcard_item, kJournalFebruary82);
    }
}

// A row over the limit that finds every storage cell taken stays in the list: storing it would
// lose the item while the log says it was stored.
//> if (global.items > global.maxitems && <no storage cell is empty>) exit;
//> script_storage_add(_transl.trnsl_storage[2]);
void vql_Object_o_item_small_Alarm_3(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    bool cellFree = false;
    for (int32_t cell = 0; cell < kStorageCells; ++cell)
        cellFree = cellFree || GVAR(storage)[cell] == L_empty;
    if (GVAR(items) > GVAR(maxitems) && !cellFree) return;
    CALL(script_storage_add, ZVAt(game_objects::_transl, g_VAR_trnsl_storage)[2]);
}

//> global.items -= 1;
//> (the counters: ItemCounterRows(-1), item_counters.tsv)
void vql_Object_o_item_small_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(items) -= 1;
    ItemCounterRows(self, other, -1);
}

void vql_Object_o_item_small_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}
