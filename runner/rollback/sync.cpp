/*
 * Runs the rollback loop around one frame counter, a ten-slot ring of saved states and one input
 * queue per player. Input enters the queues through AddLocalInput and AddRemoteInput, is read back
 * per frame by SynchronizeInputs, and each IncrementFrame saves the state the new frame starts
 * from. CheckSimulation then asks the queues for wrong predictions and, if it must, has
 * AdjustSimulation load an old state and advance again through the listener. Init has to come
 * first, because saving, loading and freeing all go through the listener it stores.
 */
#include "runner/rollback/sync.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runner/rollback/rollback_platform.h"

namespace Rollback {

namespace {
constexpr char kSource[] = "multiplayer/lib/sync";
constexpr size_t kWordsPerBlock = 360;  // the sums cannot overflow within a block

// Adds the high half back onto the low sixteen bits, so 0x12345 becomes 0x2346. The result can
// still exceed sixteen bits or be negative, which is why the checksum folds once more at its end.
int32_t Fold(int32_t sum) {
    return (sum & 0xFFFF) + (sum >> 16);
}

int16_t WordAt(const uint8_t* at) {
    return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
}

#if defined(__SSE2__)
int64_t LaneTotal(__m128i lanes) {
    alignas(16) int32_t values[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(values), lanes);
    return int64_t{values[0]} + values[1] + values[2] + values[3];
}
#endif

// Adds one block of words to the two sums, exactly as word-by-word summing would: the first sum
// gains every word, the second every running value of the first. Eight words at a time, the
// second sum's share of a run of words is its length times the first sum plus each word weighted
// by how many running values still include it.
void AddBlock(const uint8_t* bytes, size_t words, int64_t& sum1, int64_t& sum2) {
    size_t i = 0;
#if defined(__SSE2__)
    // Rounds down to a multiple of eight; the scalar loop below takes the rest. A full block of
    // 360 words divides evenly, so only the last block can leave a tail. The 32-bit lanes rely on
    // the block limit, since they are widened only after the loop.
    const size_t vectorWords = words & ~size_t{7};
    if (vectorWords > 0) {
        const __m128i ones = _mm_set1_epi16(1);
        const __m128i weights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
        __m128i sums = _mm_setzero_si128();     // the words so far, by lane
        __m128i earlier = _mm_setzero_si128();  // before each group of eight, the words so far
        __m128i weighted = _mm_setzero_si128();
        for (; i < vectorWords; i += 8) {
            const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i));
            // Must run before sums takes in this group: earlier counts only the words of previous
            // groups, and the weights account for the words within the group.
            earlier = _mm_add_epi32(earlier, sums);
            sums = _mm_add_epi32(sums, _mm_madd_epi16(group, ones));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(group, weights));
        }
        // sum2 needs the value sum1 had before the block, so it is updated first. For sixteen
        // words of 1 and sum1 at 0, earlier totals 8 and weighted 72, giving 8 * 8 + 72 = 136, the
        // same as 1 + 2 + ... + 16.
        sum2 += static_cast<int64_t>(vectorWords) * sum1 + 8 * LaneTotal(earlier) + LaneTotal(weighted);
        sum1 += LaneTotal(sums);
    }
#endif
    for (; i < words; ++i) {
        sum1 += WordAt(bytes + 2 * i);
        sum2 += sum1;
    }
}

// The low 32 bits, as the 32-bit running sums hold them.
int32_t Low32(int64_t sum) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(sum)));
}
}  // namespace

// Both sums start at 0xFFFF, so empty input gives 0xFFFFFFFF (-1) and data is never read, which
// lets a null pointer pass with length 0. The bytes 01 00 form one word of 1: the sums become
// 0x10000 and 0x1FFFF, fold to 1 and 0x10000, then to 1 and 1, and the result is 0x00010001.
int32_t fletcher32_checksum(const uint8_t* data, size_t length) {
    int32_t sum1 = 0xFFFF;
    int32_t sum2 = 0xFFFF;
    size_t words = length / 2;
    const uint8_t* next = data;
    while (words > 0) {
        const size_t block = std::min(words, kWordsPerBlock);
        words -= block;
        int64_t wide1 = sum1, wide2 = sum2;
        AddBlock(next, block, wide1, wide2);
        next += 2 * block;
        sum1 = Fold(Low32(wide1));
        sum2 = Fold(Low32(wide2));
    }
    // After the loop next stands just past the last whole word, which is the odd byte when there
    // is one.
    if ((length & 1) != 0) {
        sum1 += next[0];
        sum2 += sum1;
    }
    sum1 = Fold(sum1);
    // The mask keeps the second sum within the upper half, since one fold can still leave a carry
    // in bit 16.
    uint32_t high = static_cast<uint32_t>(Fold(sum2) & 0xFFFF) << 16;
    return static_cast<int32_t>(high | static_cast<uint32_t>(sum1));
}

