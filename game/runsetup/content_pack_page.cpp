// The setup screen's content-pack page (`state` 0): the optional content of the coming run,
// the extra packs open once their achievement is recorded, and a column that describes the pack
// under the pointer.
#include "game/achievements/unlock_codes.h"
#include "game/runsetup/runsetup.h"

namespace {
ZVLiteral L_base("base");
ZVLiteral L_unlockables("unlockables");
ZVLiteral L_schoolskins("schoolskins");
ZVLiteral L_extra1("extra1");
ZVLiteral L_extra2("extra2");
ZVLiteral L_extra3("extra3");
ZVLiteral L_extra4("extra4");
ZVLiteral L_extra5("extra5");
ZVLiteral L_check("check");
ZVLiteral L_sp_A_hash(" A#");
ZVLiteral L_sp_B_hash(" B#");
ZVLiteral L_sp_C_hash(" C#");
ZVLiteral L_sp_D_hash(" D#");

// A rectangle as columns and offsets from the instance's y.
struct Area {
    int x1, y1, x2, y2;
};

// A choice of the page: its button id, the element of `additional_pack` it flips (-1 none), its
// button and hover areas, its tick, the achievement cell that unlocks it (row 0: always open),
// and its lock overlay.
struct Pack {
    ZVLiteral* id;
    int element;
    Area button;
    Area hover;
    int tick_x, tick_y;
    int row, column;
    bool overlay;
};
const Pack kPacks[] = {
    {&L_base, -1, {2, 26, 99, 94}, {2, 26, 99, 94}, 0, 0, 0, 0, false},
    {&L_unlockables, 0, {103, 26, 200, 94}, {103, 26, 200, 94}, 103, 26, 0, 0, false},
    {&L_schoolskins, 1, {2, 113, 51, 178}, {2, 113, 51, 178}, 2, 113, 0, 0, false},
    {&L_extra1, 2, {53, 114, 100, 177}, {53, 114, 100, 177}, 52, 113, 6, 3, true},
    {&L_extra2, 3, {103, 114, 150, 177}, {103, 114, 150, 177}, 102, 113, 6, 4, true},
    {&L_extra3, 4, {153, 114, 200, 177}, {153, 114, 200, 177}, 152, 113, 7, 6, true},
    {&L_extra4, 5, {3, 197, 50, 261}, {3, 198, 50, 261}, 2, 197, 6, 7, true},
    {&L_extra5, 6, {53, 195, 148, 261}, {53, 195, 148, 261}, 52, 194, 11, 1, true},
};
constexpr int kFullPack = 7;

bool Unlocked(const Pack& pack) {
    return pack.row == 0 || ZVGlobal(g_VAR_achiev)[pack.row][pack.column] ==
                                ZVString(unlock_codes::Achievement(pack.row, pack.column).c_str());
}

// The element flipped: true becomes false, anything else true.
void Flip(int element) {
    GVAR(additional_pack)[element] = GVAR(additional_pack)[element] == ZVRValue(true) ? false : true;
}

ZVRValue Row(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return CALL(scrScript, row, GVAR(LOC_ui));
}
}  // namespace

