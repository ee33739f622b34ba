// A custom mystery in play: its controller (o_quest_xxx_custom) sets the run up from the slot's
// row of `custom_mystery` (title, intro pages, music, steps, length, ending place and card, the
// cards dealt at the start); its ending card (o_quest_xxx_ending) shows the ending reached in up
// to four pages, and its solved screen (o_quest_xxx_END) books the end and closes the mystery.
#include <cmath>

#include "game/custommysteries/custommysteries.h"
#include "game/modloader/modloader.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_myId_colon_sp("myId: ");
ZVLiteral L_length_colon_sp("length: ");
ZVLiteral L_mod("mod");
ZVLiteral L_mystery_end_choice("mystery_end_choice");
ZVLiteral L_cusMys_active("cusMys_active");
ZVLiteral L_cusMys_id("cusMys_id");
ZVLiteral L_mystery_backslash("mystery\\");
ZVLiteral L_opjca[] = {ZVLiteral("opjca1"), ZVLiteral("opjca2"), ZVLiteral("opjca3")};

// The map card's common place, and the length the controller starts from.
constexpr int kStartLength = 8;
constexpr int kMostSteps = 10;
// The default soundtrack when a music cell is empty.
constexpr int kDefaultMusic = 9, kDefaultCombatMusic = 10;
// The mystery picture sheet when the intro names no picture; the default ending picture.
constexpr int32_t kIntroSheet = 95;
constexpr int32_t kDefaultEndingPicture = 98;
constexpr int kMysteryStatusX = 57;
// Sounds from this index on are streams opened from files.
constexpr int32_t kFirstStream = 300000;

// A soundtrack word and its two sounds.
struct Soundtrack {
    const char* word;
    int music, combat;
};
const Soundtrack kSoundtracks[] = {
    {"computer", 22, 23}, {"forest", 13, 14},  {"investigation", 7, 8}, {"paleroom", 2, 4},
    {"school", 9, 10},    {"seaside", 11, 12}, {"theme", 21, 20},       {"demon", 6, 5},
};

// An ending's cells: its title, picture file and sprite, and four page texts.
struct EndingCells {
    int title, picture_file, picture, pages[4];
};
constexpr int32_t kEndingCount = 3;
const EndingCells kEndings[kEndingCount] = {
    {58, 44, 45, {46, 47, 48, 49}},
    {57, 51, 52, {53, 54, 55, 56}},
    {60, 61, 62, {63, 64, 65, 66}},
};

// A music file of the mystery folder as a stream: a word that would leave the folder is refused
// with a console line and opens nothing (-1, which plays nothing).
ZVRValue MusicStream(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& word) {
    if (!CustomNameAdmitted(word, false)) return -1;
    return FUNC(audio_create_stream, VAR(working_directory) + L_mystery_backslash + word);
}

// The controller's music: a soundtrack when both cells name the same one, the default when either
// is empty, else two streams of the mystery folder started as mystery_soundtrack starts its pair.
//> if (<cell 67> == "<word>" && <cell 68> == "<word>") mystery_soundtrack(<music>, <combat>);  // each row of kSoundtracks
//> else if (<cell 67> == "" || <cell 68> == "") mystery_soundtrack(9, 10);
//> else {
//>     var m = audio_create_stream(working_directory + "mystery\\" + <cell 67>);
//>     var c = audio_create_stream(working_directory + "mystery\\" + <cell 68>);
//>     mystery_soundtrack(m, c);
//> }
void Music(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& row) {
    const ZVRValue music = GVAR(custom_mystery)[row][67], combat = GVAR(custom_mystery)[row][68];
    for (const Soundtrack& track : kSoundtracks) {
        if (music == ZVString(track.word) && combat == ZVString(track.word)) {
            CALL(mystery_soundtrack, track.music, track.combat);
            return;
        }
    }
    if (music == L_empty || combat == L_empty) {
        CALL(mystery_soundtrack, kDefaultMusic, kDefaultCombatMusic);
        return;
    }
    // Two streams, started as mystery_soundtrack starts a pair (the tracks it stops again are
    // stopped already).
    const ZVRValue mysteryStream = MusicStream(self, other, music);
    const ZVRValue combatStream = MusicStream(self, other, combat);
    CALL(mystery_soundtrack, mysteryStream, combatStream);
}

