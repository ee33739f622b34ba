// The profiler's binary block for a debugger, written into a buffer (the profiler itself lives
// with the script runtime, below the buffers).
#include "runner/core/profiler.h"
#include "runner/data/buffer.h"

namespace {

void WriteNumber(IBuffer* buffer, eBuffer_Type type, double value) {
    RValue cell;
    cell.val = value;
    cell.flags = 0;
    cell.kind = VALUE_NUMBER;
    buffer->Write(type, &cell);
}

// The cast to float rounds to single precision before widening again, so the number holds no more
// than the F32 cell can store: 1500 microseconds become 1.5.
double Milliseconds(uint64_t microseconds) {
    return static_cast<float>(static_cast<double>(microseconds) / 1000.0);
}

}  // namespace

void CProfiler::WriteProfileData(IBuffer* buffer) {
    // Inside an open frame, or before a frame was counted, the block is a single zero. This return
    // skips ResetData, so the totals go on growing for a later call.
    if (m_inFrame || m_frameCount == 0) {
        WriteNumber(buffer, eBuffer_S32, 0);
        return;
    }
    WriteNumber(buffer, eBuffer_S32, m_frameCount);
    WriteNumber(buffer, eBuffer_F32, Milliseconds(m_totalFrameTime));
    WriteNumber(buffer, eBuffer_F32, Milliseconds(m_totalStepTime));
    WriteNumber(buffer, eBuffer_F32, Milliseconds(m_totalFrameToFrameTime));
    WriteNumber(buffer, eBuffer_S32, m_nodeCount);
    // The count above is written either way, so a count below 2 tells the reader that no node
    // records follow.
    if (m_nodeCount >= 2) {
        for (int32_t i = 0; i < m_nodeCount; ++i) {
            const Node& node = m_pNodes[i];
            auto type = static_cast<int32_t>(node.key >> 28);
            // The key keeps a type above its low 28 bits. Key 0x20000005 splits into type 2 and
            // number 5 and is written as 200005.
            WriteNumber(buffer, eBuffer_U32, type * 100000 + static_cast<int32_t>(node.key & 0x0FFFFFFFu));
            WriteNumber(buffer, eBuffer_U32, static_cast<uint32_t>(node.calls));
            WriteNumber(buffer, eBuffer_U32, static_cast<uint32_t>(node.totalTime));
            WriteNumber(buffer, eBuffer_S32, node.firstChild);
            WriteNumber(buffer, eBuffer_S32, node.nextSibling);
        }
    }
    if (m_graphWanted && m_pGraphBuffer != nullptr) {
        WriteNumber(buffer, eBuffer_U32, 1);
        buffer->Write(m_pGraphBuffer, sizeof(int32_t), static_cast<size_t>(m_graphBufferOffset));
        // Rewound once the bytes are copied out, so they are not sent again with the next block.
        m_graphBufferOffset = 0;
    } else {
        WriteNumber(buffer, eBuffer_U32, 0);
    }
    buffer->Seek(eBuffer_End, 0);
    ResetData();
}
