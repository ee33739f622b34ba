// A tree for the state check to refuse: a loose counter beside its state struct, and what the
// check lets be (constants, a state struct, a function, a local reference).
#include <cstdint>

namespace {
constexpr int32_t kMostFrames = 8;
const char* const kName = "frames";
struct FrameState {
    int32_t drawn = 0;
};
FrameState g_frames;
}  // namespace

int32_t g_framesDrawn = 0;

int32_t* FrameCounter(int32_t which) {
    int32_t& drawn = g_frames.drawn;
    return which < kMostFrames ? &drawn : nullptr;
}
