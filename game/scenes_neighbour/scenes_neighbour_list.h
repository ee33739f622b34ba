// Names of the eel mystery's closing scene q012_neighborapartment.
#pragma once

// clang-format off
#define ZV_LIST_scenes_neighbour(V, F, S, R, C, E, N) \
    V(checked_bathroom) V(mystery_end_choice) V(my_sprite) V(sep) V(shown) V(sinus) V(thing_pressed) \
    V(timer) V(time_trigger) V(trig) V(trn_mystery12_house) V(xx) S(check_mousehover) S(click_init) \
    S(click_load) S(clickable) S(draw_text_hext) S(draw_text_zur) S(draw_wavy) S(event_reason_loss) \
    S(event_stamina_loss) S(instance_create) S(text_init) S(thing) E(q012_neighborapartment_Create_0) \
    E(q012_neighborapartment_Step_0) E(q012_neighborapartment_Draw_0)
// clang-format on
