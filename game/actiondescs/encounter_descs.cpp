// The tooltips of the actions only some encounters, items or situations offer: the special moves
// of the janitor, the dream devourer, the horrible old man, the gardener, the nameless horror, the
// fertility goddess and the school; the offering and the strikes against ghosts; the run one old
// god allows; the notice against a massive enemy; the clap and the bow.
#include "game/actiondescs/actiondescs.h"

namespace actiondescs {
namespace {
using game_objects::_transl;

ZVLiteral L_DUDE1("DUDE1");
ZVLiteral L_DUDE2("DUDE2");
ZVLiteral L_DUDE3("DUDE3");
ZVLiteral L_NO_CASH("NO CASH");
ZVLiteral L_RUN_ATORASU("RUN ATORASU");
ZVLiteral L_ENEMY_MASSIVE("ENEMY MASSIVE");
ZVLiteral L_SACRIFICE_GUEST("SACRIFICE GUEST");
ZVLiteral L_UNPLUG("UNPLUG");
ZVLiteral L_BREAK_IN_CAR("BREAK IN CAR");
ZVLiteral L_SHIROPROTECT("SHIROPROTECT");
ZVLiteral L_NEEDAXE("NEEDAXE");
ZVLiteral L_AXEPLANTS("AXEPLANTS");
ZVLiteral L_SHIROCONTINUE("SHIROCONTINUE");
ZVLiteral L_SHIROWHATS("SHIROWHATS");
ZVLiteral L_MANHOLE_WITHOUT_CROWBAR("MANHOLE WITHOUT CROWBAR");
ZVLiteral L_MANHOLE_WITH_CROWBAR("MANHOLE WITH CROWBAR");
ZVLiteral L_JANITOR_BURN("JANITOR BURN");
ZVLiteral L_ATTACK_THE_TEACHER("ATTACK THE TEACHER");
ZVLiteral L_comma_sp(", ");
ZVLiteral L_rbracket_crlf_tab_dash("]\r\n\t-");
ZVLiteral L_dash_crlf2_tab("-\r\n\r\n\t");

// The chalk's bonus to the strikes against ghosts.
constexpr int32_t kChalkBonus = 2;

// An action of the common shape: titles of combat text row `title`, the bracket after "#[", an
// empty line, the text row, the preview.
void Common(const Description& d, const ZVRValue& cost, int32_t title, int32_t text) {
    ZVObjectBase* self = d.self;
    ZVRValue move_time = Clamped(cost);
    d.Titles(d.CbtJp(title), d.Cbt(title));
    VAR(shown) = d.Cbt(title) + d.Bracket(L_hash_lbracket, move_time, L_rbracket_hash2) + d.Cbt(text);
    d.Preview(move_time);
}

// A title with its text after a comma, and no time.
void Notice(const Description& d, int32_t title, int32_t text) {
    ZVObjectBase* self = d.self;
    d.Titles(d.CbtJp(title), d.Cbt(title));
    VAR(shown) = d.Cbt(title) + L_comma_sp + d.Cbt(text);
}

// The manholes and the fire: the bracket after "\r\n\t[", the text after it, the text row.
void Fire(const Description& d, const ZVRValue& cost, int32_t title, int32_t text) {
    ZVObjectBase* self = d.self;
    ZVRValue move_time = Clamped(cost);
    d.Titles(d.CbtJp(title), d.Cbt(title));
    VAR(shown) = d.Cbt(title) + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket) + d.after_time +
                 L_crlf2_tab + d.Cbt(text);
    d.Preview(move_time);
}

// 2 with the chalk in the small-item slot, else 0.
ZVRValue ChalkBonus() {
    ZVRValue chalk_bonus = 0;
    if (GVAR(item_sml_name) == ZVAt(_transl, g_VAR_trnsl_ayakaschalk)[0]) chalk_bonus = kChalkBonus;
    return chalk_bonus;
}

// "SEVER" and "SVR KICK": the shared title and text, the line between hyphens, the number.
void Sever(const Description& d, const ZVRValue& cost, const ZVRValue& between, const ZVRValue& number) {
    ZVObjectBase* self = d.self;
    ZVObjectBase* other = d.other;
    ZVRValue move_time = Clamped(cost);
    d.Titles(d.CbtJp(31), d.Cbt(31));
    VAR(shown) = d.Cbt(31) + d.Bracket(L_hash_lbracket, move_time, L_rbracket_crlf_tab_dash) + between +
                 L_dash_crlf2_tab + d.Cbt(32) + L_sp + FUNC(string, number) + L_sp + d.Cbt(2);
    d.Preview(move_time);
}
}  // namespace

