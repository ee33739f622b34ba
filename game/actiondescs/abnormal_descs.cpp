// The tooltips the offensive page shows in place of the ordinary attacks: the seven actions
// against the abnormal enemy (all at the fixed cost of 120), and the notices against a ghost
// without the bronze crucifix and under the ghastly presence.
#include "game/actiondescs/actiondescs.h"

namespace actiondescs {
namespace {
ZVLiteral L_GHOST_ATTACK("GHOST ATTACK");
ZVLiteral L_GHASTLY("GHASTLY");
ZVLiteral L_hash_crlf_tab_lbracket("#\r\n\t[");

constexpr int32_t kEvilTime = 120;

// One of the actions against the abnormal enemy: titles of row `title`, the bracket after
// `opener`, an empty line, the text row, the preview.
void Evil(const Description& d, const ZVRValue& opener, int32_t title, int32_t text) {
    ZVObjectBase* self = d.self;
    ZVRValue move_time = Clamped(kEvilTime);
    d.Titles(d.CbtJp(title), d.Cbt(title));
    VAR(shown) = d.Cbt(title) + d.Bracket(opener, move_time, L_rbracket_hash2) + d.Cbt(text);
    d.Preview(move_time);
}
}  // namespace

void DescribeAbnormal(const Description& d, const ZVRValue& code) {
    ZVObjectBase* self = d.self;
    if (code == L_EVIL_STAMINA1) Evil(d, L_hash_lbracket, 4, 5);
    if (code == L_EVIL_REASON1) Evil(d, L_crlf_tab_lbracket, 12, 14);
    if (code == L_EVIL_STAMINA2) Evil(d, L_hash_crlf_tab_lbracket, 15, 16);
    if (code == L_EVIL_REASON2) Evil(d, L_hash_crlf_tab_lbracket, 17, 18);
    if (code == L_EVIL_STAMINA3 || code == L_EVIL_REASON3) Evil(d, L_hash_crlf_tab_lbracket, 19, 20);
    if (code == L_EVIL_ENCOUNTER) Evil(d, L_hash_crlf_tab_lbracket, 21, 22);
    if (code == L_GHOST_ATTACK) {
        d.Titles(d.CbtJp(23), d.Cbt(23));
        VAR(shown) = d.Cbt(23) + L_hash + d.Cbt(24);
    }
    if (code == L_GHASTLY) {
        d.Titles(d.CbtJp(25), d.Cbt(25));
        VAR(shown) = d.Cbt(26);
    }
}

}  // namespace actiondescs
