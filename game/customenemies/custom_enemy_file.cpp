// The custom enemy file: section "enemy" of an ini file in the custom folder, read whole into the
// custom enemy record, with its two pictures loaded (sprite 105 for a picture that is not there).
#include "game/customenemies/customenemies.h"
#include "game/modloader/custom_pictures.h"
#include "game/modloader/modloader.h"

namespace {
ZVLiteral L_subtitle("subtitle");
ZVLiteral L_exp("exp");
ZVLiteral L_artfreq("artfreq");
ZVLiteral L_prize_type("prize_type");
ZVLiteral L_prize_name("prize_name");
ZVLiteral L_weakness("weakness");
ZVLiteral L_yeah("yeah");
ZVLiteral L_yeah_01("yeah 01");
ZVLiteral L_yeah_02("yeah 02");
ZVLiteral L_custom_enemy_the_picture_86e1feca(
    "custom enemy: the picture cannot be loaded, the stand-in is shown: ");

constexpr int kRow = 999;
constexpr int kArt01 = 15, kArt02 = 16, kArtFreq = 17, kEnding = 18;
// The built-in picture of a custom enemy whose own picture is not there.
constexpr int kFallbackArt = 105;

// A key of section "enemy", the record's column it goes to and its default: a text key's default is
// a literal, a number key's a number.
struct EnemyKey {
    ZVLiteral key;
    int column;
    ZVLiteral text;
    double number;
    bool is_number;
};
// From "type" up to "exp", which goes outside the row.
const EnemyKey kBodyKeys[] = {
    {ZVLiteral("type"), 1, ZVLiteral(""), 0, false},   {ZVLiteral("location"), 2, ZVLiteral(""), 0, false},
    {ZVLiteral("author"), 3, ZVLiteral(""), 0, false}, {ZVLiteral("intro"), 4, ZVLiteral(""), 0, false},
    {ZVLiteral("can_run"), 5, ZVLiteral(""), 0, true}, {ZVLiteral("health"), 6, ZVLiteral(""), 10, true},
    {ZVLiteral("power"), 7, ZVLiteral(""), 10, true},
};
// From "damagevalue" up to "art02"; "artfreq" follows.
const EnemyKey kAttackKeys[] = {
    {ZVLiteral("damagevalue"), 8, ZVLiteral(""), 1, true},
    {ZVLiteral("damagetype"), 9, ZVLiteral("STA"), 0, false},
    {ZVLiteral("hit01"), 10, ZVLiteral(""), 0, false},
    {ZVLiteral("hit02"), 11, ZVLiteral(""), 0, false},
    {ZVLiteral("hit03"), 12, ZVLiteral(""), 0, false},
    {ZVLiteral("hit04"), 13, ZVLiteral(""), 0, false},
    {ZVLiteral("hit05"), 14, ZVLiteral(""), 0, false},
    {ZVLiteral("art01"), 15, ZVLiteral(""), 0, false},
    {ZVLiteral("art02"), 16, ZVLiteral(""), 0, false},
};

//> custom_fanevent[numb][column] = file_ini_read_string(q, "enemy", key, default);  (a text key)
//> custom_fanevent[numb][column] = file_ini_read_real(q, "enemy", key, default);    (a number key)
template <size_t N>
void ReadKeys(ZVObjectBase* self, ZVObjectBase* other, const EnemyKey (&keys)[N]) {
    for (const EnemyKey& key : keys) VAR(custom_fanevent)
    [kRow][key.column] = key.is_number ? CALL(file_ini_read_real, VAR(q), L_enemy, key.key, key.number)
                                       : CALL(file_ini_read_string, VAR(q), L_enemy, key.key, key.text);
}

// A picture named outside the folder is refused with a console line, and one that is there but
// does not load, or is beyond the custom pictures' bounds, gives the stand-in too, with a console
// line: the combat screen draws the picture every frame. A picture file read before gives the
// sprite made then (one sprite per file).
//> var art = <folder> + custom_fanevent[numb][column];
//> if (custom_fanevent[numb][column] != "" && file_exists(art)) { show_debug_message(<yeah>); my_art = sprite_add(art, 0, 0, 0, 0, 0); }
//> else my_art = 105;
ZVRValue Picture(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& folder, int column,
                 const ZVRValue& yeah) {
    ZVRValue name = VAR(custom_fanevent)[kRow][column];
    if (name == L_empty || !CustomNameAdmitted(name, false) || !ZVBool(FUNC(file_exists, folder + name)))
        return kFallbackArt;
    ZVVQL_show_debug_message(yeah);
    ZVRValue sprite = game_custom::CustomPicture(ZVText(folder + name), ZVText(name),
                                                 game_custom::PictureOwner::kEventsAndEnemies, false, 0, 0);
    if (sprite >= 0) return sprite;
    ZVVQL_show_debug_message(L_custom_enemy_the_picture_86e1feca + name);
    return kFallbackArt;
}
}  // namespace

