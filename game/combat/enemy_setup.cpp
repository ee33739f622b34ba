// An enemy's set-up scripts, run by its Create event around newcombat_init: its data from the
// enemy table and its text records with the run's progress and difficulty, its reward, its
// skills that change the combat's rules, its background and the parameters of its art.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_combat("combat");
ZVLiteral L_stalker_1_enemy_power_95317f65("stalker 1: enemy power increased by 10");
ZVLiteral L_stalker_0_enemy_attack_dabc62a1("stalker 0: enemy attack increased by 1");
ZVLiteral L_HANDCUFFS_enemy_power_c31007f6("HANDCUFFS: enemy power lowered by 5");

using namespace game_objects;

// The health and damage bonuses by the number of solved mysteries. The table stops at five; a
// run that solved more keeps the bonuses of five.
constexpr int32_t kProgressHealth[] = {0, 1, 2, 4, 6, 6};
constexpr int32_t kProgressAttack[] = {0, 0, 0, 1, 1, 1};
constexpr int32_t kProgressRows = 6;

// The hard difficulty, the easiest one, the old god who strengthens enemies, the backstory that
// weakens them, the console build.
constexpr int32_t kHardDifficulty = 3, kEasiestDifficulty = 4, kStrongGod = 2, kGentleBackstory = 8,
                  kConsolePlatform = 1;
// The enemy whose skill dresses for the female investigator, and her portrait.
constexpr int32_t kFemaleGender = 1, kFemalePortrait = 155;

//> <sprite>[<k>][0] = a<k + 1>; <sprite>[<k>][1] = b<k + 1>; <sprite>[<k>][2] = t<k + 1>;  // k = 0 to 2
//> <sprite>[<k>][3] = a<k + 1>; <timer>[<k>] = t<k + 1>;  // k = 0 to 2
void ArtRows(ZVObjectBase* self, ZVLocalArgs& arg, const SZVVar& sprite, const SZVVar& timer) {
    for (int k = 0; k < 3; k++) {
        ZVVar(self, sprite)[k][0] = arg[3 * k];
        ZVVar(self, sprite)[k][1] = arg[3 * k + 1];
        ZVVar(self, sprite)[k][2] = arg[3 * k + 2];
    }
    for (int k = 0; k < 3; k++) {
        ZVVar(self, sprite)[k][3] = arg[3 * k];
        ZVVar(self, timer)[k] = arg[3 * k + 2];
    }
}

//> <layer>1 = x1; <layer>2 = x2; <layer>now = <layer>1; <layer>time = t; <layer>timemaks = <layer>time;
void SwayParameters(ZVObjectBase* self, ZVLocalArgs& arg, const SZVVar& first, const SZVVar& second,
                    const SZVVar& now, const SZVVar& time, const SZVVar& period) {
    ZVVar(self, first) = arg[0];
    ZVVar(self, second) = arg[1];
    ZVVar(self, now) = ZVVar(self, first);
    ZVVar(self, time) = arg[2];
    ZVVar(self, period) = ZVVar(self, time);
}
//> switch (global.mysteries) { case <row>: temp_health = <health>; temp_attack = <attack>; break; }
//>     // each row of kProgressHealth and kProgressAttack, the last row for more solved mysteries
void ProgressBonuses(ZVObjectBase* self) {
    int32_t solved = ZVInt(GVAR(mysteries));
    if (solved >= 0) {
        int32_t row = solved < kProgressRows ? solved : kProgressRows - 1;
        VAR(temp_health) = kProgressHealth[row];
        VAR(temp_attack) = kProgressAttack[row];
    }
}

void StillArt(ZVObjectBase* self) {
    for (int k = 1; k <= 3; k++) {
        VAR(flyaway)[k] = false;
        VAR(flyy)[k] = 0;
    }
    VAR(xx31) = 0;
    VAR(xx32) = 0;
    VAR(xx3now) = VAR(xx31);
    VAR(xx3time) = 100;
    VAR(xx3timemaks) = VAR(xx3time);
}
}  // namespace