Sync::Sync(ConnectStatus* local_connect_status) : _local_connect_status(local_connect_status) {}

// Returns the remaining buffers through the listener, so the listener must outlive this object.
Sync::~Sync() {
    for (SavedFrame& saved : _saved_frames) FreeSaved(saved);
}

void Sync::FreeSaved(SavedFrame& saved) {
    if (_callbacks != nullptr) {
        if (saved.state != nullptr) _callbacks->free_buffer(saved.state);
        if (saved.extra != nullptr) _callbacks->free_buffer(saved.extra);
    }
    // Cleared pointers keep a later call from handing the same buffer back twice. The frame number
    // and checksum stay in the slot, so TryGetChecksum still answers for it.
    saved.state = nullptr;
    saved.extra = nullptr;
}

bool Sync::Init(const Config& config) {
    _config = config;
    _callbacks = config.callbacks;
    _framecount = 0;
    _rollingback = false;
    _rollback_frames = 0;
    _rejected_inputs = 0;
    _max_prediction_frames = config.num_prediction_frames;
    // The clamps keep a negative player count from turning into a huge size_t and give each queue
    // an input size of at least 1 at construction.
    _input_queues.assign(static_cast<size_t>(std::max(config.num_players, 0)),
                         InputQueue(std::max(config.input_size, 1)));
    for (int i = 0; i < config.num_players; ++i)
        _input_queues[static_cast<size_t>(i)].Init(i, config.input_size);
    return true;
}

// Takes the lowest last confirmed frame among the active players, passing over queues that have
// confirmed nothing; AddLocalInput handles those itself. Active queues at 12, 9 and NullFrame give
// 9, and -1 means that no active queue has a confirmed frame.
int Sync::GetMinFrameWithAllInputs(const std::vector<bool>& player_is_active) const {
    ROLLBACK_ASSERT(player_is_active.size() == static_cast<size_t>(_config.num_players),
                    "player_is_active.size() == (size_t)_config.num_players", kSource);
    int least = -1;
    for (int i = 0; i < _config.num_players; ++i) {
        if (!player_is_active[static_cast<size_t>(i)]) continue;
        int frame = _input_queues[static_cast<size_t>(i)].GetLastConfirmedFrame();
        Log("considering last confirmed frame %d reported by queue %d.\n", frame, i);
        if (frame == GameInput::NullFrame) continue;
        least = least == -1 ? frame : std::min(least, frame);
    }
    return least;
}

int32_t Sync::AddLocalInput(int queue, GameInput& input, const std::vector<bool>& player_is_active,
                            std::vector<GameInput>& stored) {
    // Emptied before the barrier test, so a refused input leaves no frames from an earlier call
    // for the caller to pick up.
    stored.clear();
    // The barrier counts an active player whose first input has not arrived as confirmed up to no
    // frame at all: skipping it would let the game run ahead without bound, and a late first input
    // would then ask for a rollback to a frame the ring no longer holds.
    int least = GetMinFrameWithAllInputs(player_is_active);
    for (int i = 0; i < _config.num_players; ++i) {
        if (player_is_active[static_cast<size_t>(i)] &&
            _input_queues[static_cast<size_t>(i)].GetLastConfirmedFrame() == GameInput::NullFrame)
            least = GameInput::NullFrame;
    }
    // With a limit of 8, frame 8 is refused while the lowest confirmed frame is 0 (8 - 0 = 8) and
    // accepted once it is 1. The first test lets frames 0 to 7 through whatever has been
    // confirmed; without it, a lowest frame of -1 would already stop frame 7, since 7 - (-1) = 8.
    if (_framecount >= _max_prediction_frames && _framecount - least >= _max_prediction_frames) {
        ++_rejected_inputs;
        Log("Rejecting input from emulator: reached prediction barrier.\n");
        return RESULT_PREDICTION_BARRIER;
    }
    // Later frames are saved by IncrementFrame, but nothing has led up to frame 0. Without this
    // save a rollback to frame 0 would find no state to load.
    if (_framecount == 0) SaveCurrentFrame();
    Log("Sending undelayed local frame (%d, %d) to queue %d.\n", _current_generation, _framecount, queue);
    // The input is stamped with the current generation and frame before queueing; the queue then
    // applies its own delay and answers what it stored.
    input.generation = _current_generation;
    input.frame = _framecount;
    stored = _input_queues[static_cast<size_t>(queue)].AddInput(input);
    return RESULT_OK;
}

