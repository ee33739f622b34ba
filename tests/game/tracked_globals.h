// Test support: globals watched across a change, as numbers: their values now, and what changed
// since an earlier reading (each global's difference; unchanged ones left out).
#pragma once

#include <map>
#include <set>
#include <string>

#include "tests/game/booted_game.h"

inline std::map<std::string, double> GlobalValues(const PlayHarness& play,
                                                  const std::set<std::string>& names) {
    std::map<std::string, double> values;
    for (const std::string& name : names) values[name] = Number(play.Global(name.c_str()));
    return values;
}

inline std::map<std::string, double> GlobalChanges(const PlayHarness& play,
                                                   const std::set<std::string>& names,
                                                   const std::map<std::string, double>& before) {
    std::map<std::string, double> changes;
    for (const auto& [name, value] : GlobalValues(play, names))
        if (value != before.at(name)) changes[name] = value - before.at(name);
    return changes;
}
