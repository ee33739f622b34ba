// The groups of run globals that the run reset and the run initialisers set to the number 0, each
// in its order.
#include "game/runreset/runreset_groups.h"

// Not purely items: spells_forgotten, found_handcuffs and free_curse sit among the item_ globals,
// so this group can't serve as a list of what can be carried. Each entry is the address of a
// global's descriptor, not its value; a loop reaches the value through ZVGlobal(*entry), as
// gameinit_ally does with its flags.
const SZVVar* const kItemFlags_list[] = {&g_VAR_item_steakknife,
                                         &g_VAR_item_camera,
                                         &g_VAR_item_sewingkit,
                                         &g_VAR_item_emptybottle,
                                         &g_VAR_item_flashlight,
                                         &g_VAR_item_bluegem,
                                         &g_VAR_item_dustofseeing,
                                         &g_VAR_item_holycandle,
                                         &g_VAR_item_compass,
                                         &g_VAR_item_cursedgrimoire,
                                         &g_VAR_item_map,
                                         &g_VAR_item_baseballbat,
                                         &g_VAR_item_woodenbat,
                                         &g_VAR_spells_forgotten,
                                         &g_VAR_item_canofacid,
                                         &g_VAR_item_tinykey,
                                         &g_VAR_item_goblet,
                                         &g_VAR_item_smellymeat,
                                         &g_VAR_item_casssetteplayer,
                                         &g_VAR_item_flaregun,
                                         &g_VAR_item_shovel,
                                         &g_VAR_item_curiouspackage,
                                         &g_VAR_item_bandage,
                                         &g_VAR_item_torch,
                                         &g_VAR_item_vigilpamphlet,
                                         &g_VAR_item_dogtreats,
                                         &g_VAR_item_burntnotes,
                                         &g_VAR_item_medicalkit,
                                         &g_VAR_item_softdrink,
                                         &g_VAR_item_onyxmedallion,
                                         &g_VAR_item_brick,
                                         &g_VAR_found_handcuffs,
                                         &g_VAR_item_handcuffs,
                                         &g_VAR_item_hospitalpass,
                                         &g_VAR_item_chainsawnofuel,
                                         &g_VAR_item_stuffedtoy,
                                         &g_VAR_item_cookbook,
                                         &g_VAR_item_kiriesbag,
                                         &g_VAR_item_cigarettecase,
                                         &g_VAR_item_vanitymirror,
                                         &g_VAR_item_guitar,
                                         &g_VAR_item_markedbible,
                                         &g_VAR_item_mimislittleproject,
                                         &g_VAR_item_books,
                                         &g_VAR_item_miseryparasite,
                                         &g_VAR_free_curse};
// The span takes its length from the array, so a new entry above needs no count changed. The array
// itself is private to this source file because it is const at namespace scope. The span would be
// private too, but the extern declaration in the included header gives it external linkage, so a
// span added here needs its declaration there.
const std::span<const SZVVar* const> kItemFlags(kItemFlags_list);

// The five lighthouse keys are the same globals that run_keys::kPadlocks numbers for the save, but
// the positions differ: key a is element 0 here and entry 1 there. The last two entries are not
// keys, so a loop over this group is no substitute for one over kPadlocks.
const SZVVar* const kItemFlagsAfterDuvo_list[] = {&g_VAR_item_lighthousekeya,  &g_VAR_item_lighthousekeyb,
                                                  &g_VAR_item_lighthousekeyc,  &g_VAR_item_lighthousekeyd,
                                                  &g_VAR_item_lighthousekeye,  &g_VAR_item_painmedication,
                                                  &g_VAR_item_experimentaldrug};
// The span only views the array and owns nothing. It stays valid for the whole run of the program
// because the array has static storage.
const std::span<const SZVVar* const> kItemFlagsAfterDuvo(kItemFlagsAfterDuvo_list);

// Four families share this group: one ending_ global, five bonus_ globals, six custMys_ globals
// and free_spell, thirteen in all. What joins them is only that they are set to 0 together.
const SZVVar* const kBonusTallies_list[] = {
    &g_VAR_ending_ufo,      &g_VAR_bonus_knowledge,  &g_VAR_bonus_dexterity,     &g_VAR_bonus_strength,
    &g_VAR_bonus_charisma,  &g_VAR_bonus_perception, &g_VAR_custMys_damagedealt, &g_VAR_custMys_damagereceive,
    &g_VAR_custMys_invdoom, &g_VAR_custMys_invexp,   &g_VAR_custMys_invsta,      &g_VAR_custMys_invrea,
    &g_VAR_free_spell};
// No group in this file holds a null entry, unlike run_lists::kPerks, so a loop can dereference
// each pointer without a test. Adding a null as a placeholder would break such a loop.
const std::span<const SZVVar* const> kBonusTallies(kBonusTallies_list);

