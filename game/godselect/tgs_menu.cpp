// The trade-show demo menu (cardgod_tgsmenu): three short stories, each with its preset
// investigator, paged through with "previous" and "next" and started with "begin", which hands the
// chosen story to the old-god screen in the global `current_mystery`.
#include "game/godselect/godselect.h"

namespace {
constexpr int kJapanese = 1;
constexpr int kJapaneseColumn = 4;

// An investigator of the menu: the name line, the flavour text and the attributes it writes.
struct Profile {
    const char* name;
    const char* flavor;
    int strength, dexterity, perception, knowledge, charisma, luck, startBonus, portrait;
};
const Profile kProfiles[] = {
    {"Vedid Zedaze, Male, 19 / Photographer",
     "A picture is worth a thousand words. The government won't sweep this one under a "
     "rug.\r\n\r\nPERCEPTION + / "
     "DEXTERITY - / starts with a CAMERA",
     7, 5, 8, 7, 6, 6, 6, 152},
    {"VEZAD ROZAV, Female, 18 / TRANSFER STUDENT",
     "Could the ghosts following her\r\nbe in any way connected with \r\nall the weird events happening "
     "\r\nin this "
     "town?\r\n---\r\n+ KNOWLEDGE\r\n- STRENGTH\r\nstarts with one random SPELL.\r\n---\r\n ",
     5, 7, 7, 8, 6, 6, 3, 307},
    {"VAVUVO VEZODIRO, Female, 18 / TEEN IDOL",
     "What a strange world we live\r\nin, where stopping an ancient\r\nevil is the easiest way "
     "of\r\nboosting your "
     "career.\r\n---\r\n+ CHARISMA\r\n- STRENGTH\r\nstarts with a random ALLY.\r\n---\r\n ",
     5, 7, 7, 6, 8, 6, 4, 159},
};

// A demo text of the current language: each entry is a row of per-language texts; Japanese reads
// its own column, every other language the English one.
ZVRValue DemoText(const SZVVar& text, const ZVRValue& entry) {
    int column = ZVGlobal(g_VAR_language) == kJapanese ? kJapaneseColumn : 0;
    return ZVAt(game_objects::_transl, text)[entry][column];
}

// The three buttons, relative to the menu; a press counts strictly inside.
struct Button {
    int x1, y1, x2, y2;
};
constexpr Button kPrevious = {4, 260, 114, 279};
constexpr Button kBegin = {116, 260, 395, 279};
constexpr Button kNext = {397, 260, 507, 279};

bool PressedInside(ZVObjectBase* self, ZVObjectBase* other, const Button& b) {
    return ZVBool(FUNC(mouse_check_button_pressed, 1)) && VAR(mouse_x) > VAR(x) + b.x1 &&
           VAR(mouse_y) > VAR(y) + b.y1 && VAR(mouse_x) < VAR(x) + b.x2 && VAR(mouse_y) < VAR(y) + b.y2;
}

void TurnPage(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(aa) = CALL(instance_create, VAR(x), VAR(y), game_objects::o_curtain_big);
    ZVAt(VAR(aa), g_VAR_depth) = -1000;
    VAR(characters) = 0;
    CALL(audio_play_sound_ext, 27, 1, false);
}
}  // namespace

void vql_Object_cardgod_tgsmenu_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(current_mystery) = 0;
    VAR(current_mystery_max) = 2;
    VAR(hh) = 0;
    VAR(x) = 85;
    VAR(y) = 24;
    VAR(aa) = CALL(instance_create, VAR(x), VAR(y), game_objects::o_curtain_big);
    ZVAt(VAR(aa), g_VAR_depth) = -1000;
    VAR(characters) = 0;
}

//> characters += 1;
//> if (current_mystery == <k>) { global.char_nazwa = <name>; global.char_flavor = <flavor>; global.strength = <strength>;
//>     global.dexterity = <dexterity>; global.perception = <perception>; global.knowledge = <knowledge>;
//>     global.charisma = <charisma>; global.luck = <luck>; global.start_bonus = <start bonus>; global.char_portrait = <portrait>;
//>     (k = 0 only) global.char_sprite = 4; }  // each row k of kProfiles, k = 0 to 2
void vql_Object_cardgod_tgsmenu_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(characters) += 1;
    for (int selection = 0; selection < 3; ++selection) {
        if (!(VAR(current_mystery) == selection)) continue;
        const Profile& p = kProfiles[selection];
        GVAR(char_nazwa) = ZVString(p.name);
        GVAR(char_flavor) = ZVString(p.flavor);
        GVAR(strength) = p.strength;
        GVAR(dexterity) = p.dexterity;
        GVAR(perception) = p.perception;
        GVAR(knowledge) = p.knowledge;
        GVAR(charisma) = p.charisma;
        GVAR(luck) = p.luck;
        GVAR(start_bonus) = p.startBonus;
        GVAR(char_portrait) = p.portrait;
        if (selection == 0) GVAR(char_sprite) = 4;
    }
}

