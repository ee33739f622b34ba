/*
 * Keeps one player's inputs in a ring indexed by frame and supplies a prediction where the real
 * input has not arrived. AddInput shifts an input by the frame delay, pads any gap and stores the
 * result through AddDelayedInputToQueue, which also checks it against the open prediction.
 * GetInput reads the ring, or starts or continues that prediction. Once a mismatch has set
 * _first_incorrect_frame, ResetPredictionAfter must clear it before the next GetInput, or an
 * assertion ends the process.
 */
#include "runner/rollback/input_queue.h"

#include <string>

#include "runner/rollback/rollback_platform.h"

namespace Rollback {

namespace {
constexpr char kSource[] = "multiplayer/lib/input_queue";
}  // namespace

InputQueue::InputQueue(int input_size) {
    Init(-1, input_size);
}

void InputQueue::Init(int id, int input_size) {
    _id = id;
    // Zero bypasses ClampDelay, whose smallest result is 1: until a delay is set, an input is
    // stored at its own frame.
    _frame_delay = 0;
    _first_frame = true;
    _last_user_added_frame = GameInput::NullFrame;
    _last_user_added_generation = -1;
    _last_added_frame = GameInput::NullFrame;
    _last_added_frame_generation = -1;
    _first_incorrect_frame = GameInput::NullFrame;
    _last_frame_requested = GameInput::NullFrame;
    _prediction.init(nullptr, input_size);
    // Every slot needs its size now: padding for a new generation copies a slot, and
    // AddDelayedInputToQueue asserts that the size equals the prediction's.
    for (GameInput& slot : _inputs) slot.init(nullptr, input_size);
}

int InputQueue::GetLastConfirmedFrame() const {
    Log("returning last confirmed frame %d.\n", _last_added_frame);
    return _last_added_frame;
}

// Brings a request into 1 to 20: -1 gives 5, 0 gives 1, 12 stays 12 and 50 gives 20.
int InputQueue::ClampDelay(int delay) {
    if (delay < 0) return kDefaultFrameDelay;
    if (delay == 0) return 1;
    return delay > kMaxFrameDelay ? kMaxFrameDelay : delay;
}

void InputQueue::SetFrameDelay(int delay) {
    if (delay == _frame_delay) return;
    _frame_delay = ClampDelay(delay);
    Log("frame delay set to %d.\n", _frame_delay);
}

// Nears a distant target over repeated calls: from 5 towards 20 they set 10, 15 and 20. From 10, a
// request of 8 differs by only 2 and is ignored.
void InputQueue::AdjustFrameDelay(int delay) {
    if (delay == _frame_delay) return;
    constexpr int kMostPerStep = 5;
    constexpr int kLeastChange = 3;
    if (delay < _frame_delay && delay < _frame_delay - kMostPerStep) delay = _frame_delay - kMostPerStep;
    if (delay > _frame_delay && delay > _frame_delay + kMostPerStep) delay = _frame_delay + kMostPerStep;
    int difference = delay > _frame_delay ? delay - _frame_delay : _frame_delay - delay;
    if (difference < kLeastChange) return;
    _frame_delay = ClampDelay(delay);
    Log("frame delay set to %d.\n", _frame_delay);
}

std::vector<GameInput> InputQueue::AddInput(GameInput& input) {
    Log("adding input frame number (%d, %d) to queue.\n", input.generation, input.frame);
    ROLLBACK_ASSERT(
        input.frame <= _last_user_added_frame + 1 || input.generation != _last_user_added_generation,
        "input.frame <= _last_user_added_frame + 1", kSource);
    // Recorded before the queue decides, so a dropped input still counts and the next frame does
    // not look like a skip.
    _last_user_added_frame = input.frame;
    _last_user_added_generation = input.generation;

    Prepared prepared = PrepareQueueForFrame(input.generation, input.frame);
    if (prepared.target == GameInput::NullFrame) return {};
    AddDelayedInputToQueue(input, prepared.target);
    input.frame = prepared.target;
    prepared.padding.push_back(input);
    return prepared.padding;
}

// Finds the delayed frame and fills the frames before it. With 14 stored last, frame 10 under a
// delay raised to 8 goes to 18, and 15, 16 and 17 become copies of 14. Under a delay lowered to 2
// it would go to 12, which is already behind the queue, so it is dropped.
InputQueue::Prepared InputQueue::PrepareQueueForFrame(int generation, int frame) {
    Log("Prepare queue for frame (%d, %d).\n", generation, frame);
    const bool new_generation = generation != _last_added_frame_generation;
    const int expected = new_generation ? generation : _last_added_frame + 1;
    const int target = frame + _frame_delay;
    if (target < expected) {
        Log("Dropping input frame %d (expected next frame to be %d).\n", target, expected);
        return {GameInput::NullFrame, {}};
    }
    Prepared prepared{target, {}};
    for (int f = expected; f < target; ++f) {
        Log("Adding padding frame (%d, %d), is_new_generation: %d.\n", generation, f, new_generation ? 1 : 0);
        GameInput padding;
        // The slot is copied only for its size; a new generation is padded with zero bytes, not
        // with old inputs. The flag is fixed before the loop, so later padding stays blank too,
        // although storing the first frame updates _last_added_frame_generation.
        if (new_generation) {
            padding = _inputs[Slot(f)];
            padding.erase();
            padding.generation = generation;
        } else {
            padding = _inputs[Slot(f - 1)];
        }
        padding.frame = f;
        AddDelayedInputToQueue(padding, f);
        prepared.padding.push_back(padding);
    }
    // The frame before the target must now be stored, except at frame 0 or when a new generation
    // starts exactly at the target.
    ROLLBACK_ASSERT(target == 0 || _inputs[Slot(target - 1)].frame == target - 1 ||
                        (new_generation && target == expected),
                    "frame == 0 || frame == _inputs[last_index].frame + 1", kSource);
    return prepared;
}

// Stores one frame and settles it against the prediction. Suppose 15 to 17 were predicted: a
// matching 15 and 16 move _prediction.frame to 16 and then 17, and a matching 17, the last one
// requested, ends the prediction. If 16 differs, it becomes the first incorrect frame and the
// prediction stays open until it is reset.
void InputQueue::AddDelayedInputToQueue(const GameInput& input, int frame_number) {
    Log("adding delayed input frame number (%d, %d) to queue.\n", input.generation, frame_number);
    ROLLBACK_ASSERT(input.size == _prediction.size, "input.size == _prediction.size", kSource);
    ROLLBACK_ASSERT(
        input.generation != _last_added_frame_generation || frame_number == _last_added_frame + 1,
        "input.generation != _last_added_frame_generation || frame_number == _last_added_frame + 1", kSource);
    ROLLBACK_ASSERT(frame_number == 0 || _inputs[Slot(frame_number - 1)].generation != input.generation ||
                        _inputs[Slot(frame_number - 1)].frame == frame_number - 1,
                    "frame_number == 0 || _inputs[previous_position].frame == frame_number - 1", kSource);

    GameInput& slot = _inputs[Slot(frame_number)];
    slot = input;
    slot.frame = frame_number;
    _first_frame = false;
    _last_added_frame = frame_number;
    _last_added_frame_generation = input.generation;

    if (_prediction.generation == input.generation && _prediction.frame != GameInput::NullFrame) {
        ROLLBACK_ASSERT(frame_number <= _prediction.frame, "frame_number <= _prediction.frame", kSource);
        if (_first_incorrect_frame == GameInput::NullFrame && !_prediction.equal(input, true)) {
            Log("frame %d does not match prediction.  marking error.\n", frame_number);
            _first_incorrect_frame = frame_number;
        }
        if (_prediction.frame == _last_frame_requested && _first_incorrect_frame == GameInput::NullFrame) {
            Log("prediction is correct!  dumping out of prediction mode.\n");
            _prediction.frame = GameInput::NullFrame;
        } else if (_prediction.frame == frame_number) {
            _prediction.frame = frame_number + 1;
        }
    }
}

// An open prediction answers each request with the same bytes, without looking at the ring; only
// the returned frame number follows the request.
bool InputQueue::GetInput(int generation, int requested_frame, GameInput* input) {
    Log("requesting input frame (%d, %d).\n", generation, requested_frame);
    ROLLBACK_ASSERT(_first_incorrect_frame == GameInput::NullFrame,
                    "_first_incorrect_frame == GameInput::NullFrame", kSource);
    _last_frame_requested = requested_frame;
    if (_prediction.frame == GameInput::NullFrame) {
        const GameInput& slot = _inputs[Slot(requested_frame)];
        // Frames 128 apart share a slot, so the frame number must match as well as the generation.
        if (slot.generation == generation && slot.frame == requested_frame) {
            *input = slot;
            Log("returning confirmed frame number (%d, %d).\n", input->generation, input->frame);
            return true;
        }
        if (_last_added_frame_generation == generation) {
            const int previous = Slot(_last_added_frame);
            Log("basing new prediction frame from previously added frame (index: %d, frame: (%d, %d)).\n",
                previous, _inputs[previous].generation, _inputs[previous].frame);
            _prediction = _inputs[previous];
        } else {
            Log("basing new prediction frame from nothing, since we have no frames yet for generation: %d.\n",
                generation);
            _prediction.erase();
            _prediction.generation = generation;
        }
        _prediction.frame = requested_frame;
    }
    ROLLBACK_ASSERT(_prediction.frame >= 0, "_prediction.frame >= 0", kSource);
    *input = _prediction;
    input->frame = requested_frame;
    Log("returning prediction frame number %d (%d, %d).\n", requested_frame, _prediction.generation,
        _prediction.frame);
    return false;
}

// Never predicts: a frame not in the ring gives false and leaves *input as it was. Unlike
// GetInput, it does not compare the generation.
bool InputQueue::GetConfirmedInput(int requested_frame, GameInput* input) const {
    ROLLBACK_ASSERT(
        _first_incorrect_frame == GameInput::NullFrame || requested_frame < _first_incorrect_frame,
        "_first_incorrect_frame == GameInput::NullFrame || requested_frame < _first_incorrect_frame",
        kSource);
    const GameInput& slot = _inputs[Slot(requested_frame)];
    if (slot.frame != requested_frame) return false;
    *input = slot;
    return true;
}

void InputQueue::ResetPredictionAfter(int frame) {
    ROLLBACK_ASSERT(_first_incorrect_frame == GameInput::NullFrame || frame <= _first_incorrect_frame,
                    "_first_incorrect_frame == GameInput::NullFrame || frame <= _first_incorrect_frame",
                    kSource);
    Log("resetting all prediction errors back to frame %d.\n", frame);
    // A prediction still waiting for a frame before the given one is left untouched. Otherwise
    // only the markers are cleared; GetInput overwrites or erases the predicted bytes when it next
    // predicts.
    if (_prediction.frame == GameInput::NullFrame || _prediction.frame >= frame) {
        _prediction.frame = GameInput::NullFrame;
        _first_incorrect_frame = GameInput::NullFrame;
        _last_frame_requested = GameInput::NullFrame;
    }
}

// Readies the ring for a generation starting at start_frame. With start 50 and delay 3, frames 50
// to 52 become blank inputs of the current generation; from 53 on, inputs of other generations are
// dropped until a slot holds a different frame or a current input.
void InputQueue::DiscardFrames(int start_frame, int current_generation) {
    Log("Discard frame in queue %d, start_frame: %d, current_generation: %d.\n", _id, start_frame,
        current_generation);
    for (int f = start_frame; f < start_frame + kSize; ++f) {
        GameInput& slot = _inputs[Slot(f)];
        if (f < start_frame + _frame_delay) {
            Log("Reset input before frame_delay offset in queue: %d, %d.\n", _id, f);
            slot.erase();
            slot.frame = f;
            slot.generation = current_generation;
            continue;
        }
        if (slot.frame != f || slot.generation == current_generation) break;
        char text[512];
        slot.desc(text, sizeof(text), true);
        Log("Discarding input in queue: %d, %s.\n", _id, text);
        slot.erase();
        slot.frame = GameInput::NullFrame;
    }
}

void InputQueue::WriteQueueToLog() const {
    Log("------------------\n");
    Log("InputQueue content id: %d.\n", _id);
    char text[512];
    for (int i = 0; i < kSize; ++i) {
        const GameInput& slot = _inputs[i];
        slot.desc(text, sizeof(text), true);
        std::string line = text;
        // Unset markers are -1 too, so an empty slot would otherwise collect their marks.
        if (slot.frame != GameInput::NullFrame) {
            if (slot.frame == _last_added_frame) line += " +";
            if (slot.frame == _last_user_added_frame) line += " u";
            if (slot.frame == _first_incorrect_frame) line += " x";
            if (slot.frame == _last_frame_requested) line += " ->";
        }
        Log("%3d: %s\n", i, line.c_str());
    }
    _prediction.desc(text, sizeof(text), true);
    Log("prediction: %s\n", text);
    Log("------------------\n");
}

}  // namespace Rollback
