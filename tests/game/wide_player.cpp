// The wide player; see wide_player.h.
#include "tests/game/wide_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "runner/core/object_slots.h"
#include "runner/core/runner_state.h"
#include "runner/data/ds_registry.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "tests/game/run_fixture.h"

namespace {

// The keys the game's screens read: backspace, enter, control, escape, space, the arrows, and A,
// E, Q, S, V and Y.
constexpr int32_t kKeys[] = {8, 13, 17, 27, 32, 37, 38, 39, 40, 65, 69, 81, 83, 86, 89};
// Buttons never pressed: the title's "exit" ends the game (and the process with it).
const char* const kNeverPressed[] = {"exit"};
// The run's meters, whose change counts as the screen moving on.
const char* const kMeters[] = {"body", "sanity", "funds", "doom", "experience", "level"};
// Indices as RoomIndex() returns them. Watch counts each move into the menu room as an arrival,
// and a return to the start room from another room as a restart.
constexpr int32_t kMenuRoom = 2, kStartRoom = 0;
// The decision's odds in a hundred: a button, a press anywhere, a key; the rest waits.
constexpr int kButtonOdds = 72, kAnywhereOdds = 14, kKeyOdds = 9;
// Both ends can be drawn. A drawn gap of 2 spends two calls of Decide counting down and acts on
// the third, so decisions fall 3 to 10 frames apart.
constexpr int kShortestGap = 2, kLongestGap = 9;

// An unknown object or one without a name gives an empty string, so Report can hand the result to
// StartsWith without testing for null.
const char* NameOf(int32_t object) {
    CObjectKF* definition = Object_Data(object);
    return definition != nullptr && definition->GetName() != nullptr ? definition->GetName() : "";
}

// A text shorter than `start` differs at its terminator, so it doesn't match and nothing past its
// end is read.
bool StartsWith(const char* text, const char* start) {
    return std::strncmp(text, start, std::strlen(start)) == 0;
}

// Walks the current room's active list and skips instances that are no longer live but still
// linked. The next pointer is read after `visit` returns, so a visitor must not unlink or free the
// instance it is given. Without a room nothing is visited.
template <typename F>
void EachLive(F&& visit) {
    if (g_RunnerState.runRoom == nullptr) return;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
         instance = instance->m_pNext)
        if (instance->IsLive()) visit(instance);
}

}  // namespace

// The harness is held by reference and must outlive the player.
WidePlayer::WidePlayer(PlayHarness& game, uint32_t seed) : m_game(game), m_random(seed) {}

bool WidePlayer::Boot() {
    if (!BootGameToMenu(m_game)) {
        Fault("the game did not boot to the title menu");
        return false;
    }
    // The generator's first draw seeds the game, so the game's randomness and the player's choices
    // both follow from the one seed. Any draw added before this one changes what every seed plays.
    m_game.Seed(static_cast<uint32_t>(m_random()));
    m_signatureSince = m_game.Frame();
    return true;
}

long WidePlayer::ResidentKb() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
    std::fclose(file);
    // The second field of statm is the resident set in pages, counted here as 4 kB each: 25000
    // pages give 100000 kB. The figure is only printed by Report; Count checks no margin against
    // it.
    return read == 2 ? resident * 4 : 0;
}

std::vector<WidePlayer::Target> WidePlayer::Targets() const {
    std::vector<Target> targets;
    for (CInstance* target : m_game.Instances(game_objects::obj_clickable)) {
        // The scales are added straight to the position, so they serve as the target's size in
        // room units: x 100 with an image_xscale of 60 spans 100 to 160.
        const double width = Number(m_game.Var(target, "image_xscale")),
                     height = Number(m_game.Var(target, "image_yscale"));
        targets.push_back({Text(m_game.Var(target, "strin")), target->i_x, target->i_y, target->i_x + width,
                           target->i_y + height});
    }
    return targets;
}

