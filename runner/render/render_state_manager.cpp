/*
 * Keeps two values for each pipeline state, the one wanted and the one last applied, and sends on
 * the marked ones at a flush. Render and sampler states share one run of slots, 0 to 35 and 36 to
 * 115, with a dirty bit each. Setters and RestoreStates go through SetSlot, which keeps those bits
 * in step; Reset and Force mark everything instead. Flush hands marked values to the sink, copies
 * them to the applied set and clears the marks.
 */
#include "runner/render/render_state_manager.h"

#include <bit>

#include "runner/core/rvalue.h"
#include "runner/data/buffer.h"
#include "runner/platform/console.h"

// Constant initialisation sets the null pointers before any constructor runs, so a conversion
// installed during start-up is not overwritten later.
constinit RenderStateSink g_RenderStateSink;

namespace {

// Float states share the 32-bit slots as raw bits, so 1.0f is held as 0x3F800000 and must be read
// back the same way.
constexpr uint32_t FloatBits(float value) {
    return std::bit_cast<uint32_t>(value);
}

// Defaults of render slots 0..35 (slot 0 is never reset).
constexpr uint32_t kRenderDefaults[kRenderStateCount] = {
    0,                // 0
    0,                // ztestenable
    3,                // fill mode
    2,                // shading: smooth
    1,                // zwriteenable
    0,                // alphatestenable
    5,                // srcblend: source alpha
    6,                // destblend: one minus source alpha
    0,                // cullmode
    4,                // zfunc: less or equal
    0,                // alphatestref
    5,                // alphatestfunc: greater
    1,                // blendenable
    0,                // fogenable
    0,                // 14
    0,                // fogcolor
    1,                // fog formula
    FloatBits(0.0f),  // fogstart
    FloatBits(1.0f),  // fogend
    0,                // 19
    0,                // 20
    0,                // lighting
    0,                // 22
    3,                // 23
    15,               // colorwriteenable
    0,                // stencil test
    1,                // stencil fail: keep
    1,                // stencil depth fail: keep
    1,                // stencil pass: keep
    8,                // stencil comparison: always
    0,                // stencil reference
    0xFFFFFFFF,       // stencil comparison mask
    0xFFFFFFFF,       // stencil write mask
    0,                // sepalphaenable
    5,                // srcblendalpha
    6,                // destblendalpha
};

// Defaults for a single stage, in eSamplerState order; Reset repeats them for each of the eight
// stages.
constexpr uint32_t kSamplerDefaults[eSS_MAX] = {
    1,                 // magfilter
    1,                 // minfilter
    1,                 // addressu: clamp
    1,                 // addressv: clamp
    1,                 // mipfilter
    FloatBits(0.0f),   // mipmip
    FloatBits(16.0f),  // maxmip
    FloatBits(0.0f),   // mipbias
    16,                // maxaniso
    2,                 // mipenable: marked textures only
};

// Slots 0 to 35 need 36 bits, so the shift must be done in 64.
constexpr uint64_t kAllRenderBits = (uint64_t{1} << kRenderStateCount) - 1;
// The 80 sampler bits fill one word and the low 16 bits of a second, giving 0xFFFF here.
constexpr uint64_t kAllSamplerHighBits = (uint64_t{1} << (kSamplerStateCount - 64)) - 1;

bool ValidSampler(int32_t stage, eSamplerState state) {
    return stage >= 0 && stage < kSamplerStages && state >= 0 && state < eSS_MAX;
}

// Stage 2 with eSS_MipBias gives 36 + 20 + 7 = 63. An unchecked stage or state could land on
// another state's slot, so callers test ValidSampler first.
int32_t SamplerSlot(int32_t stage, eSamplerState state) {
    return kRenderStateCount + stage * eSS_MAX + state;
}

}  // namespace

