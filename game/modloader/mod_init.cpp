// The custom-content loader (mod_init), run by the title menu's Create event with the menu as
// self: the custom folder, the event editor's starting fields, the custom-content lists, and a
// summary of every custom event and enemy file of the folder, filed into the lists by its
// location, mode, character or old god. A file whose size and time of writing are those of its
// last reading is not read again: the keys its summary read then give the summary.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/modloader/modloader.h"
#include "game/save/save.h"
#include "game/utilities/utilities.h"

#include "game/modloader/custom_files.h"

namespace {
ZVLiteral L_custom("custom");
ZVLiteral L_star_dot_ovk("*.ovk");
ZVLiteral L_location("location");
ZVLiteral L_author("author");
ZVLiteral L_about("about");
ZVLiteral L_pack("pack");
ZVLiteral L_active("active");
ZVLiteral L_character("character");
ZVLiteral L_difficulty("difficulty");
ZVLiteral L_type("type");
ZVLiteral L_all("all");
ZVLiteral L_skeptic("skeptic");
ZVLiteral L_harbinger_of_doom("harbinger of doom");
ZVLiteral L_schoolhospital("schoolhospital");
ZVLiteral L_seasideforest("seasideforest");
ZVLiteral L_custom_folder_more_files_56662f1e(
    "custom folder: more files than the scan reads; the rest are skipped: ");
ZVLiteral L_custom_content_a_file_is_a26cc8c2("custom content: a file is skipped (");
ZVLiteral L_larger_than_a_custom_file_may_be("larger than a custom file may be");
ZVLiteral L_rparen_colon_sp("): ");
ZVLiteral L_big("big");
ZVLiteral L_letters[9] = {ZVLiteral("A"), ZVLiteral("B"), ZVLiteral("C"), ZVLiteral("D"), ZVLiteral("E"),
                          ZVLiteral("F"), ZVLiteral("G"), ZVLiteral("H"), ZVLiteral("I")};

// Row 999 of the summaries is the mods tab's event preview: the scan reads at most this many files,
// and names the first file it leaves out on the console.
constexpr int kMostCustomFiles = 999;

// The summary's columns.
constexpr int kName = 0, kLocation = 1, kAuthor = 2, kBig = 5, kAbout = 20, kPack = 22, kActive = 23,
              kEnemyName = 52, kEnemyType = 53, kEnemyAuthor = 54, kEnemyLocation = 55, kCharacter = 56,
              kDifficulty = 59;

struct LocationLists {
    ZVLiteral word;
    SZVVar* plain;
    SZVVar* skeptic;
    SZVVar* harbinger;
    SZVVar* enemy;
};
struct CharacterLists {
    ZVLiteral word;
    SZVVar* by_location[8];
};
struct GodLists {
    ZVLiteral word;
    SZVVar* event;
    SZVVar* enemy;
};

// Every custom-content list, in creation order: its global's name and record.
struct NamedList {
    const char* name;
    SZVVar* list;
};
#define ZV_NAMED_LIST(name) \
    { #name, &g_VAR_##name }
const NamedList kAllLists[] = {
    ZV_NAMED_LIST(downtown_fanlist_enemy),
    ZV_NAMED_LIST(school_fanlist_enemy),
    ZV_NAMED_LIST(hospital_fanlist_enemy),
    ZV_NAMED_LIST(seaside_fanlist_enemy),
    ZV_NAMED_LIST(forest_fanlist_enemy),
    ZV_NAMED_LIST(mansion_fanlist_enemy),
    ZV_NAMED_LIST(village_fanlist_enemy),
    ZV_NAMED_LIST(apartments_fanlist_enemy),
    ZV_NAMED_LIST(atorasu_fanlist_enemy),
    ZV_NAMED_LIST(athyola_fanlist_enemy),
    ZV_NAMED_LIST(goizu_fanlist_enemy),
    ZV_NAMED_LIST(ithotu_fanlist_enemy),
    ZV_NAMED_LIST(ygothaeg_fanlist_enemy),
    ZV_NAMED_LIST(zhectast_fanlist_enemy),
    ZV_NAMED_LIST(herald_fanlist_enemy),
    ZV_NAMED_LIST(downtown_fanlist),
    ZV_NAMED_LIST(school_fanlist),
    ZV_NAMED_LIST(hospital_fanlist),
    ZV_NAMED_LIST(seaside_fanlist),
    ZV_NAMED_LIST(forest_fanlist),
    ZV_NAMED_LIST(mansion_fanlist),
    ZV_NAMED_LIST(village_fanlist),
    ZV_NAMED_LIST(apartment_fanlist),
    ZV_NAMED_LIST(atorasu_fanlist),
    ZV_NAMED_LIST(athyola_fanlist),
    ZV_NAMED_LIST(goizu_fanlist),
    ZV_NAMED_LIST(ithotu_fanlist),
    ZV_NAMED_LIST(ygothaeg_fanlist),
    ZV_NAMED_LIST(zhectast_fanlist),
    ZV_NAMED_LIST(herald_fanlist),
    ZV_NAMED_LIST(kturufu_fanlist),
    ZV_NAMED_LIST(schoolhospital_fanlist),
    ZV_NAMED_LIST(seasideforest_fanlist),
    ZV_NAMED_LIST(vezad_downtown_fanlist),
    ZV_NAMED_LIST(vezad_school_fanlist),
    ZV_NAMED_LIST(vezad_hospital_fanlist),
    ZV_NAMED_LIST(vezad_seaside_fanlist),
    ZV_NAMED_LIST(vezad_forest_fanlist),
    ZV_NAMED_LIST(vezad_mansion_fanlist),
    ZV_NAMED_LIST(vezad_village_fanlist),
    ZV_NAMED_LIST(vezad_apartment_fanlist),
    ZV_NAMED_LIST(zazi_downtown_fanlist),
    ZV_NAMED_LIST(zazi_school_fanlist),
    ZV_NAMED_LIST(zazi_hospital_fanlist),
    ZV_NAMED_LIST(zazi_seaside_fanlist),
    ZV_NAMED_LIST(zazi_forest_fanlist),
    ZV_NAMED_LIST(zazi_mansion_fanlist),
    ZV_NAMED_LIST(zazi_village_fanlist),
    ZV_NAMED_LIST(zazi_apartment_fanlist),
    ZV_NAMED_LIST(dava_downtown_fanlist),
    ZV_NAMED_LIST(dava_school_fanlist),
    ZV_NAMED_LIST(dava_hospital_fanlist),
    ZV_NAMED_LIST(dava_seaside_fanlist),
    ZV_NAMED_LIST(dava_forest_fanlist),
    ZV_NAMED_LIST(dava_mansion_fanlist),
    ZV_NAMED_LIST(dava_village_fanlist),
    ZV_NAMED_LIST(dava_apartment_fanlist),
    ZV_NAMED_LIST(vavuvo_downtown_fanlist),
    ZV_NAMED_LIST(vavuvo_school_fanlist),
    ZV_NAMED_LIST(vavuvo_hospital_fanlist),
    ZV_NAMED_LIST(vavuvo_seaside_fanlist),
    ZV_NAMED_LIST(vavuvo_forest_fanlist),
    ZV_NAMED_LIST(vavuvo_mansion_fanlist),
    ZV_NAMED_LIST(vavuvo_village_fanlist),
    ZV_NAMED_LIST(vavuvo_apartment_fanlist),
    ZV_NAMED_LIST(vedid_downtown_fanlist),
    ZV_NAMED_LIST(vedid_school_fanlist),
    ZV_NAMED_LIST(vedid_hospital_fanlist),
    ZV_NAMED_LIST(vedid_seaside_fanlist),
    ZV_NAMED_LIST(vedid_forest_fanlist),
    ZV_NAMED_LIST(vedid_mansion_fanlist),
    ZV_NAMED_LIST(vedid_village_fanlist),
    ZV_NAMED_LIST(vedid_apartment_fanlist),
    ZV_NAMED_LIST(duvo_downtown_fanlist),
    ZV_NAMED_LIST(duvo_school_fanlist),
    ZV_NAMED_LIST(duvo_hospital_fanlist),
    ZV_NAMED_LIST(duvo_seaside_fanlist),
    ZV_NAMED_LIST(duvo_forest_fanlist),
    ZV_NAMED_LIST(duvo_mansion_fanlist),
    ZV_NAMED_LIST(duvo_village_fanlist),
    ZV_NAMED_LIST(duvo_apartment_fanlist),
    ZV_NAMED_LIST(rioter_downtown_fanlist),
    ZV_NAMED_LIST(rioter_school_fanlist),
    ZV_NAMED_LIST(rioter_hospital_fanlist),
    ZV_NAMED_LIST(rioter_seaside_fanlist),
    ZV_NAMED_LIST(rioter_forest_fanlist),
    ZV_NAMED_LIST(rioter_mansion_fanlist),
    ZV_NAMED_LIST(rioter_village_fanlist),
    ZV_NAMED_LIST(rioter_apartment_fanlist),
    ZV_NAMED_LIST(ruduzi_downtown_fanlist),
    ZV_NAMED_LIST(ruduzi_school_fanlist),
    ZV_NAMED_LIST(ruduzi_hospital_fanlist),
    ZV_NAMED_LIST(ruduzi_seaside_fanlist),
    ZV_NAMED_LIST(ruduzi_forest_fanlist),
    ZV_NAMED_LIST(ruduzi_mansion_fanlist),
    ZV_NAMED_LIST(ruduzi_village_fanlist),
    ZV_NAMED_LIST(ruduzi_apartment_fanlist),
    ZV_NAMED_LIST(ravevad_downtown_fanlist),
    ZV_NAMED_LIST(ravevad_school_fanlist),
    ZV_NAMED_LIST(ravevad_hospital_fanlist),
    ZV_NAMED_LIST(ravevad_seaside_fanlist),
    ZV_NAMED_LIST(ravevad_forest_fanlist),
    ZV_NAMED_LIST(ravevad_mansion_fanlist),
    ZV_NAMED_LIST(ravevad_village_fanlist),
    ZV_NAMED_LIST(ravevad_apartment_fanlist),
    ZV_NAMED_LIST(zidev_downtown_fanlist),
    ZV_NAMED_LIST(zidev_school_fanlist),
    ZV_NAMED_LIST(zidev_hospital_fanlist),
    ZV_NAMED_LIST(zidev_seaside_fanlist),
    ZV_NAMED_LIST(zidev_forest_fanlist),
    ZV_NAMED_LIST(zidev_mansion_fanlist),
    ZV_NAMED_LIST(zidev_village_fanlist),
    ZV_NAMED_LIST(zidev_apartment_fanlist),
    ZV_NAMED_LIST(toshiaki_downtown_fanlist),
    ZV_NAMED_LIST(toshiaki_school_fanlist),
    ZV_NAMED_LIST(toshiaki_hospital_fanlist),
    ZV_NAMED_LIST(toshiaki_seaside_fanlist),
    ZV_NAMED_LIST(toshiaki_forest_fanlist),
    ZV_NAMED_LIST(toshiaki_mansion_fanlist),
    ZV_NAMED_LIST(toshiaki_village_fanlist),
    ZV_NAMED_LIST(toshiaki_apartment_fanlist),
    ZV_NAMED_LIST(juri_downtown_fanlist),
    ZV_NAMED_LIST(juri_school_fanlist),
    ZV_NAMED_LIST(juri_hospital_fanlist),
    ZV_NAMED_LIST(juri_seaside_fanlist),
    ZV_NAMED_LIST(juri_forest_fanlist),
    ZV_NAMED_LIST(juri_mansion_fanlist),
    ZV_NAMED_LIST(juri_village_fanlist),
    ZV_NAMED_LIST(juri_apartment_fanlist),
    ZV_NAMED_LIST(skeptic_downtown_fanlist),
    ZV_NAMED_LIST(skeptic_school_fanlist),
    ZV_NAMED_LIST(skeptic_hospital_fanlist),
    ZV_NAMED_LIST(skeptic_seaside_fanlist),
    ZV_NAMED_LIST(skeptic_forest_fanlist),
    ZV_NAMED_LIST(skeptic_mansion_fanlist),
    ZV_NAMED_LIST(skeptic_village_fanlist),
    ZV_NAMED_LIST(skeptic_apartment_fanlist),
    ZV_NAMED_LIST(harbringerofdoom_downtown_fanlist),
    ZV_NAMED_LIST(harbringerofdoom_school_fanlist),
    ZV_NAMED_LIST(harbringerofdoom_hospital_fanlist),
    ZV_NAMED_LIST(harbringerofdoom_seaside_fanlist),
    ZV_NAMED_LIST(harbringerofdoom_forest_fanlist),
    ZV_NAMED_LIST(harbringerofdoom_mansion_fanlist),
    ZV_NAMED_LIST(harbringerofdoom_village_fanlist),
    ZV_NAMED_LIST(harbringerofdoom_apartment_fanlist),
};
#undef ZV_NAMED_LIST

// The location words, in test order, with their event lists (plain, skeptic, harbinger of doom)
// and their enemy list.
const LocationLists kLocations[] = {
    {ZVLiteral("downtown"), &g_VAR_downtown_fanlist, &g_VAR_skeptic_downtown_fanlist,
     &g_VAR_harbringerofdoom_downtown_fanlist, &g_VAR_downtown_fanlist_enemy},
    {ZVLiteral("school"), &g_VAR_school_fanlist, &g_VAR_skeptic_school_fanlist,
     &g_VAR_harbringerofdoom_school_fanlist, &g_VAR_school_fanlist_enemy},
    {ZVLiteral("hospital"), &g_VAR_hospital_fanlist, &g_VAR_skeptic_hospital_fanlist,
     &g_VAR_harbringerofdoom_hospital_fanlist, &g_VAR_hospital_fanlist_enemy},
    {ZVLiteral("seaside"), &g_VAR_seaside_fanlist, &g_VAR_skeptic_seaside_fanlist,
     &g_VAR_harbringerofdoom_seaside_fanlist, &g_VAR_seaside_fanlist_enemy},
    {ZVLiteral("forest"), &g_VAR_forest_fanlist, &g_VAR_skeptic_forest_fanlist,
     &g_VAR_harbringerofdoom_forest_fanlist, &g_VAR_forest_fanlist_enemy},
    {ZVLiteral("mansion"), &g_VAR_mansion_fanlist, &g_VAR_skeptic_mansion_fanlist,
     &g_VAR_harbringerofdoom_mansion_fanlist, &g_VAR_mansion_fanlist_enemy},
    {ZVLiteral("village"), &g_VAR_village_fanlist, &g_VAR_skeptic_village_fanlist,
     &g_VAR_harbringerofdoom_village_fanlist, &g_VAR_village_fanlist_enemy},
    {ZVLiteral("apartment"), &g_VAR_apartment_fanlist, &g_VAR_skeptic_apartment_fanlist,
     &g_VAR_harbringerofdoom_apartment_fanlist, &g_VAR_apartments_fanlist_enemy},
};

// The character words, in test order, with their lists by location (in the order above).
const CharacterLists kCharacters[] = {
    {ZVLiteral("vezad"),
     {&g_VAR_vezad_downtown_fanlist, &g_VAR_vezad_school_fanlist, &g_VAR_vezad_hospital_fanlist,
      &g_VAR_vezad_seaside_fanlist, &g_VAR_vezad_forest_fanlist, &g_VAR_vezad_mansion_fanlist,
      &g_VAR_vezad_village_fanlist, &g_VAR_vezad_apartment_fanlist}},
    {ZVLiteral("zazi"),
     {&g_VAR_zazi_downtown_fanlist, &g_VAR_zazi_school_fanlist, &g_VAR_zazi_hospital_fanlist,
      &g_VAR_zazi_seaside_fanlist, &g_VAR_zazi_forest_fanlist, &g_VAR_zazi_mansion_fanlist,
      &g_VAR_zazi_village_fanlist, &g_VAR_zazi_apartment_fanlist}},
    {ZVLiteral("dava"),
     {&g_VAR_dava_downtown_fanlist, &g_VAR_dava_school_fanlist, &g_VAR_dava_hospital_fanlist,
      &g_VAR_dava_seaside_fanlist, &g_VAR_dava_forest_fanlist, &g_VAR_dava_mansion_fanlist,
      &g_VAR_dava_village_fanlist, &g_VAR_dava_apartment_fanlist}},
    {ZVLiteral("vavuvo"),
     {&g_VAR_vavuvo_downtown_fanlist, &g_VAR_vavuvo_school_fanlist, &g_VAR_vavuvo_hospital_fanlist,
      &g_VAR_vavuvo_seaside_fanlist, &g_VAR_vavuvo_forest_fanlist, &g_VAR_vavuvo_mansion_fanlist,
      &g_VAR_vavuvo_village_fanlist, &g_VAR_vavuvo_apartment_fanlist}},
    {ZVLiteral("vedid"),
     {&g_VAR_vedid_downtown_fanlist, &g_VAR_vedid_school_fanlist, &g_VAR_vedid_hospital_fanlist,
      &g_VAR_vedid_seaside_fanlist, &g_VAR_vedid_forest_fanlist, &g_VAR_vedid_mansion_fanlist,
      &g_VAR_vedid_village_fanlist, &g_VAR_vedid_apartment_fanlist}},
    {ZVLiteral("duvo"),
     {&g_VAR_duvo_downtown_fanlist, &g_VAR_duvo_school_fanlist, &g_VAR_duvo_hospital_fanlist,
      &g_VAR_duvo_seaside_fanlist, &g_VAR_duvo_forest_fanlist, &g_VAR_duvo_mansion_fanlist,
      &g_VAR_duvo_village_fanlist, &g_VAR_duvo_apartment_fanlist}},
    {ZVLiteral("rioter"),
     {&g_VAR_rioter_downtown_fanlist, &g_VAR_rioter_school_fanlist, &g_VAR_rioter_hospital_fanlist,
      &g_VAR_rioter_seaside_fanlist, &g_VAR_rioter_forest_fanlist, &g_VAR_rioter_mansion_fanlist,
      &g_VAR_rioter_village_fanlist, &g_VAR_rioter_apartment_fanlist}},
    {ZVLiteral("ruduzi"),
     {&g_VAR_ruduzi_downtown_fanlist, &g_VAR_ruduzi_school_fanlist, &g_VAR_ruduzi_hospital_fanlist,
      &g_VAR_ruduzi_seaside_fanlist, &g_VAR_ruduzi_forest_fanlist, &g_VAR_ruduzi_mansion_fanlist,
      &g_VAR_ruduzi_village_fanlist, &g_VAR_ruduzi_apartment_fanlist}},
    {ZVLiteral("ravevad"),
     {&g_VAR_ravevad_downtown_fanlist, &g_VAR_ravevad_school_fanlist, &g_VAR_ravevad_hospital_fanlist,
      &g_VAR_ravevad_seaside_fanlist, &g_VAR_ravevad_forest_fanlist, &g_VAR_ravevad_mansion_fanlist,
      &g_VAR_ravevad_village_fanlist, &g_VAR_ravevad_apartment_fanlist}},
    {ZVLiteral("zidev"),
     {&g_VAR_zidev_downtown_fanlist, &g_VAR_zidev_school_fanlist, &g_VAR_zidev_hospital_fanlist,
      &g_VAR_zidev_seaside_fanlist, &g_VAR_zidev_forest_fanlist, &g_VAR_zidev_mansion_fanlist,
      &g_VAR_zidev_village_fanlist, &g_VAR_zidev_apartment_fanlist}},
    {ZVLiteral("toshiaki"),
     {&g_VAR_toshiaki_downtown_fanlist, &g_VAR_toshiaki_school_fanlist, &g_VAR_toshiaki_hospital_fanlist,
      &g_VAR_toshiaki_seaside_fanlist, &g_VAR_toshiaki_forest_fanlist, &g_VAR_toshiaki_mansion_fanlist,
      &g_VAR_toshiaki_village_fanlist, &g_VAR_toshiaki_apartment_fanlist}},
    {ZVLiteral("juri"),
     {&g_VAR_juri_downtown_fanlist, &g_VAR_juri_school_fanlist, &g_VAR_juri_hospital_fanlist,
      &g_VAR_juri_seaside_fanlist, &g_VAR_juri_forest_fanlist, &g_VAR_juri_mansion_fanlist,
      &g_VAR_juri_village_fanlist, &g_VAR_juri_apartment_fanlist}},
};

// The old-god words, in test order, with their event list (none for an enemy-only word) and
// their enemy list.
const GodLists kGods[] = {
    {ZVLiteral("ithotu"), &g_VAR_ithotu_fanlist, &g_VAR_ithotu_fanlist_enemy},
    {ZVLiteral("athyola"), &g_VAR_athyola_fanlist, &g_VAR_athyola_fanlist_enemy},
    {ZVLiteral("gozu"), &g_VAR_goizu_fanlist, &g_VAR_goizu_fanlist_enemy},
    {ZVLiteral("atorasu"), &g_VAR_atorasu_fanlist, &g_VAR_atorasu_fanlist_enemy},
    {ZVLiteral("ygothaeg"), &g_VAR_ygothaeg_fanlist, &g_VAR_ygothaeg_fanlist_enemy},
    {ZVLiteral("zhectast"), nullptr, &g_VAR_zhectast_fanlist_enemy},
    {ZVLiteral("herald"), &g_VAR_herald_fanlist, &g_VAR_herald_fanlist_enemy},
};

// The name appended to a list.
void Add(ZVObjectBase* self, ZVObjectBase* other, SZVVar& list, const ZVRValue& name) {
    FUNC(ds_list_add, ZVGlobal(list), name);
}

// What a summary read of a custom file, kept by the file's path: the file's stamp at that reading
// and each key it asked, in order, as the file held it (none for a key the file lacks, whose
// default is the scan's: the pack's is drawn afresh).
struct KeptSummary {
    ZVFileStamp stamp;
    std::vector<std::optional<std::string>> keys;
    bool named = false;  // by the scan running now
};
using KeptSummaries = std::unordered_map<std::string, KeptSummary>;
// Made once and never destroyed, as the game's other stores.
KeptSummaries& g_keptSummaries = *new KeptSummaries;

// A summary's keys: read from the open file, each kept as it is read, or given from what was kept.
struct SummaryKeys {
    KeptSummary& kept;
    bool fromFile;
    size_t next = 0;
    // The next key kept (none past the last: the summary asks its keys in one order).
    std::optional<std::string> Next() { return next < kept.keys.size() ? kept.keys[next++] : std::nullopt; }
};

// What a key the file lacks reads as while the summary keeps what it reads: a line end, which no
// value read from a file holds.
ZVLiteral L_lf("\n");

ZVRValue KeyText(ZVObjectBase* self, ZVObjectBase* other, SummaryKeys& keys, const ZVRValue& section,
                 const ZVRValue& key, const ZVRValue& fallback) {
    if (keys.fromFile) {
        ZVRValue text = FUNC(ini_read_string, section, key, L_lf);
        const bool held = text != L_lf;
        keys.kept.keys.push_back(held ? std::optional<std::string>(ZVText(text)) : std::nullopt);
        return held ? text : fallback;
    }
    const std::optional<std::string> kept = keys.Next();
    return kept ? ZVString(kept->c_str()) : fallback;
}

// A number read from the text `raw`, as CustomIniReal takes it: the number when finite, else
// `fallback` with the console line.
double CustomIniFinite(ZVObjectBase* self, ZVObjectBase* other, double number, const ZVRValue& raw,
                       double fallback) {
    if (std::isfinite(number)) return number;
    ZVRValue checked;
    IniNumber(self, other, raw, false, checked);
    return fallback;
}

// The number key as CustomIniReal reads it (the text as ini_read_real reads it).
double KeyReal(ZVObjectBase* self, ZVObjectBase* other, SummaryKeys& keys, const char* section,
               const char* key, double fallback) {
    if (keys.fromFile) {
        const ZVRValue raw = KeyText(self, other, keys, ZVString(section), ZVString(key), L_empty);
        return CustomIniFinite(self, other, ZVVQL_ini_read_real(section, key, fallback), raw, fallback);
    }
    const std::optional<std::string> kept = keys.Next();
    if (!kept) return fallback;
    return CustomIniFinite(self, other, std::atof(kept->c_str()), ZVString(kept->c_str()), fallback);
}

//> (the summary of row r, the pack's default given)
//> custom_fanevent[r][0] = ini_read_string("event", "name", "");
//> custom_fanevent[r][1] = ini_read_string("event", "location", "");
//> custom_fanevent[r][2] = ini_read_string("event", "author", "");
//> (rescan) custom_fanevent[r][5] = ini_read_string("event", "big", "0");
//> custom_fanevent[r][20] = ini_read_string("event", "about", "");
//> custom_fanevent[r][22] = ini_read_string("event", "pack", pack);
//> custom_fanevent[r][23] = ini_read_real("event", "active", 1);
//> custom_fanevent[r][52] = ini_read_string("enemy", "name", "");
//> custom_fanevent[r][53] = ini_read_string("enemy", "type", "");
//> custom_fanevent[r][54] = ini_read_string("enemy", "author", "");
//> custom_fanevent[r][55] = ini_read_string("enemy", "location", "");
//> custom_fanevent[r][56] = ini_read_string("event", "character", "");
//> custom_fanevent[r][59] = ini_read_string("event", "difficulty", "all");
//> if (custom_fanevent[r][52] != "") show_debug_message(string(custom_fanevent[r][52]));
//> if (custom_fanevent[r][23] == 0) custom_fanevent[r][1] = "disabled";
// Both scans read "big" (the start-up scan leaves the cell as it is), so that what one scan kept of
// a file serves the other.
void Summary(ZVObjectBase* self, ZVObjectBase* other, int r, const ZVRValue& pack, bool rescan,
             SummaryKeys& keys) {
    auto text = [&](const ZVRValue& section, const ZVRValue& key, const ZVRValue& fallback) {
        return KeyText(self, other, keys, section, key, fallback);
    };
    VAR(custom_fanevent)[r][kName] = text(L_event, L_name, L_empty);
    VAR(custom_fanevent)[r][kLocation] = text(L_event, L_location, L_empty);
    VAR(custom_fanevent)[r][kAuthor] = text(L_event, L_author, L_empty);
    ZVRValue big = text(L_event, L_big, L_0);
    if (rescan) VAR(custom_fanevent)[r][kBig] = big;
    VAR(custom_fanevent)[r][kAbout] = text(L_event, L_about, L_empty);
    VAR(custom_fanevent)[r][kPack] = text(L_event, L_pack, pack);
    VAR(custom_fanevent)[r][kActive] = KeyReal(self, other, keys, "event", "active", 1);
    VAR(custom_fanevent)[r][kEnemyName] = text(L_enemy, L_name, L_empty);
    VAR(custom_fanevent)[r][kEnemyType] = text(L_enemy, L_type, L_empty);
    VAR(custom_fanevent)[r][kEnemyAuthor] = text(L_enemy, L_author, L_empty);
    VAR(custom_fanevent)[r][kEnemyLocation] = text(L_enemy, L_location, L_empty);
    VAR(custom_fanevent)[r][kCharacter] = text(L_event, L_character, L_empty);
    VAR(custom_fanevent)[r][kDifficulty] = text(L_event, L_difficulty, L_all);
    if (VAR(custom_fanevent)[r][kEnemyName] != L_empty)
        ZVVQL_show_debug_message(FUNC(string, VAR(custom_fanevent)[r][kEnemyName]));
    if (VAR(custom_fanevent)[r][kActive] == 0) VAR(custom_fanevent)[r][kLocation] = L_disabled;
}

//> if (custom_fanevent[r][1] == "schoolhospital") { ds_list_add(global.school_fanlist, name); ds_list_add(global.hospital_fanlist, name); }
//> if (custom_fanevent[r][1] == "seasideforest") { ds_list_add(global.seaside_fanlist, name); ds_list_add(global.forest_fanlist, name); }
void JoinedLocations(ZVObjectBase* self, ZVObjectBase* other, int r, const ZVRValue& name) {
    if (VAR(custom_fanevent)[r][kLocation] == L_schoolhospital) {
        Add(self, other, g_VAR_school_fanlist, name);
        Add(self, other, g_VAR_hospital_fanlist, name);
    }
    if (VAR(custom_fanevent)[r][kLocation] == L_seasideforest) {
        Add(self, other, g_VAR_seaside_fanlist, name);
        Add(self, other, g_VAR_forest_fanlist, name);
    }
}

//> (the filing of row r; the first file's joined locations are event rules, a further file's run
//>  after the enemy rules for every file)
//> if (custom_fanevent[r][52] == "") {
//>     var loc = custom_fanevent[r][1], chara = custom_fanevent[r][56], diff = custom_fanevent[r][59];
//>     if (chara == "" && diff == "all") switch (loc) { case <word>: ds_list_add(global.<plain list>, name); break; }  // each row of kLocations
//>     if (chara == "" && diff == "skeptic") switch (loc) { case <word>: ds_list_add(global.<skeptic list>, name); break; }  // each row of kLocations
//>     if (chara == "" && diff == "harbinger of doom") switch (loc) { case <word>: ds_list_add(global.<harbinger list>, name); break; }  // each row of kLocations
//>     if (chara != "") switch (chara) { case <investigator>: switch (loc) { case <word>: ds_list_add(global.<its list>, name); break; } break; }
//>         // each row of kCharacters, each location of its row
//>     switch (loc) { case <god word>: ds_list_add(global.<event list>, name); break; }  // each row of kGods with an event list
//>     (first file) <the joined locations>
//> } else {
//>     switch (custom_fanevent[r][55]) { case <word>: ds_list_add(global.<enemy list>, name); break; }  // each row of kLocations
//>     switch (custom_fanevent[r][55]) { case <god word>: ds_list_add(global.<enemy list>, name); break; }  // each row of kGods
//> }
//> (further file) <the joined locations>
void File(ZVObjectBase* self, ZVObjectBase* other, int r, const ZVRValue& name, bool first) {
    ZVRValue location = VAR(custom_fanevent)[r][kLocation];
    if (VAR(custom_fanevent)[r][kEnemyName] == L_empty) {
        ZVRValue character = VAR(custom_fanevent)[r][kCharacter];
        ZVRValue difficulty = VAR(custom_fanevent)[r][kDifficulty];
        for (const LocationLists& place : kLocations) {
            if (location != place.word) continue;
            if (character == L_empty && difficulty == L_all) Add(self, other, *place.plain, name);
            if (character == L_empty && difficulty == L_skeptic) Add(self, other, *place.skeptic, name);
            if (character == L_empty && difficulty == L_harbinger_of_doom)
                Add(self, other, *place.harbinger, name);
            for (const CharacterLists& who : kCharacters)
                if (character == who.word) Add(self, other, *who.by_location[&place - kLocations], name);
        }
        for (const GodLists& god : kGods)
            if (god.event != nullptr && location == god.word) Add(self, other, *god.event, name);
        if (first) JoinedLocations(self, other, r, name);
    } else {
        ZVRValue enemy_location = VAR(custom_fanevent)[r][kEnemyLocation];
        for (const LocationLists& place : kLocations)
            if (enemy_location == place.word) Add(self, other, *place.enemy, name);
        for (const GodLists& god : kGods)
            if (enemy_location == god.word) Add(self, other, *god.enemy, name);
    }
    if (!first) JoinedLocations(self, other, r, name);
}

// A name refused, with its console line.
bool Refused(const ZVRValue& name, game_custom::NameFault fault) {
    if (fault == game_custom::NameFault::kNone) return false;
    ZVVQL_show_debug_message(L_custom_content_a_file_is_a26cc8c2 +
                             ZVString(game_custom::NameFaultText(fault)) + L_rparen_colon_sp + name);
    return true;
}
}  // namespace

double CustomIniReal(ZVObjectBase* self, ZVObjectBase* other, const char* section, const char* key,
                     double fallback) {
    const double number = ZVVQL_ini_read_real(section, key, fallback);
    if (std::isfinite(number)) return number;
    return CustomIniFinite(self, other, number,
                           FUNC(ini_read_string, ZVString(section), ZVString(key), L_empty), fallback);
}

bool CustomNameAdmitted(const ZVRValue& name, bool bare) {
    std::string_view text = ZVText(name);
    return !Refused(name, bare ? game_custom::CheckFileName(text) : game_custom::CheckRelativePath(text));
}

namespace {
// Whether a file of `size` bytes (-1 for none) may be read, with the console line naming a larger one.
bool SizeAdmitted(const ZVRValue& name, int64_t size) {
    if (size <= game_custom::kMostCustomFileBytes) return true;
    ZVVQL_show_debug_message(L_custom_content_a_file_is_a26cc8c2 + L_larger_than_a_custom_file_may_be +
                             L_rparen_colon_sp + name);
    return false;
}
}  // namespace

bool CustomFileAdmitted(const ZVRValue& folder, const ZVRValue& name, bool bare) {
    return CustomNameAdmitted(name, bare) && SizeAdmitted(name, ZVFileSize(ZVText(folder + name)));
}

bool ListedFileAdmitted(const std::string& saveAreaFolder, const ZVRValue& folder, const ZVRValue& name) {
    return CustomNameAdmitted(name, true) &&
           SizeAdmitted(name, ZVFileSizeIn(saveAreaFolder, ZVText(folder), ZVText(name)));
}

void ClearCustomLists(ZVObjectBase* self, ZVObjectBase* other) {
    for (const NamedList& named : kAllLists)
        if (named.list != &g_VAR_kturufu_fanlist) FUNC(ds_list_clear, ZVGlobal(*named.list));
}

// A file whose name or size is refused is skipped with a console line and takes no row; at most
// kMostCustomFiles rows are read, so row 999 stays the preview's.
//> custom_event[0] = file_find_first(dir + "*.ovk", 0);
//> if (custom_event[0] != "") {
//>     scr_openini(dir + custom_event[0]);
//>     <the summary of row 0, pack "A">;
//>     <the filing of row 0>;
//>     scr_closeini();
//>     for (n = 1; custom_event[n - 1] != ""; n++) {
//>         custom_event[n] = file_find_next();
//>         if (custom_event[n] != "") {
//>             scr_openini(dir + custom_event[n]);
//>             <the summary of row n, pack choose("A", "B", "C", "D", "E", "F", "G", "H", "I")>;
//>             <the filing of row n>;
//>             scr_closeini();
//>         }
//>     }
//> }
void ScanCustomFolder(ZVObjectBase* self, ZVObjectBase* other, bool rescan) {
    for (auto& [path, kept] : g_keptSummaries) kept.named = false;
    int r = 0;
    for (ZVRValue name = FUNC(file_find_first, VAR(dir) + L_star_dot_ovk, 0); name != L_empty;
         name = FUNC(file_find_next)) {
        if (r >= kMostCustomFiles) {
            ZVVQL_show_debug_message(L_custom_folder_more_files_56662f1e + name);
            break;
        }
        // The file's stamp gives the size it is admitted by.
        if (!CustomNameAdmitted(name, true)) continue;
        ZVRValue path = VAR(dir) + name;
        const ZVFileStamp stamp = ZVFileStampOf(ZVText(path));
        if (!SizeAdmitted(name, stamp.size)) continue;
        VAR(custom_event)[r] = name;
        ZVRValue pack = r == 0 ? ZVRValue(L_A) : ZVRValue(L_letters[static_cast<int>(ZVVQL_irandom(8))]);
        KeptSummary& kept = g_keptSummaries[ZVText(path)];
        // Read again unless the file is as it was at its last reading (a file gone since the listing
        // has no stamp and is read as the empty document it is).
        SummaryKeys keys{kept, !(stamp.size >= 0 && kept.stamp == stamp)};
        if (keys.fromFile) {
            kept = KeptSummary{stamp, {}};
            CALL(scr_openini, path);
        }
        kept.named = true;
        Summary(self, other, r, pack, rescan, keys);
        File(self, other, r, name, r == 0 || rescan);
        if (keys.fromFile) {
            CALL(scr_closeini);
        } else {
            save_file::CloseUnread(self, other);
        }
        ++r;
    }
    std::erase_if(g_keptSummaries, [](const auto& entry) { return !entry.second.named; });
    VAR(custom_event)[r] = L_empty;
    if (r > 0) VAR(n) = r + 1;
}

// The lists of the last run are destroyed before the new ones are made: nothing else keeps them.
//> function mod_init() {
//>     global.mod_folder = "custom";
//>     dir = working_directory + global.mod_folder + "\\";
//>     event_image = 228; temp_filename = ""; temp_set = 0; mod_preview = false; event_location = "forest";
//>     filename = temp_filename + ".ovk"; location_icon = 19; thing_pressed = ""; typing = 0; typing_what = "";
//>     state = 0; cursorPos = 1; inputText = "";
//>     temp_name = ""; temp_location = ""; temp_author = ""; temp_contact = ""; temp_premise = ""; temp_flavor = "";
//>     temp_optiona = ""; temp_testa = ""; temp_successa = ""; temp_winprizea = "stamina"; temp_winnumbera = 1;
//>     temp_failurea = ""; temp_failprizea = "stamina"; temp_failnumbera = -1;
//>     temp_optionb = ""; temp_testb = ""; temp_successb = ""; temp_winprizeb = "stamina"; temp_winnumberb = 1;
//>     temp_failureb = ""; temp_failprizeb = "stamina"; temp_failnumberb = -1;
//>     temp_image = ""; shown = "";
//>     n = 0; custom_event[0] = "";
//>     if (variable_global_exists(<name>)) ds_list_destroy(global.<list>);  // each list of kAllLists
//>     global.<list> = ds_list_create();
//>     <the custom characters>;
//>     mod_lookformystery();
//>     if (directory_exists(dir)) <the scan of the custom folder>;
//> }
ZVRValue& vql_Script_mod_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(mod_folder) = L_custom;
    VAR(dir) = VAR(working_directory) + GVAR(mod_folder) + L_backslash;
    VAR(event_image) = 228;
    VAR(temp_filename) = L_empty;
    VAR(temp_set) = 0;
    VAR(mod_preview) = false;
    VAR(event_location) = L_forest;
    VAR(filename) = VAR(temp_filename) + L_dot_ovk;
    VAR(location_icon) = 19;
    VAR(thing_pressed) = L_empty;
    VAR(typing) = 0;
    VAR(typing_what) = L_empty;
    VAR(state) = 0;
    VAR(cursorPos) = 1;
    VAR(inputText) = L_empty;
    for (SZVVar* field : {&g_VAR_temp_name, &g_VAR_temp_location, &g_VAR_temp_author, &g_VAR_temp_contact,
                          &g_VAR_temp_premise, &g_VAR_temp_flavor, &g_VAR_temp_optiona, &g_VAR_temp_testa,
                          &g_VAR_temp_successa})
        ZVVar(self, *field) = L_empty;
    VAR(temp_winprizea) = L_stamina;
    VAR(temp_winnumbera) = 1;
    VAR(temp_failurea) = L_empty;
    VAR(temp_failprizea) = L_stamina;
    VAR(temp_failnumbera) = -1;
    VAR(temp_optionb) = L_empty;
    VAR(temp_testb) = L_empty;
    VAR(temp_successb) = L_empty;
    VAR(temp_winprizeb) = L_stamina;
    VAR(temp_winnumberb) = 1;
    VAR(temp_failureb) = L_empty;
    VAR(temp_failprizeb) = L_stamina;
    VAR(temp_failnumberb) = -1;
    VAR(temp_image) = L_empty;
    VAR(shown) = L_empty;
    VAR(n) = 0;
    VAR(custom_event)[0] = L_empty;
    for (const NamedList& named : kAllLists) {
        if (ZVBool(FUNC(variable_global_exists, ZVString(named.name))))
            FUNC(ds_list_destroy, ZVGlobal(*named.list));
        ZVGlobal(*named.list) = FUNC(ds_list_create);
    }
    LoadCustomCharacters(self, other);
    CALL(mod_lookformystery);
    if (ZVBool(FUNC(directory_exists, VAR(dir)))) ScanCustomFolder(self, other, false);
    return result;
}