void DescribeEncounters(const Description& d, const ZVRValue& code) {
    ZVObjectBase* self = d.self;
    ZVObjectBase* other = d.other;
    if (code == L_PRIEST) {
        ZVRValue move_time = Clamped(70);
        d.Titles(d.CbtJp(1), d.Cbt(1));
        ZVRValue number = 1 + FUNC(floor, GVAR(perception) / 3) + FUNC(floor, GVAR(strength) / 4);
        VAR(shown) = d.Cbt(1) + d.Bracket(L_hash_lbracket, move_time, L_rbracket_hash2) + d.Cbt(3) + L_sp +
                     FUNC(string, number) + L_sp + d.Cbt(2);
        d.Preview(move_time);
    }
    if (code == L_DUDE1) Notice(d, 151, 152);
    if (code == L_DUDE2) Notice(d, 153, 154);
    if (code == L_DUDE3) Notice(d, 155, 156);
    if (code == L_OFFERING) {
        ZVRValue chalk_bonus = ChalkBonus();
        ZVRValue move_time = Clamped(105 * VAR(action_spiritual));
        d.Titles(d.CbtJp(27), d.Cbt(27));
        VAR(shown) = d.Cbt(27) + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket_hash2) + d.Cbt(28) +
                     L_sp + FUNC(string, 1 + GVAR(knowledge) + chalk_bonus) + L_sp + d.Cbt(2) + L_hash +
                     d.Cbt(29);
        d.Preview(move_time);
    }
    if (code == L_NO_CASH) {
        d.Titles(L_empty, L_empty);
        VAR(shown) = d.Cbt(30);
    }
    if (code == L_SEVER) {
        ZVRValue chalk_bonus = ChalkBonus();
        Sever(d, VAR(attack_timer) * VAR(action_spiritual), FUNC(string, GVAR(item_eq_name)),
              chalk_bonus + FUNC(floor, GVAR(item_eq_damage) / 2) + FUNC(floor, GVAR(knowledge) / 4) + 1);
    }
    if (code == L_SVR_KICK) {
        ZVRValue chalk_bonus = ChalkBonus();
        Sever(d, 55 * VAR(action_spiritual), d.Cbt(33), chalk_bonus + 1 + FUNC(floor, GVAR(knowledge) / 4));
    }
    if (code == L_RUN_ATORASU) VAR(shown) = d.Cbt(34);
    if (code == L_ENEMY_MASSIVE) VAR(shown) = d.Cbt(35);
    if (code == L_SACRIFICE_GUEST) Common(d, 120, 36, 37);
    if (code == L_UNPLUG) {
        ZVRValue move_time = Clamped(190);
        d.Titles(d.CbtJp(38), d.Cbt(38));
        VAR(shown) = d.Cbt(38) + L_hash + d.Cbt(39);
        d.Preview(move_time);
    }
    if (code == L_BREAK_IN_CAR) Common(d, 105, 59, 60);
    if (code == L_SHIROPROTECT) Common(d, 110, 61, 62);
    if (code == L_NEEDAXE) {
        d.Titles(d.CbtJp(63), d.Cbt(63));
        VAR(shown) = d.Cbt(64);
    }
    if (code == L_AXEPLANTS) Common(d, 160, 65, 66);
    if (code == L_SHIROCONTINUE) Common(d, 90, 67, 68);
    if (code == L_SHIROWHATS) Common(d, 150, 69, 70);
    if (code == L_BOW) Common(d, 30 * VAR(action_spiritual), 117, 118);
    if (code == L_CLAP) Common(d, 30 * VAR(action_spiritual), 119, 118);
    if (code == L_MANHOLE_WITHOUT_CROWBAR) Fire(d, 120, 128, 129);
    if (code == L_MANHOLE_WITH_CROWBAR) Fire(d, 120, 130, 129);
    if (code == L_JANITOR_BURN) Fire(d, 200, 131, 132);
    if (code == L_ATTACK_THE_TEACHER) {
        ZVRValue move_time = Clamped(80);
        d.Titles(d.SanJp(6), d.San(6));
        VAR(shown) = d.San(6) + d.Bracket(L_hash_lbracket, move_time, L_rbracket_hash2) + d.San(7);
        d.Preview(move_time);
    }
}

}  // namespace actiondescs