// The streams an earlier custom mystery opened for its music go once they are stopped: no other
// code keeps them, and a run may start many custom mysteries.
void CloseMusicStreams(ZVObjectBase* self, ZVObjectBase* other) {
    for (SZVVar* track : {&g_VAR_music_mystery, &g_VAR_music_combat})
        if (ZVRValue(ZVGlobal(*track)).Kind() == VALUE_NUMBER && ZVGlobal(*track) >= kFirstStream)
            FUNC(audio_destroy_stream, ZVGlobal(*track));
}

// A card of the mystery dealt at the start, with the run screen's status tab opened.
//> a = instance_create(o_newgod.x + 57, 0, o_status_small); a.spell_name = <card>; o_newgod.tab = "STATUS";
void DealCard(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& card) {
    const int32_t screen = game_objects::o_newgod;
    VAR(a) = CALL(instance_create, ZVReal(ZVRValue(ZVAt(screen, g_VAR_x))) + kMysteryStatusX, 0,
                  game_objects::o_status_small);
    ZVAt(ZVRValue(VAR(a)), g_VAR_spell_name) = card;
    ZVAt(screen, g_VAR_tab) = L_STATUS;
}

// Whether `row` names a row of the custom mystery record, the record being there.
bool IsCustomMysteryRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& row) {
    if (!CustomMysteryRecordExists(self, other)) return false;
    const ZVRValue rows = GVAR(custom_mystery);
    return rows.Kind() == VALUE_ARRAY && row.Kind() == VALUE_NUMBER && std::isfinite(ZVReal(row)) &&
           ZVReal(row) >= 0 && ZVReal(row) < ZVReal(FUNC(array_length_1d, rows));
}
}  // namespace

// A card made with no custom mystery loaded in that slot (an ending outcome of a custom event or
// enemy outside one) reads the empty text, so it shows the default picture and empty pages.
ZVRValue CustomMysteryCell(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& row, int column) {
    if (!IsCustomMysteryRow(self, other, row)) return L_empty;
    const ZVRValue cells = GVAR(custom_mystery)[row];
    if (cells.Kind() != VALUE_ARRAY || column < 0 || column >= ZVInt(FUNC(array_length_1d, cells)))
        return L_empty;
    return GVAR(custom_mystery)[row][column];
}

bool CustomMysteryRunning(ZVObjectBase* self, ZVObjectBase* other) {
    if (!ZVBool(FUNC(variable_global_exists, L_cusMys_active)) ||
        !ZVBool(FUNC(variable_global_exists, L_cusMys_id)) || !(GVAR(cusMys_active) == ZVRValue(true)))
        return false;
    const ZVRValue row = GVAR(cusMys_id);
    return IsCustomMysteryRow(self, other, row) && ZVRValue(GVAR(custom_mystery)[row]).Kind() == VALUE_ARRAY;
}

int32_t CustomMysteryEnding(const ZVRValue& number) {
    if (number.Kind() != VALUE_NUMBER && number.Kind() != VALUE_BOOL) return 0;
    const double n = ZVReal(number);
    for (int32_t e = 0; e < kEndingCount; ++e)
        if (n == e) return e;
    return 0;
}