//> function newcombat_myinit(can_run, special, dealt_status, dealt_type) {
ZVRValue& vql_Script_newcombat_myinit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    //> var hard = global.difficulty == 3 ? 1 : 0, easiest = global.difficulty == 4;
    //> custom_art = 0; custom = false; active = 1;
    //> can_run = argument0; special = argument1;
    //> global.check_enemy[my_number][0] = "yes";
    ZVRValue hard = GVAR(difficulty) == kHardDifficulty ? 1 : 0;
    bool easiest = GVAR(difficulty) == kEasiestDifficulty;
    VAR(custom_art) = 0;
    VAR(custom) = false;
    VAR(active) = 1;
    VAR(can_run) = arg[0];
    VAR(special) = arg[1];
    GVAR(check_enemy)[VAR(my_number)][0] = L_yes;
    //> if (argument_count > 3) { dealt_status = argument2; dealt_type = argument3; }
    //> else { dealt_status = ""; dealt_type = "nothing"; }
    if (argc > 3) {
        VAR(dealt_status) = arg[2];
        VAR(dealt_type) = arg[3];
    } else {
        VAR(dealt_status) = L_empty;
        VAR(dealt_type) = L_nothing;
    }
    VAR(enemy_type) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][6];
    VAR(enemy_name) = VAR(my_card_setup)[0];
    VAR(enemy_intro) = VAR(my_card_setup)[1];
    VAR(monster_skill_name) = VAR(my_card_setup)[2];
    //> <the progress bonuses>
    ProgressBonuses(self);
    //> temp_attack += global.custMys_damagereceive;
    //> if (my_card == _transl.e87 && global.mystery_trigger[3] == 0) temp_attack -= 1;
    //> var god = global.chosen_god == 2 ? 1 : 0, frenzy = global.status_bloodfrenzy == 1 ? 1 : 0;
    VAR(temp_attack) += GVAR(custMys_damagereceive);
    if (VAR(my_card) == ZVAt(_transl, g_VAR_e87) && GVAR(mystery_trigger)[3] == 0) VAR(temp_attack) -= 1;
    ZVRValue god = GVAR(chosen_god) == kStrongGod ? 1 : 0;
    ZVRValue frenzy = GVAR(status_bloodfrenzy) == 1 ? 1 : 0;
    VAR(enemy_health) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][1] + VAR(temp_health);
    VAR(enemy_power) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][2];
    //> if (enemy_type == "human") {
    //>     if (global.status_stalker > 0) { enemy_power += 10; show_debug_message("stalker 1: enemy power increased by 10"); }
    //>     if (global.status_stalker > 1) { temp_attack += 1; show_debug_message("stalker 0: enemy attack increased by 1"); }
    //>     if (global.item_handcuffs > 0) { enemy_power -= 5; show_debug_message("HANDCUFFS: enemy power lowered by 5"); }
    //> }
    if (VAR(enemy_type) == L_human) {
        if (GVAR(status_stalker) > 0) {
            VAR(enemy_power) += 10;
            ZVVQL_show_debug_message(L_stalker_1_enemy_power_95317f65);
        }
        if (GVAR(status_stalker) > 1) {
            VAR(temp_attack) += 1;
            ZVVQL_show_debug_message(L_stalker_0_enemy_attack_dabc62a1);
        }
        if (GVAR(item_handcuffs) > 0) {
            VAR(enemy_power) -= 5;
            ZVVQL_show_debug_message(L_HANDCUFFS_enemy_power_c31007f6);
        }
    }
    VAR(enemy_power) += GVAR(townstatus_bloodmoon);
    ZVRValue plush = GVAR(item_sml_name) == ZVAt(_transl, g_VAR_trnsl_aikosplush)[0] ? 1 : 0;
    VAR(temp_damage) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][3] + GVAR(status_burn) + VAR(temp_attack) + god +
                       hard - GVAR(ritual_protectivecarvings) + frenzy - plush;
    //> if (global.duvo_effect[0] > 0 && temp_damage > 1) temp_damage -= 1;
    //> if (global.ally_kana > 0 && temp_damage > 1) temp_damage -= 1;
    //> if (global.backstory == 8 && temp_damage > 1) temp_damage -= 1;
    //> if (easiest && temp_damage > 1) temp_damage -= 1;
    //> if (temp_damage < 1) temp_damage = 1;
    if (GVAR(duvo_effect)[0] > 0 && VAR(temp_damage) > 1) VAR(temp_damage) -= 1;
    if (GVAR(ally_kana) > 0 && VAR(temp_damage) > 1) VAR(temp_damage) -= 1;
    if (GVAR(backstory) == kGentleBackstory && VAR(temp_damage) > 1) VAR(temp_damage) -= 1;
    if (easiest && VAR(temp_damage) > 1) VAR(temp_damage) -= 1;
    if (VAR(temp_damage) < 1) VAR(temp_damage) = 1;
    GVAR(ritual)[1][0] = false;
    for (int k = 1; k <= 5; k++) VAR(temp_ritual)[k] = 0;
    VAR(enemy_penalty)[0][0] = VAR(temp_damage);
    VAR(enemy_penalty)[0][1] = ZVAt(dtb, g_VAR_db)[VAR(my_number)][4];
    //> monster_hit01 = my_card[1]; monster_hit02 = my_card[2]; monster_hit03 = my_card[3];
    //> monster_hit04 = my_card[4]; monster_hit05 = my_card[5];
    //> enemy_telegraph = my_card_telegraph[0]; enemy_telegraph_fake = my_card_telegraph[1];
    CALL(newcombat_hits_ext);
    //> <the art still: no layer flies away, layer 3 does not sway>
    StillArt(self);
    for (int k = 1; k <= 5; k++) {
        if (GVAR(lighthouse_enemy)[k] == L_empty) {
            GVAR(lighthouse_enemy)[k] = VAR(enemy_name);
            break;
        }
    }
    //> if (global.target_platform == 1 && obj_Xbox_Controller.xbox_login == true) {
    //>     for (var i = 0; i < xboxlive_get_user_count(); i++) user_id[i] = xboxlive_get_user(i);
    //>     xboxlive_set_rich_presence(user_id[0], true, "combat");
    //> }
    if (GVAR(target_platform) == kConsolePlatform && ZVAt(obj_Xbox_Controller, g_VAR_xbox_login) == true) {
        for (int i = 0; i < FUNC(xboxlive_get_user_count); i++) VAR(user_id)[i] = FUNC(xboxlive_get_user, i);
        FUNC(xboxlive_set_rich_presence, VAR(user_id)[0], true, L_combat);
    }
    return result;
}