void Sync::AddRemoteInput(int queue, GameInput& input) {
    // A lower generation means the input was made before the last reset, and its frames no longer
    // belong to the current timeline. Inputs of the current or a later generation go on to the
    // queue.
    if (input.generation < _current_generation) {
        Log("Dropping received input from old generation frame (%d, %d).\n", input.generation, input.frame);
        return;
    }
    _input_queues[static_cast<size_t>(queue)].AddInput(input);
}

// Player i's input lands at offset i * input_size, so the caller's buffer must hold num_players *
// input_size bytes. SynchronizeInputs and GetConfirmedInputs differ only in the read function they
// pass.
template <class Read>
int Sync::GatherInputs(void* values, int size, int frame, Read read) {
    ROLLBACK_ASSERT(size >= _config.num_players * _config.input_size,
                    "size >= _config.num_players * _config.input_size", kSource);
    auto* out = static_cast<uint8_t*>(values);
    // Zeroing first is what gives disconnected players, and those whose read answers false, a
    // neutral input instead of stale bytes.
    memset(out, 0, static_cast<size_t>(size));
    int disconnect_flags = 0;
    for (int i = 0; i < _config.num_players; ++i) {
        const ConnectStatus& status = _local_connect_status[i];
        // The last frame itself still counts: with last_frame at 20, frame 20 is read from the
        // queue and frame 21 sets the flag. Player 2 would set bit 2, the value 4.
        if (status.disconnected && frame > status.last_frame) {
            disconnect_flags |= 1 << i;
            continue;
        }
        GameInput input;
        if (read(_input_queues[static_cast<size_t>(i)], input))
            memcpy(out + i * _config.input_size, input.bits, static_cast<size_t>(_config.input_size));
    }
    return disconnect_flags;
}

int Sync::SynchronizeInputs(void* values, int size) {
    return GatherInputs(values, size, _framecount, [this](InputQueue& queue, GameInput& input) {
        queue.GetInput(_current_generation, _framecount, &input);
        return true;  // a predicted input where none has come
    });
}

// Never predicts: a player without a confirmed input for the frame keeps zero bytes, and that case
// sets no disconnect bit.
int Sync::GetConfirmedInputs(void* values, int size, int frame) {
    return GatherInputs(values, size, frame, [frame](const InputQueue& queue, GameInput& input) {
        return queue.GetConfirmedInput(frame, &input);
    });
}

// Stores the state under the current frame number in slot frame % 10, so frame 13 replaces frame
// 3. Saving a frame again during a rollback overwrites its old state and checksum.
void Sync::SaveCurrentFrame() {
    SavedFrame& saved = _saved_frames[Entry(_framecount)];
    // The slot's old buffers must go back before the listener puts new pointers in their place, or
    // they would leak.
    FreeSaved(saved);
    saved.frame = _framecount;
    saved.state_size = 0;
    saved.extra_size = 0;
    _callbacks->save_game_state(saved.state, saved.state_size, saved.extra, saved.extra_size);
    // Only the main state is summed, not the extra buffer. A null state counts as length 0.
    saved.checksum =
        fletcher32_checksum(saved.state, saved.state != nullptr ? static_cast<size_t>(saved.state_size) : 0);
    Log("=== Saved frame info %d (size: %d  checksum: %08x).\n", saved.frame, saved.state_size,
        static_cast<uint32_t>(saved.checksum));
    _last_saved_frame = _framecount;
}

void Sync::IncrementFrame() {
    ++_framecount;
    SaveCurrentFrame();
}

// The frame must still be in the ring and its state must not have been released by
// FreeStatesBefore. The buffers stay in the slot after loading, so the same frame can be loaded
// again.
void Sync::LoadFrame(int frame) {
    SavedFrame& saved = _saved_frames[Entry(frame)];
    ROLLBACK_ASSERT(saved.frame == frame, "state->frame == frame", kSource);
    ROLLBACK_ASSERT(saved.state && saved.state_size, "state->state && state->state_size", kSource);
    Log("=== Loading frame info %d (size: %d  checksum: %08x).\n", saved.frame, saved.state_size,
        static_cast<uint32_t>(saved.checksum));
    _callbacks->load_game_state(saved.state, saved.state_size, saved.extra, saved.extra_size);
    _framecount = frame;
    _last_saved_frame = frame;
}

void Sync::FreeStatesBefore(int frame) {
    for (SavedFrame& saved : _saved_frames) {
        if (saved.frame < frame) FreeSaved(saved);
    }
}

