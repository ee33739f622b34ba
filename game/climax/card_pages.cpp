// The pieces the climax cards share beyond their frame: their texts, their pages, the press
// acknowledged, the music and sounds, and the page a card draws itself.
#include "game/climax/climax.h"

namespace {
constexpr int32_t kPictures = 98;
constexpr int32_t kContinueRow = 12;
}  // namespace

namespace climax {

ZVRValue Book(const SZVVar& record, int element) {
    return ZVAt(game_objects::_transl, record)[element];
}

ZVRValue ContinueLabel(ZVObjectBase* self, ZVObjectBase* other) {
    return CALL(scrScript, kContinueRow, GVAR(LOC_ui));
}

void Page(ZVObjectBase* self, int page, double image, int back, const ZVRValue& name, const ZVRValue& flavor,
          const ZVRValue& first, const ZVRValue& second) {
    VAR(quest_image)[page] = image;
    VAR(quest_back)[page] = back;
    VAR(quest_name)[page] = name;
    VAR(quest_flavor)[page] = flavor;
    VAR(quest_button)[page][1] = first;
    VAR(quest_button)[page][2] = second;
}

void Acknowledge(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    FUNC(io_clear);
}

void MusicAt(ZVObjectBase* self, ZVObjectBase* other, double share) {
    FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini) * share, 0);
}

void Sound(ZVObjectBase* self, ZVObjectBase* other, int32_t sound) {
    CALL(audio_play_sound_ext, sound, 1, 0);
}

//> freq = 0.5; amp_mix = 0; card_pack = "dedez"; teraz = 0; new_card(); hh = 0; death = 0; thing_pressed = "";
void OwnSetUp(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    VAR(card_pack) = L_dedez;
    VAR(teraz) = 0;
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    VAR(thing_pressed) = L_empty;
}

void OwnPageDraw(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue page = VAR(teraz);
    //> draw_wavy(0, 0, spr_climax, quest_image[teraz], 8 - 8 * amp_mix, freq, 0);
    CALL(draw_wavy, 0, 0, kPictures, VAR(quest_image)[page], 8 - 8 * VAR(amp_mix), VAR(freq), 0);
    //> draw_sprite(sprite_index, quest_back[teraz], x, y + hh);
    ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), static_cast<float>(ZVReal(VAR(quest_back)[page])),
                      static_cast<float>(ZVReal(ZVX(self))), static_cast<float>(ZVReal(ZVY(self) + VAR(hh))));
    //> text_init(7, c_black, fa_left, fa_top); draw_text_zur(220, 8, string_hash_to_newline(quest_name[teraz]), 0);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 220, 8, FUNC(string_hash_to_newline, VAR(quest_name)[page]), 0);
    //> text_init(2, c_black, fa_center, fa_top); draw_text_hext(375, 50, string_hash_to_newline(quest_flavor[teraz]), sep, 250);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 375, 50, FUNC(string_hash_to_newline, VAR(quest_flavor)[page]), VAR(sep), 250);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    //> if (quest_button[teraz][1] != "") { clickable(237, 247, 369, 274, "option1"); draw_text_zur(303, 260 + global.newvalign[0], string_hash_to_newline(quest_button[teraz][1]), 0); }
    if (VAR(quest_button)[page][1] != L_empty) {
        CALL(clickable, 237, 247, 369, 274, L_option1);
        CALL(draw_text_zur, 303, 260 + GVAR(newvalign)[0],
             FUNC(string_hash_to_newline, VAR(quest_button)[page][1]), 0);
    }
    //> if (quest_button[teraz][2] != "") { clickable(374, 247, 506, 274, "option2"); draw_text_zur(440, 260 + global.newvalign[0], string_hash_to_newline(quest_button[teraz][2]), 0); }
    if (VAR(quest_button)[page][2] != L_empty) {
        CALL(clickable, 374, 247, 506, 274, L_option2);
        CALL(draw_text_zur, 440, 260 + GVAR(newvalign)[0],
             FUNC(string_hash_to_newline, VAR(quest_button)[page][2]), 0);
    }
}

bool Pressed(ZVObjectBase* self, int page, const ZVRValue& id) {
    return VAR(teraz) == page && VAR(thing_pressed) == id;
}

//> with (o_item_small) if (spell_name == _transl.<name>[0]) instance_destroy();
void GiveUp(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& name) {
    const ZVRValue carried = Book(name, 0);
    WITH(game_objects::o_item_small) {
        if (VAR(spell_name) == carried) ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}

}  // namespace climax
