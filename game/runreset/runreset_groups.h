// Groups of run globals that the run reset and the run initialisers set to the number 0 (with
// the statuses, perks and allies of run_lists).
#pragma once

#include <span>

#include "game/runreset/runreset.h"

extern const std::span<const SZVVar* const> kItemFlags;
extern const std::span<const SZVVar* const> kItemFlagsAfterDuvo;
extern const std::span<const SZVVar* const> kBonusTallies;
extern const std::span<const SZVVar* const> kStatusFlags;
extern const std::span<const SZVVar* const> kStatusFlagsAfterHeiress;
extern const std::span<const SZVVar* const> kStatusFlagsAfterMilestone;
extern const std::span<const SZVVar* const> kCountersAfterLocker;
extern const std::span<const SZVVar* const> kCountersAfterRitual;
extern const std::span<const SZVVar* const> kCountersAfterLevel;
extern const std::span<const SZVVar* const> kCountersAfterMaxspells;
extern const std::span<const SZVVar* const> kTownStatusFlags;
