// The gossip card's four talks with the student at a slot (self is the card, whose `whoin` maps a
// slot to the student's number on the roster lists of `overload`): asking to join, which takes
// charisma of at least the student's recruitment less their spook and fewer than three allies;
// intimidating, which takes a score of 100 and costs 5 doom and the student when it fails; asking
// about them; and telling a story, which spends 5 experience for 10 spook.
#include "game/gossip/gossip.h"

namespace {
ZVLiteral L_rparen_hash(")#");
// The Japanese lines of the info.
ZVLiteral L_あなたに気づいた("あなたに気づいた");
ZVLiteral L_がにこっと笑う_u3002("がにこっと笑う。");
ZVLiteral L_が手を振っている_u3002("が手を振っている。");
ZVLiteral L_は_u3001_ペンを何度もバラしては組み立て直している_u3002(
    "は、ペンを何度もバラしては組み立て直している。");
ZVLiteral L_は授業が始まるのを待っている_u3002("は授業が始まるのを待っている。");
ZVLiteral L_は雲を見つめていた_u3002_頭みたいな形の雲だ_u2026("は雲を見つめていた。頭みたいな形の雲だ…");
ZVLiteral L_は_うずまき_を題材としたホラー漫画を読んでいる_0546128f(
    "は｢うずまき｣を題材としたホラー漫画を読んでいる。");
ZVLiteral L_は_u3001_あまりの恐怖に震えている_u3002("は、あまりの恐怖に震えている。");
ZVLiteral L_は緊張しているようだ_u3002("は緊張しているようだ。");
ZVLiteral L_の様子がおかしい_u2026("の様子がおかしい…");
ZVLiteral L_はリラックスしているようだ_u3002("はリラックスしているようだ。");
ZVLiteral L_は元気そうだ_u3002("は元気そうだ。");

constexpr int32_t kPerkSmall = 221;  // o_perk_small: the run screen's allies-and-perks card
constexpr int kRunScreenOffset = 57;
constexpr int kMaxAllies = 3;
constexpr int kJumpPixels = 4;
constexpr double kScoreNeeded = 100;
constexpr int kFailDoom = 5;
constexpr int kWeaponBonus = 20;
constexpr int kStoryCost = 5;
constexpr int kStorySpook = 10;
constexpr int kJapanese = 1;
// The outfit and investigator of the intimidation's achievement.
constexpr int kAchievementOutfit = 22;
constexpr int kAchievementPortrait = 158;

// The roster list `list` at the student of slot `position`.
ZVRValue Roster(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& list, const ZVRValue& position) {
    return FUNC(ds_list_find_value, ZVAt(game_objects::overload, list),
                FUNC(ds_list_find_value, VAR(whoin), position));
}

ZVRValue Student(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& position) {
    return FUNC(ds_list_find_value, VAR(whoin), position);
}

ZVRValue Gossip(const SZVVar& array, int i) {
    return ZVAt(game_objects::_transl, array)[i];
}

void Show(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& text) {
    VAR(my_text) = text;
    VAR(my_length) = FUNC(string_length, VAR(my_text));
    VAR(length) = 0;
}

// The student leaves the card as an ally card on the run screen, with its log line.
void Join(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& position, const ZVRValue& suffix) {
    //> ds_list_set(overload.student_taken, s, 1); a = instance_create(o_newgod.x + 57, 0, o_perk_small);
    FUNC(ds_list_set, ZVAt(game_objects::overload, g_VAR_student_taken), Student(self, other, position), 1);
    VAR(a) = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + kRunScreenOffset, 0, kPerkSmall);
    //> a.spell_name = ds_list_find_value(overload.student_name, s);
    ZVAt(VAR(a), g_VAR_spell_name) = Roster(self, other, g_VAR_student_name, position);
    //> log(_transl.popup_newcard[2] + " " + a.spell_name + suffix);
    CALL(log, Gossip(g_VAR_popup_newcard, 2) + L_sp + ZVAt(VAR(a), g_VAR_spell_name) + suffix);
}

ZVRValue Suffix() {
    return GVAR(language) == kJapanese ? ZVRValue(L_empty) : ZVRValue(L_bang);
}
}  // namespace

//> function gossip_recruit(position) {
ZVRValue& vql_Script_gossip_recruit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue suffix = Suffix();
    VAR(thing_pressed) = L_empty;
    //> if (global.charisma >= recruitment - spook && global.allies < 3) {
    if (GVAR(charisma) >= Roster(self, other, g_VAR_student_recruitment, arg[0]) -
                              Roster(self, other, g_VAR_student_spook, arg[0]) &&
        GVAR(allies) < kMaxAllies) {
        //> my_text = _transl.gossip_ui[choose(4, 5)]; <join>; my_length = string_length(my_text); length = 0;
        Show(self, other, Gossip(g_VAR_gossip_ui, ZVInt(ZVChoose(4, 5))));
        Join(self, other, arg[0], suffix);
    } else {
        VAR(yy)[arg[0]] = kJumpPixels;
        VAR(thing_pressed) = L_empty;
        Show(self, other, Gossip(g_VAR_gossip_ui, ZVInt(ZVChoose(1, 2, 3))));
    }
    return result;
}