//> function newcombat_escape(can_run) { can_run = argument0; }
ZVRValue& vql_Script_newcombat_escape(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(can_run) = arg[0];
    return result;
}

//> function newcombat_special(special) { special = argument0; }
ZVRValue& vql_Script_newcombat_special(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(special) = arg[0];
    return result;
}

//> function newcombat_rewardsystem(kind, name, image, alt_kind, alt_name, alt_image) {
//>     enemy_exp = dtb.db[my_number][5];
//>     var finders = 0;
//>     if (global.ally_dog > 0) finders += 1;
//>     if (global.upgrade_pickpocket > 0) finders += 1;
//>     if (finders > 0) newcombat_reward_ext(alt_kind, alt_name, alt_image);
//>     else newcombat_reward_ext(kind, name, image);
//> }
ZVRValue& vql_Script_newcombat_rewardsystem(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    VAR(enemy_exp) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][5];
    int finders = 0;
    if (GVAR(ally_dog) > 0) finders += 1;
    if (GVAR(upgrade_pickpocket) > 0) finders += 1;
    if (finders > 0)
        CALL(newcombat_reward_ext, arg[3], arg[4], arg[5]);
    else
        CALL(newcombat_reward_ext, arg[0], arg[1], arg[2]);
    return result;
}

//> function newcombat_reward_ext(kind, name, image) {
//>     enemy_exp = dtb.db[my_number][5];
//>     newcombat_reward(enemy_exp, kind, name, image);
//> }
ZVRValue& vql_Script_newcombat_reward_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    VAR(enemy_exp) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][5];
    CALL(newcombat_reward, VAR(enemy_exp), arg[0], arg[1], arg[2]);
    return result;
}

//> function newcombat_reward(exp, kind, name, image) {
//>     enemy_exp = exp;
//>     enemy_reward = kind;
//>     enemy_reward_type = enemy_reward;
//>     enemy_reward_name = name;
//>     enemy_reward_image = image;
//> }
ZVRValue& vql_Script_newcombat_reward(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    VAR(enemy_exp) = arg[0];
    VAR(enemy_reward) = arg[1];
    VAR(enemy_reward_type) = VAR(enemy_reward);
    VAR(enemy_reward_name) = arg[2];
    VAR(enemy_reward_image) = arg[3];
    return result;
}