void WidePlayer::Decide() {
    // Runs on every call, waiting frames included, so a press made in one frame is held for a
    // single Step.
    m_game.ReleaseMouse(1);
    std::vector<Target> now = Targets();
    std::vector<Target> resting;
    for (const Target& target : now) {
        if (std::find(std::begin(kNeverPressed), std::end(kNeverPressed), target.id) !=
            std::end(kNeverPressed))
            continue;
        // Equality covers the id and all four edges exactly, so a button still sliding into place,
        // or one that has just appeared, is not yet a choice.
        if (std::find(m_lastTargets.begin(), m_lastTargets.end(), target) != m_lastTargets.end())
            resting.push_back(target);
    }
    // Must come before the wait's early return: the list has to be the previous frame's for the
    // test above, and Signature and Watch read it every frame. `resting` holds copies, so moving
    // `now` away leaves it intact.
    m_lastTargets = std::move(now);
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    m_wait = std::uniform_int_distribution<int>(kShortestGap, kLongestGap)(m_random);
    const int roll = std::uniform_int_distribution<int>(0, 99)(m_random);
    const double width = g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_width : 0;
    const double height = g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_height : 0;
    auto press = [&](double x, double y) {
        m_game.PressMouseInRoom(1, static_cast<int32_t>(std::lround(x)),
                                static_cast<int32_t>(std::lround(y)));
        ++m_coverage.presses;
    };
    // The roll splits as 0-71 button, 72-85 anywhere, 86-94 key, 95-99 nothing. With no resting
    // button, 0-71 becomes a press anywhere, provided there is a room with a width.
    if (roll < kButtonOdds && !resting.empty()) {
        // A button pressed less often is likelier: the play goes on into what it has not seen.
        std::vector<double> weights;
        for (const Target& target : resting) {
            // An id not pressed before is inserted here with a count of 0, which gives it the full
            // weight of 1.
            const double pressed = m_pressed[target.id];
            // Weights fall with the square: 0 presses weigh 1, one press 1/4, three presses 1/16.
            // Between a fresh button and one pressed once, the fresh one is drawn 80% of the time.
            weights.push_back(1.0 / ((1.0 + pressed) * (1.0 + pressed)));
        }
        const Target& target =
            resting[std::discrete_distribution<size_t>(weights.begin(), weights.end())(m_random)];
        ++m_pressed[target.id];
        press((target.left + target.right) / 2, (target.top + target.bottom) / 2);
    } else if (roll < kButtonOdds + kAnywhereOdds || (roll < kButtonOdds && width > 0)) {
        press(std::uniform_real_distribution<double>(0, width)(m_random),
              std::uniform_real_distribution<double>(0, height)(m_random));
    } else if (roll < kButtonOdds + kAnywhereOdds + kKeyOdds) {
        m_game.TapKey(kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(m_random)]);
        ++m_coverage.keys;
    }
}

// Sums up the screen as room, object kinds, button ids and meters. The sets sort and fold
// duplicates, so list order, the number of instances of a kind and mere movement don't count as
// change. The button ids come from Decide, before the Step, while the rest is read after it.
std::string WidePlayer::Signature() const {
    std::string signature = std::to_string(m_game.RoomIndex()) + "|";
    std::set<int32_t> kinds;
    EachLive([&](CInstance* instance) { kinds.insert(instance->i_objectindex); });
    for (int32_t kind : kinds) signature += std::to_string(kind) + ",";
    signature += "|";
    std::set<std::string> ids;
    for (const Target& target : m_lastTargets) ids.insert(target.id);
    for (const std::string& id : ids) signature += id + ",";
    signature += "|";
    for (const char* meter : kMeters) {
        const ZVRValue value = m_game.Global(meter);
        signature += std::to_string(Number(value)) + ",";
    }
    return signature;
}

void WidePlayer::Watch() {
    const int32_t room = m_game.RoomIndex();
    // The -1 test keeps the first frame watched from counting as a restart. Both room comparisons
    // need the previous room, so m_room is updated only after them.
    if (room == kStartRoom && m_room != kStartRoom && m_room != -1) ++m_coverage.restarts;
    if (room == kMenuRoom && m_room != kMenuRoom) {
        m_menuSince = m_game.Frame();
        m_counted = false;
        ++m_coverage.menus;
    }
    m_room = room;
    EachLive([&](CInstance* instance) {
        const int32_t kind = instance->i_objectindex;
        m_coverage.objects.insert(kind);
        // A run is recognised by a new instance id, so the same instance seen frame after frame
        // counts once.
        if (kind == game_objects::o_newgod && instance->InstanceId() != m_runScreen) {
            m_runScreen = instance->InstanceId();
            ++m_coverage.runs;
        }
        for (int mystery = 1; mystery < static_cast<int>(std::size(RunPlayer::kControllers)); ++mystery)
            if (RunPlayer::kControllers[mystery] == kind) m_coverage.mysteriesStarted.insert(mystery);
    });
    // The run's count of solved mysteries (unset before the first run).
    const ZVRValue solvedValue = m_game.Global("mysteries");
    // Only rises are added up. The first reading just sets the baseline, and a fall lowers it:
    // readings of 2, 0, 1 add 1 for the last step.
    if (solvedValue.Kind() == VALUE_NUMBER) {
        const double solved = solvedValue.val;
        if (m_solvedKnown && solved > m_solved)
            m_coverage.mysteriesSolved += static_cast<int>(solved - m_solved);
        m_solved = solved;
        m_solvedKnown = true;
    }

    // One census per arrival; a menu left before it has settled gets none.
    if (room == kMenuRoom && !m_counted && m_game.Frame() - m_menuSince >= kSettleFrames) Count();

    const std::string signature = Signature();
    if (signature != m_signature) {
        m_signature = signature;
        // Any change restarts the stuck count.
        m_signatureSince = m_game.Frame();
    } else if (m_game.Frame() - m_signatureSince >= kStuckFrames) {
        std::set<std::string> ids;
        for (const Target& target : m_lastTargets) ids.insert(target.id);
        std::string offered;
        for (const std::string& id : ids) offered += " \"" + id + "\"";
        Fault("a stuck screen: room " + std::to_string(room) + " unchanged for " +
              std::to_string(kStuckFrames) + " frames while " + std::to_string(m_coverage.presses) +
              " presses landed; buttons:" + offered);
    }
}

