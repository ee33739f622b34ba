// The fights against custom enemies: nenm_xxx_custom (dealt from a location's deck) and its twin
// nenm_xxx_custom_ext (sent by a custom event, whose file may make it a story fight). The Create
// sets the controller's first values, schedules the set-up for the next step and applies the held
// custom mystery cards' combat effects; Alarm 2 reads the enemy file and sets the fight up; the
// Destroy opens the custom mystery's ending after a story fight.
#include <string>

#include "game/customenemies/customenemies.h"
#include "game/custommysteries/custommysteries.h"
#include "game/tables/card_objects.gen.h"

namespace {
using namespace game_objects;

ZVLiteral L_custom_sp("custom ");
ZVLiteral L_background_colon_sp("background: ");
ZVLiteral L_story_combat_woo_bang("story combat woo!");
ZVLiteral L_custom_enemy_the_fight_42645499(
    "custom enemy: the fight ends a custom mystery and none is running, it ends as any other: ");
ZVLiteral L_combat_doom("combat_doom");
ZVLiteral L_combat_exp("combat_exp");
ZVLiteral L_combat_stamina("combat_stamina");
ZVLiteral L_combat_reason("combat_reason");
ZVLiteral L_modding_AAA_doom_trigger_05424619("[modding]: AAA doom trigger");
ZVLiteral L_modding_BBB_doom_trigger_ed70be20("[modding]: BBB doom trigger");
ZVLiteral L_modding_AAA_exp_trigger_ada715ab("[modding]: AAA exp trigger");
ZVLiteral L_modding_BBB_exp_trigger_88ea81c4("[modding]: BBB exp trigger");
ZVLiteral L_modding_AAA_stamina_1c9a5a91("[modding]: AAA stamina trigger");
ZVLiteral L_modding_BBB_stamina_0b587c72("[modding]: BBB stamina trigger");
ZVLiteral L_modding_AAA_reason_e126b248("[modding]: AAA reason trigger");
ZVLiteral L_modding_BBB_reason_e66a3955("[modding]: BBB reason trigger");

constexpr int kRow = 999;
// The custom enemy's picture before its own is loaded.
constexpr int kFallbackArt = 105;
// Row 999's columns the set-up reads.
constexpr int kName = 0, kType = 1, kLocation = 2, kIntro = 4, kCanRun = 5, kHealth = 6, kPower = 7,
              kDamage = 8, kDamageType = 9, kFirstHit = 10, kEnding = 18;
// The old god whose enemies hit harder, the backstory that softens blows, and the first mysteries
// count from which custom enemies hit one harder (beyond five finished mysteries they still do).
constexpr int kHarderGod = 2, kSoftBackstory = 8, kHarderFrom = 3;
// The met enemies' list, entries 1 to 5.
constexpr int kMetEnemies = 5;

//> if (kind == "combat_doom") { doom_add(value); show_debug_message("[modding]: AAA doom trigger"); }
//> if (kind == "combat_exp") { global.experience += value; show_debug_message("[modding]: AAA exp trigger"); }
//> if (kind == "combat_stamina") { event_stamina_loss(-value); show_debug_message("[modding]: AAA stamina trigger"); }
//> if (kind == "combat_reason") { event_reason_loss(-value); show_debug_message("[modding]: AAA reason trigger"); }
//> (card B's messages name BBB)
void CardEffect(ZVObjectBase* self, ZVObjectBase* other, int kindField, bool cardA) {
    const ZVRValue record = GVAR(custom_mystery)[GVAR(cusMys_id)];
    const ZVRValue kind = record[kindField], value = record[kindField + 1];
    if (kind == L_combat_doom) {
        CALL(doom_add, value);
        ZVVQL_show_debug_message(cardA ? L_modding_AAA_doom_trigger_05424619
                                       : L_modding_BBB_doom_trigger_ed70be20);
    }
    if (kind == L_combat_exp) {
        GVAR(experience) += value;
        ZVVQL_show_debug_message(cardA ? L_modding_AAA_exp_trigger_ada715ab
                                       : L_modding_BBB_exp_trigger_88ea81c4);
    }
    if (kind == L_combat_stamina) {
        CALL(event_stamina_loss, 0 - value);
        ZVVQL_show_debug_message(cardA ? L_modding_AAA_stamina_1c9a5a91 : L_modding_BBB_stamina_0b587c72);
    }
    if (kind == L_combat_reason) {
        CALL(event_reason_loss, 0 - value);
        ZVVQL_show_debug_message(cardA ? L_modding_AAA_reason_e126b248 : L_modding_BBB_reason_e66a3955);
    }
}

//> active = 0; custom = true; custom_art = 105; numb = 999; tick = 30; extra_show = 0; phase = 0;
//> phase_step = 15; thing_pressed = ""; alarm[2] = 1;
//> with (o_status_small) { if (spell_name == "CARD_AAA") <effects 84 and 86, AAA>; if (spell_name == "CARD_BBB") <effects 88 and 90, BBB> }
void CustomEnemyCreate(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(active) = 0;
    VAR(custom) = true;
    VAR(custom_art) = kFallbackArt;
    VAR(numb) = kRow;
    VAR(tick) = 30;
    VAR(extra_show) = 0;
    VAR(phase) = 0;
    VAR(phase_step) = 15;
    VAR(thing_pressed) = L_empty;
    ZVAlarm(self, 2) = 1;
    WITH(o_status_small) {
        if (VAR(spell_name) == L_CARD_AAA) {
            CardEffect(self, other, 84, true);
            CardEffect(self, other, 86, true);
        }
        if (VAR(spell_name) == L_CARD_BBB) {
            CardEffect(self, other, 88, false);
            CardEffect(self, other, 90, false);
        }
    }
}

// A story fight outside a custom mystery opens no ending: the fight ends as any other.
//> if (story_combat == 1) instance_create(0, 0, o_quest_xxx_ending);
void CustomEnemyDestroy(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(story_combat) != 1) return;
    if (CustomMysteryRunning(self, other))
        CALL(instance_create, 0, 0, card_objects::o_quest_xxx_ending);
    else
        ZVVQL_show_debug_message(L_custom_enemy_the_fight_42645499 + FUNC(string, VAR(my_card)));
}

