// The custom event reader: one custom event file read whole into the event row (row 999 of
// `custom_fanevent`), the event screen prepared, the picture and sound loaded, each option's
// requirement checked against the held cards, its test mapped onto the investigator's stats, and
// the option buttons defined. A deck's custom event calls it one step after its creation; the mods
// tab calls it on the title menu to preview a file (no card search then, every option allowed).
#include "game/customevents/customevents.h"
#include "game/modloader/custom_pictures.h"
#include "game/modloader/modloader.h"

using namespace game_objects;

namespace {
ZVLiteral L_mycard_colon_sp("mycard: ");
ZVLiteral L_name_colon_sp("name: ");
ZVLiteral L_location_colon_sp("location: ");
ZVLiteral L_image_colon_sp("image: ");
ZVLiteral L_image_added_bang("image added!");
ZVLiteral L_location("location");
ZVLiteral L_character("character");
ZVLiteral L_load_sound("load_sound");
ZVLiteral L_custom_sound_exists("custom sound exists");
ZVLiteral L_custom_event_the_picture_4dd0253f(
    "custom event: the picture cannot be loaded, the card shows its own: ");
ZVLiteral L_3("3");
ZVLiteral L_funds1("funds1");
ZVLiteral L_funds2("funds2");
ZVLiteral L_colon_sp_allow_true(": allow true");
ZVLiteral L_colon_sp_allow_false(": allow false");

// The event row's columns that the reader or the steps after it use by name.
constexpr int kRow = 999;
constexpr int kName = 0, kLocation = 1, kFlavor = 4, kImage = 22, kOptionCount = 23, kLoadSound = 65;

// A key of section "event", the event row's column it goes to and its default.
struct RowKey {
    ZVLiteral key;
    int column;
    ZVLiteral fallback;
};

// Read after "location": the card's texts, layout and picture.
const RowKey kCardKeys[] = {
    {ZVLiteral("author"), 2, ZVLiteral("")},     {ZVLiteral("contact"), 3, ZVLiteral("")},
    {ZVLiteral("flavor"), 4, ZVLiteral("")},     {ZVLiteral("big"), 5, ZVLiteral("0")},
    {ZVLiteral("image"), 22, ZVLiteral("")},     {ZVLiteral("options"), 23, ZVLiteral("1")},
    {ZVLiteral("wavy_art"), 38, ZVLiteral("0")}, {ZVLiteral("wavy_speed"), 39, ZVLiteral("0")},
};

// Read after "character": the requirements, the three options' keys, the effects, the panel of
// layout "2" and the sound, in the file's reading order.
const RowKey kOptionKeys[] = {
    {ZVLiteral("a_required"), 66, ZVLiteral("")},
    {ZVLiteral("a_locked"), 67, ZVLiteral("")},
    {ZVLiteral("b_required"), 68, ZVLiteral("")},
    {ZVLiteral("b_locked"), 69, ZVLiteral("")},
    {ZVLiteral("c_required"), 70, ZVLiteral("")},
    {ZVLiteral("c_locked"), 71, ZVLiteral("")},
    {ZVLiteral("optiona"), 6, ZVLiteral("")},
    {ZVLiteral("testa"), 7, ZVLiteral("")},
    {ZVLiteral("successa"), 8, ZVLiteral("")},
    {ZVLiteral("winprizea"), 9, ZVLiteral("")},
    {ZVLiteral("winnumbera"), 10, ZVLiteral("")},
    {ZVLiteral("extra_winprizea"), 40, ZVLiteral("")},
    {ZVLiteral("extra_winnumbera"), 41, ZVLiteral("")},
    {ZVLiteral("failurea"), 11, ZVLiteral("")},
    {ZVLiteral("failprizea"), 12, ZVLiteral("")},
    {ZVLiteral("failnumbera"), 13, ZVLiteral("")},
    {ZVLiteral("extra_failprizea"), 42, ZVLiteral("")},
    {ZVLiteral("extra_failnumbera"), 43, ZVLiteral("")},
    {ZVLiteral("optionb"), 14, ZVLiteral("")},
    {ZVLiteral("testb"), 15, ZVLiteral("")},
    {ZVLiteral("successb"), 16, ZVLiteral("")},
    {ZVLiteral("winprizeb"), 17, ZVLiteral("")},
    {ZVLiteral("winnumberb"), 18, ZVLiteral("")},
    {ZVLiteral("extra_winprizeb"), 44, ZVLiteral("")},
    {ZVLiteral("extra_winnumberb"), 45, ZVLiteral("")},
    {ZVLiteral("failureb"), 19, ZVLiteral("")},
    {ZVLiteral("failprizeb"), 20, ZVLiteral("")},
    {ZVLiteral("failnumberb"), 21, ZVLiteral("")},
    {ZVLiteral("extra_failprizeb"), 46, ZVLiteral("")},
    {ZVLiteral("extra_failnumberb"), 47, ZVLiteral("")},
    {ZVLiteral("optionc"), 24, ZVLiteral("")},
    {ZVLiteral("testc"), 25, ZVLiteral("")},
    {ZVLiteral("successc"), 26, ZVLiteral("")},
    {ZVLiteral("winprizec"), 27, ZVLiteral("")},
    {ZVLiteral("winnumberc"), 28, ZVLiteral("")},
    {ZVLiteral("extra_winprizec"), 48, ZVLiteral("")},
    {ZVLiteral("extra_winnumberc"), 49, ZVLiteral("")},
    {ZVLiteral("failurec"), 29, ZVLiteral("")},
    {ZVLiteral("failprizec"), 30, ZVLiteral("")},
    {ZVLiteral("failnumberc"), 31, ZVLiteral("")},
    {ZVLiteral("extra_failprizec"), 50, ZVLiteral("")},
    {ZVLiteral("extra_failnumberc"), 51, ZVLiteral("")},
    {ZVLiteral("wineffecta"), 32, ZVLiteral("")},
    {ZVLiteral("faileffecta"), 33, ZVLiteral("")},
    {ZVLiteral("wineffectb"), 34, ZVLiteral("")},
    {ZVLiteral("faileffectb"), 35, ZVLiteral("")},
    {ZVLiteral("wineffectc"), 36, ZVLiteral("")},
    {ZVLiteral("faileffectc"), 37, ZVLiteral("")},
    {ZVLiteral("draw_ui"), 60, ZVLiteral("1")},
    {ZVLiteral("x1"), 61, ZVLiteral("100")},
    {ZVLiteral("y1"), 62, ZVLiteral("100")},
    {ZVLiteral("x2"), 63, ZVLiteral("150")},
    {ZVLiteral("y2"), 64, ZVLiteral("150")},
    {ZVLiteral("load_sound"), 65, ZVLiteral("")},
};

// One option's columns and variables: its requirement and locked label, its label, its test,
// its result texts, its allowed flag and its test value, its letters in the log.
struct Option {
    int required, locked, label, test, success, failure;
    SZVVar* allowed;
    SZVVar* value;
    ZVLiteral lower, final_true, final_false;
};
const Option kOptions[] = {
    {66, 67, 6, 7, 8, 11, &g_VAR_allowA, &g_VAR_testa, ZVLiteral("a "), ZVLiteral("final A: true"),
     ZVLiteral("final A: false")},
    {68, 69, 14, 15, 16, 19, &g_VAR_allowB, &g_VAR_testb, ZVLiteral("b "), ZVLiteral("final B: true"),
     ZVLiteral("final B: false")},
    {70, 71, 24, 25, 26, 29, &g_VAR_allowC, &g_VAR_testc, ZVLiteral("c "), ZVLiteral("final C: true"),
     ZVLiteral("final C: false")},
};

// The held cards' objects in search order, with their kind in the log.
struct HeldKind {
    int32_t object;
    ZVLiteral kind;
};
const HeldKind kHeld[] = {
    {o_item_small, ZVLiteral("item")},
    {o_spell_small, ZVLiteral("spell")},
    {o_status_small, ZVLiteral("status")},
    {o_perk_small, ZVLiteral("perk")},
};

// The stats a test may name, with their globals.
struct Stat {
    ZVLiteral word;
    SZVVar* global;
};
const Stat kStats[] = {
    {ZVLiteral("strength"), &g_VAR_strength},     {ZVLiteral("dexterity"), &g_VAR_dexterity},
    {ZVLiteral("perception"), &g_VAR_perception}, {ZVLiteral("knowledge"), &g_VAR_knowledge},
    {ZVLiteral("charisma"), &g_VAR_charisma},     {ZVLiteral("luck"), &g_VAR_luck},
};

//> (each key of the table) custom_fanevent[999][column] = file_ini_read_string(q, "event", key, default);
void ReadKeys(ZVObjectBase* self, ZVObjectBase* other, const RowKey* keys, size_t count) {
    for (size_t k = 0; k < count; ++k) VAR(custom_fanevent)
    [kRow][keys[k].column] = CALL(file_ini_read_string, VAR(q), L_event, keys[k].key, keys[k].fallback);
}

//> (option o's card search)
//> if (o != A) allow_require = 0;
//> if (custom_fanevent[999][required] != "") {
//>     if (allow_require == 0) with (o_item_small) {
//>         if (spell_name == other.custom_fanevent[999][required]) {
//>             other.allow_require = 1; show_debug_message("<o> item/" + string(id) + ": allow true");
//>         } else if (<o is A> && other.allow_require == 0) show_debug_message("a item/" + string(id) + ": allow false");
//>     }
//>     // the same for o_spell_small ("spell"), o_status_small ("status") and o_perk_small ("perk"): each row of kHeld
//>     if (allow_require == 1) { allow<O> = true; show_debug_message("final <O>: true"); }
//>     else { allow<O> = false; custom_fanevent[999][test] = "story"; show_debug_message("final <O>: false"); }
//> }
void SearchHeldCards(ZVObjectBase* self, ZVObjectBase* other, const Option& option, bool first) {
    if (!first) VAR(allow_require) = 0;
    if (VAR(custom_fanevent)[kRow][option.required] == L_empty) return;
    for (const HeldKind& held : kHeld) {
        if (VAR(allow_require) != 0) continue;
        WITH(held.object) {
            ZVRValue card = option.lower + held.kind + L_slash + FUNC(string, VAR(id));
            if (VAR(spell_name) == ZVVar(other, g_VAR_custom_fanevent)[kRow][option.required]) {
                ZVVar(other, g_VAR_allow_require) = 1;
                ZVVQL_show_debug_message(card + L_colon_sp_allow_true);
            } else if (first && ZVVar(other, g_VAR_allow_require) == 0) {
                ZVVQL_show_debug_message(card + L_colon_sp_allow_false);
            }
        }
    }
    if (VAR(allow_require) == 1) {
        ZVVar(self, *option.allowed) = true;
        ZVVQL_show_debug_message(option.final_true);
    } else {
        ZVVar(self, *option.allowed) = false;
        VAR(custom_fanevent)[kRow][option.test] = L_story;
        ZVVQL_show_debug_message(option.final_false);
    }
}

//> switch (custom_fanevent[999][test]) {
//>     case <word>: test<o> = global.<stat>; break;  // each row of kStats
//>     case "story": case "funds1": case "funds2": test<o> = custom_fanevent[999][test]; break;
//>     default: test<o> = "story";
//> }
ZVRValue TestValue(const ZVRValue& test) {
    for (const Stat& stat : kStats)
        if (test == stat.word) return ZVGlobal(*stat.global);
    if (test == L_story || test == L_funds1 || test == L_funds2) return test;
    return L_story;
}
}  // namespace

