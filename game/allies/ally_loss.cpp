// Losing an ally as the price of an event's outcome (ally_kill): the blood splatter, 3 REASON, and
// the first panel whose name is on the list of allies that can be lost.
#include "game/allies/allies.h"
#include "game/allies/ally_effects.gen.h"

namespace {
constexpr int32_t kBloodSplat = 859, kPerkRow = 221, kStudentLabelRow = 196;
constexpr int32_t kReasonLost = 3;
}  // namespace

//> ds_list_add(minilist, _transl.<record>[0]);
void LosableAllyRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& list, const SZVVar& record) {
    FUNC(ds_list_add, list, ZVAt(game_objects::_transl, record)[0]);
}

//> ds_list_add(minilist, scrScript(196, global.LOC_cha) + <suffix>);
void LosableStudentRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& list,
                       const ZVRValue& suffix) {
    FUNC(ds_list_add, list, CALL(scrScript, kStudentLabelRow, GVAR(LOC_cha)) + suffix);
}

//> function ally_kill() {
//>     var caller = id;
//>     target = 1;
//>     instance_create(0, 0, o_effect_bloodsplat);
//>     minilist = ds_list_create();
//>     (each name of the list, in order: ds_list_add(minilist, <name>);)
//>     event_reason_loss(3);
//>     with (o_perk_small) {
//>         for (var k = 0; k < ds_list_size(caller.minilist); k++) {
//>             if (ds_list_find_value(caller.minilist, k) == spell_name) {
//>                 if (caller.target == 1) { instance_destroy(); caller.target = 0; }
//>                 break;
//>             }
//>         }
//>     }
//> }
ZVRValue& vql_Script_ally_kill(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const ZVRValue caller = VAR(id);
    VAR(target) = 1;
    CALL(instance_create, 0, 0, kBloodSplat);
    VAR(minilist) = FUNC(ds_list_create);
    LosableAllyRows(self, other, VAR(minilist));
    LosableStudentRows(self, other, VAR(minilist));
    CALL(event_reason_loss, kReasonLost);
    WITH(kPerkRow) {
        const ZVRValue list = ZVAt(caller, g_VAR_minilist);
        const int32_t size = ZVInt(FUNC(ds_list_size, list));
        for (int32_t k = 0; k < size; ++k) {
            if (FUNC(ds_list_find_value, list, k) != VAR(spell_name)) continue;
            if (ZVAt(caller, g_VAR_target) == 1) {
                ZVVQL_instance_destroy(self, other, 0, nullptr);
                ZVAt(caller, g_VAR_target) = 0;
            }
            break;
        }
    }
    return result;
}