//> function newcombat_init_skills() {
//>     if (monster_skill_name == _transl.e20_setup[2]) {
//>         if (global.character_gender == 1 || global.char_portrait == 155) {
//>             log(_transl.e20[8]);
//>             enemy_penalty[0][1] = "ALL";
//>         }
//>     }
//>     if (monster_skill_name == _transl.e17_setup[2]) can_run = 0;
//> }
ZVRValue& vql_Script_newcombat_init_skills(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e20_setup)[2]) {
        if (GVAR(character_gender) == kFemaleGender || GVAR(char_portrait) == kFemalePortrait) {
            CALL(log, ZVAt(_transl, g_VAR_e20)[8]);
            VAR(enemy_penalty)[0][1] = L_ALL;
        }
    }
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e17_setup)[2]) VAR(can_run) = 0;
    return result;
}

//> function newcombat_background(frame) { my_background = argument0; }
ZVRValue& vql_Script_newcombat_background(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(my_background) = arg[0];
    return result;
}

//> function newcombat_whichally() {}
ZVRValue& vql_Script_newcombat_whichally(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

//> function newcombat_sprite(a1, b1, t1, a2, b2, t2, a3, b3, t3) { <the rows of enemy_sprite and sprite_timer> }
ZVRValue& vql_Script_newcombat_sprite(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(9);
    result = ZVRValue();
    ArtRows(self, arg, g_VAR_enemy_sprite, g_VAR_sprite_timer);
    return result;
}

//> function newcombat_specialsprite_ext(a1, b1, t1, a2, b2, t2, a3, b3, t3) {
//>     <the rows of enemy_specialsprite and specialsprite_timer>
//> }
ZVRValue& vql_Script_newcombat_specialsprite_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(9);
    result = ZVRValue();
    ArtRows(self, arg, g_VAR_enemy_specialsprite, g_VAR_specialsprite_timer);
    return result;
}

//> function newcombat_specialsprite(a, b, t) {
//>     enemy_specialsprite[0][0] = a; enemy_specialsprite[0][1] = b; enemy_specialsprite[0][2] = t;
//>     enemy_specialsprite[0][3] = a; specialsprite_timer[0] = t;
//> }
ZVRValue& vql_Script_newcombat_specialsprite(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    VAR(enemy_specialsprite)[0][0] = arg[0];
    VAR(enemy_specialsprite)[0][1] = arg[1];
    VAR(enemy_specialsprite)[0][2] = arg[2];
    VAR(enemy_specialsprite)[0][3] = arg[0];
    VAR(specialsprite_timer)[0] = arg[2];
    return result;
}

//> function newcombat_move(x1, x2, t) { <the sway of layer 1> }
ZVRValue& vql_Script_newcombat_move(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    SwayParameters(self, arg, g_VAR_xx11, g_VAR_xx12, g_VAR_xx1now, g_VAR_xx1time, g_VAR_xx1timemaks);
    return result;
}

//> function newcombat_move_layer2(x1, x2, t) { <the sway of layer 2> }
ZVRValue& vql_Script_newcombat_move_layer2(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    SwayParameters(self, arg, g_VAR_xx21, g_VAR_xx22, g_VAR_xx2now, g_VAR_xx2time, g_VAR_xx2timemaks);
    return result;
}

