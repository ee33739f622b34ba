// One player's inputs by frame: the player's input delay applied, gaps filled with padding frames,
// each frame answered with the real input or a prediction, and the first frame whose prediction
// was wrong kept as the frame to roll back to. Inputs carry their generation: a new generation
// restarts the expected sequence at its first frame.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/rollback/game_input.h"

namespace Rollback {

class InputQueue {
public:
    static constexpr int kSize = 128;  // the ring: frame f lives in slot f mod 128
    static constexpr int kMaxFrameDelay = 20;
    static constexpr int kDefaultFrameDelay = 5;  // what a negative request sets

    explicit InputQueue(int input_size = 1);
    void Init(int id, int input_size);

    int GetLastConfirmedFrame() const;
    int GetFirstIncorrectFrame() const { return _first_incorrect_frame; }
    int GetFrameDelay() const { return _frame_delay; }
    void SetFrameDelay(int delay);
    // A gradual change: at most 5 frames a step, and only a change of 3 frames or more.
    void AdjustFrameDelay(int delay);

    void ResetPredictionAfter(int frame);
    void DiscardFrames(int start_frame, int current_generation);
    bool GetConfirmedInput(int requested_frame, GameInput* input) const;
    // True for a confirmed input, false for a prediction.
    bool GetInput(int generation, int requested_frame, GameInput* input);
    // What was stored: padding frames first, then the input (its frame set to where it went);
    // empty when the input was dropped.
    std::vector<GameInput> AddInput(GameInput& input);
    void WriteQueueToLog() const;

private:
    struct Prepared {
        int target;
        std::vector<GameInput> padding;
    };
    Prepared PrepareQueueForFrame(int generation, int frame);
    void AddDelayedInputToQueue(const GameInput& input, int frame_number);
    static int Slot(int frame) { return ((frame % kSize) + kSize) % kSize; }
    static int ClampDelay(int delay);

    int _id = -1;
    bool _first_frame = true;
    int _last_user_added_frame = GameInput::NullFrame;
    int _last_user_added_generation = -1;
    int _last_added_frame = GameInput::NullFrame;
    int _last_added_frame_generation = -1;
    int _first_incorrect_frame = GameInput::NullFrame;
    int _last_frame_requested = GameInput::NullFrame;
    int _frame_delay = 0;
    GameInput _inputs[kSize];
    GameInput _prediction;
};

}  // namespace Rollback
