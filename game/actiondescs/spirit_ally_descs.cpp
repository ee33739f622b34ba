// The tooltips of the actions an ally takes part in (the ally's attack and distraction, the
// sacrifice, the notice without an ally), the spiritual ones (prayer, meditation, rambling), the
// boost, the camera's flash, and the desperate struggle with its notice when it cannot be made.
#include "game/actiondescs/actiondescs.h"

namespace actiondescs {
namespace {
ZVLiteral L_ALLY_ATTACK("ALLY_ATTACK");
ZVLiteral L_BOOST("BOOST");
ZVLiteral L_SACRIFICE_ALLY("SACRIFICE ALLY");
ZVLiteral L_NEEDS_ALLY("NEEDS ALLY");
ZVLiteral L_DESPERATE_FAIL("DESPERATE FAIL");
ZVLiteral L_DESPERATE_STRUGGLE("DESPERATE STRUGGLE");
ZVLiteral L_MEDITATE("MEDITATE");
ZVLiteral L_ALLY_DISTRACT("ALLY DISTRACT");
ZVLiteral L_crlf_tab2_lbracket("\r\n\t\t[");
ZVLiteral L_rbracket_crlf_tab2_tilde("]\r\n\t\t~");
ZVLiteral L_crlf_tab2("\r\n\t\t");

// The sacrifice's cost, shown and previewed as it stands, and the ally attack's base chance.
constexpr int32_t kSacrificeTime = 160, kAllyChance = 70;

// An action of the common shape: titles of row `title`, the bracket after "#[" closed by `closer`,
// the text row, the preview.
void Common(const Description& d, const ZVRValue& time, int32_t title, const ZVRValue& closer, int32_t text) {
    ZVObjectBase* self = d.self;
    d.Titles(d.CbtJp(title), d.Cbt(title));
    VAR(shown) = d.Cbt(title) + d.Bracket(L_hash_lbracket, time, closer) + d.Cbt(text);
    d.Preview(time);
}
}  // namespace

void DescribeSpiritAndAllies(const Description& d, const ZVRValue& code) {
    ZVObjectBase* self = d.self;
    if (code == L_ALLY_ATTACK) {
        ZVRValue move_time = Clamped(140 * VAR(action_offensive) - 5 * GVAR(charisma));
        ZVRValue chance_text = d.Percent(d.MeleeChance(kAllyChance));
        d.Titles(L_empty, d.Misc(26));
        VAR(shown) = d.Misc(26) + d.Bracket(L_crlf_tab2_lbracket, move_time, L_rbracket_crlf_tab2_tilde) +
                     d.DamageLine(2 * GVAR(allies), VAR(attack_timer), L_crlf_tab2) +
                     d.ChanceLine(chance_text);
        d.Preview(move_time);
    }
    if (code == L_BOOST) {
        ZVRValue move_time = Clamped(10 * VAR(action_offensive));
        d.Titles(d.CbtJp(109), d.New(26));
        VAR(shown) = d.New(26) + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket_crlf2_tab) + d.New(27);
        d.Preview(move_time);
    }
    if (code == L_SACRIFICE_ALLY) Common(d, kSacrificeTime, 40, L_rbracket_hash2, 41);
    if (code == L_NEEDS_ALLY) VAR(shown) = d.Cbt(42);
    if (code == L_DESPERATE_FAIL) VAR(shown) = d.Cbt(43);
    if (code == L_DESPERATE_STRUGGLE) Common(d, Clamped(40 * VAR(action_support)), 44, L_rbracket, 45);
    if (code == L_PRAY) Common(d, Clamped(20 * VAR(action_spiritual)), 46, L_rbracket_hash2, 47);
    if (code == L_MEDITATE) Common(d, Clamped(20 * VAR(action_spiritual)), 48, L_rbracket_hash2, 49);
    if (code == L_RAMBLING) {
        ZVRValue move_time = Clamped(120 * VAR(action_spiritual) - 5 * GVAR(perception));
        d.Titles(d.CbtJp(50), d.Cbt(50));
        VAR(shown) =
            d.Cbt(50) + d.Bracket(L_hash_lbracket, move_time, L_rbracket) + d.Cbt(51) + L_hash2 + d.Cbt(52);
        d.Preview(move_time);
    }
    if (code == L_ALLY_DISTRACT) Common(d, Clamped(80 * VAR(action_support)), 54, L_rbracket_hash2, 55);
    if (code == L_FLASH) Common(d, Clamped(80 * VAR(action_defensive)), 56, L_rbracket_hash2, 57);
}

}  // namespace actiondescs
