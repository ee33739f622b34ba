// The event editor's card preview, the last section of its pass: the file name and picture path,
// the event's name and author line, the page the panel shows (the event text and both choice
// labels, or an outcome's check line, text and reward line) and the location icon. The open text
// field shows its input line with a cursor bar in its place on the card.
#include "game/eventeditor/eventeditor.h"
#include "game/modstab/modstab.h"

namespace {
ZVLiteral L_bar("|");
ZVLiteral L_filename_colon_sp("filename: ");
ZVLiteral L_path_to_image_colon_sp("path to image: ");
ZVLiteral L_By_colon_sp("By: ");
ZVLiteral L_sp_check_colon_sp(" check: ");
ZVLiteral L_rparen_hash(")#");
ZVLiteral L_success("success");
ZVLiteral L_failure("failure");
ZVLiteral L_resolve_this_event("resolve this event");

// A text of the card: the field name under which its text field opens, and its variable.
struct Shown {
    const char* field;
    SZVVar* variable;
};

// The outcome pages: the test kind, whether a success page, the amount, the kind, the text.
struct OutcomeView {
    SZVVar* test;
    bool success;
    SZVVar* amount;
    SZVVar* kind;
    Shown text;
};
const OutcomeView kOutcomeViews[] = {
    {&g_VAR_temp_testa,
     true,
     &g_VAR_temp_winnumbera,
     &g_VAR_temp_winprizea,
     {"successa", &g_VAR_temp_successa}},
    {&g_VAR_temp_testa,
     false,
     &g_VAR_temp_failnumbera,
     &g_VAR_temp_failprizea,
     {"failurea", &g_VAR_temp_failurea}},
    {&g_VAR_temp_testb,
     true,
     &g_VAR_temp_winnumberb,
     &g_VAR_temp_winprizeb,
     {"successb", &g_VAR_temp_successb}},
    {&g_VAR_temp_testb,
     false,
     &g_VAR_temp_failnumberb,
     &g_VAR_temp_failprizeb,
     {"failureb", &g_VAR_temp_failureb}},
};
// The test kinds that have a check line ("story" and the empty test have none).
const char* const kCheckedTests[] = {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"};
// The outcome kinds the editor offers that have a reward line ("nothing" has none).
const char* const kRewardKinds[] = {"stamina", "reason", "funds", "experience", "doom", "curse", "injury"};

// The location icons: frames of sprite 0 by the location; any other location shows the city's.
struct LocationIcon {
    const char* location;
    int frame;
};
const LocationIcon kLocationIcons[] = {
    {"forest", 0},   {"city", 1},     {"hospital", 12}, {"school", 20},     {"seaside", 21},
    {"mansion", 22}, {"village", 27}, {"item", 31},     {"festival", 79},   {"apartment", 84},
    {"global", 61},  {"camp", 38},    {"train", 94},    {"otherworld", 95}, {"athyola", 35},
    {"gozu", 34},    {"atorasu", 32},
};
constexpr int kCityIcon = 1, kIconSprite = 0;

template <size_t N>
bool Among(const ZVRValue& value, const char* const (&words)[N]) {
    for (const char* word : words)
        if (value == ZVString(word)) return true;
    return false;
}

//> (typing_what == <field>) ? displayText : <variable>
ZVRValue ShownText(ZVObjectBase* self, const Shown& text) {
    return VAR(typing_what) == ZVString(text.field) ? VAR(displayText) : ZVVar(self, *text.variable);
}

//> buildup = "(" + <test> + " check: " + ("success" or "failure") + ")#", or "" for "story", any other value or none
ZVRValue CheckLine(ZVObjectBase* self, const OutcomeView& view) {
    const ZVRValue test = ZVVar(self, *view.test);
    if (!Among(test, kCheckedTests)) return L_empty;
    return L_lparen + test + L_sp_check_colon_sp + (view.success ? L_success : L_failure) + L_rparen_hash;
}

//> builddown = (n > 0 ? "#(+" : "#(") + string(n) + <the kind's words>;  // " STAMINA)", " REASON)", " FUNDS)", " EXPERIENCE)", "% DOOM)"
//> builddown = "#(+INJURY)" or "#(+CURSE)" whatever n; "" for "nothing" and any other kind
// A zero amount (the steppers never make one) shows its reward line without a sign.
ZVRValue RewardLine(ZVObjectBase* self, ZVObjectBase* other, const OutcomeView& view) {
    const ZVRValue kind = ZVVar(self, *view.kind);
    if (!Among(kind, kRewardKinds)) return L_empty;
    const ZVRValue piece = RewardPiece(kind, FUNC(string, ZVVar(self, *view.amount)), false);
    return piece != L_empty ? piece + L_rparen : ZVRValue(L_empty);
}

//> text_init(4, c_black, 0, 0); draw_text(35, 30, "filename: " + <shown temp_filename>);
//> text_init(4, c_black, 0, 0); draw_text(35, 42, "path to image: " + <shown temp_image>);
//> text_init(4, c_black, 2, 0); draw_text(504, 275, "By: " + <shown temp_author>);
//> text_init(7, c_black, 0, 0); draw_text(37, 11, <shown temp_name>);
void EveryPage(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 4, c_black, fa_left, fa_top);
    FUNC(draw_text, 35, 30, L_filename_colon_sp + ShownText(self, {"filename", &g_VAR_temp_filename}));
    CALL(text_init, 4, c_black, fa_left, fa_top);
    FUNC(draw_text, 35, 42, L_path_to_image_colon_sp + ShownText(self, {"image", &g_VAR_temp_image}));
    CALL(text_init, 4, c_black, fa_right, fa_top);
    FUNC(draw_text, 504, 275, L_By_colon_sp + ShownText(self, {"author", &g_VAR_temp_author}));
    CALL(text_init, 7, c_black, fa_left, fa_top);
    FUNC(draw_text, 37, 11, ShownText(self, {"name", &g_VAR_temp_name}));
}

//> text_init(2, c_white, 1, 1); draw_text(362, 140, <shown temp_flavor>);
//> text_init(2, c_black, 1, 1); draw_text(128, 248, <shown temp_optiona>);
//> text_init(2, c_black, 1, 1); draw_text(384, 248, <shown temp_optionb>);
void ChoicesCard(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    FUNC(draw_text, 362, 140, ShownText(self, {"flavor", &g_VAR_temp_flavor}));
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    FUNC(draw_text, 128, 248, ShownText(self, {"option1", &g_VAR_temp_optiona}));
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    FUNC(draw_text, 384, 248, ShownText(self, {"option2", &g_VAR_temp_optionb}));
}

//> buildup = <the check line>; builddown = <the reward line>;
//> text_init(2, c_white, 1, 1); draw_text(362, 140, string_hash_to_newline(buildup + <shown outcome text> + builddown));
//> text_init(2, c_black, 1, 1); draw_text(256, 248, "resolve this event");
void OutcomeCard(ZVObjectBase* self, ZVObjectBase* other, const OutcomeView& view) {
    VAR(buildup) = CheckLine(self, view);
    VAR(builddown) = RewardLine(self, other, view);
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    FUNC(draw_text, 362, 140,
         FUNC(string_hash_to_newline, VAR(buildup) + ShownText(self, view.text) + VAR(builddown)));
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    FUNC(draw_text, 256, 248, L_resolve_this_event);
}
}  // namespace

//> displayText = string_insert("|", inputText, cursorPos);
//> <the lines of every page>;
//> if (state == 0) <the choices page>;
//> if (state == <n>) <outcome page n>;  // n = 1 to 4
//> location_icon = <the icon of temp_location>;
//> draw_sprite_ext(0, location_icon, 11, 36, 1, 1, 0, c_white, 1);
void event_editor::CardPreview(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(displayText) = FUNC(string_insert, L_bar, VAR(inputText), VAR(cursorPos));
    EveryPage(self, other);
    if (VAR(state) == 0) ChoicesCard(self, other);
    for (int page = 1; page <= 4; ++page)
        if (VAR(state) == page) OutcomeCard(self, other, kOutcomeViews[page - 1]);
    VAR(location_icon) = kCityIcon;
    for (const LocationIcon& icon : kLocationIcons)
        if (VAR(temp_location) == ZVString(icon.location)) VAR(location_icon) = icon.frame;
    ZVVQL_draw_sprite_ext(self, kIconSprite, static_cast<float>(ZVReal(VAR(location_icon))), 11, 36, 1, 1, 0,
                          c_white, 1);
}