//> draw_sprite(sprite_index, current_mystery + 3, x, y);
//> text_init_japanbig(7, c_white, 1, 0);
//> draw_text(x + 256, y + 53, string_hash_to_newline(transl_tgs_mystery[current_mystery]));
//> text_init(4, c_white, 1, 0); draw_text(x + 256, y + 16, string_hash_to_newline(transl_tgs[0]));
//> text_init(4, c_white, 0, 0); draw_text(x + 5, y + 262, string_hash_to_newline(transl_tgs[1]));
//> text_init(4, c_black, 1, 0); draw_text(x + 256, y + 262, string_hash_to_newline(transl_tgs[2]));
//> text_init(4, c_white, 2, 0); draw_text(x + 505, y + 262, string_hash_to_newline(transl_tgs[3]));
//> message_draw = string_copy(transl_tgs_mysinfo[current_mystery], 1, characters);
//> text_init(4, c_black, 0, 0); draw_text(x + 9, y + 85 + hh, string_hash_to_newline(message_draw));
//> script_button(x + 4, y + 260, x + 114, y + 279); script_button(x + 116, y + 260, x + 395, y + 279);
//> script_button(x + 397, y + 260, x + 507, y + 279);
//> if (<left press strictly inside previous>) { <turn page>; if (current_mystery == 0) current_mystery = current_mystery_max; else current_mystery -= 1; }
//> if (<left press strictly inside begin>) { instance_create(0, 0, o_curtain_big); audio_play_sound_ext(30, 1, false);
//>     instance_destroy(); global.current_mystery = current_mystery; instance_create(0, 0, cardgod_godselect); }
//> if (<left press strictly inside next>) { <turn page>; if (current_mystery == current_mystery_max) current_mystery = 0; else current_mystery += 1; }
void vql_Object_cardgod_tgsmenu_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))),
                      static_cast<float>(ZVReal(VAR(current_mystery) + 3)),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
    CALL(text_init_japanbig, 7, c_white, fa_center, fa_top);
    FUNC(draw_text, VAR(x) + 256, VAR(y) + 53,
         FUNC(string_hash_to_newline, DemoText(g_VAR_transl_tgs_mystery, VAR(current_mystery))));
    struct Caption {
        int entry, colour, halign, dx, dy;
    };
    constexpr Caption kCaptions[] = {{0, c_white, fa_center, 256, 16},
                                     {1, c_white, fa_left, 5, 262},
                                     {2, c_black, fa_center, 256, 262},
                                     {3, c_white, fa_right, 505, 262}};
    for (const Caption& c : kCaptions) {
        CALL(text_init, 4, c.colour, c.halign, fa_top);
        FUNC(draw_text, VAR(x) + c.dx, VAR(y) + c.dy,
             FUNC(string_hash_to_newline, DemoText(g_VAR_transl_tgs, c.entry)));
    }
    VAR(message_draw) =
        FUNC(string_copy, DemoText(g_VAR_transl_tgs_mysinfo, VAR(current_mystery)), 1, VAR(characters));
    CALL(text_init, 4, c_black, fa_left, fa_top);
    FUNC(draw_text, VAR(x) + 9, VAR(y) + 85 + VAR(hh), FUNC(string_hash_to_newline, VAR(message_draw)));
    for (const Button& b : {kPrevious, kBegin, kNext})
        CALL(script_button, VAR(x) + b.x1, VAR(y) + b.y1, VAR(x) + b.x2, VAR(y) + b.y2);
    if (PressedInside(self, other, kPrevious)) {
        TurnPage(self, other);
        if (VAR(current_mystery) == 0) {
            VAR(current_mystery) = VAR(current_mystery_max);
        } else {
            VAR(current_mystery) -= 1;
        }
    }
    if (PressedInside(self, other, kBegin)) {
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        CALL(audio_play_sound_ext, 30, 1, false);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(current_mystery) = VAR(current_mystery);
        CALL(instance_create, 0, 0, game_objects::cardgod_godselect);
    }
    if (PressedInside(self, other, kNext)) {
        TurnPage(self, other);
        if (VAR(current_mystery) == VAR(current_mystery_max)) {
            VAR(current_mystery) = 0;
        } else {
            VAR(current_mystery) += 1;
        }
    }
}
