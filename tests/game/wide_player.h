// Test support: a seeded player who plays the game wide, pressing what the screen offers, for as
// many frames as asked, runs after runs:
//
//     PlayHarness play;
//     WidePlayer player(play, seed);
//     ASSERT_TRUE(player.Boot());
//     player.Play(4000);
//     EXPECT_TRUE(player.Faults().empty());
//
// Each decision (every few frames, the gap drawn too) is one of: the centre of a button target
// that stood still since the last frame (every button a frame draws leaves one, obj_clickable,
// named by its id), a press anywhere in the room (screens that take a press anywhere), a tap of a
// key the game reads, or nothing. The title's "exit", which ends the game, is never pressed.
//
// It notes a fault, and stops, on: a script error no script caught (the harness's report), a
// stuck screen (no change of room, of the kinds of instances standing, of the buttons offered or
// of the run's meters for kStuckFrames frames while presses land), and growth from one run to the
// next: at every arrival at the title menu the script's lists, grids and maps, the instances
// and the collector's live objects are counted once the menu has settled, and an arrival whose
// counts lie above the second arrival's (the first after a run) by more than the margins is a
// fault.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/game/booted_game.h"

class WidePlayer {
public:
    WidePlayer(PlayHarness& game, uint32_t seed);

    // The boot to the title menu, the generator seeded after the boot's own randomize.
    bool Boot();
    // Plays `frames` frames (or until a fault); false when a fault stopped it.
    bool Play(int64_t frames);

    // What the screens counted at an arrival at the title menu.
    struct Census {
        int64_t frame = 0;
        int32_t lists = 0, grids = 0, maps = 0, instances = 0, objects = 0;
        long residentKb = 0;
    };
    // What the play met.
    struct Coverage {
        std::set<int32_t> objects;  // object indices
        std::set<int32_t> mysteriesStarted;
        int mysteriesSolved = 0;
        int runs = 0, restarts = 0, menus = 0;
        int64_t presses = 0, keys = 0;
    };

    const std::vector<std::string>& Faults() const { return m_faults; }
    const Coverage& Covered() const { return m_coverage; }
    const std::vector<Census>& Censuses() const { return m_censuses; }
    // The coverage in a few lines, each starting with `prefix`.
    std::string Report(const std::string& prefix) const;

    static constexpr int kStuckFrames = 3600;
    // How far an arrival's counts may lie above the baseline's.
    static constexpr int32_t kStructureMargin = 0, kInstanceMargin = 30;
    static int32_t ObjectMargin(int32_t baseline) { return baseline / 5 + 500; }
    // The frames the title menu stands before it is counted.
    static constexpr int kSettleFrames = 90;

    // The process's resident memory, in kilobytes (0 where it cannot be read).
    static long ResidentKb();

private:
    struct Target {
        std::string id;
        double left, top, right, bottom;
        bool operator==(const Target&) const = default;
    };
    std::vector<Target> Targets() const;
    void Decide();
    void Watch();
    std::string Signature() const;
    void Count();
    void Fault(const std::string& what);

    PlayHarness& m_game;
    std::mt19937 m_random;
    std::vector<Target> m_lastTargets;
    int m_wait = 0;
    std::string m_signature;
    int64_t m_signatureSince = 0;
    int32_t m_room = -1, m_runScreen = -1;
    int64_t m_menuSince = -1;
    bool m_counted = false;
    double m_solved = 0;
    bool m_solvedKnown = false;
    std::map<std::string, int> m_pressed;  // presses of each button id
    std::vector<Census> m_censuses;
    std::vector<std::string> m_faults;
    Coverage m_coverage;
};