// The statuses the run save does not keep (those it keeps are run_lists::kStatuses).
const SZVVar* const kStatusFlags_list[] = {&g_VAR_status_ontherun, &g_VAR_status_wasitalladream};
// These two are not the only status_ globals outside kStatuses' own table that are grouped here:
// five more are spread over the next two groups, so a search for a status has to cover all three.
const std::span<const SZVVar* const> kStatusFlags(kStatusFlags_list);

// Joining this pair to kStatusFlags would keep the values but move the two writes to another point
// in the reset.
const SZVVar* const kStatusFlagsAfterHeiress_list[] = {&g_VAR_status_stiches, &g_VAR_status_rot};
const std::span<const SZVVar* const> kStatusFlagsAfterHeiress(kStatusFlagsAfterHeiress_list);

// Two spell_ globals come before the three status_ globals, so code that treats each entry as a
// status would also pick up spell_shroud and spell_thirdeye.
const SZVVar* const kStatusFlagsAfterMilestone_list[] = {&g_VAR_spell_shroud, &g_VAR_spell_thirdeye,
                                                         &g_VAR_status_glasseye, &g_VAR_status_meme,
                                                         &g_VAR_status_prescriptionrioter};
const std::span<const SZVVar* const> kStatusFlagsAfterMilestone(kStatusFlagsAfterMilestone_list);

// active_curses and active_injuries are plain numbers that start at 0 here; setting them does not
// clear any status flag, which the status groups and kStatuses have to do.
const SZVVar* const kCountersAfterLocker_list[] = {&g_VAR_free_heal, &g_VAR_active_curses,
                                                   &g_VAR_active_injuries, &g_VAR_ritual_knpha,
                                                   &g_VAR_ritual_protectivecarvings};
const std::span<const SZVVar* const> kCountersAfterLocker(kCountersAfterLocker_list);

// The shadows, doom and mysteries totals are reset here with the ritual, sidequest and removal
// globals. A starting value other than 0 for one of them has to be written after this group is
// applied, or the zero replaces it.
const SZVVar* const kCountersAfterRitual_list[] = {&g_VAR_ritual_combat_bonus,
                                                   &g_VAR_sidequest,
                                                   &g_VAR_student_cheaperpharmacy,
                                                   &g_VAR_minorinjury_removal,
                                                   &g_VAR_endmystery_removal,
                                                   &g_VAR_shadows,
                                                   &g_VAR_doom,
                                                   &g_VAR_mysteries};
const std::span<const SZVVar* const> kCountersAfterRitual(kCountersAfterRitual_list);

// level and maxspells belong to no group in this file, so they need assignments of their own; only
// number_of_spells is covered here.
const SZVVar* const kCountersAfterLevel_list[] = {&g_VAR_experience, &g_VAR_ammo, &g_VAR_number_of_spells};
const std::span<const SZVVar* const> kCountersAfterLevel(kCountersAfterLevel_list);

// spell_regeneration and spell_expelevil are separate globals from trnsl_regeneration and
// trnsl_expelevil in run_keys::kSpells, so zeroing this group does not touch those records.
// Likewise the three achiev_ globals are not the `achiev` array.
const SZVVar* const kCountersAfterMaxspells_list[] = {
    &g_VAR_achiev_purify,      &g_VAR_achiev_shibashop,       &g_VAR_achiev_books,
    &g_VAR_treatment_hastyaid, &g_VAR_treatment_badlybruised, &g_VAR_treatment_bloodloss,
    &g_VAR_spell_regeneration, &g_VAR_spell_expelevil,        &g_VAR_mystery_damage};
const std::span<const SZVVar* const> kCountersAfterMaxspells(kCountersAfterMaxspells_list);

// Holds 13 of the 15 globals in run_keys::kTownStatuses; townstatus_dog and town_burned are
// missing and need their own reset. The order differs as well: townstatus_fumes is element 1 here
// but entry 7 there, so a position in this list must not be used as a save number.
const SZVVar* const kTownStatusFlags_list[] = {
    &g_VAR_townstatus_roadsclosed, &g_VAR_townstatus_fumes,     &g_VAR_townstatus_riots,
    &g_VAR_townstatus_mast,        &g_VAR_townstatus_oilywater, &g_VAR_townstatus_plague,
    &g_VAR_townstatus_arcane,      &g_VAR_townstatus_pricehike, &g_VAR_townstatus_flood,
    &g_VAR_townstatus_heart,       &g_VAR_townstatus_curfew,    &g_VAR_townstatus_timeskip,
    &g_VAR_townstatus_bloodmoon};
const std::span<const SZVVar* const> kTownStatusFlags(kTownStatusFlags_list);
