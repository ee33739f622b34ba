// The opened view of a custom mystery's two status cards, stat_xxx_carda (card A) and
// stat_xxx_cardb (card B): the Create fills the name, the description (the flavour text and a line
// per effect the card has) and the tags from the custom mystery's record; the Draw shows them as
// the ordinary status cards do, with the card's own picture and its tags, and offers "hide" alone.
#include <string_view>

#include "game/customenemies/customenemies.h"
#include "game/custommysteries/custommysteries.h"

namespace {
using game_objects::_transl;

ZVLiteral L_just_hide("just_hide");
ZVLiteral L_hash2_plussign("##+");
ZVLiteral L_hash_plussign("#+");

// The record's fields of each card: name, flavour, tags, the two effects' keys (each value follows
// its key), the picture.
struct CardFields {
    int name, flavor, tags, firstKey, secondKey, picture;
};
constexpr CardFields kCardA{79, 82, 83, 84, 86, 81}, kCardB{93, 96, 97, 88, 90, 95};
// The texts an effect's words take: the doom label (LOC_ui row 33), the experience label (LOC_ui
// 37), the stamina and reason labels (LOC_cbt 251 and 252), the investigation and combat suffixes
// (dec_misc 4 and 18), the damage words (dec_misc 5 and 6), a stat's name.
enum class Label { kDoom, kExp, kStamina, kReason, kDealt, kReceived, kStat };
enum class Suffix { kNone, kInvestigation, kCombat };
struct Effect {
    const char* key;
    Label label;
    Suffix suffix;
    const SZVVar* stat;
};
const Effect kEffects[] = {
    {"investigation_doom", Label::kDoom, Suffix::kInvestigation, nullptr},
    {"investigation_exp", Label::kExp, Suffix::kInvestigation, nullptr},
    {"investigation_stamina", Label::kStamina, Suffix::kInvestigation, nullptr},
    {"investigation_reason", Label::kReason, Suffix::kInvestigation, nullptr},
    {"combat_doom", Label::kDoom, Suffix::kCombat, nullptr},
    {"combat_exp", Label::kExp, Suffix::kCombat, nullptr},
    {"combat_stamina", Label::kStamina, Suffix::kCombat, nullptr},
    {"combat_reason", Label::kReason, Suffix::kCombat, nullptr},
    {"onetime_doom", Label::kDoom, Suffix::kNone, nullptr},
    {"onetime_exp", Label::kExp, Suffix::kNone, nullptr},
    {"onetime_stamina", Label::kStamina, Suffix::kNone, nullptr},
    {"onetime_reason", Label::kReason, Suffix::kNone, nullptr},
    {"damage_deal", Label::kDealt, Suffix::kNone, nullptr},
    {"damage_receive", Label::kReceived, Suffix::kNone, nullptr},
    {"strength", Label::kStat, Suffix::kNone, &g_VAR_ui_strength},
    {"dexterity", Label::kStat, Suffix::kNone, &g_VAR_ui_dexterity},
    {"perception", Label::kStat, Suffix::kNone, &g_VAR_ui_perception},
    {"charisma", Label::kStat, Suffix::kNone, &g_VAR_ui_charisma},
    {"knowledge", Label::kStat, Suffix::kNone, &g_VAR_ui_knowledge},
    {"luck", Label::kStat, Suffix::kNone, &g_VAR_ui_luck},
};

// The words after an effect's number: "% " and the doom label for a doom key, else a space and the
// label, word or stat name; a space and the suffix for an investigation or combat key. Empty for
// a key outside the vocabulary.
ZVRValue EffectWords(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& key) {
    if (key.Kind() != VALUE_STRING) return L_empty;
    const std::string_view text = ZVText(key);
    for (const Effect& effect : kEffects) {
        if (text != effect.key) continue;
        ZVRValue label;
        switch (effect.label) {
            case Label::kDoom:
                label = CALL(scrScript, 33, GVAR(LOC_ui));
                break;
            case Label::kExp:
                label = CALL(scrScript, 37, GVAR(LOC_ui));
                break;
            case Label::kStamina:
                label = CALL(scrScript, 251, GVAR(LOC_cbt));
                break;
            case Label::kReason:
                label = CALL(scrScript, 252, GVAR(LOC_cbt));
                break;
            case Label::kDealt:
                label = ZVAt(_transl, g_VAR_dec_misc)[5];
                break;
            case Label::kReceived:
                label = ZVAt(_transl, g_VAR_dec_misc)[6];
                break;
            case Label::kStat:
                label = ZVAt(_transl, *effect.stat);
                break;
        }
        ZVRValue words = (effect.label == Label::kDoom ? L_percent + L_sp : ZVRValue(L_sp)) + label;
        if (effect.suffix == Suffix::kInvestigation) words = words + L_sp + ZVAt(_transl, g_VAR_dec_misc)[4];
        if (effect.suffix == Suffix::kCombat) words = words + L_sp + ZVAt(_transl, g_VAR_dec_misc)[18];
        return words;
    }
    return L_empty;
}

// The running custom mystery's cell; the empty text outside one (the card then shows nothing of it).
ZVRValue Cell(ZVObjectBase* self, ZVObjectBase* other, int column) {
    return CustomMysteryCell(self, other, GVAR(cusMys_id), column);
}

// One effect's line: the value text (after `plus` when above 0, else after `plain`) and the words,
// or nothing for a key outside the vocabulary.
ZVRValue EffectLine(ZVObjectBase* self, ZVObjectBase* other, int keyField, const ZVLiteral& plus,
                    const ZVLiteral& plain) {
    const ZVRValue value = Cell(self, other, keyField + 1);
    const ZVRValue number = (value > 0 ? ZVRValue(plus) : ZVRValue(plain)) + FUNC(string, value);
    const ZVRValue words = EffectWords(self, other, Cell(self, other, keyField));
    return words == L_empty ? ZVRValue(L_empty) : number + words;
}

//> card = _transl.trnsl_flashbacks;
//> smallcard_status_init(999, card[0], 999, "just_hide", "dedez");
//> <the first effect's line, after "##+" or "##"; the second's, after "#+" or "#">
//> spell_name = <name>; spell_flavor = <flavour> + <first line> + <second line>; spell_tags = <tags>;
void CardCreate(ZVObjectBase* self, ZVObjectBase* other, const CardFields& fields) {
    VAR(card) = ZVAt(_transl, g_VAR_trnsl_flashbacks);
    CALL(smallcard_status_init, 999, VAR(card)[0], 999, L_just_hide, L_dedez);
    const ZVRValue first = EffectLine(self, other, fields.firstKey, L_hash2_plussign, L_hash2);
    const ZVRValue second = EffectLine(self, other, fields.secondKey, L_hash_plussign, L_hash);
    VAR(spell_name) = Cell(self, other, fields.name);
    VAR(spell_flavor) = FUNC(string, Cell(self, other, fields.flavor)) + first + second;
    VAR(spell_tags) = Cell(self, other, fields.tags);
}

float F(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

// A picture the custom mystery did not load is left out: the window's background shows alone.
//> draw_sprite(72, 2, 0, 0);
//> draw_wavy(x + 19, y + 38, 94, 182, 1, 0.05, sinus);
//> draw_sprite_ext(global.custom_mystery[global.cusMys_id][<picture>], 0, x + 19, y + 38, 1, 1, 0, c_white, 1);
//> draw_sprite_ext(179, 3, x, y, 1, 1, 0, c_white, 1);
//> text_init(2, 0, 1, 0);
//> draw_text(x + 106, y + 16, string_hash_to_newline(spell_name));
//> draw_text(x + 105, y + 16, string_hash_to_newline(spell_name));
//> text_init(2, 0, 1, 0);
//> draw_text_hext(x + 305, y + 14, string_hash_to_newline(spell_flavor), sep, 200);
//> draw_text_hext(x + 306, y + 14, "\r\n\r\n\t" + string(spell_tags), sep, 194);
//> draw_text_hext(x + 305, y + 14, "\r\n\r\n\t" + string(spell_tags), sep, 194);
//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
//> depth = -5;
//> newscript_asset(asset);
//> small_card_genericoptions();
void CardDraw(ZVObjectBase* self, ZVObjectBase* other, const CardFields& fields) {
    ZVVQL_draw_sprite(self, 72, 2, 0, 0);
    CALL(draw_wavy, VAR(x) + 19, VAR(y) + 38, 94, 182, 1, 0.05, VAR(sinus));
    const ZVRValue picture = Cell(self, other, fields.picture);
    if (CustomSpriteLoaded(self, other, picture))
        ZVVQL_draw_sprite_ext(self, ZVInt(picture), 0, F(VAR(x) + 19), F(VAR(y) + 38), 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, 179, 3, F(VAR(x)), F(VAR(y)), 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    FUNC(draw_text, VAR(x) + 106, VAR(y) + 16, FUNC(string_hash_to_newline, VAR(spell_name)));
    FUNC(draw_text, VAR(x) + 105, VAR(y) + 16, FUNC(string_hash_to_newline, VAR(spell_name)));
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 14, FUNC(string_hash_to_newline, VAR(spell_flavor)), VAR(sep),
         200);
    const ZVRValue tags = L_crlf2_tab + FUNC(string, VAR(spell_tags));
    CALL(draw_text_hext, VAR(x) + 306, VAR(y) + 14, tags, VAR(sep), 194);
    CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 14, tags, VAR(sep), 194);
    if (VAR(fade) < 11)
        CALL(draw_sprite_tiled_area, 77, VAR(fade), 0, 0, VAR(x), VAR(y), VAR(x) + 415, VAR(y) + 255);
    ZVDepth(self) = -5;
    CALL(newscript_asset, VAR(asset));
    CALL(small_card_genericoptions);
}
}  // namespace

void vql_Object_stat_xxx_carda_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CardCreate(self, other, kCardA);
}
void vql_Object_stat_xxx_cardb_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CardCreate(self, other, kCardB);
}
void vql_Object_stat_xxx_carda_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CardDraw(self, other, kCardA);
}
void vql_Object_stat_xxx_cardb_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CardDraw(self, other, kCardB);
}