// The older set-up family of four enemies. It sets no `active`, `custom`, `custom_art`, fly-away
// or layer-3 sway, which the encounter's Step reads: newcombat_enemyinit gives them the values
// newcombat_myinit gives, so these enemies' fights run like the others.
//> function newcombat_enemyinit() {
//>     enemy_type = dtb.db[my_number][6];
//>     enemy_name = my_card_setup[0];
//>     enemy_intro = my_card_setup[1];
//>     <the progress bonuses>
//>     enemy_health = dtb.db[my_number][1] + temp_health;
//>     enemy_power = dtb.db[my_number][2];
//>     temp_damage = dtb.db[my_number][3] + global.status_burn + temp_attack;
//>     if (global.ally_kana > 0 && temp_damage > 1) temp_damage -= 1;
//>     enemy_penalty[0][0] = temp_damage;
//>     enemy_penalty[0][1] = dtb.db[my_number][4];
//> }
ZVRValue& vql_Script_newcombat_enemyinit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(custom_art) = 0;
    VAR(custom) = false;
    VAR(active) = 1;
    StillArt(self);
    VAR(enemy_type) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][6];
    VAR(enemy_name) = VAR(my_card_setup)[0];
    VAR(enemy_intro) = VAR(my_card_setup)[1];
    ProgressBonuses(self);
    VAR(enemy_health) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][1] + VAR(temp_health);
    VAR(enemy_power) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][2];
    VAR(temp_damage) = ZVAt(dtb, g_VAR_db)[VAR(my_number)][3] + GVAR(status_burn) + VAR(temp_attack);
    if (GVAR(ally_kana) > 0 && VAR(temp_damage) > 1) VAR(temp_damage) -= 1;
    VAR(enemy_penalty)[0][0] = VAR(temp_damage);
    VAR(enemy_penalty)[0][1] = ZVAt(dtb, g_VAR_db)[VAR(my_number)][4];
    return result;
}

//> function newcombat_enemyinit_ext(name, type, intro, health, penalty, power, amount, target) {
//>     enemy_name = name; enemy_type = type; enemy_intro = intro; enemy_health = health;
//>     enemy_penalty = penalty; enemy_power = power;
//>     enemy_penalty[0][0] = amount; enemy_penalty[0][1] = target;
//> }
ZVRValue& vql_Script_newcombat_enemyinit_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(8);
    result = ZVRValue();
    VAR(enemy_name) = arg[0];
    VAR(enemy_type) = arg[1];
    VAR(enemy_intro) = arg[2];
    VAR(enemy_health) = arg[3];
    VAR(enemy_penalty) = arg[4];
    VAR(enemy_power) = arg[5];
    VAR(enemy_penalty)[0][0] = arg[6];
    VAR(enemy_penalty)[0][1] = arg[7];
    return result;
}

//> function newcombat_hits_ext() { <the hit lines from my_card, the telegraph from my_card_telegraph> }
ZVRValue& vql_Script_newcombat_hits_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(newcombat_hits, VAR(my_card)[1], VAR(my_card)[2], VAR(my_card)[3], VAR(my_card)[4], VAR(my_card)[5],
         VAR(my_card_telegraph)[0], VAR(my_card_telegraph)[1]);
    return result;
}

//> function newcombat_hits(hit1, hit2, hit3, hit4, hit5, telegraph, fake) {
//>     monster_hit01 = hit1; monster_hit02 = hit2; monster_hit03 = hit3; monster_hit04 = hit4; monster_hit05 = hit5;
//>     enemy_telegraph = telegraph; enemy_telegraph_fake = fake;
//> }
ZVRValue& vql_Script_newcombat_hits(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(7);
    result = ZVRValue();
    VAR(monster_hit01) = arg[0];
    VAR(monster_hit02) = arg[1];
    VAR(monster_hit03) = arg[2];
    VAR(monster_hit04) = arg[3];
    VAR(monster_hit05) = arg[4];
    VAR(enemy_telegraph) = arg[5];
    VAR(enemy_telegraph_fake) = arg[6];
    return result;
}

//> function newcombat_skill_ext() { monster_skill_name = my_card_setup[2]; }
ZVRValue& vql_Script_newcombat_skill_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(monster_skill_name) = VAR(my_card_setup)[2];
    return result;
}

//> function newcombat_skill(name, text) { monster_skill_name = name; }
ZVRValue& vql_Script_newcombat_skill(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    VAR(monster_skill_name) = arg[0];
    return result;
}

//> function newcombat_status(dealt_status, dealt_type) { dealt_status = argument0; dealt_type = argument1; }
ZVRValue& vql_Script_newcombat_status(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    VAR(dealt_status) = arg[0];
    VAR(dealt_type) = arg[1];
    return result;
}

//> function enemy_cardview_ini(n) {
//>     card_number = n;
//>     global.check_enemy[card_number][0] = "yes";
//> }
ZVRValue& vql_Script_enemy_cardview_ini(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(card_number) = arg[0];
    GVAR(check_enemy)[VAR(card_number)][0] = L_yes;
    return result;
}