//> function gossip_force(position) {
ZVRValue& vql_Script_gossip_force(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue suffix = Suffix();
    VAR(weapon_val) = GVAR(item_eq_name) != L_No_Weapon ? kWeaponBonus : 0;
    //> intimidation_value = global.strength * 2 + global.dexterity * 1.5 + weapon_val + global.doom * 1.1 + spook;
    VAR(intimidation_value) = GVAR(strength) * 2 + GVAR(dexterity) * 1.5 + VAR(weapon_val) +
                              GVAR(doom) * 1.1 + Roster(self, other, g_VAR_student_spook, arg[0]);
    VAR(thing_pressed) = L_empty;
    //> var score = "(" + _transl.trnsl_add_gossip[41] + ": " + string(intimidation_value) + ")#";
    const ZVRValue score = L_lparen + Gossip(g_VAR_trnsl_add_gossip, 41) + L_colon_sp +
                           FUNC(string, VAR(intimidation_value)) + L_rparen_hash;
    if (VAR(intimidation_value) >= kScoreNeeded) {
        if (GVAR(cloth) == kAchievementOutfit && GVAR(char_portrait) == kAchievementPortrait &&
            GVAR(achiev)[2][2] == L_empty)
            CALL(achievement_unlock, 2, 2);
        Show(self, other, score + Gossip(g_VAR_trnsl_add_gossip, 42));
        Join(self, other, arg[0], suffix);
    } else {
        VAR(yy)[arg[0]] = kJumpPixels;
        VAR(thing_pressed) = L_empty;
        Show(self, other, score + Gossip(g_VAR_trnsl_add_gossip, 43));
        CALL(doom_add, kFailDoom);
        FUNC(ds_list_set, ZVAt(game_objects::overload, g_VAR_student_taken), Student(self, other, arg[0]), 1);
    }
    return result;
}

//> function gossip_info(position) {
ZVRValue& vql_Script_gossip_info(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue name = FUNC(string, Roster(self, other, g_VAR_student_realname, arg[0]));
    VAR(thing_pressed) = L_empty;
    VAR(length) = 0;
    const bool japanese = GVAR(language) == kJapanese;
    //> if (global.charisma >= recruitment) part1 = <name + " " + info_gossip[choose(0, 1)], or the Japanese lines>
    if (GVAR(charisma) >= Roster(self, other, g_VAR_student_recruitment, arg[0])) {
        if (japanese)
            VAR(part1) =
                ZVChoose(L_あなたに気づいた + name + L_がにこっと笑う_u3002, name + L_が手を振っている_u3002);
        else
            VAR(part1) = name + L_sp + Gossip(g_VAR_info_gossip, ZVInt(ZVChoose(0, 1)));
    } else {
        if (japanese)
            VAR(part1) = ZVChoose(name + L_は_u3001_ペンを何度もバラしては組み立て直している_u3002,
                                  name + L_は授業が始まるのを待っている_u3002,
                                  name + L_は雲を見つめていた_u3002_頭みたいな形の雲だ_u2026,
                                  name + L_は_うずまき_を題材としたホラー漫画を読んでいる_0546128f);
        else
            VAR(part1) = name + L_sp + Gossip(g_VAR_info_gossip, ZVInt(ZVChoose(2, 3, 4, 5)));
    }
    //> part2 = <by spook: above 10 mood_gossip[4], exactly 10 mood_gossip[choose(2, 3)], else mood_gossip[choose(0, 1)]; or the Japanese lines>
    const double spook = ZVReal(Roster(self, other, g_VAR_student_spook, arg[0]));
    if (spook > kStorySpook)
        VAR(part2) =
            japanese ? name + L_は_u3001_あまりの恐怖に震えている_u3002 : Gossip(g_VAR_mood_gossip, 4);
    else if (spook == kStorySpook)
        VAR(part2) = japanese ? name + ZVChoose(L_は緊張しているようだ_u3002, L_の様子がおかしい_u2026)
                              : Gossip(g_VAR_mood_gossip, ZVInt(ZVChoose(2, 3)));
    else
        VAR(part2) = japanese ? name + ZVChoose(L_はリラックスしているようだ_u3002, L_は元気そうだ_u3002)
                              : Gossip(g_VAR_mood_gossip, ZVInt(ZVChoose(0, 1)));
    VAR(my_text) = VAR(part1) + L_hash + VAR(part2);
    VAR(my_length) = FUNC(string_length, VAR(my_text));
    return result;
}

//> function gossip_story(position) {
ZVRValue& vql_Script_gossip_story(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(thing_pressed) = L_empty;
    VAR(length) = 0;
    if (GVAR(experience) < kStoryCost) {
        VAR(my_text) = Gossip(g_VAR_trnsl_add_gossip, 39);
    } else {
        //> ds_list_set(overload.student_spook, s, spook + 10); global.experience -= 5;
        FUNC(ds_list_set, ZVAt(game_objects::overload, g_VAR_student_spook), Student(self, other, arg[0]),
             Roster(self, other, g_VAR_student_spook, arg[0]) + kStorySpook);
        GVAR(experience) -= kStoryCost;
        VAR(my_text) = FUNC(string, Roster(self, other, g_VAR_student_realname, arg[0])) + L_sp +
                       Gossip(g_VAR_trnsl_add_gossip, 40);
    }
    VAR(my_length) = FUNC(string_length, VAR(my_text));
    return result;
}
