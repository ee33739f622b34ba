// The enemy roster as fights meet it: each enemy created by its object index, as a deal or a
// mystery scene creates it, sets its encounter up with the values of its row (its texts, the rules
// of its fight, its reward with and without the dog, its art and sway, and its statistics from the
// enemy table); then the rows whose Create does more.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/combat_game.h"

namespace enemy_roster {

// An enemy's row as the roster gives it. Texts hold the Part's forms: a subtitle as a text
// record's element ("e73_setup[2]"), none stored ("-") or the empty text (""); a reward as
// kind, item record and picture ("item trnsl_handcuffs 298", "-" for the empty text); the wavy
// layers as their numbers ("13"); the art as three triples a b t; the strong attack's picture
// likewise (one triple for the older call, which sets the first layer alone); the sways as two
// triples; the statistics as health, power, damage, target, experience and type.
struct RosterCase {
    // The index handed to CreateInstance. It cannot be worked out from the enemy's number: enemy 1
    // is object 398, but enemy 73 is object 152 and enemy 75 is object 853.
    int32_t object;
    // The two differ in three rows: objects 436, 437 and 440 have number 1 but codex rows 34, 35
    // and 38. The number is checked against my_number and picks the card record, while codex picks
    // the row of check_enemy that creation must mark "yes".
    int number, codex;
    // Compared as 1 or 0 with the encounter's can_run and special.
    bool run, special;
    // None of these may be null, since they are dereferenced or turned into std::string. An empty
    // status means that no status is dealt; otherwise it is a number kept as text, such as "741".
    // The bonus is the reward expected while the global ally_dog is 1, in the same form as the
    // reward.
    const char *status, *kind, *subtitle, *reward, *bonus, *waves;
    int background;
    // The test reads these by position without checking their length, so art needs nine numbers,
    // moves six and stats six words. The specialArt may be shorter: its length decides how many
    // layers are compared.
    const char *art, *specialArt, *moves, *stats;
};

// One row per enemy, in the order of the codex numbers 1 to 97. The values are written out here
// and not read from the roster's table, so a change to an enemy has to be made in both places. The
// cells are filled by position, and neighbours of one type, such as number and codex or run and
// special, can be swapped without a compile error.
const RosterCase kRoster[] = {
    {398, 1, 1, true, true, "", "nothing", "", "- - 0", "- - 0", "", 0, "12 13 17, 0 0 30, 0 0 30",
     "12 69 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "14 7 1 STA 10 monster"},
    {400, 2, 2, true, true, "741", "injury", "", "item trnsl_prescription 159", "item trnsl_prescription 159",
     "", 8, "21 21 27, 0 0 30, 0 0 30", "21 21 27, 0 0 30, 0 0 30", "0 -1 20, 0 0 20",
     "20 10 2 ALL 12 human"},
    {401, 3, 3, true, true, "725", "injury", "", "- - 0", "- - 0", "", 16, "47 47 27, 56 56 30, 0 0 30",
     "47 47 17, 56 56 30, 0 0 30", "0 -1 17, 0 1 22", "14 8 1 STA 15 vampire"},
    {402, 4, 4, true, false, "", "nothing", "", "- - 0", "- - 0", "", 8, "33 34 20, 0 0 30, 0 0 30",
     "33 34 20, 0 0 30, 0 0 30", "0 1 20, 0 0 20", "10 40 2 STA 15 human"},
    {403, 5, 5, true, false, "", "nothing", "", "- - 0", "- - 0", "", 7, "42 42 17, 0 0 30, 0 0 30",
     "42 42 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "24 5 1 ALL 25 undead"},
    {404, 6, 6, true, false, "", "nothing", "", "- - 0", "- - 0", "1", 5, "26 26 17, 0 0 30, 0 0 30",
     "26 26 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "10 15 1 REA 11 eldritch"},
    {405, 7, 7, true, true, "719", "injury", "", "- - 0", "- - 0", "", 20, "37 38 27, 0 0 30, 0 0 30",
     "37 38 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "22 40 1 REA 11 monster"},
    {406, 8, 8, true, true, "726", "injury", "", "- - 0", "- - 0", "2", 0, "6 7 17, 8 8 17, 0 0 30",
     "6 7 17, 8 8 17, 0 0 30", "0 -1 20, 0 -1 20", "12 20 1 ALL 10 human"},
    {407, 9, 9, false, true, "732", "injury", "", "- - 0", "- - 0", "", 14, "17 17 0, 19 20 19, 0 0 30",
     "18 18 0, 19 20 19, 0 0 30", "0 -1 21, 0 1 17", "20 26 2 ALL 15 eldritch"},
    {408, 10, 10, true, true, "741", "injury", "", "- - 0", "- - 0", "1", 0, "10 11 17, 0 0 30, 0 0 30",
     "10 11 13, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "22 15 1 DOOM 12 monster"},
    {409, 11, 11, true, false, "", "nothing", "", "- - 0", "- - 0", "", 17, "29 29 30, 0 0 30, 0 0 30",
     "29 29 30, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "18 20 1 STA 10 monster"},
    {410, 12, 12, true, false, "", "nothing", "", "item trnsl_baseballbat 74", "item trnsl_baseballbat 74",
     "", 22, "79 93 27, 0 0 30, 0 0 30", "79 93 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20",
     "24 30 2 STA 12 human"},
    {411, 13, 13, true, true, "", "nothing", "", "item trnsl_corpsedust 155", "item trnsl_corpsedust 155",
     "1", 6, "138 138 100, 0 0 30, 0 0 30", "138 138 100, 0 0 30, 0 0 30", "0 -1 20, 0 0 20",
     "16 50 1 REA 8 ghost"},
    {412, 14, 14, true, false, "", "nothing", "", "item trnsl_blackhair 246", "item trnsl_blackhair 246", "",
     19, "39 39 49, 0 0 30, 0 0 30", "39 39 49, 0 0 30, 0 0 30", "0 1 20, 0 0 20", "10 40 2 REA 6 undead"},
    {413, 15, 15, false, true, "", "nothing", "", "- - 0", "- - 0", "", 15, "23 68 17, 0 0 30, 0 0 30",
     "23 68 13, 0 0 30, 0 0 30", "0 -1 21, 0 0 20", "34 20 2 STA 15 human"},
    {414, 16, 16, true, false, "", "nothing", "", "- - 0", "- - 0", "", 2, "35 36 27, 0 0 30, 0 0 30",
     "35 36 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "24 15 1 STA 8 human"},
    // The magician's own skill forbids fleeing it, whatever its row lets.
    {415, 17, 17, false, true, "", "nothing", "", "- - 0", "- - 0", "", 0, "9 9 17, 0 0 30, 0 0 30",
     "9 9 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "20 13 1 DOOM 8 human"},
    {416, 18, 18, false, true, "", "nothing", "", "- - 0", "- - 0", "12", 27, "71 72 25, 70 73 20, 0 0 30",
     "71 72 25, 70 73 20, 0 0 30", "0 -1 35, 0 -1 32", "36 30 2 ALL 20 eldritch"},
    {417, 19, 19, true, false, "", "nothing", "", "item trnsl_occultdiary 307", "item trnsl_occultdiary 307",
     "", 14, "78 96 27, 0 0 30, 0 0 30", "78 96 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20",
     "18 25 1 ALL 7 vampire"},
    {418, 20, 20, true, true, "724", "injury", "", "item trnsl_boxcutterbroken 66",
     "item trnsl_boxcutterbroken 66", "", 7, "31 32 27, 0 0 30, 0 0 30", "31 32 15, 0 0 30, 0 0 30",
     "0 -1 20, 0 0 20", "10 20 3 STA 6 human"},
    {419, 21, 21, true, false, "", "nothing", "", "- - 0", "- - 0", "", 1, "1 2 17, 0 0 30, 0 0 30",
     "1 2 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "20 20 2 STA 10 undead"},
    {420, 22, 22, true, true, "", "nothing", "", "- - 0", "- - 0", "1", 20, "5 5 30, 0 0 30, 0 0 30",
     "5 5 30, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "22 40 1 ALL 8 ghost"},
    {421, 23, 23, true, false, "", "nothing", "", "item trnsl_luckyearrings 146",
     "item trnsl_luckyearrings 146", "2", 1, "14 14 27, 15 15 30, 16 16 30", "14 14 27, 15 15 30, 16 16 30",
     "0 -1 20, 0 -1 20", "18 30 2 STA 12 human"},
    {422, 24, 24, false, true, "", "nothing", "", "- - 0", "- - 0", "", 6, "27 27 27, 16 16 30, 0 0 30",
     "27 27 27, 16 16 30, 0 0 30", "0 -1 20, 0 -1 20", "26 30 2 ALL 13 human"},
    {423, 25, 25, true, false, "", "nothing", "", "- - 0", "- - 0", "", 11, "40 40 27, 0 0 30, 0 0 30",
     "40 40 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "24 20 1 ALL 10 plant"},
    {424, 26, 26, true, true, "717", "injury", "", "item trnsl_lumpofflesh 186", "item trnsl_lumpofflesh 186",
     "1", 3, "41 41 30, 87 87 30, 0 0 30", "41 41 30, 87 87 30, 0 0 30", "0 -1 20, 0 0 20",
     "14 20 1 REA 7 monster"},
    {426, 27, 27, false, true, "", "nothing", "", "- - 0", "- - 0", "1", 13, "50 50 27, 51 51 30, 49 49 30",
     "50 50 27, 51 15 30, 49 49 30", "0 0 20, 0 -1 20", "32 30 2 ALL 15 eldritch"},
    {427, 28, 28, true, true, "740", "injury", "", "- - 0", "- - 0", "", 17, "74 75 24, 0 0 30, 0 0 30",
     "77 77 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "16 20 2 STA 7 monster"},
    {430, 29, 29, false, true, "732", "injury", "", "- - 0", "- - 0", "", 14, "76 76 0, 19 20 19, 0 0 30",
     "76 76 0, 19 20 19, 0 0 30", "0 -1 21, 0 1 17", "30 33 2 ALL 15 eldritch"},
    {432, 30, 30, true, true, "", "nothing", "", "- - 0", "- - 0", "", 0, "66 67 17, 0 0 30, 0 0 30",
     "66 67 17, 8 8 30, 0 0 30", "0 -1 20, 0 -1 20", "16 20 2 STA 8 human"},
    {433, 31, 31, true, false, "", "nothing", "", "- - 0", "- - 0", "", 5, "124 124 30, 0 0 30, 0 0 30",
     "124 124 30, 0 0 30, 0 0 30", "0 0 32, 0 0 20", "22 15 2 DOOM 11 eldritch"},
    {434, 32, 32, true, false, "", "nothing", "", "- - 0", "- - 0", "1", 27, "65 65 17, 0 0 30, 0 0 30",
     "65 65 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "14 30 2 REA 10 ghost"},
    {435, 33, 33, true, true, "", "nothing", "", "nothing - 0", "nothing - 0", "1", 13,
     "94 94 30, 0 0 30, 0 0 30", "94 94 30, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "30 20 1 DOOM 10 construct"},
    {436, 1, 34, true, true, "", "nothing", "", "- - 0", "- - 0", "", 0, "12 13 17, 0 0 30, 0 0 30",
     "12 69 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "14 7 1 STA 10 monster"},
    {437, 1, 35, true, true, "", "nothing", "", "- - 0", "- - 0", "", 0, "12 13 17, 0 0 30, 0 0 30",
     "12 69 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "14 7 1 STA 10 monster"},
    {438, 36, 36, true, true, "", "nothing", "", "- - 0", "- - 0", "", 22, "52 91 30, 0 0 30, 0 0 30",
     "52 91 30, 0 0 30, 0 0 30", "0 -1 27, 0 0 20", "14 15 2 REA 8 ghost"},
    {439, 37, 37, true, true, "", "nothing", "", "- - 0", "- - 0", "1", 23, "54 132 17, 0 0 30, 0 0 30",
     "54 132 10, 0 0 30, 0 0 30", "0 0 20, 0 0 20", "26 20 2 REA 10 eldritch"},
    {440, 1, 38, true, true, "", "nothing", "", "- - 0", "- - 0", "", 0, "12 13 17, 0 0 30, 0 0 30",
     "12 69 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "14 7 1 STA 10 monster"},
    {442, 39, 39, true, true, "", "nothing", "", "- - 0", "- - 0", "", 23, "59 60 17, 0 0 30, 0 0 30",
     "59 60 15, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "22 30 2 ALL 10 eldritch"},
    {443, 40, 40, true, true, "", "nothing", "", "item trnsl_handcuffs 298", "item trnsl_policerevolver 50",
     "", 1, "61 62 30, 0 0 30, 0 0 30", "61 62 30, 0 0 30, 0 0 30", "0 -1 20, 0 0 20",
     "18 10 2 STA 12 monster"},
    {444, 41, 41, true, false, "736", "injury", "", "- - 0", "- - 0", "", 7, "82 83 22, 0 0 30, 0 0 30",
     "82 83 22, 0 0 30, 0 0 30", "0 -1 32, 0 0 20", "20 7 1 REA 12 undead"},
    {445, 42, 42, true, true, "741", "injury", "", "item trnsl_corpsedust 155", "item trnsl_corpsedust 155",
     "13", 23, "90 90 30, 89 89 30, 88 88 30", "90 90 30, 89 89 30, 88 88 30", "0 -1 32, 0 -1 20",
     "20 20 1 STA 7 ghost"},
    {446, 43, 43, true, false, "", "nothing", "", "item trnsl_cursedstatuette 141",
     "item trnsl_cursedstatuette 141", "", 19, "84 84 30, 0 0 30, 0 0 30", "84 84 30, 0 0 30, 0 0 30",
     "0 -1 20, 0 0 20", "16 20 1 DOOM 8 human"},
    {448, 44, 44, false, true, "", "nothing", "", "- - 0", "- - 0", "3", 14, "92 92 30, 19 20 19, 88 88 30",
     "92 92 30", "0 -1 21, 0 -1 17", "25 30 3 ALL 16 eldritch"},
    {449, 45, 45, true, false, "", "nothing", "", "item trnsl_shovel 252", "item trnsl_shovel 252", "", 26,
     "95 107 35, 0 0 30, 0 0 30", "12 13 15, 0 0 30, 0 0 30", "0 1 39, 0 0 20", "18 20 1 STA 8 monster"},
    {450, 46, 46, false, false, "", "nothing", "e46_subtitle[0]", "- - 0", "item trnsl_straightrazor 175", "",
     24, "98 99 22, 0 0 30, 0 0 30", "98 99 22, 0 0 30, 0 0 30", "0 -1 32, 0 0 20", "12 15 1 ALL 8 human"},
    {451, 47, 47, false, true, "757", "injury", "", "- - 0", "- - 0", "", 0, "100 101 22, 16 16 30, 0 0 30",
     "100 101 22, 16 16 30, 0 0 30", "0 -1 32, -50 -50 20", "16 10 1 STA 8 monster"},
    {452, 48, 48, false, false, "", "nothing", "", "- - 0", "- - 0", "", 23, "102 102 22, 0 0 30, 0 0 30",
     "102 102 22, 0 0 30, 0 0 30", "0 -1 32, -50 -50 20", "18 20 1 STA 8 human"},
    {453, 49, 49, true, false, "", "nothing", "", "item trnsl_huntingrifle 156",
     "item trnsl_huntingrifle 156", "", 14, "103 103 22, 0 0 30, 0 0 30", "103 103 22, 0 0 30, 0 0 30",
     "0 -1 32, -50 -50 20", "16 10 4 STA 8 human"},
    {454, 50, 50, true, false, "", "nothing", "e50_setup[2]", "- - 0", "- - 0", "1", 25,
     "104 105 22, 106 106 30, 0 0 30", "104 105 22, 106 106 30, 0 0 30", "0 -1 32, 0 0 30",
     "88 80 3 DOOM 20 eldritch"},
    {455, 51, 51, true, false, "736", "injury", "", "- - 0", "- - 0", "", 21, "108 108 22, 0 0 30, 0 0 30",
     "0 0 22, 0 0 30, 0 0 30", "0 0 32, 0 0 20", "20 10 1 ALL 12 eldritch"},
    {456, 52, 52, true, false, "", "nothing", "", "- - 0", "- - 0", "", 21, "112 113 22, 0 0 30, 0 0 30",
     "0 0 22, 0 0 30, 0 0 30", "0 0 32, 0 0 20", "20 10 1 ALL 12 doll"},
    {457, 53, 53, false, true, "", "nothing", "e53_setup[4]", "- - 0", "- - 0", "2", 14,
     "114 115 18, 116 117 18, 0 0 30", "114 115 18, 116 117 18, 0 0 30", "5 4 45, 5 4 45",
     "12 5 1 ALL 15 eldritch"},
    {458, 54, 54, false, true, "", "nothing", "e54_setup[4]", "- - 0", "- - 0", "", 14,
     "118 119 18, 0 0 30, 0 0 30", "118 119 18, 0 0 30, 0 0 30", "0 -1 45, 0 -1 45",
     "12 5 1 REA 15 eldritch"},
    {459, 55, 55, false, true, "", "nothing", "e55_setup[4]", "- - 0", "- - 0", "1", 14,
     "120 120 18, 121 121 18, 0 0 30", "120 120 18, 121 121 18, 0 0 30", "0 -1 20, 0 -1 20",
     "12 5 1 STA 15 eldritch"},
    {460, 56, 56, false, true, "", "nothing", "e56_setup[4]", "item trnsl_karukosamask 213",
     "item trnsl_karukosamask 213", "2", 14, "122 122 18, 123 123 18, 0 0 30",
     "122 122 18, 123 123 18, 0 0 30", "0 -1 20, 0 -1 20", "12 5 1 DOOM 12 human"},
    {461, 57, 57, false, true, "", "nothing", "e57_subtitle[0]", "- - 0", "- - 0", "", 28,
     "131 135 30, 0 0 18, 0 0 30", "131 131 30, 0 0 18, 0 0 30", "0 -1 20, 0 -1 20", "20 15 1 DOOM 12 human"},
    {462, 58, 58, false, true, "", "nothing", "e58_subtitle[0]", "- - 0", "- - 0", "1", 13,
     "133 134 13, 133 134 13, 0 0 30", "133 134 13, 133 134 13, 0 0 30", "0 -1 20, 0 -1 20",
     "40 15 1 DOOM 14 human"},
    {463, 59, 59, false, true, "", "nothing", "e59_subtitle[0]", "- - 0", "- - 0", "1", 29,
     "139 139 17, 0 0 30, 0 0 30", "139 139 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20",
     "99 99 1 ALL 60 eldritch"},
    {464, 60, 60, true, true, "", "nothing", "", "- - 0", "- - 0", "1", 0, "142 142 17, 0 0 30, 0 0 30",
     "142 142 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "16 20 2 STA 10 plant"},
    {465, 61, 61, true, false, "", "nothing", "", "- - 0", "- - 0", "", 5, "143 147 17, 0 0 30, 0 0 30",
     "143 147 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "18 30 1 ALL 10 plant"},
    {466, 62, 62, false, false, "732", "injury", "e62_subtitle[0]", "- - 0", "item trnsl_rustysickle 299",
     "2", 31, "145 145 19, 146 146 19, 144 144 19", "145 145 19, 146 146 19, 144 144 19", "0 -1 21, 0 -1 21",
     "12 30 3 XX 1 plant"},
    {467, 63, 63, false, false, "", "nothing", "", "- - 0", "- - 0", "2", 32,
     "158 158 17, 159 159 30, 160 160 30", "158 158 17, 159 159 30, 160 160 30", "0 0 20, 0 -1 20",
     "30 44 1 ALL 20 circle"},
    {468, 64, 64, true, false, "", "nothing", "", "item trnsl_branch 160", "item trnsl_branch 160", "", 0,
     "149 150 17, 0 0 30, 0 0 30", "149 150 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "16 20 1 STA 14 plant"},
    {469, 65, 65, true, false, "", "nothing", "", "- - 0", "- - 0", "", 34, "151 152 17, 0 0 30, 0 0 30",
     "151 152 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "13 30 2 STA 13 undead"},
    {470, 66, 66, true, false, "", "nothing", "", "- - 0", "- - 0", "1", 14, "153 154 17, 0 0 30, 0 0 30",
     "153 154 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "14 10 1 ALL 12 ghost"},
    {471, 67, 67, true, false, "", "nothing", "", "- - 0", "- - 0", "1", 9, "155 155 17, 0 0 30, 0 0 30",
     "155 155 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "16 13 1 REA 12 monster"},
    {472, 68, 68, true, false, "", "nothing", "", "- - 0", "- - 0", "", 11, "156 156 17, 0 0 30, 0 0 30",
     "156 156 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "13 30 2 ALL 15 monster"},
    {473, 69, 69, true, false, "", "nothing", "", "- - 0", "- - 0", "1", 22, "157 157 30, 0 0 30, 0 0 30",
     "157 157 30, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "20 10 2 REA 14 eldritch"},
    {474, 70, 70, false, false, "", "nothing", "", "- - 0", "- - 0", "", 36, "163 164 17, 0 0 30, 0 0 30",
     "156 156 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "30 33 2 STA 20 monster"},
    {475, 71, 71, false, false, "", "nothing", "", "- - 0", "- - 0", "23", 23,
     "165 165 17, 166 166 30, 167 167 30", "156 156 17, 0 0 30, 0 0 30", "0 -1 20, 0 -1 4",
     "26 30 2 ALL 20 eldritch"},
    {476, 72, 72, true, false, "", "nothing", "e72_setup[2]", "- - 0", "- - 0", "1", 35,
     "162 162 22, 161 161 30, 0 0 30", "162 162 22, 163 163 30, 0 0 30", "0 0 32, 0 1 30",
     "133 55 4 DOOM 20 circle"},
    {152, 73, 73, true, false, "741", "nothing", "e73_setup[2]", "item trnsl_painkiller 40",
     "item trnsl_painkiller 40", "1", 1, "168 168 27, 169 170 30, 0 0 30", "21 21 27, 0 0 30, 0 0 30",
     "0 -1 21, 0 -1 32", "14 10 3 STA 20 human"},
    {62, 74, 74, true, false, "741", "nothing", "e74_setup[2]", "item trnsl_steakknife 2",
     "item trnsl_armyknife 133", "2", 38, "171 171 30, 172 172 30, 0 0 30", "21 21 27, 0 0 30, 0 0 30",
     "0 1 21, 0 -1 32", "16 16 3 STA 20 human"},
    {853, 75, 75, false, false, "741", "nothing", "-", "- - 0", "- - 0", "", 38, "0 0 30, 0 0 30, 0 0 30",
     "0 0 27, 0 0 30, 0 0 30", "0 1 21, 0 -1 32", "26 25 3 STA 13 human"},
    {501, 76, 76, false, true, "724", "injury", "e76_subtitle[0]", "- - 0", "- - 0", "1", 31,
     "173 174 17, 0 0 30, 0 0 30", "173 174 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "30 10 3 STA 50 vampire"},
    {153, 77, 77, true, false, "", "nothing", "e77_subtitle[0]", "- - 0", "- - 0", "", 19,
     "175 176 17, 0 0 30, 0 0 30", "175 176 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "23 13 1 REA 10 vampire"},
    {668, 78, 78, false, true, "", "", "", "- - 0", "- - 0", "", 34, "177 178 17, 0 0 30, 0 0 30",
     "177 178 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "22 10 2 STA 15 monster"},
    {336, 79, 79, true, true, "", "", "e79_subtitle[0]", "- - 0", "- - 0", "1", 1,
     "179 179 14, 0 0 30, 0 0 30", "179 179 14, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "18 20 2 STA 12 plant"},
    {8, 80, 80, false, true, "", "nothing", "e80_subtitle[0]", "- - 0", "- - 0", "", 31,
     "184 185 27, 0 0 30, 0 0 30", "184 185 27, 0 0 30, 0 0 30", "0 0 20, 0 -1 20", "32 30 3 STA 15 human"},
    {29, 81, 81, false, true, "", "nothing", "e81_subtitle[0]", "- - 0", "- - 0", "1", 31,
     "186 186 27, 0 0 30, 0 0 30", "186 186 27, 0 0 30, 0 0 30", "0 0 20, 0 0 20", "32 30 3 REA 15 eldritch"},
    {588, 82, 82, false, true, "", "nothing", "-", "- - 0", "- - 0", "1", 23, "187 188 17, 0 0 30, 0 0 30",
     "187 188 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "26 30 2 ALL 13 human"},
    {21, 83, 83, false, true, "", "nothing", "e83_subtitle[0]", "- - 0", "- - 0", "", 38,
     "189 190 20, 0 0 30, 0 0 30", "189 190 20, 0 0 30, 0 0 30", "-1 0 30, 0 0 30", "26 30 2 STA 20 human"},
    {80, 84, 84, false, true, "", "nothing", "-", "- - 0", "- - 0", "", 38, "191 192 17, 0 0 30, 0 0 30",
     "191 192 17, 0 0 30, 0 0 30", "-1 0 25, 0 0 30", "26 30 2 ALL 25 human"},
    {69, 85, 85, true, false, "", "nothing", "e85_subtitle[0]", "- - 0", "- - 0", "1", 38,
     "182 183 17, 0 0 30, 0 0 30", "182 183 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "18 5 1 REA 14 eldritch"},
    {297, 86, 86, true, false, "", "nothing", "", "- - 0", "- - 0", "1", 8, "180 181 17, 0 0 30, 0 0 30",
     "180 181 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "20 8 1 ALL 12 undead"},
    {55, 87, 87, false, false, "", "nothing", "e87_subtitle[0]", "- - 0", "- - 0", "1", 39,
     "193 194 17, 195 196 18, 0 0 30", "193 194 17, 195 196 18, 0 0 30", "0 0 20, 0 -1 20",
     "33 40 2 REA 30 eldritch"},
    {24, 88, 88, false, true, "724", "injury", "e88_subtitle[0]", "- - 0", "- - 0", "2", 39,
     "199 199 17, 200 200 18, 0 0 30", "199 199 17, 200 200 18, 0 0 30", "0 0 20, 0 0 20",
     "40 80 2 DOOM 29 circle"},
    {628, 89, 89, true, true, "", "", "", "- - 0", "- - 0", "", 3, "202 203 27, 0 0 30, 0 0 30",
     "202 203 27, 0 0 30, 0 0 30", "0 1 20, 0 0 20", "16 20 1 STA 15 human"},
    {67, 90, 90, true, false, "724", "injury", "", "- - 0", "- - 0", "", 34, "204 205 17, 0 0 30, 0 0 30",
     "204 205 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "16 13 1 ALL 11 undead"},
    {39, 91, 91, true, false, "724", "injury", "", "- - 0", "- - 0", "1", 14, "206 207 17, 0 0 30, 0 0 30",
     "206 207 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "14 20 2 STA 12 monster"},
    {371, 92, 92, true, false, "724", "injury", "", "- - 0", "- - 0", "1", 27, "208 209 17, 0 0 30, 0 0 30",
     "208 209 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "18 30 1 ALL 12 undead"},
    {499, 93, 93, true, false, "724", "injury", "", "- - 0", "- - 0", "", 9, "210 211 17, 0 0 30, 0 0 30",
     "210 211 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "20 24 1 STA 10 monster"},
    {812, 94, 94, true, false, "724", "injury", "", "- - 0", "- - 0", "1", 5, "212 213 17, 0 0 30, 0 0 30",
     "212 213 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "19 13 2 REA 12 eldritch"},
    {826, 95, 95, true, false, "724", "injury", "", "- - 0", "- - 0", "1", 19, "214 214 17, 0 0 30, 0 0 30",
     "214 214 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "14 11 1 ALL 14 ghost"},
    {83, 96, 96, true, false, "724", "injury", "", "- - 0", "- - 0", "1", 7, "215 215 17, 0 0 30, 0 0 30",
     "215 215 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "18 20 1 REA 14 monster"},
    {508, 97, 97, false, false, "724", "injury", "", "- - 0", "- - 0", "1", 40, "216 217 17, 0 0 30, 0 0 30",
     "216 217 17, 0 0 30, 0 0 30", "0 -1 20, 0 0 20", "22 15 2 REA 20 ghost"},
};

// Splits at white space and drops one comma from the end of a word, so "12 13 17, 0 0 30" gives
// six words with a plain "17" as the third. An empty text gives no words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::stringstream in(text);
    std::string word;
    while (in >> word) {
        // Reading with >> yields no empty word, so back() has a character to look at.
        if (word.back() == ',') word.pop_back();
        words.push_back(word);
    }
    return words;
}

// The triples come out as one flat list: "0 -1 20, 0 1 22" becomes 0, -1, 20, 0, 1, 22, and number
// j of triple k stands at 3 * k + j. A word that does not begin with a number makes std::stod
// throw, which fails the test.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> numbers;
    for (const std::string& word : Words(text)) numbers.push_back(std::stod(word));
    return numbers;
}

// Fixture for tests that follow one pattern: set the globals an enemy's creation reads, create it
// by its object index, compare its variables, and end the fight before the next one. The helpers
// turn the short forms of the roster's cells into the values the encounter should hold.
class EnemyRosterTest : public CombatGameTest {
protected:
    // The base set-up runs first, so that the values set here are the ones that stand when a test
    // starts. A test that needs another value sets it itself before it creates the enemy.
    void SetUp() override {
        CombatGameTest::SetUp();
        // A run with nothing that changes an enemy: no solved mystery, no statuses, allies or
        // items that weaken or strengthen, the double's first opening, the goddess's friends met, the
        // mystery's side quest open.
        for (const char* global : {"mysteries", "ally_dog", "upgrade_pickpocket", "status_stalker", "allies"})
            play.SetGlobal(global, ZVRValue(0));
        // This global is an array, so it cannot be cleared with the plain 0 of the loop above;
        // entries 2 and 3 are 1 and the other five 0.
        play.SetGlobal("mystery_trigger", ZVArray({0, 0, 1, 1, 0, 0, 0}));
        play.SetGlobal("sidequest_completed", ZVRValue(0));
    }
    // The enemy of object `object`, created as the game creates one; its set-up's script error
    // fails the test.
    CInstance* Create(int32_t object) {
        // The set-up runs within CreateInstance, so a script error in it surfaces here as a C++
        // exception. Catching it lets the failure name the object that was being created, which
        // matters in a test that walks through 97 of them.
        try {
            return CreateInstance(play, 0, 0, object);
        } catch (const ZVVQLException& error) {
            // The message is looked up as a field of the thrown object and may be absent, in which
            // case the failure says just "a script error".
            const RValue* message = error.Value().pObj->FindValue("longMessage");
            // ADD_FAILURE records the failure and goes on. The fatal ASSERT macros cannot be used
            // here, because they return without a value and this method returns a pointer.
            ADD_FAILURE() << "object " << object << ": "
                          << (message != nullptr ? Text(*message) : "a script error");
            // Callers must check for null with ASSERT_NE before they read the encounter; that
            // check is also what ends the test.
            return nullptr;
        }
    }
    // Every encounter gone, with what their Destroy events start.
    void EndFights() {
        // A Destroy event can start another encounter that the list of the running round does not
        // hold, so the list is fetched anew each round: the first round ends the fights at hand,
        // the second those they started, the third those started by the second. Encounters that
        // the third round starts would stay.
        for (int round = 0; round < 3; ++round)
            for (CInstance* encounter : play.Instances(game_objects::parent_newcombat))
                Command_Destroy(encounter);
    }
    // A text as a roster cell names it: "-" or "" for the empty text, a record's element
    // "record[k]" of the text holder, or the item record's element 0.
    std::string Named(const std::string& cell, bool element0 = false) const {
        // Both marks for an empty cell give the same empty text, so a subtitle of "-" and one of
        // "" are held to the same expectation.
        if (cell == "-" || cell.empty()) return "";
        // For "e73_setup[2]" the bracket is found at 9, which gives the record "e73_setup" and the
        // element 2. For "trnsl_handcuffs" with element0 set there is no bracket, so the whole
        // cell is the record and the element is 0.
        const size_t open = cell.find('[');
        // Without a bracket and without element0 the cell is the text itself, as with the reward
        // kinds "item" and "nothing".
        if (open == std::string::npos && !element0) return cell;
        // When no bracket was found, open is npos and substr returns the whole cell.
        const std::string record = cell.substr(0, open);
        // std::stoi stops at the first character that is no digit, so the closing bracket needs no
        // removing: "2]" reads as 2.
        const int element = open == std::string::npos ? 0 : std::stoi(cell.substr(open + 1));
        // The expected text is read from the running game's text holder and not written out in the
        // test, so rewording a record does not break the roster's rows.
        const ZVRValue texts = play.Var(transl, record.c_str());
        return Text(ZVRValue(texts[element]));
    }
    // Reads one number of a two-dimensional variable. In the sprite variables i is the layer, and
    // j is 0 or 1 for its two frames, 2 for the period and 3 for the frame now shown.
    double Cell(CInstance* encounter, const SZVVar& var, int i, int j) const {
        return Number(ZVRValue(ZVVar(encounter, var)[i][j]));
    }
    // The reward the encounter holds against a roster cell.
    void ExpectReward(CInstance* encounter, const std::string& cell, const std::string& where) {
        // The cell "item trnsl_handcuffs 298" splits into kind, record and picture. "- - 0" stands
        // for no reward, with empty texts and picture 0.
        const std::vector<std::string> words = Words(cell);
        // Guards the three indexes below. A failed ASSERT returns from this helper alone, so the
        // calling test goes on with its other checks.
        ASSERT_EQ(words.size(), 3u) << where;
        // The encounter keeps the kind in two variables, enemy_reward and enemy_reward_type, and
        // both must agree with the first word.
        EXPECT_EQ(Text(play.Var(encounter, "enemy_reward")), Named(words[0])) << where;
        EXPECT_EQ(Text(play.Var(encounter, "enemy_reward_type")), Named(words[0])) << where;
        // The name cell gives a bare record, so element0 is set to fetch its element 0; without it
        // the expectation would be the record's name instead of the item's.
        EXPECT_EQ(Text(play.Var(encounter, "enemy_reward_name")), Named(words[1], true)) << where;
        EXPECT_EQ(Var(encounter, "enemy_reward_image"), std::stod(words[2])) << where;
    }
};

// Creates each enemy twice. The first time, without the dog, its whole row is compared; the second
// time, with the dog, just the reward, as that is the part in which the row gives another value.
// The checks are mostly non-fatal and carry the object and codex number, so one run reports the
// wrong values of many enemies together.
TEST_F(EnemyRosterTest, EachEnemyCreatedByItsIndexSetsUpItsRow) {
    for (const RosterCase& c : kRoster) {
        // Names the codex number and not c.number, because four rows share the number 1 and could
        // not be told apart by it.
        const std::string where =
            "object " + std::to_string(c.object) + " (enemy " + std::to_string(c.codex) + ")";
        // Needed in each round: the second half of the round before has left the global at 1, and
        // the enemy would then bring its second reward.
        play.SetGlobal("ally_dog", ZVRValue(0));
        CInstance* encounter = Create(c.object);
        // Fatal, because the lines below read the encounter's variables. A creation that fails
        // therefore leaves the later rows unchecked.
        ASSERT_NE(encounter, nullptr) << where;
        char record[8];
        // Two digits with a leading zero, so 1 gives "e01" and 97 gives "e97". Object 436, with
        // number 1 and codex 34, must therefore hold the card of "e01".
        std::snprintf(record, sizeof record, "e%02d", c.number);
        EXPECT_EQ(Var(encounter, "my_number"), c.number) << where;
        EXPECT_TRUE(play.Var(encounter, "my_card") == play.Var(transl, record)) << where;
        // The global is fetched after the creation, as it is the creation that marks the row. The
        // row is looked up by codex, so object 436 must mark row 34 although its my_number is 1.
        const ZVRValue codex = play.Global("check_enemy");
        EXPECT_EQ(Text(ZVRValue(codex[c.codex][0])), "yes") << where;
        // A new encounter has to be the active one as soon as its creation is done.
        EXPECT_EQ(Var(encounter, "active"), 1) << where;

        // The fight's rules: fleeing, strong attacks and the status they deal.
        EXPECT_EQ(Var(encounter, "can_run"), c.run ? 1 : 0) << where;
        EXPECT_EQ(Var(encounter, "special"), c.special ? 1 : 0) << where;
        // Holds the empty text or a number, so the comparison below has to choose the reading that
        // fits the row.
        const ZVRValue status = play.Var(encounter, "dealt_status");
        // An empty status must not reach std::stod, which throws on a text without a number.
        if (*c.status == '\0')
            EXPECT_EQ(Text(status), "") << where;
        else
            EXPECT_EQ(Number(status), std::stod(c.status)) << where;
        // The kind is compared letter for letter. The rows use "injury", "nothing" and the empty
        // text, and the last two are different values: objects 668, 336 and 628 hold the empty
        // text where most enemies without a status hold "nothing".
        EXPECT_EQ(Text(play.Var(encounter, "dealt_type")), c.kind) << where;
        // A cell such as "e46_subtitle[0]" is first looked up on the text holder, so the encounter
        // must hold the text of that element and not the record's name.
        EXPECT_EQ(Text(play.Var(encounter, "subtitle")), Named(c.subtitle)) << where;
        ExpectReward(encounter, c.reward, where + " reward");

        // The statistics of its enemy table row.
        const std::vector<std::string> stats = Words(c.stats);
        EXPECT_EQ(Var(encounter, "enemy_health"), std::stod(stats[0])) << where;
        EXPECT_EQ(Var(encounter, "enemy_power"), std::stod(stats[1])) << where;
        // Amount and target share the first entry of enemy_penalty: the amount at [0][0], as a
        // number, and the target at [0][1], as a text.
        EXPECT_EQ(Cell(encounter, g_VAR_enemy_penalty, 0, 0), std::stod(stats[2])) << where;
        EXPECT_EQ(Text(ZVRValue(ZVVar(encounter, g_VAR_enemy_penalty)[0][1])), stats[3]) << where;
        EXPECT_EQ(Var(encounter, "enemy_exp"), std::stod(stats[4])) << where;
        EXPECT_EQ(Text(play.Var(encounter, "enemy_type")), stats[5]) << where;

        // The art: the background, the wavy layers, each layer's two frames and period (and the
        // frame shown first), the strong attack's picture, the sways.
        EXPECT_EQ(Var(encounter, "my_background"), c.background) << where;
        // The layers of wave count from 1, unlike those of enemy_sprite. With the waves "13" the
        // digits 1 and 3 are found and 2 is not, so the entries must be 1, 0, 1; an empty text
        // expects three zeros.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Number(ZVRValue(ZVVar(encounter, g_VAR_wave)[k])),
                      std::string(c.waves).find(char('0' + k)) != std::string::npos ? 1 : 0)
                << where << " wave " << k;
        // Flat lists of nine, up to nine, and six numbers, read below in steps of three.
        const std::vector<double> art = Numbers(c.art), special = Numbers(c.specialArt),
                                  moves = Numbers(c.moves);
        // For the scissor woman's art "17 17 0, 19 20 19, 0 0 30", layer 1 starts at index 3, so
        // its frames must be 19 and 20 and its period 19.
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(Cell(encounter, g_VAR_enemy_sprite, k, j), art[3 * k + j]) << where;
            // The frame shown must start as the layer's first frame. This is read straight after
            // the creation, before a step can change it.
            EXPECT_EQ(Cell(encounter, g_VAR_enemy_sprite, k, 3), art[3 * k]) << where;
        }
        // Loops over the triples the row gives and not over a fixed three. Object 448 gives just
        // "92 92 30", so its first layer alone is compared and nothing is claimed of the other
        // two.
        for (size_t k = 0; k < special.size() / 3; ++k)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(Cell(encounter, g_VAR_enemy_specialsprite, static_cast<int>(k), j),
                          special[3 * k + j])
                    << where;
        // The first triple is the first sway's two offsets and its period, the second triple the
        // same for the second sway. For object 451, "0 -1 32, -50 -50 20" expects 0, -1 and 32
        // here and -50, -50 and 20 in the xx2 variables below.
        EXPECT_EQ(Var(encounter, "xx11"), moves[0]) << where;
        EXPECT_EQ(Var(encounter, "xx12"), moves[1]) << where;
        EXPECT_EQ(Var(encounter, "xx1timemaks"), moves[2]) << where;
        EXPECT_EQ(Var(encounter, "xx21"), moves[3]) << where;
        EXPECT_EQ(Var(encounter, "xx22"), moves[4]) << where;
        EXPECT_EQ(Var(encounter, "xx2timemaks"), moves[5]) << where;
        // The fight has to be gone before the same enemy is created again, or two encounters would
        // stand at once.
        EndFights();

        // With the dog the second reward.
        play.SetGlobal("ally_dog", ZVRValue(1));
        // The reward is settled at creation, so the dog needs a new encounter; changing the global
        // would not test the one before. Most rows expect the same reward again, but object 443
        // changes from handcuffs with picture 298 to a revolver with picture 50, and object 450
        // from nothing to a razor.
        encounter = Create(c.object);
        ASSERT_NE(encounter, nullptr) << where;
        ExpectReward(encounter, c.bonus, where + " reward with the dog");
        EndFights();
    }
}

}  // namespace enemy_roster

namespace enemy_roster {

// The rioter drops a switchblade and wears its look against one investigator, a prescription and
// its own look against the others.
TEST_F(EnemyRosterTest, TheRiotersDropAndLookFollowTheInvestigator) {
    // The art is one frame number, as both looks use a single frame for the first layer and for
    // the strong attack.
    struct Case {
        int portrait;
        const char* item;
        int image, art;
    };
    // The last two cases expect what the rioter's row in kRoster holds, the prescription with
    // picture 159 and frame 21. The first is the exception, and two ordinary portraits guard
    // against it spreading to others.
    const Case cases[] = {{158, "trnsl_switchblade", 312, 141},
                          {307, "trnsl_prescription", 159, 21},
                          {155, "trnsl_prescription", 159, 21}};
    for (const Case& c : cases) {
        // Set before the creation, which is when drop and look are chosen.
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        CInstance* rioter = Create(card_objects::nenm_002_rioter);
        ASSERT_NE(rioter, nullptr);
        // The "[0]" is added because Named without element0 would return a bare record name
        // unchanged.
        EXPECT_EQ(Text(play.Var(rioter, "enemy_reward_name")), Named(std::string(c.item) + "[0]"))
            << c.portrait;
        EXPECT_EQ(Var(rioter, "enemy_reward_image"), c.image) << c.portrait;
        // Checks the two frames and the frame shown. Index 2 is left out, as it holds the period
        // and not a frame.
        for (int j : {0, 1, 3}) EXPECT_EQ(Cell(rioter, g_VAR_enemy_sprite, 0, j), c.art) << c.portrait;
        EXPECT_EQ(Cell(rioter, g_VAR_enemy_specialsprite, 0, 0), c.art) << c.portrait;
        EndFights();
    }
}

// The dream devourer met for the third time in a run unlocks its achievement, once; the count
// starts again with every run.
TEST_F(EnemyRosterTest, TheThirdDreamDevourerOfARunUnlocksItsAchievementOnce) {
    // The run's room starts it with game_init.
    EXPECT_EQ(Global("kturufu_unlock"), 0);
    // The entry is emptied first so that the unlocking can be seen: were it already "yes", the
    // first two meetings would fail and the third would have nothing to unlock.
    ZVGlobal(g_VAR_achiev)[1][0] = ZVString("");
    const std::string unlocked = Named("trnsl_add_library[11]");
    // The result is dropped on purpose. The call takes the lines written so far, so that the first
    // round below counts those of its own meeting.
    NewMessages();
    // Four meetings for a threshold of three: the first two show that it does not unlock early,
    // the third that it does, and the fourth that it does not unlock again.
    for (int met = 1; met <= 4; ++met) {
        ASSERT_NE(Create(card_objects::nenm_018_dreamdevourer), nullptr);
        EndFights();
        // Each creation adds one, and the count runs on to 4 after the unlocking. Ending the fight
        // must not change it.
        EXPECT_EQ(Global("kturufu_unlock"), met);
        // Expects an empty entry after meetings 1 and 2 and "yes" after 3 and 4.
        EXPECT_EQ(Text(play.GlobalAt("achiev", 1, 0)), met < 3 ? "" : "yes") << met;
        const std::vector<std::string> lines = NewMessages();
        // Counts whole lines equal to the achievement's text. The entry above stays "yes" at the
        // fourth meeting, so it is this count of 0 that shows the unlocking was not repeated.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), unlocked), met == 3 ? 1 : 0) << met;
    }
}

// The scissor woman's first layer stands still on its frame with a period of 0; her second
// changes frame every 19 steps.
TEST_F(EnemyRosterTest, TheScissorWomansFirstLayerStandsAndHerSecondTurnsEveryNineteenSteps) {
    CInstance* scissors = Create(card_objects::nenm_009_scissorwoman);
    ASSERT_NE(scissors, nullptr);
    // Sixty steps take in three changes of the second layer, at steps 19, 38 and 57, so the turn
    // back to the first frame is seen as well as the turn away from it.
    for (int step = 1; step <= 60; ++step) {
        // The step comes before the checks, so the values compared are those after that many
        // steps.
        play.Step();
        EXPECT_EQ(Cell(scissors, g_VAR_enemy_sprite, 0, 3), 17) << step;
        // The whole-number division counts the changes so far and its remainder picks the frame:
        // steps 1 to 18 give 0 and frame 19, steps 19 to 37 give 1 and frame 20, steps 38 to 56
        // give 2 and frame 19 again, and from 57 on it is frame 20.
        EXPECT_EQ(Cell(scissors, g_VAR_enemy_sprite, 1, 3), (step / 19) % 2 == 0 ? 19 : 20) << step;
        // The strong attack's picture keeps its shown frame at index 3 too, and its first layer,
        // also with a period of 0, must stay on 18.
        EXPECT_EQ(Cell(scissors, g_VAR_enemy_specialsprite, 0, 3), 18) << step;
    }
}

// Four fights cannot be fled: the run button queues no escape (against the ribcage woman it does).
TEST_F(EnemyRosterTest, FourFightsCannotBeFled) {
    // Cleared so that neither has a say in whether the escape is queued; the outcome should rest
    // on the enemy alone.
    for (const char* global : {"chosen_god", "status_swollenjoint"}) play.SetGlobal(global, ZVRValue(0));
    struct Case {
        int32_t enemy;
        bool flees;
    };
    // The ribcage woman is the control. An empty slot could also mean that the press never reached
    // the script, and her "ESCAPE" shows that the same press does work where fleeing is allowed.
    const Case cases[] = {{card_objects::nenm_009_scissorwoman, false},
                          {card_objects::nenm_015_janitorboss, false},
                          {card_objects::nenm_017_magician, false},
                          {card_objects::nenm_018_dreamdevourer, false},
                          {card_objects::nenm_001_ribcagewoman, true}};
    for (const Case& c : cases) {
        CInstance* encounter = Create(c.enemy);
        ASSERT_NE(encounter, nullptr);
        // The style and the pressed thing must both be set before the script runs, as it is called
        // directly here with no mouse or key event to fill them in.
        play.SetVar(encounter, "style", ZVRValue(2));
        play.SetVar(encounter, "thing_pressed", ZVString("wheelup"));
        // Runs with the encounter as its own instance, so what it queues lands in that encounter's
        // slot.
        Run(vql_Script_combat_clickactions, encounter);
        // The queued action is read at [1][1] of slot; for an enemy that cannot be fled it must
        // still be the empty text.
        EXPECT_EQ(Text(ZVRValue(ZVVar(encounter, g_VAR_slot)[1][1])), c.flees ? "ESCAPE" : "") << c.enemy;
        EndFights();
    }
}

// With the seed code 5 the cult hunters wear another enemy's texts and look.
TEST_F(EnemyRosterTest, TheCultHuntersWearAnotherEnemyUnderTheSeedCode) {
    // The art is a single frame number, expected both in the first layer and in the strong
    // attack's picture.
    struct Case {
        int seedcode;
        int32_t enemy;
        const char *card, *setup;
        int background, art;
    };
    // Each hunter is tried with the code 5 and with another one, 0 or 4. Under 5 both must share
    // the record "ex01", background 1 and frame 140; otherwise they keep the values of their rows
    // in kRoster, background 23 and frame 102 for enemy 48, background 14 and frame 103 for enemy
    // 49.
    const Case cases[] = {{5, card_objects::nenm_048_culthuntera, "ex01", "ex01_setup", 1, 140},
                          {0, card_objects::nenm_048_culthuntera, "e48", "e48_setup", 23, 102},
                          {5, card_objects::nenm_049_culthunterb, "ex01", "ex01_setup", 1, 140},
                          {4, card_objects::nenm_049_culthunterb, "e49", "e49_setup", 14, 103}};
    for (const Case& c : cases) {
        // Each case sets its own code before the creation, so the 5 of one case does not carry
        // over into the next.
        play.SetGlobal("seedcode", ZVRValue(c.seedcode));
        CInstance* hunter = Create(c.enemy);
        ASSERT_NE(hunter, nullptr);
        EXPECT_TRUE(play.Var(hunter, "my_card") == play.Var(transl, c.card)) << c.enemy << " " << c.seedcode;
        // The name is element 0 of the set-up record, so this check shows that the set-up texts
        // change along with the card.
        EXPECT_EQ(Text(play.Var(hunter, "enemy_name")), Named(std::string(c.setup) + "[0]")) << c.seedcode;
        EXPECT_EQ(Var(hunter, "my_background"), c.background) << c.seedcode;
        EXPECT_EQ(Cell(hunter, g_VAR_enemy_sprite, 0, 0), c.art) << c.seedcode;
        // The strong attack's picture is kept apart from the sprite, so it is checked on its own:
        // a hunter that changed one of them would show its own look again in a strong attack.
        EXPECT_EQ(Cell(hunter, g_VAR_enemy_specialsprite, 0, 0), c.art) << c.seedcode;
        EndFights();
    }
}

}  // namespace enemy_roster
