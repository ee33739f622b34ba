// The inputs of a rollback game. Scripts never read the keyboard, mouse or gamepad for game logic:
// each frame the local input is packed into a few bytes by the input definition (labels and
// input codes, in order), exchanged through the session and handed back for every player, and
// scripts read it as a struct of held, pressed and released values (rollback_get_input).
//
// Each definition entry takes a fixed number of bits, written most significant bit first, entries
// back to back; bit b of a buffer is bit b mod 8 of byte b / 8:
//   mouse buttons 1 to 5, digital gamepad buttons, keys, the wheel     1 bit, 1 when held
//   gamepad triggers (32775, 32776)                                  8 bits, value x 250
//   gamepad axes (32785 to 32788)                                    9 bits, (value + 1) x 250
//   mouse x and y in the room (40960, 40961)                        32 bits, signed
//   mouse x and y in the window (40962, 40963)                      14 bits, the low ones
// The mock definitions of a local sync test let one machine drive other players from live input.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runner/core/rvalue.h"

class ZVObjectBase;

namespace Rollback {

// A packed input: bytes of bits, least significant bit first.
class InputBuffer {
public:
    // Reallocates and zero-fills only when the size changes.
    void SetSize(int32_t size);
    uint8_t* GetBuffer() { return data.data(); }
    const uint8_t* GetBuffer() const { return data.data(); }
    int32_t GetSize() const { return static_cast<int32_t>(data.size()); }
    void Clear();
    void SetBit(int32_t bit, bool value);
    bool GetBit(int32_t bit) const;

    std::vector<uint8_t> data;
};

struct InputDefinitionEntry {
    std::string label;
    int32_t code;
};

// Input codes besides keys and mouse buttons.
enum : int32_t {
    INPUT_GAMEPAD_FIRST = 32769,
    INPUT_GAMEPAD_TRIGGER_LEFT = 32775,
    INPUT_GAMEPAD_TRIGGER_RIGHT = 32776,
    INPUT_GAMEPAD_AXIS_FIRST = 32785,
    INPUT_GAMEPAD_LAST = 32788,
    INPUT_MOUSE_ROOM_X = 40960,
    INPUT_MOUSE_ROOM_Y = 40961,
    INPUT_MOUSE_WINDOW_X = 40962,
    INPUT_MOUSE_WINDOW_Y = 40963,
    INPUT_WHEEL_UP = 40964,
    INPUT_WHEEL_DOWN = 40965,
};
constexpr int32_t kAxisBits = 9;
constexpr int32_t kTriggerBits = 8;
constexpr int32_t kWindowCoordinateBits = 14;

struct RollbackInputs {
    std::vector<InputDefinitionEntry> definition;  // its order fixes the bit layout
    std::unordered_map<int32_t, std::vector<InputDefinitionEntry>> inputMocks;
    InputBuffer localInput;
    std::vector<InputBuffer> playerInput;      // each player's input of the frame simulated
    std::vector<InputBuffer> playerInputLast;  // and of the frame before it
    InputBuffer combinedInput;                 // every player's committed input, player 0 first
    InputBuffer combinedScratchBuffer;         // where the session writes the next frame's inputs
    int32_t inputSize = 0;                     // bytes of one player's input
    int32_t numPlayers = 0;
};
extern RollbackInputs inputs;

// The definition from a script struct: each variable is a label holding a code or an array of
// codes.
void SetInputDefinition(ZVObjectBase* structure);
void SetMockInputDefinition(int32_t playerId, ZVObjectBase* structure);
// Twelve keys (w, a, s, d, z, x, c, space and the arrows) when no definition was given.
void MakeDefaultInputDefinition();
int32_t GetInputBits(int32_t code);
// The bits needed to write n: 0 for 0, 1 for 1, 2 for 2 and 3, ...
int32_t BitsNeeded(uint32_t n);

void InitInputBuffers(int32_t players);
void ResetInputBuffers();
InputBuffer& PollInput();
int32_t GetInputSize();
InputBuffer& GetInputBuffer();
InputBuffer& GetInputState();
// The previous inputs become the last ones, the session's new ones the current ones.
void CommitInputBuffer();
// The code's width of bits at the position (most significant first); the position moves on.
uint32_t ReadBits(const InputBuffer& buffer, int32_t code, int32_t& position);
void WriteLocalBits(uint32_t value, int32_t count, int32_t position);
// The input struct of a player ("left", "left_pressed", "left_released", ...), in result.
void CreateInputStruct(RValue& result, int32_t playerId, bool useMocks);

}  // namespace Rollback