// Outside bytes are gated: a file name the folder could not hold or a file larger than a custom
// file may be reads as an empty document; a picture or sound named outside the custom folder is
// refused; the document is destroyed once read; a picture that is there but does not load, or is
// beyond the custom pictures' bounds, leaves the card's own picture (`has_image` false), with a
// console line. A picture file read before gives the sprite made then (one sprite per file).
// A triggered event (`triggered`) reads the file `name` relative to the working directory and
// differs where its lines say so.
void LoadCustomEvent(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name, bool triggered) {
    //> (triggered) active = 1;
    //> (deck-drawn) show_debug_message("mycard: " + string(file));
    if (triggered)
        VAR(active) = 1;
    else
        ZVVQL_show_debug_message(L_mycard_colon_sp + FUNC(string, name));
    //> q = file_ini_open(working_directory + global.mod_folder + "\\" + file);
    //> (triggered) q = file_ini_open(working_directory + "\\" + global.triggered_event); show_debug_message(string(q));
    ZVRValue folder = triggered ? VAR(working_directory) + L_backslash
                                : VAR(working_directory) + GVAR(mod_folder) + L_backslash;
    VAR(q) = CustomFileAdmitted(folder, name, !triggered) ? CALL(file_ini_open, folder + name)
                                                          : CALL(file_ini_create);
    if (triggered) ZVVQL_show_debug_message(FUNC(string, VAR(q)));
    VAR(custom_fanevent)[kRow][kName] = CALL(file_ini_read_string, VAR(q), L_event, L_name, L_empty);
    if (!triggered) ZVVQL_show_debug_message(L_name_colon_sp + VAR(custom_fanevent)[kRow][kName]);
    VAR(custom_fanevent)[kRow][72] = CALL(file_ini_read_real, VAR(q), L_event, L_ending, 0);
    VAR(custom_fanevent)[kRow][kLocation] = CALL(file_ini_read_string, VAR(q), L_event, L_location, L_empty);
    ZVVQL_show_debug_message(L_location_colon_sp + VAR(custom_fanevent)[kRow][kLocation]);
    ReadKeys(self, other, kCardKeys, std::size(kCardKeys));
    //> (triggered) show_debug_message("image: " + custom_fanevent[999][22]);
    //> (deck-drawn) if (file_ini_read_string(q, "event", "character", "") == "vezad") custom_fanevent[999][1] = "vezad";
    if (triggered)
        ZVVQL_show_debug_message(L_image_colon_sp + VAR(custom_fanevent)[kRow][kImage]);
    else if (CALL(file_ini_read_string, VAR(q), L_event, L_character, L_empty) == L_vezad)
        VAR(custom_fanevent)[kRow][kLocation] = L_vezad;
    ReadKeys(self, other, kOptionKeys, std::size(kOptionKeys));
    CALL(file_ini_destroy, VAR(q));
    VAR(q) = ZVRValue();
    ZVRValue sound_name = VAR(custom_fanevent)[kRow][kLoadSound];
    ZVVQL_show_debug_message(sound_name);
    if (sound_name != L_empty && CustomNameAdmitted(sound_name, false) &&
        ZVBool(FUNC(file_exists, folder + sound_name))) {
        ZVVQL_show_debug_message(L_custom_sound_exists);
        VAR(sound_added) = FUNC(audio_create_stream, folder + sound_name);
    }
    CALL(event_status_ini);
    CALL(event_threat_ini, 99);
    // The card's number is one the codex does not count, so a custom event marks no built-in
    // event as seen.
    CALL(event_init, L_XX, L_city, 2, kCustomEventNumber, L_dedez, 2);
    VAR(event_name) = VAR(custom_fanevent)[kRow][kName];
    VAR(event_flavor) = VAR(custom_fanevent)[kRow][kFlavor];
    VAR(event_location) = VAR(custom_fanevent)[kRow][kLocation];
    ZVRValue picture_name = VAR(custom_fanevent)[kRow][kImage];
    VAR(has_image) = false;
    if (picture_name != L_empty && CustomNameAdmitted(picture_name, false) &&
        ZVBool(FUNC(file_exists, folder + picture_name))) {
        ZVRValue picture =
            game_custom::CustomPicture(ZVText(folder + picture_name), ZVText(picture_name),
                                       game_custom::PictureOwner::kEventsAndEnemies, false, 0, 0);
        if (picture >= 0) {
            VAR(event_image) = picture;
            VAR(has_image) = true;
            if (triggered) ZVVQL_show_debug_message(L_image_added_bang);
        } else {
            ZVVQL_show_debug_message(L_custom_event_the_picture_4dd0253f + picture_name);
        }
    }
    if (VAR(custom_fanevent)[kRow][kOptionCount] == L_1)
        VAR(event_choices) = 1;
    else
        VAR(event_choices) = VAR(custom_fanevent)[kRow][kOptionCount] == L_3 ? 3 : 2;
    bool previewing = !triggered && ZVVQL_instance_exists(self, other, omenu_front);
    //> (previewing) custom_event[999] = <the path of the file>;
    if (previewing) VAR(custom_event)[kRow] = folder + name;
    if (!previewing)
        for (const Option& option : kOptions) SearchHeldCards(self, other, option, &option == kOptions);
    int32_t choices = ZVInt(VAR(event_choices));
    for (int i = 0; i < choices; ++i)
        ZVVar(self, *kOptions[i].value) = TestValue(VAR(custom_fanevent)[kRow][kOptions[i].test]);
    if (previewing)
        for (const Option& option : kOptions) ZVVar(self, *option.allowed) = true;
    for (int i = 0; i < choices; ++i) {
        const Option& option = kOptions[i];
        if (ZVBool(ZVVar(self, *option.allowed)))
            CALL(event_button, i + 1, VAR(custom_fanevent)[kRow][option.label], ZVVar(self, *option.value),
                 VAR(custom_fanevent)[kRow][option.test]);
        else
            CALL(event_button, i + 1, VAR(custom_fanevent)[kRow][option.locked], 12, L_story);
    }
    for (int i = 0; i < choices; ++i) {
        VAR(flavor_success)[i + 1] = VAR(custom_fanevent)[kRow][kOptions[i].success];
        VAR(flavor_failure)[i + 1] = VAR(custom_fanevent)[kRow][kOptions[i].failure];
    }
    if (!triggered) VAR(active) = 1;
}

