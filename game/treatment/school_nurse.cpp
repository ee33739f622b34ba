// The school nurse `card_action_schoolnurse`: the visit costs 3 doom and removes every held status
// of the nurse's list (nurse_statuses.tsv) with a log line each; the page then shows what happened
// and offers only the exit.
#include "game/actioncards/actioncards.h"
#include "game/treatment/nurse_statuses.gen.h"
#include "game/treatment/treatment.h"

namespace {
ZVLiteral L_trnsl_add_nurse("trnsl_add_nurse");
ZVLiteral L_spell_name("spell_name");

constexpr int32_t kStatusPanel = 220;
constexpr double kVisitDoom = 3;
constexpr int32_t kNurseRoom = 42, kNurseFront = 39;

ZVRValue Nurse(int entry) {
    return treatment::Text(g_VAR_trnsl_add_nurse, entry);
}
}  // namespace

//> (each status of the nurse's list, acting as a status panel)
//> if (spell_name == _transl.<record>[0] && instance_exists(id)) { instance_destroy(); log(_transl.trnsl_add_nurse[0] + " " + spell_name); }
void NurseRemovalRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& record) {
    if (VAR(spell_name) != treatment::Text(record, 0) || !ZVVQL_instance_exists(self, other, ZVInt(VAR(id))))
        return;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(log, Nurse(0) + L_sp + VAR(spell_name));
}

//> (card_action_schoolnurse: Create)
void vql_Object_card_action_schoolnurse_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> hh = 0; new_card(); death = 0; mov = 0; event_location = ""; location = 0;
    VAR(hh) = 0;
    CALL(new_card);
    VAR(death) = 0;
    VAR(mov) = 0;
    VAR(event_location) = L_empty;
    VAR(location) = 0;
    //> instance_create(0, 0, o_curtain_big); thing_pressed = ""; click_init(); text = trnsl_add_nurse[1];
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(thing_pressed) = L_empty;
    CALL(click_init);
    VAR(text) = Nurse(1);
    //> doom_add(3);
    CALL(doom_add, kVisitDoom);
    //> with (o_status_small) if (variable_instance_exists(id, "spell_name") && variable_instance_exists(_transl, "trnsl_add_nurse"))
    //>     <each status of the nurse's list>
    ZVRValue panels(kStatusPanel);
    WITH(panels) {
        if (ZVBool(FUNC(variable_instance_exists, VAR(id), L_spell_name)) &&
            ZVBool(FUNC(variable_instance_exists, game_objects::_transl, L_trnsl_add_nurse)))
            NurseRemovalRows(self, other);
    }
}

//> (card_action_schoolnurse: Alarm 0)
//> xx = 0; yy = 0;
void vql_Object_card_action_schoolnurse_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_action_schoolnurse: Step)
void vql_Object_card_action_schoolnurse_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, false);
}

//> (card_action_schoolnurse: Draw)
void vql_Object_card_action_schoolnurse_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(location) != 0) return;
    //> draw_sprite(42, 2, 353, 0); draw_sprite_ext(39, 0, 0, 0, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite(self, kNurseRoom, 2, 353, 0);
    ZVVQL_draw_sprite_ext(self, kNurseFront, 0, 0, 0, 1, 1, 0, c_white, 1);
    //> text_init(7, c_black, fa_left, fa_top); draw_text_zur(37, 11, trnsl_add_nurse[2], 0);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, Nurse(2), 0);
    //> text_init(4, c_white, fa_center, fa_top); draw_text_hext(432, 5, trnsl_add_nurse[3], sep, 146);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, Nurse(3), VAR(sep), 146);
    //> text_init(4, c_black, fa_center, fa_top); draw_text_hext(432, 74, text, sep, 146);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 74, VAR(text), VAR(sep), 146);
    //> clickable(424, 226, 441, 243, "exit"); if (thing_pressed == "exit") { thing(); draw_card(0); }
    CALL(clickable, 424, 226, 441, 243, L_exit);
    if (VAR(thing_pressed) == L_exit) {
        CALL(thing);
        CALL(draw_card, 0);
    }
    //> shown = check_mousehover(424, 226, 441, 243) ? scrScript(12, global.LOC_ui) : "";
    VAR(shown) = ZVBool(CALL(check_mousehover, 424, 226, 441, 243)) ? CALL(scrScript, 12, GVAR(LOC_ui))
                                                                    : ZVRValue(L_empty);
    //> text_init(2, c_black, fa_center, fa_top); draw_text_zur(432, 254, string_hash_to_newline(shown), 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 432, 254, FUNC(string_hash_to_newline, VAR(shown)), 0);
}