//> var myId = global.cusMys_id; show_debug_message("myId: " + string(myId));
//> mystery_init_ext(0, global.custom_mystery[myId, 0], 0, "mod");
//> mystery_length(8, "nothing");
//> audio_stop_sound(global.music_mystery); audio_stop_sound(global.music_combat);
//> if (global.music_mystery >= 300000) audio_destroy_stream(global.music_mystery);  // and the same for music_combat
//> <the music>;
//> if (global.custom_mystery[myId, 5] != "") quest_image[0] = global.custom_mystery[myId, 6]; else quest_image[0] = 95;
//> for (var p = 0; p < 4; p++) if (global.custom_mystery[myId, 7 + p] != "") mystery_text(p, quest_image[0], global.custom_mystery[myId, 7 + p]);
//> global.gossip_mystery = ""; global.mystery_name = global.custom_mystery[myId, 0];
//> for (var k = 1; k <= 10; k++) script_mystery_custom(k, global.custom_mystery[myId, 11 + 3 * (k - 1)], global.custom_mystery[myId, 12 + 3 * (k - 1)]);
//> for (var k = 10; k >= 2; k--) if (global.custom_mystery[myId, 11 + 3 * (k - 1)] == "" || global.custom_mystery[myId, 12 + 3 * (k - 1)] == "") overload.event_max = k - 1;
//> show_debug_message("length: " + string(overload.event_max));
//> overload.quest_solution_place = global.custom_mystery[myId, 50]; overload.quest_solution_card = o_quest_xxx_ending;
//> global.mystery_end_choice = 0;
//> overload.intro_visible[2][0] = false; overload.intro_visible[4][0] = false; overload.intro_visible[6][0] = false;
//> if (global.custom_mystery[myId, 92] == "start") <deal "CARD_AAA">;
//> if (global.custom_mystery[myId, 98] == "start") <deal "CARD_BBB">;
void vql_Object_o_quest_xxx_custom_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    const ZVRValue myId = GVAR(cusMys_id);
    ZVVQL_show_debug_message(L_myId_colon_sp + FUNC(string, myId));
    CALL(mystery_init_ext, 0, GVAR(custom_mystery)[myId][0], 0, L_mod);
    CALL(mystery_length, kStartLength, L_nothing);
    FUNC(audio_stop_sound, GVAR(music_mystery));
    FUNC(audio_stop_sound, GVAR(music_combat));
    CloseMusicStreams(self, other);
    Music(self, other, myId);
    // An intro picture named but not loaded shows the sheet, as an intro without one does.
    const bool ownIntro = GVAR(custom_mystery)[myId][5] != L_empty &&
                          CustomSpriteLoaded(self, other, GVAR(custom_mystery)[myId][6]);
    VAR(quest_image)[0] = ownIntro ? ZVRValue(GVAR(custom_mystery)[myId][6]) : ZVRValue(kIntroSheet);
    bool pages = false;
    for (int p = 0; p < 4; ++p)
        if (GVAR(custom_mystery)[myId][7 + p] != L_empty) {
            CALL(mystery_text, p, VAR(quest_image)[0], GVAR(custom_mystery)[myId][7 + p]);
            pages = true;
        }
    // A file without intro texts gets one empty page, which the intro card types out and leaves
    // to "start".
    if (!pages) CALL(mystery_text, 0, VAR(quest_image)[0], L_empty);
    GVAR(gossip_mystery) = L_empty;
    GVAR(mystery_name) = GVAR(custom_mystery)[myId][0];
    for (int k = 1; k <= kMostSteps; ++k)
        CALL(script_mystery_custom, k, GVAR(custom_mystery)[myId][11 + 3 * (k - 1)],
             GVAR(custom_mystery)[myId][12 + 3 * (k - 1)]);
    for (int k = kMostSteps; k >= 2; --k)
        if (GVAR(custom_mystery)[myId][11 + 3 * (k - 1)] == L_empty ||
            GVAR(custom_mystery)[myId][12 + 3 * (k - 1)] == L_empty)
            ZVAt(run, g_VAR_event_max) = k - 1;
    ZVVQL_show_debug_message(L_length_colon_sp + FUNC(string, ZVAt(run, g_VAR_event_max)));
    ZVAt(run, g_VAR_quest_solution_place) = GVAR(custom_mystery)[myId][50];
    ZVAt(run, g_VAR_quest_solution_card) = card_objects::o_quest_xxx_ending;
    GVAR(mystery_end_choice) = 0;
    for (int step : {2, 4, 6}) ZVAt(run, g_VAR_intro_visible)[step][0] = false;
    if (GVAR(custom_mystery)[myId][92] == L_start) DealCard(self, other, L_CARD_AAA);
    if (GVAR(custom_mystery)[myId][98] == L_start) DealCard(self, other, L_CARD_BBB);
}

