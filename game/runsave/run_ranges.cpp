// What a run can hold under each key of [town]: the ranges and sets that the restore holds a
// saved run to before it copies a cell into the run.
#include "game/runsave/run_keys.h"

namespace run_keys {
namespace {
// The old gods a run is played with (the random pick is resolved before the run starts), 99 the
// dormant god, which a saved god the run cannot take continues with.
constexpr double kGods[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 99};
// The portrait sheets of the roster's investigators 0 to 15.
constexpr double kPortraitSheets[] = {307, 156, 157, 159, 152, 153, 158, 155,
                                      301, 151, 154, 245, 150, 316, 160, 311};
// The old god's toll not drawn yet.
constexpr double kUndrawnToll[] = {99};

constexpr double kMost = 1e7;   // counters, money and time: far beyond any run
constexpr double kMeter = 999;  // stamina, reason and their limits
constexpr int kNewMeter = 17;   // the normal difficulty's stamina and reason
}  // namespace

const Range kRanges[35] = {
    {"slot", "", 0, 10, 0, 0, Holds::Text, 0, 0, 0},
    {"character", "0,", 0, 0, 2, 0, Holds::Portrait, 0, 0, 307, kPortraitSheets},
    {"character", "0,", 1, 2, 2, 1, Holds::Number, 0, kMeter, kNewMeter},
    {"character", "0,", 3, 3, 2, 3, Holds::Text, 0, 0, 0},
    {"character", "0,", 4, 8, 2, 4, Holds::Whole, -99, 99, 1},
    {"character", "0,", 9, 10, 2, 9, Holds::Whole, 1, kMeter, kNewMeter},
    {"character", "0,", 11, 11, 2, 11, Holds::Whole, -kMost, kMost, 0},
    {"character", "0,", 12, 12, 2, 12, Holds::Whole, 0, kMost, 0},
    {"lock", "", 0, 4, 3, 0, Holds::Whole, 0, 1, 0},
    {"key", "", 0, 0, 3, 5, Holds::Whole, 0, kMost, 0},
    {"key", "", 1, 1, 3, 6, Holds::Whole, 0, 9, 0},
    {"doom", "0,", 0, 0, 4, 0, Holds::Number, -kMost, kMost, 0},
    {"doom", "0,", 1, 1, 4, 1, Holds::Whole, 0, -1, 99, kGods},
    {"doom", "0,", 2, 2, 4, 2, Holds::Whole, 1, 999, 1},
    {"doom", "0,", 3, 3, 4, 3, Holds::Whole, 0, kMost, 0},
    {"doom", "0,", 4, 4, 4, 4, Holds::Number, 0, 60, 0},
    {"inventory", "0,", 0, 1, 5, 0, Holds::Whole, 0, kMost, 0},
    {"inventory", "0,", 2, 2, 5, 2, Holds::Number, -kMost, kMost, 0},
    {"story", "0,", 0, 4, 6, 0, Holds::NumberText, 0, 999, 0},
    {"story", "1,", 0, 9, 7, 0, Holds::Whole, 0, kMost, 0},
    {"apartment", "0,", 0, 0, 8, 0, Holds::Whole, 0, kMost, 0},
    {"apartment", "0,", 1, 1, 8, 1, Holds::Number, 0, kMost, 0},
    {"apartment", "0,", 2, 4, 8, 2, Holds::Whole, -1, kMost, 0},
    {"apartment", "0,", 5, 5, 8, 10, Holds::Whole, 0, 4, 1},
    {"apartment", "0,", 6, 6, 8, 11, Holds::Whole, 0, 99, 99},
    {"padlock", "0,", 1, 5, 8, 5, Holds::Whole, 0, kMost, 0},  // the lighthouse keys held
    {"kyoto", "0,", 1, 63, 9, 1, Holds::Whole, 0, kMost, 0},
    {"stir", "", 0, 14, 10, 1, Holds::Whole, 0, kMost, 0},
    {"kyoto", "1,", 1, 70, 11, 1, Holds::Whole, 0, kMost, 0},
    {"board", "", 0, 9, 12, 1, Holds::Text, 0, 0, 0},
    {"osaka", "0,", 0, 16, 13, 1, Holds::NumberText, 0, kMost, 0},
    {"osaka", "1,", 0, 19, 14, 1, Holds::Whole, 0, kMost, 0},
    {"osaka", "2,", 1, 35, 15, 1, Holds::Whole, 0, 1, 0},
    {"chiba", "0,", 0, 6, 16, 1, Holds::Whole, 0, 6, 0},
    {"chiba", "1,", 0, 4, 16, 8, Holds::Whole, 0, 6, 99, kUndrawnToll},
};

}  // namespace run_keys
