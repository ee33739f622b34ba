// Names of the event engine's parent object o_event (its animation, click gating and developer
// shortcuts) and of the stamina, reason and doom losses that the whole game uses.
#pragma once

// clang-format off
#define ZV_LIST_eventengine(V, F, S, R, C, E, N) \
    V(sinus) V(hh) V(mov) V(characters) V(img) V(freq) V(amp_mix) V(can_click) V(death) V(alfa) \
    V(warstwa) V(debug) V(xx) V(yy) V(body) V(sanity) V(backstory) V(upgrade_morbidinspiration) \
    V(experience) V(chosen_god) V(kturufu_reason) V(LOC_cha) V(LOC_hal) V(threat_penalty_mod) \
    V(trnsl_upgrade_extra) V(stamina_shake) V(reason_shake) \
    F(floor) F(string) \
    S(event_step) S(event_stamina_loss) S(event_stamina_loss_ext) S(event_reason_loss) \
    S(event_reason_loss_ext) S(event_doom) \
    E(o_event_Step_0) E(o_event_Alarm_0) E(o_event_Alarm_1) E(o_event_Mouse_5) E(o_event_KeyPress_86)
// clang-format on
