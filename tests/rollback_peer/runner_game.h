// The game rollback_peer plays under the runner's rollback step, built in memory with the game-data
// writer: a controller defines the player object and the inputs (and in a sync test creates the
// game); each player is a managed instance that moves by its input struct, keeps numbers, a text,
// an array, a struct and a method in variables, and fires managed bullets that fly off and destroy
// themselves. A crowd of managed walkers (ten variables each: numbers, a text, an array, a struct)
// can join them. Everything the frames change lives in the managed instances, so a peer that
// simulates a frame again reaches the same state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner_game {

// The keys the players press.
constexpr int32_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyFire = 32;

struct Settings {
    bool syncTest = false;  // the controller creates a local sync test of two players
    bool clock = false;     // the players' Step adds the clock to x: not deterministic
    int32_t crowd = 0;      // walkers made when the room starts (in a sync test: when the game does)
};

// The game file.
std::vector<uint8_t> WriteGame();
// Loads the game from a folder of its own, as the runner does, and starts its room; the failure's
// text, or empty.
std::string Start(const std::string& folder, const Settings& settings);
// Ends the game and frees what it made.
void Stop();

// Bullets made (Create events, simulated again included) and gone (Clean Up events).
struct BulletCount {
    int64_t made = 0;
    int64_t cleanedUp = 0;
};
BulletCount Bullets();

}  // namespace runner_game