// The fight's set-up, one step after the Create: the file named by `my_card` (in the custom folder
// for a deck's enemy; for a story fight a path its creator made), the enemy's numbers with the
// run's bonuses to its damage, the combat's start, the backdrop of its location.
//> show_debug_message("custom " + string(custom));
//> <the custom enemy file read into row numb>
//> temp_attack = (global.mysteries >= 3) ? 1 : 0;  // the bonus of the third finished mystery and on
//> temp_attack += global.custMys_damagereceive;
//> var god = (global.chosen_god == 2) ? 1 : 0;
//> temp_damage = custom_fanevent[numb][8] + global.status_burn + temp_attack + god;
//> if (global.ally_kana > 0 && temp_damage > 1) temp_damage -= 1;
//> if (global.backstory == 8 && temp_damage > 1) temp_damage -= 1;
//> <the enemy's fields from the row, with that damage>
//> global.ritual[1][0] = false; temp_ritual[<i>] = 0;  // i = 1 to 5
//> for (i = 1; i <= 5; i++) if (global.lighthouse_enemy[i] == "") { global.lighthouse_enemy[i] = enemy_name; break; }
//> newcombat_init(); subtitle = custom_subtitle;
//> (story fights) if (custom_fanevent[numb][18] == 1) { story_combat = 1; if (global.debug == 1) log("story combat woo!"); }
//> show_debug_message("background: " + string(custom_fanevent[numb][2])); my_background = choose(<the location's frames>);
//> newcombat_move(0, 0, 30); newcombat_move_layer2(0, 0, 30); active = 1;
void CustomEnemySetUp(ZVObjectBase* self, ZVObjectBase* other, bool story) {
    ZVVQL_show_debug_message(L_custom_sp + FUNC(string, VAR(custom)));
    if (story) {
        // The creator names the file below the working directory: read as a path below it.
        const ZVRValue folder = VAR(working_directory) + L_backslash;
        const std::string card(ZVText(VAR(my_card))), prefix(ZVText(folder));
        const ZVRValue name =
            card.starts_with(prefix) ? ZVString(card.substr(prefix.size()).c_str()) : VAR(my_card);
        ReadCustomEnemyFile(self, other, folder, name, CustomEnemyReader::kStoryFight);
    } else
        ReadCustomEnemyFile(self, other, VAR(working_directory) + GVAR(mod_folder) + L_backslash,
                            VAR(my_card), CustomEnemyReader::kDeckFight);
    auto cell = [&](int column) { return ZVRValue(VAR(custom_fanevent)[kRow][column]); };
    VAR(temp_attack) = GVAR(mysteries) >= kHarderFrom ? 1 : 0;
    VAR(temp_attack) += GVAR(custMys_damagereceive);
    const int god = GVAR(chosen_god) == kHarderGod ? 1 : 0;
    ZVRValue damage = cell(kDamage) + GVAR(status_burn) + VAR(temp_attack) + god;
    if (GVAR(ally_kana) > 0 && damage > 1) damage -= 1;
    if (GVAR(backstory) == kSoftBackstory && damage > 1) damage -= 1;
    CustomEnemyFields(self, damage);
    GVAR(ritual)[1][0] = false;
    for (int i = 1; i <= 5; ++i) VAR(temp_ritual)[i] = 0;
    for (int i = 1; i <= kMetEnemies; ++i)
        if (GVAR(lighthouse_enemy)[i] == L_empty) {
            GVAR(lighthouse_enemy)[i] = VAR(enemy_name);
            break;
        }
    // The console presence of step 16 serves console builds only; on the desktop it is skipped.
    CALL(newcombat_init);
    VAR(subtitle) = VAR(custom_subtitle);
    if (story && cell(kEnding) == 1) {
        VAR(story_combat) = 1;
        if (GVAR(debug) == 1) CALL(log, L_story_combat_woo_bang);
    }
    const ZVRValue location = cell(kLocation);
    ZVVQL_show_debug_message(L_background_colon_sp + FUNC(string, location));
    VAR(my_background) = CustomBackdrop(location, 1);
    CALL(newcombat_move, 0, 0, 30);
    CALL(newcombat_move_layer2, 0, 0, 30);
    VAR(active) = 1;
}
}  // namespace