//> var label = scrScript(12, global.LOC_ui), myId = global.cusMys_id;
//> audio_sound_gain(global.music_mystery, 0.5 * global.volume_ini, 0);
//> if (<picture file> != "" && global.mystery_end_choice == <e>) { quest_image[0] = <picture>; show_debug_message("opjca<e + 1>"); }  // each ending e of kEndings, the first that applies
//> else quest_image[0] = 98;
//> freq = 0.5; amp_mix = 0; card_pack = "mod";
//> for (var p = 0; p < 4; p++) { quest_name[p] = <title>; quest_flavor[p] = <page p>; }  // the ending reached
//> teraz = 0; max_quest = <the pages before the first empty one, less one; 0 at least>;
//> new_card(); hh = 0; thing_pressed = ""; card_drawn = false;
//> for (var p = 0; p < 4; p++) quest_button[p][1] = label;
void vql_Object_o_quest_xxx_ending_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue label = CALL(scrScript, 12, GVAR(LOC_ui));
    const ZVRValue myId = GVAR(cusMys_id);
    // Ending A when no custom mystery has set the ending reached, or the number names none; the
    // solved screen after the card reads the ending shown.
    const ZVRValue choice = CustomMysteryEnding(ZVBool(FUNC(variable_global_exists, L_mystery_end_choice))
                                                    ? ZVRValue(GVAR(mystery_end_choice))
                                                    : ZVRValue());
    GVAR(mystery_end_choice) = choice;
    FUNC(audio_sound_gain, GVAR(music_mystery), 0.5 * GVAR(volume_ini), 0);
    VAR(quest_image)[0] = kDefaultEndingPicture;
    for (int e = 0; e < kEndingCount; ++e) {
        if (CustomMysteryCell(self, other, myId, kEndings[e].picture_file) == L_empty || choice != e)
            continue;
        VAR(quest_image)[0] = CustomMysteryCell(self, other, myId, kEndings[e].picture);
        ZVVQL_show_debug_message(L_opjca[e]);
        break;
    }
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    VAR(card_pack) = L_mod;
    for (int e = 0; e < kEndingCount; ++e) {
        if (choice != e) continue;
        for (int p = 0; p < 4; ++p) {
            VAR(quest_name)[p] = CustomMysteryCell(self, other, myId, kEndings[e].title);
            VAR(quest_flavor)[p] = CustomMysteryCell(self, other, myId, kEndings[e].pages[p]);
        }
    }
    VAR(teraz) = 0;
    int last = 0;
    while (last < 3 && VAR(quest_flavor)[last] != L_empty && VAR(quest_flavor)[last + 1] != L_empty) ++last;
    VAR(max_quest) = last;
    CALL(new_card);
    VAR(hh) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(card_drawn) = false;
    for (int p = 0; p < 4; ++p) VAR(quest_button)[p][1] = label;
}

//> if (freq > 0) { freq -= 0.01; amp_mix += 0.01; }
void vql_Object_o_quest_xxx_ending_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(freq) > 0) {
        VAR(freq) -= 0.01;
        VAR(amp_mix) += 0.01;
    }
}