//> function customevent_init(file) {
//>     show_debug_message("mycard: " + string(file));
//>     q = file_ini_open(working_directory + global.mod_folder + "\\" + file);
//>     custom_fanevent[999][0] = file_ini_read_string(q, "event", "name", "");
//>     show_debug_message("name: " + custom_fanevent[999][0]);
//>     custom_fanevent[999][72] = file_ini_read_real(q, "event", "ending", 0);
//>     custom_fanevent[999][1] = file_ini_read_string(q, "event", "location", "");
//>     show_debug_message("location: " + custom_fanevent[999][1]);
//>     custom_fanevent[999][<column>] = file_ini_read_string(q, "event", <key>, <fallback>);  // each row of kCardKeys
//>     if (file_ini_read_string(q, "event", "character", "") == "vezad") custom_fanevent[999][1] = "vezad";
//>     custom_fanevent[999][<column>] = file_ini_read_string(q, "event", <key>, <fallback>);  // each row of kOptionKeys
//>     show_debug_message(custom_fanevent[999][65]);
//>     var sound = working_directory + global.mod_folder + "\\" + custom_fanevent[999][65];
//>     if (custom_fanevent[999][65] != "" && file_exists(sound)) {
//>         show_debug_message("custom sound exists"); sound_added = audio_create_stream(sound);
//>     }
//>     event_status_ini();
//>     event_threat_ini(99);
//>     event_init("XX", "city", 2, 2, "dedez", 2);
//>     event_name = custom_fanevent[999][0]; event_flavor = custom_fanevent[999][4];
//>     event_location = custom_fanevent[999][1];
//>     var picture = working_directory + global.mod_folder + "\\" + custom_fanevent[999][22];
//>     if (file_exists(picture)) { event_image = sprite_add(picture, 0, 0, 0, 0, 0); has_image = true; }
//>     else has_image = false;
//>     event_choices = (custom_fanevent[999][23] == "1") ? 1 : ((custom_fanevent[999][23] == "3") ? 3 : 2);
//>     if (!instance_exists(omenu_front)) { <the card search of A>; <of B>; <of C>; }
//>     <the test value of each option up to event_choices>
//>     if (instance_exists(omenu_front)) { allowA = true; allowB = true; allowC = true; }
//>     for (var i = 1; i <= event_choices; i++)
//>         if (allow<i>) event_button(i, custom_fanevent[999][label], test<i>, custom_fanevent[999][test]);
//>         else event_button(i, custom_fanevent[999][locked], 12, "story");
//>     flavor_success[1] = custom_fanevent[999][8]; flavor_failure[1] = custom_fanevent[999][11];
//>     if (event_choices > 1) { flavor_success[2] = custom_fanevent[999][16]; flavor_failure[2] = custom_fanevent[999][19]; }
//>     if (event_choices > 2) { flavor_success[3] = custom_fanevent[999][26]; flavor_failure[3] = custom_fanevent[999][29]; }
//>     active = 1;
//> }
ZVRValue& vql_Script_customevent_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    LoadCustomEvent(self, other, arg[0], false);
    return result;
}

// The triggered event's reader: the file that `triggered_event` names, below the working directory.
void vql_Object_evt_xxx_custom_trigger_Alarm_5(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    LoadCustomEvent(self, other, GVAR(triggered_event), true);
}