RenderStateManager::RenderStateManager() {
    m_samplerDirty[0] = ~uint64_t{0};
    m_samplerDirty[1] = kAllSamplerHighBits;
    // Reset does not touch the stack of saved states, so its depth is set here.
    m_stackDepth = 0;
    Reset();
}

void RenderStateManager::Reset() {
    // Everything is marked although the pending and applied values end up equal: the defaults have
    // not been sent yet, and SetSlot would call them clean.
    m_renderDirty = kAllRenderBits;
    m_samplerDirty[0] = ~uint64_t{0};
    m_samplerDirty[1] = kAllSamplerHighBits;
    for (int32_t slot = 1; slot < kRenderStateCount; ++slot) m_applied[slot] = kRenderDefaults[slot];
    for (int32_t i = 0; i < kSamplerStateCount; ++i)
        m_applied[kRenderStateCount + i] = kSamplerDefaults[i % eSS_MAX];
    for (int32_t slot = 0; slot < kStateCount; ++slot) m_pending[slot] = m_applied[slot];
    UpdateAnyDirty();
}

void RenderStateManager::UpdateAnyDirty() {
    // Only zero or nonzero counts in the result: bit 0 can stand for render slot 0 or for any
    // sampler state.
    m_anyDirty = m_renderDirty | ((m_samplerDirty[0] | m_samplerDirty[1]) != 0 ? 1 : 0);
}

// The set rule: an unchanged pending value does nothing; otherwise the slot is dirty exactly when
// the new pending value differs from the applied one.
void RenderStateManager::SetSlot(int32_t slot, uint32_t value) {
    // Leaving early also keeps a mark made by Reset: setting a default again must not clear its
    // bit before the flush has sent it.
    if (m_pending[slot] == value) return;
    m_pending[slot] = value;
    // With 1 applied, setting 0 marks the slot and setting 1 again clears the mark, so the round
    // trip sends nothing.
    bool dirty = value != m_applied[slot];
    if (slot < kRenderStateCount) {
        uint64_t bit = uint64_t{1} << slot;
        m_renderDirty = dirty ? (m_renderDirty | bit) : (m_renderDirty & ~bit);
    } else {
        int32_t index = slot - kRenderStateCount;
        // Index 65, stage 6 and state 5, is bit 1 of the second word.
        uint64_t bit = uint64_t{1} << (index % 64);
        uint64_t& word = m_samplerDirty[index / 64];
        word = dirty ? (word | bit) : (word & ~bit);
    }
    UpdateAnyDirty();
}

void RenderStateManager::SetRenderState(eRenderState state, uint32_t value) {
    if (state < 0 || state >= eRS_MAX) return;
    SetSlot(state, value);
}

void RenderStateManager::SetSamplerState(int32_t stage, eSamplerState state, uint32_t value) {
    if (!ValidSampler(stage, state)) return;
    SetSlot(SamplerSlot(stage, state), value);
}

// Answers the wanted value, which may not have been flushed yet. A state out of range reads as 0,
// just like a stored 0.
uint32_t RenderStateManager::GetRenderState(eRenderState state) const {
    return state >= 0 && state < eRS_MAX ? m_pending[state] : 0;
}

uint32_t RenderStateManager::GetSamplerState(int32_t stage, eSamplerState state) const {
    return ValidSampler(stage, state) ? m_pending[SamplerSlot(stage, state)] : 0;
}

// Unlike GetSamplerState, this reads what the last flush applied; the two differ between a set and
// its flush.
uint32_t RenderStateManager::GetCurrentSamplerState(int32_t stage, eSamplerState state) const {
    return ValidSampler(stage, state) ? m_applied[SamplerSlot(stage, state)] : 0;
}

void RenderStateManager::SaveStates() {
    // The depth is the index of the next free entry. It stops at 31, so this write stays within
    // the 32 entries.
    for (int32_t slot = 0; slot < kStateCount; ++slot) m_stack[m_stackDepth][slot] = m_pending[slot];
    if (m_stackDepth <= kStateStackSize - 2) {
        ++m_stackDepth;
    } else {
        rel_csol->Output("GPU state stack has run out of space\n");
    }
}