//> draw_sprite(141, dech + 1, 0, y);
//> draw_sprite(142, 0, 0, y);
//> for (var k = 0; k < 7; k++) if (global.additional_pack[k] == true) draw_sprite(91, 0, <tick of k>);
//> clickable(<x1> - x, <y1>, <x2> - x, <y2>, <id>, x, y);  // each row of kPacks from "base" to "extra3"
//> if (<cell (6, 7) holds its code>) clickable(3 - x, 197, 50 - x, 261, "extra4", x, y);
//> if (<cell (11, 1) holds its code>) clickable(53 - x, 195, 148 - x, 261, "extra5", x, y);
//> <packs A to D whose cell does not hold its code: draw_sprite_tiled_area(84, 0, 0, 0, <overlay>)>
//> if (global.tebrakol[6] != UPDATE && <cell (11, 1) does not hold its code>) draw_sprite_tiled_area(84, 0, 0, 0, <full overlay>);
//> text_init(4, c_black, 1, 1);
//> if (check == true) clickable_text(517 - x, 239, 666 - x, 258, "check", x, y + global.newvalign[2], scrScript(394, global.LOC_ui));
//> if (check == false) clickable_text(517 - x, 239, 666 - x, 258, "check", x, y + global.newvalign[2], scrScript(395, global.LOC_ui));
//> text_init(2, c_black, 1, 1);
//> clickable_text(517 - x, 264, 666 - x, 283, "next", x, y + global.newvalign[2], scrScript(12, global.LOC_ui));
//> if (thing_pressed == "check") {
//>     thing();
//>     if (check == false) { global.additional_pack[0] = false; global.additional_pack[1] = false;
//>         <each of 2 to 6 whose cell holds its code> = false; check = true; }
//>     else if (check == true) { <the same with true>; check = false; }
//> }
//> if (thing_pressed == "unlockables") { thing_pressed = ""; audio_play_sound_ext(42, 1, false); <flip 0> }
//> if (thing_pressed == "schoolskins") { thing_pressed = ""; audio_play_sound_ext(42, 1, false); <flip 1> }
//> if (thing_pressed == "extra1" && <cell (6, 3) holds its code>) { thing_pressed = ""; audio_play_sound_ext(42, 1, false); <flip 2> }
//> if (thing_pressed == <id> && <its cell holds its code>) { thing_pressed = ""; audio_play_sound_ext(42, 1, false); <flip its element> }
//>     // each row of kPacks from "extra2" to "extra5", elements 3 to 6
//> var h = scrScript(6, global.LOC_ui) + scrScript(80, global.LOC_ui);
//> see = _transl.transl_packscreen[0];
//> if (check_mousehover(2 - x, 26, 99 - x, 94)) see = scrScript(193, global.LOC_ui);
//> else if (check_mousehover(<hover x1> - x, <hover y1>, <hover x2> - x, <hover y2>)) see = <its description>;  // each further row of kPacks
//> text_init(2, c_white, 1, 0);
//> draw_text_hext(561, y + 9, see, sep, 212);
//> if (thing_pressed == "next" || global.cardpack_init == 1) {
//>     audio_sound_gain(51, 0.5 * global.volume_ini, 0);
//>     audio_stop_sound(57);
//>     audio_play_sound_ext(27, 1, false);
//>     thing_pressed = 0; io_clear();
//>     state = 1;
//>     a = instance_create(0, 32, o_curtain); a.depth = -1000;
//>     a = instance_create(512, 32, o_curtain); a.depth = -1000;
//> }
//> gamepad_anchor("triangle", abs(668.5 - x), 273.5, 637 - x, 265, 0);
void SetupContentPackPage(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite(self, 141, static_cast<float>(ZVReal(VAR(dech) + 1)), 0,
                      static_cast<float>(ZVReal(VAR(y))));
    ZVVQL_draw_sprite(self, 142, 0, 0, static_cast<float>(ZVReal(VAR(y))));
    for (const Pack& pack : kPacks)
        if (pack.element >= 0 && GVAR(additional_pack)[pack.element] == ZVRValue(true))
            ZVVQL_draw_sprite(self, 91, 0, static_cast<float>(pack.tick_x),
                              static_cast<float>(ZVReal(VAR(y) + pack.tick_y)));
    for (const Pack& pack : kPacks) {
        if (pack.element < 5 || Unlocked(pack)) {
            const Area& b = pack.button;
            CALL(clickable, b.x1 - VAR(x), b.y1, b.x2 - VAR(x), b.y2, *pack.id, VAR(x), VAR(y));
        }
    }
    for (const Pack& pack : kPacks) {
        bool covered = pack.overlay && !Unlocked(pack);
        if (&pack == &kPacks[kFullPack])
            covered = GVAR(tebrakol)[6] != edition_markers::kContentUpdate && !Unlocked(pack);
        if (covered) {
            const Area& b = pack.button;
            CALL(draw_sprite_tiled_area, 84, 0, 0, 0, b.x1, VAR(y) + b.y1, b.x2, VAR(y) + b.y2);
        }
    }
    ZVRValue label_y = VAR(y) + GVAR(newvalign)[2];
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    if (VAR(check) == ZVRValue(true))
        CALL(clickable_text, 517 - VAR(x), 239, 666 - VAR(x), 258, L_check, VAR(x), label_y,
             Row(self, other, 394));
    if (VAR(check) == ZVRValue(false))
        CALL(clickable_text, 517 - VAR(x), 239, 666 - VAR(x), 258, L_check, VAR(x), label_y,
             Row(self, other, 395));
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    CALL(clickable_text, 517 - VAR(x), 264, 666 - VAR(x), 283, L_next, VAR(x), label_y, Row(self, other, 12));
    if (VAR(thing_pressed) == L_check) {
        CALL(thing);
        bool to = !(VAR(check) == ZVRValue(false));
        if (VAR(check) == ZVRValue(false) || VAR(check) == ZVRValue(true)) {
            for (const Pack& pack : kPacks)
                if (pack.element >= 0 && Unlocked(pack)) GVAR(additional_pack)[pack.element] = to;
            VAR(check) = !to;
        }
    }
    for (const Pack& pack : kPacks) {
        if (pack.element >= 0 && VAR(thing_pressed) == *pack.id && Unlocked(pack)) {
            VAR(thing_pressed) = L_empty;
            CALL(audio_play_sound_ext, 42, 1, false);
            Flip(pack.element);
        }
    }
    ZVRValue heading = Row(self, other, 6) + Row(self, other, 80);
    bool full_open = Unlocked(kPacks[kFullPack]) && GVAR(tebrakol)[6] == edition_markers::kContentUpdate;
    // The descriptions of the packs, unlocked and locked.
    ZVLiteral* const names[] = {&L_sp_A_hash, &L_sp_B_hash, &L_sp_C_hash, &L_sp_D_hash};
    SZVVar* const lists[] = {&g_VAR_pack_a, &g_VAR_pack_b, &g_VAR_pack_c, &g_VAR_pack_d};
    const int open_rows[] = {196, 196, 198, 199};
    VAR(see) = ZVAt(game_objects::_transl, g_VAR_transl_packscreen)[0];
    for (size_t k = 0; k < std::size(kPacks); ++k) {
        const Area& h = kPacks[k].hover;
        if (!ZVBool(CALL(check_mousehover, h.x1 - VAR(x), h.y1, h.x2 - VAR(x), h.y2))) continue;
        if (k < 3) {
            VAR(see) = Row(self, other, 193 + static_cast<int>(k));
        } else if (k < kFullPack) {
            size_t p = k - 3;
            if (Unlocked(kPacks[k]))
                VAR(see) =
                    heading + *names[p] + Row(self, other, open_rows[p]) + L_hash2 + ZVVar(self, *lists[p]);
            else
                VAR(see) = heading + *names[p] + Row(self, other, 197);
        } else if (full_open) {
            VAR(see) = heading + L_sp + Row(self, other, 396) + L_hash + Row(self, other, 199) + L_hash2 +
                       VAR(pack_full);
        } else {
            VAR(see) = heading + L_sp + Row(self, other, 396) + L_hash + Row(self, other, 197);
        }
        break;
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 561, VAR(y) + 9, VAR(see), VAR(sep), 212);
    if (VAR(thing_pressed) == L_next || GVAR(cardpack_init) == 1) {
        FUNC(audio_sound_gain, 51, 0.5 * GVAR(volume_ini), 0);
        FUNC(audio_stop_sound, 57);
        CALL(audio_play_sound_ext, 27, 1, false);
        VAR(thing_pressed) = 0;
        FUNC(io_clear);
        VAR(state) = 1;
        VAR(a) = CALL(instance_create, 0, 32, game_objects::o_curtain);
        ZVAt(VAR(a), g_VAR_depth) = -1000;
        VAR(a) = CALL(instance_create, 512, 32, game_objects::o_curtain);
        ZVAt(VAR(a), g_VAR_depth) = -1000;
    }
    CALL(gamepad_anchor, L_triangle, ZVVQL_abs(ZVReal(668.5 - VAR(x))), 273.5, 637 - VAR(x), 265, 0);
}