//> if (location == "<name>") background = choose(<frames>);  // each location of the custom files, in turn
//> else background = otherwise;
ZVRValue CustomBackdrop(const ZVRValue& location, const ZVRValue& otherwise) {
    if (location == L_downtown) return ZVChoose(1, 8, 26, 34);
    if (location == L_school) return ZVChoose(3, 6, 7, 16, 21, 17);
    if (location == L_hospital) return ZVChoose(7, 14, 27);
    if (location == L_seaside) return ZVChoose(9, 23);
    if (location == L_forest) return ZVChoose(0, 4, 5, 11);
    if (location == L_mansion) return ZVChoose(20, 31);
    if (location == L_village) return ZVChoose(34, 8, 14, 1);
    if (location == L_apartment) return ZVChoose(22, 14);
    return otherwise;
}

//> enemy_name = custom_fanevent[numb][0]; enemy_type = custom_fanevent[numb][1]; enemy_intro = custom_fanevent[numb][4];
//> monster_skill_name = ""; enemy_bio = ""; dealt_status = ""; dealt_type = "nothing"; can_run = custom_fanevent[numb][5]; special = 0;
//> enemy_health = custom_fanevent[numb][6]; enemy_power = custom_fanevent[numb][7]; temp_damage = <damage>;
//> enemy_penalty[0][0] = temp_damage; enemy_penalty[0][1] = custom_fanevent[numb][9];
//> monster_hit0<k> = custom_fanevent[numb][9 + k];  // k = 1 to 5
//> enemy_telegraph = ""; enemy_telegraph_fake = "";
//> flyaway[<i>] = false; flyy[<i>] = 0;  // i = 1 to 3
//> xx31 = 0; xx32 = 0; xx3now = xx31; xx3time = 100; xx3timemaks = xx3time;
//> enemy_reward = ""; enemy_reward_type = enemy_reward; enemy_reward_name = ""; enemy_reward_image = 0;
void CustomEnemyFields(ZVObjectBase* self, const ZVRValue& damage) {
    auto cell = [&](int column) { return ZVRValue(VAR(custom_fanevent)[kRow][column]); };
    VAR(enemy_name) = cell(kName);
    VAR(enemy_type) = cell(kType);
    VAR(enemy_intro) = cell(kIntro);
    VAR(monster_skill_name) = L_empty;
    VAR(enemy_bio) = L_empty;
    VAR(dealt_status) = L_empty;
    VAR(dealt_type) = L_nothing;
    VAR(can_run) = cell(kCanRun);
    VAR(special) = 0;
    VAR(enemy_health) = cell(kHealth);
    VAR(enemy_power) = cell(kPower);
    VAR(temp_damage) = damage;
    VAR(enemy_penalty)[0][0] = VAR(temp_damage);
    VAR(enemy_penalty)[0][1] = cell(kDamageType);
    const SZVVar* hits[] = {&g_VAR_monster_hit01, &g_VAR_monster_hit02, &g_VAR_monster_hit03,
                            &g_VAR_monster_hit04, &g_VAR_monster_hit05};
    for (int i = 0; i < 5; ++i) ZVVar(self, *hits[i]) = cell(kFirstHit + i);
    VAR(enemy_telegraph) = L_empty;
    VAR(enemy_telegraph_fake) = L_empty;
    for (int i = 1; i <= 3; ++i) {
        VAR(flyaway)[i] = false;
        VAR(flyy)[i] = 0;
    }
    VAR(xx31) = 0;
    VAR(xx32) = 0;
    VAR(xx3now) = VAR(xx31);
    VAR(xx3time) = 100;
    VAR(xx3timemaks) = VAR(xx3time);
    VAR(enemy_reward) = L_empty;
    VAR(enemy_reward_type) = VAR(enemy_reward);
    VAR(enemy_reward_name) = L_empty;
    VAR(enemy_reward_image) = 0;
}

void vql_Object_nenm_xxx_custom_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEnemyCreate(self, other);
}
void vql_Object_nenm_xxx_custom_ext_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEnemyCreate(self, other);
}
void vql_Object_nenm_xxx_custom_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEnemySetUp(self, other, false);
}
void vql_Object_nenm_xxx_custom_ext_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEnemySetUp(self, other, true);
}
void vql_Object_nenm_xxx_custom_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEnemyDestroy(self, other);
}
void vql_Object_nenm_xxx_custom_ext_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEnemyDestroy(self, other);
}