// A file name the folder could not hold, or a file larger than a custom file may be, reads as an
// empty document (every key at its default), with a console line; the document is destroyed once
// read.
//> q = file_ini_open(<folder> + <name>);
//> custom_event[numb] = string(<folder> + <name>);
//> custom_fanevent[numb][0] = file_ini_read_string(q, "enemy", "name", "");
//> custom_subtitle = file_ini_read_string(q, "enemy", "subtitle", "");
//> custom_fanevent[numb][<column>] = file_ini_read_<string or real>(q, "enemy", <key>, <default>);  // each row of kBodyKeys
//> enemy_exp = file_ini_read_real(q, "enemy", "exp", 10);
//> custom_fanevent[numb][<column>] = file_ini_read_<string or real>(q, "enemy", <key>, <default>);  // each row of kAttackKeys
//> custom_fanevent[numb][17] = file_ini_read_real(q, "enemy", "artfreq", 30);
//> freq_saved = custom_fanevent[numb][17];
//> custom_prize[0] = file_ini_read_string(q, "enemy", "prize_type", "");
//> custom_prize[1] = file_ini_read_string(q, "enemy", "prize_name", "");
//> (fights) my_weakness = file_ini_read_string(q, "enemy", "weakness", "none");
//> (story fights) custom_fanevent[numb][18] = file_ini_read_real(q, "enemy", "ending", 0);
//> <the picture of column 15 into my_art01>; <the picture of column 16 into my_art02>;
//> custom_art = my_art01;
void ReadCustomEnemyFile(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& folder,
                         const ZVRValue& name, CustomEnemyReader reader) {
    bool bare = reader != CustomEnemyReader::kStoryFight;
    VAR(q) =
        CustomFileAdmitted(folder, name, bare) ? CALL(file_ini_open, folder + name) : CALL(file_ini_create);
    VAR(custom_event)[kRow] = FUNC(string, folder + name);
    VAR(custom_fanevent)[kRow][0] = CALL(file_ini_read_string, VAR(q), L_enemy, L_name, L_empty);
    VAR(custom_subtitle) = CALL(file_ini_read_string, VAR(q), L_enemy, L_subtitle, L_empty);
    ReadKeys(self, other, kBodyKeys);
    VAR(enemy_exp) = CALL(file_ini_read_real, VAR(q), L_enemy, L_exp, 10);
    ReadKeys(self, other, kAttackKeys);
    VAR(custom_fanevent)[kRow][kArtFreq] = CALL(file_ini_read_real, VAR(q), L_enemy, L_artfreq, 30);
    VAR(freq_saved) = VAR(custom_fanevent)[kRow][kArtFreq];
    VAR(custom_prize)[0] = CALL(file_ini_read_string, VAR(q), L_enemy, L_prize_type, L_empty);
    VAR(custom_prize)[1] = CALL(file_ini_read_string, VAR(q), L_enemy, L_prize_name, L_empty);
    if (reader != CustomEnemyReader::kPreview)
        VAR(my_weakness) = CALL(file_ini_read_string, VAR(q), L_enemy, L_weakness, L_none);
    if (reader == CustomEnemyReader::kStoryFight)
        VAR(custom_fanevent)[kRow][kEnding] = CALL(file_ini_read_real, VAR(q), L_enemy, L_ending, 0);
    CALL(file_ini_destroy, VAR(q));
    VAR(q) = ZVRValue();
    bool deck = reader == CustomEnemyReader::kDeckFight;
    VAR(my_art01) = Picture(self, other, folder, kArt01, deck ? L_yeah_01 : L_yeah);
    VAR(my_art02) = Picture(self, other, folder, kArt02, deck ? L_yeah_02 : L_yeah);
    VAR(custom_art) = VAR(my_art01);
}