// Answers true when nothing needs re-simulating and then leaves seek_to untouched. Otherwise
// seek_to is the earliest of the wrong predictions and the pending rerun: wrong frames 14 and 12
// with a rerun at 15 give 12.
bool Sync::CheckSimulationConsistency(int* seek_to) {
    int incorrect = GameInput::NullFrame;
    for (int i = 0; i < _config.num_players; ++i) {
        int frame = _input_queues[static_cast<size_t>(i)].GetFirstIncorrectFrame();
        Log("considering incorrect frame %d reported by queue %d.\n", frame, i);
        if (frame != GameInput::NullFrame && (incorrect == GameInput::NullFrame || frame < incorrect))
            incorrect = frame;
    }
    if (incorrect != GameInput::NullFrame) {
        Log("rerunning frame. first_incorrect: %d, _rerun_frame: %d.\n", incorrect, _rerun_frame);
        *seek_to = _rerun_frame != -1 ? std::min(incorrect, _rerun_frame) : incorrect;
        // The request is used up here, since re-simulating from seek_to passes through the rerun
        // frame too; left set, it would cause another rollback at the next check.
        _rerun_frame = -1;
        return false;
    }
    // No prediction was wrong, but an earlier SyncOnFrame failed for lack of confirmed input, so
    // its frame has to run again.
    if (_rerun_frame != -1) {
        Log("rerunning frame. first_incorrect: %d, _rerun_frame: %d.\n", -1, _rerun_frame);
        *seek_to = _rerun_frame;
        _rerun_frame = -1;
        return false;
    }
    Log("prediction ok.  proceeding.\n");
    return true;
}

void Sync::CheckSimulation() {
    int seek_to = 0;
    if (!CheckSimulationConsistency(&seek_to)) AdjustSimulation(seek_to);
}

// At frame 20 with seek_to 17, count is 3: state 17 is loaded and three advance_frame calls bring
// the game back to 20. Each call has to move the frame counter through IncrementFrame, as the loop
// itself never does.
void Sync::AdjustSimulation(int seek_to) {
    // Kept aside because LoadFrame overwrites _framecount.
    const int framecount = _framecount;
    int count = framecount - seek_to;
    Log("Reset from: %d, to: %d. Now catching up one frame at the time!\n", framecount, seek_to);
    _rollback_frames += count;
    _rollingback = true;
    LoadFrame(seek_to);
    ROLLBACK_ASSERT(_framecount == seek_to, "_framecount == seek_to", kSource);
    // Has to come before the first advance_frame, so that the queues drop predictions made past
    // this point before inputs are read again.
    ResetPredictionAfter(seek_to);
    // Cleared so that the loop reacts only to a reset made during this re-simulation.
    _reset_on_frame = -1;
    while (count > 0) {
        _callbacks->advance_frame();
        if (_reset_on_frame == -1) {
            --count;
        } else {
            // A reset at frame 30 followed by the increment leaves the counter at 31. Catching up
            // stops there, because the remaining frames belonged to the generation before the
            // reset, so the game may end up earlier than where it started.
            ROLLBACK_ASSERT(_reset_on_frame == _framecount - 1, "_reset_on_frame == _framecount - 1",
                            kSource);
            break;
        }
    }
    ROLLBACK_ASSERT(_framecount <= framecount, "_framecount <= framecount", kSource);
    _rollingback = false;
    Log("---\n");
}

void Sync::ResetPredictionAfter(int frame) {
    for (InputQueue& queue : _input_queues) queue.ResetPredictionAfter(frame);
}

// Succeeds only when the lowest confirmed frame has reached the current one; otherwise the frame
// is noted for CheckSimulationConsistency to run again.
bool Sync::SyncOnFrame(bool reset, const std::vector<bool>& player_is_active) {
    int least = GetMinFrameWithAllInputs(player_is_active);
    Log("SyncOnFrame _framecount: %d, min_confirmed_frame: %d.\n", _framecount, least);
    if (least != -1 && least < _framecount) {
        // The first failed frame is kept until it is consumed, so a later failure cannot move the
        // rerun point forward.
        if (_rerun_frame == -1) _rerun_frame = _framecount;
        return false;
    }
    Log("SyncOnFrame sync succeeded!.\n");
    if (reset) {
        // With a reset at frame 30 the new generation is 31, the number of the first frame after
        // it. AddRemoteInput drops older generations from then on, and the queues discard what
        // they held from before.
        _reset_on_frame = _last_confirmed_frame = _framecount;
        _current_generation = _framecount + 1;
        for (InputQueue& queue : _input_queues) {
            queue.DiscardFrames(_current_generation, _current_generation);
            queue.ResetPredictionAfter(_framecount);
        }
    }
    return true;
}

bool Sync::TryGetChecksum(int frame, int32_t& checksum) const {
    // Unused slots carry frame -1, so without this test a request for -1 would match slot 9 and
    // answer a meaningless checksum.
    if (frame < 0) return false;
    const SavedFrame& saved = _saved_frames[Entry(frame)];
    if (saved.frame != frame) return false;
    checksum = saved.checksum;
    return true;
}

}  // namespace Rollback
