// The tooltip of what the pointer rests on in a fight: one of the three enemy statistics, or an
// action, whose block (by kind, in the files beside this one) writes the texts and previews the
// action's time. A code that matches no block, the empty one and lower-case ones included,
// changes nothing.
#include "game/actiondescs/actiondescs.h"

namespace actiondescs {
namespace {
using game_objects::_transl;

ZVLiteral L_enemy_apos_s_health("enemy's health");
ZVLiteral L_enemy_apos_s_damage("enemy's damage");
ZVLiteral L_enemy_apos_s_power("enemy's power");
ZVLiteral L_ダメージ("ダメージ");
ZVLiteral L_hash_所要時間_colon_sp("#所要時間: ");
ZVLiteral L_dmg_sp_slash_sp("dmg / ");
ZVLiteral L_t("t");

// The shortest time an action is shown and previewed with.
constexpr double kLeastTime = 10;
// The language whose damage lines take the Japanese words.
constexpr int32_t kJapanese = 1;
}  // namespace

ZVRValue Clamped(ZVRValue time) {
    if (time < kLeastTime) time = kLeastTime;
    return time;
}

Description::Description(ZVObjectBase* self, ZVObjectBase* other)
    : self(self),
      other(other),
      time_label(ZVAt(_transl, g_VAR_e00_text)[11]),
      after_time(ZVAt(_transl, g_VAR_e00_text)[10]) {}

ZVRValue Description::Cbt(int32_t row) const {
    return CALL(scrScript, row, GVAR(LOC_cbt));
}
ZVRValue Description::CbtJp(int32_t row) const {
    return CALL(scrScript_ext, row, GVAR(LOC_cbt), 1);
}
ZVRValue Description::San(int32_t row) const {
    return CALL(scrScript, row, GVAR(LOC_san));
}
ZVRValue Description::SanJp(int32_t row) const {
    return CALL(scrScript_ext, row, GVAR(LOC_san), 1);
}
ZVRValue Description::Add(int32_t row) const {
    return CALL(scrScript, row, GVAR(LOC_add));
}
ZVRValue Description::New(int32_t k) const {
    return ZVAt(_transl, g_VAR_combat_new)[k];
}
ZVRValue Description::Misc(int32_t k) const {
    return ZVAt(_transl, g_VAR_dec_misc)[k];
}

ZVRValue Description::Bracket(const ZVRValue& opener, const ZVRValue& time, const ZVRValue& closer) const {
    return opener + time_label + L_colon_sp + FUNC(string, time) + closer;
}

ZVRValue Description::Percent(const ZVRValue& chance) const {
    return FUNC(string, chance) + FUNC(string, GVAR(ouioui)) + L_percent;
}

bool Description::Japanese() const {
    return GVAR(language) == kJapanese;
}

ZVRValue Description::JapaneseWords() const {
    return L_ダメージ + L_hash_所要時間_colon_sp;
}

ZVRValue Description::DamageLine(const ZVRValue& damage, const ZVRValue& time, const ZVRValue& end) const {
    if (Japanese()) return FUNC(string, damage) + JapaneseWords() + FUNC(string, time) + end;
    return FUNC(string, damage) + L_dmg_sp_slash_sp + FUNC(string, time) + L_t + end;
}

ZVRValue Description::ChanceLine(const ZVRValue& chanceText) const {
    return Cbt(8) + L_colon_sp + chanceText;
}

ZVRValue Description::MeleeChance(const ZVRValue& base) const {
    return base - VAR(enemy_power) + VAR(my_exp_bonus) + 10 * GVAR(level) - 10 * GVAR(status_panic) -
           10 * GVAR(duvo_effect)[1];
}

void Description::Titles(const ZVRValue& jp, const ZVRValue& title) const {
    VAR(shown_jp) = jp;
    VAR(shown_double) = title;
}

void Description::Preview(const ZVRValue& time) const {
    CALL(newcombat_showme, time);
}

}  // namespace actiondescs

using namespace actiondescs;

ZVRValue& vql_Script_newcombat_movedesc(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue& code = arg[0];
    const Description d(self, other);
    if (code == L_enemy_apos_s_health) VAR(shown) = d.New(9);
    if (code == L_enemy_apos_s_damage) VAR(shown) = d.New(10);
    if (code == L_enemy_apos_s_power)
        VAR(shown) = d.New(11) + L_crlf_tab + d.Cbt(13) + L_sp +
                     FUNC(string, VAR(enemy_power) - 10 * GVAR(level)) + FUNC(string, GVAR(ouioui)) +
                     L_percent;
    DescribeEncounters(d, code);
    DescribeAbnormal(d, code);
    DescribeSpiritAndAllies(d, code);
    DescribeWeapons(d, code);
    DescribeManoeuvres(d, code);
    return result;
}