void RenderStateManager::RestoreStates() {
    if (m_stackDepth == 0) {
        rel_csol->Output("Attempting to drop below bottom of GPU state stack\n");
    } else {
        // Step back first, because the newest saved set lies one below the depth.
        --m_stackDepth;
    }
    // Going through SetSlot marks only what differs from the applied values; nothing is sent until
    // the next flush.
    for (int32_t slot = 0; slot < kStateCount; ++slot) SetSlot(slot, m_stack[m_stackDepth][slot]);
}

// Reads the newest saved set without removing it; an empty stack is reported and answers 0.
uint32_t RenderStateManager::PeekPrevState(eRenderState state) const {
    if (m_stackDepth == 0) {
        rel_csol->Output("RenderStateManager::PeekPrevState() - state stack is empty so nothing to read\n");
        return 0;
    }
    return state >= 0 && state < eRS_MAX ? m_stack[m_stackDepth - 1][state] : 0;
}

uint32_t RenderStateManager::PeekPrevSamplerState(int32_t stage, eSamplerState state) const {
    if (m_stackDepth == 0) {
        rel_csol->Output(
            "RenderStateManager::PeekPrevSamplerState() - state stack is empty so nothing to read\n");
        return 0;
    }
    return ValidSampler(stage, state) ? m_stack[m_stackDepth - 1][SamplerSlot(stage, state)] : 0;
}

void RenderStateManager::Flush() {
    if (m_renderDirty != 0) {
        for (int32_t slot = 0; slot < kRenderStateCount; ++slot) {
            if ((m_renderDirty >> slot & 1) == 0) continue;
            if (g_RenderStateSink.renderState != nullptr)
                g_RenderStateSink.renderState(static_cast<eRenderState>(slot), m_pending[slot]);
            // Recorded even when no sink is installed, so the slot counts as clean from here on.
            m_applied[slot] = m_pending[slot];
        }
        m_renderDirty = 0;
    }
    if ((m_samplerDirty[0] | m_samplerDirty[1]) != 0) {
        for (int32_t index = 0; index < kSamplerStateCount; ++index) {
            if ((m_samplerDirty[index / 64] >> (index % 64) & 1) == 0) continue;
            int32_t slot = kRenderStateCount + index;
            // Undoes SamplerSlot: index 27 is stage 27 / 10 = 2, state 27 % 10 = 7.
            if (g_RenderStateSink.samplerState != nullptr)
                g_RenderStateSink.samplerState(index / eSS_MAX, static_cast<eSamplerState>(index % eSS_MAX),
                                               m_pending[slot]);
            m_applied[slot] = m_pending[slot];
        }
        m_samplerDirty[0] = m_samplerDirty[1] = 0;
    }
    m_anyDirty = 0;
}

// Sends every pending value again, even those equal to the applied ones. Unlike Reset it keeps the
// values that were set.
void RenderStateManager::Force() {
    m_renderDirty = kAllRenderBits;
    m_samplerDirty[0] = ~uint64_t{0};
    m_samplerDirty[1] = kAllSamplerHighBits;
    UpdateAnyDirty();
    Flush();
}

int32_t RenderStateManager::WriteStatesToBuffer(Buffer_Standard* buffer) const {
    constexpr int32_t kWritten = kRenderStateCount - 1;
    // Without a buffer the call only answers the count, 35 words or 140 bytes.
    if (buffer == nullptr) return kWritten;
    // Slot order is the layout of the buffer, so a reader must take the values back in the same
    // order, starting from slot 1.
    for (int32_t slot = 1; slot < kRenderStateCount; ++slot) {
        RValue value;
        value.kind = VALUE_NUMBER;
        value.flags = 0;
        value.val = m_pending[slot];
        buffer->Write(eBuffer_U32, &value);
    }
    return kWritten;
}
