// Combat action descriptions: newcombat_movedesc writes the tooltip of the action or enemy
// statistic under the pointer into the encounter's `shown`, `shown_double` and `shown_jp`, and
// newcombat_showme previews an action's time on the turn timeline.
#pragma once

#include "game/actiondescs/actiondescs_list.h"
#include "game/combat/action_codes.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_actiondescs)

namespace actiondescs {

// The layout pieces the descriptions share: the time bracket's openers and closers.
inline ZVLiteral L_crlf_tab_lbracket("\r\n\t[");
inline ZVLiteral L_rbracket_hash2("]##");
inline ZVLiteral L_rbracket_crlf2_tab("]\r\n\r\n\t");

// What the blocks of one description share: the encounter, the time bracket's word and the
// text after the fire blocks' bracket (read as the call begins), and the text sources.
class Description {
public:
    Description(ZVObjectBase* self, ZVObjectBase* other);

    // Row `row` of the combat texts in the current language, and its Japanese column.
    ZVRValue Cbt(int32_t row) const;
    ZVRValue CbtJp(int32_t row) const;
    // The same of the further texts.
    ZVRValue San(int32_t row) const;
    ZVRValue SanJp(int32_t row) const;
    ZVRValue Add(int32_t row) const;
    // `_transl.combat_new[k]`, `_transl.dec_misc[k]`.
    ZVRValue New(int32_t k) const;
    ZVRValue Misc(int32_t k) const;
    // The time bracket: `opener` (ending in "["), the word for time, ": ", the time, `closer`.
    ZVRValue Bracket(const ZVRValue& opener, const ZVRValue& time, const ZVRValue& closer) const;
    // The chance text: the number, `global.ouioui`, "%".
    ZVRValue Percent(const ZVRValue& chance) const;
    // The damage and time line of an attack: "dmg / " and "t" in most languages, the Japanese
    // words in language 1; `end` follows it.
    ZVRValue DamageLine(const ZVRValue& damage, const ZVRValue& time, const ZVRValue& end) const;
    // The chance line: combat text row 8, ": ", the chance text.
    ZVRValue ChanceLine(const ZVRValue& chanceText) const;
    // The melee hit chance (base `base`), without bounds.
    ZVRValue MeleeChance(const ZVRValue& base) const;
    // The titles of a block: `shown_jp` and `shown_double`.
    void Titles(const ZVRValue& jp, const ZVRValue& title) const;
    // The cost previewed on the timeline.
    void Preview(const ZVRValue& time) const;
    bool Japanese() const;
    // The Japanese damage and time words, which stand for "dmg / " in language 1.
    ZVRValue JapaneseWords() const;

    ZVObjectBase* const self;
    ZVObjectBase* const other;
    const ZVRValue time_label, after_time;
};

// A cost below 10 becomes 10.
ZVRValue Clamped(ZVRValue time);

// The blocks of each kind of action; each writes the tooltip when `code` is one of its codes.
void DescribeWeapons(const Description& d, const ZVRValue& code);
void DescribeManoeuvres(const Description& d, const ZVRValue& code);
void DescribeSpiritAndAllies(const Description& d, const ZVRValue& code);
void DescribeAbnormal(const Description& d, const ZVRValue& code);
void DescribeEncounters(const Description& d, const ZVRValue& code);

}  // namespace actiondescs