// A picture that failed to load is not drawn; the page goes on without it.
//> if (sprite_exists(quest_image[0])) draw_wavy(0, 0, quest_image[0], 0, 8 - 8 * amp_mix, freq, 0);
//> draw_sprite(sprite_index, 5, x, y + hh);
//> text_init(7, 0, 0, 0); draw_text_zur(220, 8, string_hash_to_newline(quest_name[teraz]), 0);
//> text_init(2, 0, 1, 0); draw_text_hext(375, 50, string_hash_to_newline(quest_flavor[teraz]), sep, 250);
//> text_init(2, 0, 1, 1);
//> if (quest_button[teraz][1] != "") { clickable(237, 247, 369, 274, "option1");
//>     draw_text_zur(303, 260 + global.newvalign[0], string_hash_to_newline(quest_button[teraz][1]), 0); }
//> if (thing_pressed == "option1" && card_drawn) { thing();
//>     if (teraz < max_quest) { instance_create(0, 0, o_curtain_event); teraz += 1; }
//>     else { audio_sound_gain(global.music_mystery, global.volume_ini, 0); instance_destroy(); instance_create(0, 0, o_quest_xxx_END); }
//> }
//> draw_cardpack_end(); card_drawn = true;
void vql_Object_o_quest_xxx_ending_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (CustomSpriteLoaded(self, other, VAR(quest_image)[0]))
        CALL(draw_wavy, 0, 0, VAR(quest_image)[0], 0, 8 - 8 * ZVReal(ZVRValue(VAR(amp_mix))), VAR(freq), 0);
    ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), 5, static_cast<float>(ZVReal(ZVX(self))),
                      static_cast<float>(ZVReal(ZVY(self)) + ZVReal(ZVRValue(VAR(hh)))));
    CALL(text_init, 7, 0, 0, 0);
    CALL(draw_text_zur, 220, 8, FUNC(string_hash_to_newline, VAR(quest_name)[VAR(teraz)]), 0);
    CALL(text_init, 2, 0, 1, 0);
    CALL(draw_text_hext, 375, 50, FUNC(string_hash_to_newline, VAR(quest_flavor)[VAR(teraz)]), VAR(sep), 250);
    CALL(text_init, 2, 0, 1, 1);
    if (VAR(quest_button)[VAR(teraz)][1] != L_empty) {
        CALL(clickable, 237, 247, 369, 274, L_option1);
        CALL(draw_text_zur, 303, 260 + ZVReal(ZVRValue(GVAR(newvalign)[0])),
             FUNC(string_hash_to_newline, VAR(quest_button)[VAR(teraz)][1]), 0);
    }
    // The press that made the card (a custom event's continue, at the button's place) is not also
    // a press of its button: what the first drawing took of it is let go.
    if (VAR(thing_pressed) == L_option1 && !(VAR(card_drawn) == ZVRValue(true))) VAR(thing_pressed) = L_empty;
    if (VAR(thing_pressed) == L_option1 && VAR(card_drawn) == ZVRValue(true)) {
        CALL(thing);
        if (ZVReal(ZVRValue(VAR(teraz))) < ZVReal(ZVRValue(VAR(max_quest)))) {
            CALL(instance_create, 0, 0, game_objects::o_curtain_event);
            VAR(teraz) += 1;
        } else {
            FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, card_objects::o_quest_xxx_END);
        }
    }
    CALL(draw_cardpack_end);
    VAR(card_drawn) = true;
}

//> var myId = global.cusMys_id; thing_pressed = "";
//> endmystery_init("grevo", 31);
//> teraz = 0; custom = true; my_artt = global.custom_mystery[myId, 6];
//> if (!sprite_exists(my_artt)) my_artt = 95;
//> flavormax[0] = 0; flavor[0][0] = global.custom_mystery[myId, 59];
//> if (global.custom_mystery[myId, 99] != "") flavor[0][0] = global.custom_mystery[myId, 99];
//> flavor[1][0] = global.custom_mystery[myId, 100]; flavor[2][0] = global.custom_mystery[myId, 101];
//> additional_flavor = ""; flavormax[0] = 0; flavormax[1] = 0; flavormax[2] = 0; flavormax[3] = 0;
//> global.cusMys_active = false;
//> with (o_status_small) if (spell_name == "CARD_AAA" || spell_name == "CARD_BBB") instance_destroy();
void vql_Object_o_quest_xxx_END_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue myId = GVAR(cusMys_id);
    VAR(thing_pressed) = L_empty;
    CALL(endmystery_init, L_grevo, 31);
    VAR(teraz) = 0;
    VAR(custom) = true;
    VAR(my_artt) = CustomMysteryCell(self, other, myId, 6);
    // A mystery without a loaded intro picture closes on the picture its intro card showed.
    if (!CustomSpriteLoaded(self, other, VAR(my_artt))) VAR(my_artt) = kIntroSheet;
    VAR(flavormax)[0] = 0;
    VAR(flavor)[0][0] = CustomMysteryCell(self, other, myId, 59);
    if (CustomMysteryCell(self, other, myId, 99) != L_empty)
        VAR(flavor)[0][0] = CustomMysteryCell(self, other, myId, 99);
    VAR(flavor)[1][0] = CustomMysteryCell(self, other, myId, 100);
    VAR(flavor)[2][0] = CustomMysteryCell(self, other, myId, 101);
    VAR(additional_flavor) = L_empty;
    for (int e = 0; e < 4; ++e) VAR(flavormax)[e] = 0;
    GVAR(cusMys_active) = false;
    WITH(game_objects::o_status_small) {
        if (VAR(spell_name) == L_CARD_AAA || VAR(spell_name) == L_CARD_BBB)
            ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}