void WidePlayer::Count() {
    m_counted = true;
    Census census;
    census.frame = m_game.Frame();
    int32_t highest = 0;
    census.lists = g_DataStructures.lists.CountLive(&highest);
    census.grids = g_DataStructures.grids.CountLive(&highest);
    census.maps = g_DataStructures.maps.CountLive(&highest);
    EachLive([&](CInstance*) { ++census.instances; });
    census.objects = g_slotObjects.Used();
    census.residentKb = ResidentKb();
    m_censuses.push_back(census);
    // The first arrival comes before any run; the second, after one, is what every later one
    // holds to.
    if (m_censuses.size() < 3) return;
    // The baseline stays fixed instead of following the latest arrival, so a slow leak adds up
    // until it passes the margin. With the structure margin at 0, a single list more than at the
    // second arrival is a fault.
    const Census& base = m_censuses[1];
    // Falling or equal counts pass. Each count is checked on its own, so one arrival can record
    // several faults.
    auto check = [&](const char* what, int32_t now, int32_t was, int32_t margin) {
        if (now > was + margin)
            Fault(std::string("growth at the title menu (arrival ") + std::to_string(m_censuses.size()) +
                  ", frame " + std::to_string(census.frame) + "): " + what + " " + std::to_string(was) +
                  " -> " + std::to_string(now));
    };
    check("lists", census.lists, base.lists, kStructureMargin);
    check("grids", census.grids, base.grids, kStructureMargin);
    check("maps", census.maps, base.maps, kStructureMargin);
    check("instances", census.instances, base.instances, kInstanceMargin);
    // With a baseline of 10000 objects the margin is 10000 / 5 + 500 = 2500, so 12500 passes and
    // 12501 is a fault.
    check("live objects", census.objects, base.objects, ObjectMargin(base.objects));
}

// Keeps the last 1500 characters of the console with the fault, or all of it when shorter; the
// size test prevents the unsigned subtraction from wrapping. A recorded fault also ends Play's
// loop.
void WidePlayer::Fault(const std::string& what) {
    const std::string& console = m_game.Console();
    m_faults.push_back(what + " (frame " + std::to_string(m_game.Frame()) + ")\n" +
                       console.substr(console.size() > 1500 ? console.size() - 1500 : 0));
}

// Each frame goes Decide, Step, Watch: input is set before the game runs and the result is judged
// after. Faults are never cleared, so a call made after one plays no frame and returns false.
bool WidePlayer::Play(int64_t frames) {
    for (int64_t frame = 0; frame < frames && m_faults.empty(); ++frame) {
        Decide();
        m_game.Step();
        // Tested before Watch, so an ended game is reported as such and its state is not examined
        // further.
        if (m_game.GameEnded()) {
            Fault("the game ended: " + m_game.EndReport());
            break;
        }
        Watch();
    }
    // The last Decide may have left the button down, with no later call to release it.
    m_game.ReleaseMouse(1);
    return m_faults.empty();
}

std::string WidePlayer::Report(const std::string& prefix) const {
    const Coverage& c = m_coverage;
    size_t cards = 0, enemies = 0, endings = 0;
    std::string endingNames;
    // The set holds distinct object indices, so cards, enemies and endings are counted by kind,
    // however often each appeared.
    for (int32_t object : c.objects) {
        const std::string name = NameOf(object);
        if (StartsWith(name.c_str(), "evt_")) ++cards;
        if (StartsWith(name.c_str(), "nenm_")) ++enemies;
        if (StartsWith(name.c_str(), "ending_")) {
            ++endings;
            endingNames += " " + name;
        }
    }
    std::string mysteries;
    for (int32_t mystery : c.mysteriesStarted) mysteries += " " + std::to_string(mystery);
    std::string report;
    report += prefix + std::to_string(m_game.Frame()) + " frames, " + std::to_string(c.presses) +
              " presses, " + std::to_string(c.keys) + " keys; " + std::to_string(c.runs) + " runs, " +
              std::to_string(c.restarts) + " restarts, " + std::to_string(c.menus) + " title menus\n";
    report += prefix + std::to_string(c.objects.size()) + " object kinds, " + std::to_string(cards) +
              " event cards, " + std::to_string(enemies) + " enemies\n";
    report += prefix + "mysteries started:" + (mysteries.empty() ? " none" : mysteries) + "; " +
              std::to_string(c.mysteriesSolved) + " solved\n";
    report += prefix + "endings:" + (endingNames.empty() ? " none" : endingNames) + "\n";
    for (const Census& census : m_censuses)
        report += prefix + "at the title (frame " + std::to_string(census.frame) +
                  "): " + std::to_string(census.lists) + " lists, " + std::to_string(census.grids) +
                  " grids, " + std::to_string(census.maps) + " maps, " + std::to_string(census.instances) +
                  " instances, " + std::to_string(census.objects) + " live objects, " +
                  std::to_string(census.residentKb) + " kB resident\n";
    return report;
}
