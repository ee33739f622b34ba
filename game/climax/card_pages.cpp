// The pieces the climax cards share beyond their frame: their texts, their pages, the press
// acknowledged, the music and sounds, and the page a card draws itself.
#include "game/climax/climax.h"

namespace {
constexpr int32_t kPictures = 98;
constexpr int32_t kContinueRow = 12;
constexpr double kPageTextWidth = 250, kOptionBottom = 274;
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

//> teraz = 0; new_card(); hh = 0; death = 0; thing_pressed = "";
void FirstPage(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(teraz) = 0;
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    VAR(thing_pressed) = L_empty;
}

//> freq = 0.5; amp_mix = 0; card_pack = "dedez"; <the first page>;
void OwnSetUp(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    VAR(card_pack) = L_dedez;
    FirstPage(self, other);
}

//> text_init(7, c_black, fa_left, fa_top); draw_text_zur(220, 8, string_hash_to_newline(quest_name[teraz]), 0);
//> text_init(2, c_black, fa_center, fa_top); draw_text_hext(375, 50, string_hash_to_newline(quest_flavor[teraz]), sep, <width>);
//> text_init(2, c_black, fa_center, fa_middle);
void PageTexts(ZVObjectBase* self, ZVObjectBase* other, double width) {
    const ZVRValue page = VAR(teraz);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 220, 8, FUNC(string_hash_to_newline, VAR(quest_name)[page]), 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 375, 50, FUNC(string_hash_to_newline, VAR(quest_flavor)[page]), VAR(sep), width);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
}

// An option's button and label: its left and right edge and the label's centre.
struct OptionPlace {
    double left, right, centre;
};
const OptionPlace kOptionPlaces[] = {{237, 369, 303}, {374, 506, 440}};

//> if (quest_button[teraz][<option>] != "") { clickable(<left>, 247, <right>, <bottom>, "option<option>");
//>     draw_text_zur(<centre>, 260 + global.newvalign[0], string_hash_to_newline(quest_button[teraz][<option>]), 0); }
void PageOption(ZVObjectBase* self, ZVObjectBase* other, int option, double bottom) {
    const ZVRValue page = VAR(teraz);
    if (VAR(quest_button)[page][option] == L_empty) return;
    const OptionPlace& place = kOptionPlaces[option - 1];
    CALL(clickable, place.left, 247, place.right, bottom, option == 1 ? L_option1 : L_option2);
    CALL(draw_text_zur, place.centre, 260 + GVAR(newvalign)[0],
         FUNC(string_hash_to_newline, VAR(quest_button)[page][option]), 0);
}

void OwnPageDraw(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue page = VAR(teraz);
    //> draw_wavy(0, 0, spr_climax, quest_image[teraz], 8 - 8 * amp_mix, freq, 0);
    CALL(draw_wavy, 0, 0, kPictures, VAR(quest_image)[page], 8 - 8 * VAR(amp_mix), VAR(freq), 0);
    //> draw_sprite(sprite_index, quest_back[teraz], x, y + hh);
    ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), static_cast<float>(ZVReal(VAR(quest_back)[page])),
                      static_cast<float>(ZVReal(ZVX(self))), static_cast<float>(ZVReal(ZVY(self) + VAR(hh))));
    //> <the page's texts, 250 wide>; <option 1>; <option 2>, their buttons 274 low
    PageTexts(self, other, kPageTextWidth);
    PageOption(self, other, 1, kOptionBottom);
    PageOption(self, other, 2, kOptionBottom);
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
