/*
 * Builds outgoing peer messages and works out how long each type is. PayloadSize and
 * IsWholeMessage share one size table, so a new message type needs its entry there to be sent or
 * accepted.
 */
#include "runner/rollback/udp_msg.h"

#include <cstring>

#include "runner/rollback/rollback_platform.h"

namespace Rollback {

namespace {
constexpr char kSource[] = "multiplayer/lib/network/udp_msg";

// The payload size of a type, -1 for a type that has none defined.
int PayloadSizeOf(uint8_t type, uint16_t num_bits) {
    switch (type) {
        case UdpMsg::SyncRequest:
            return 7;
        case UdpMsg::SyncReply:
            return 4;
        case UdpMsg::Input:
            // Bits are rounded up to whole bytes: 9 bits take 2 bytes.
            return kInputPayloadFixed + (num_bits + 7) / 8;
        case UdpMsg::QualityReport:
            return 6;
        case UdpMsg::QualityReply:
            return 4;
        case UdpMsg::KeepAlive:
            return 0;
        case UdpMsg::InputAck:
            return 8;
        default:
            return -1;
    }
}
}  // namespace

UdpMsg::UdpMsg(MsgType type) {
    memset(static_cast<void*>(this), 0, sizeof(*this));  // every byte, the unused ones too
    hdr.type = type;
    hdr.constant_one = 1;
    hdr.constant_zero = 0;
}

int UdpMsg::PayloadSize() const {
    // num_bits is read for each type, but the table uses it for Input alone.
    int size = PayloadSizeOf(hdr.type, u.input.num_bits);
    ROLLBACK_ASSERT(size >= 0, "false", kSource);
    return size;
}

// Each field is read only after the length is known to cover it: first the header, then the fixed
// input part, then the bits num_bits announces.
bool UdpMsg::IsWholeMessage(const UdpMsg* msg, int length) {
    if (length < static_cast<int>(sizeof(Header))) return false;
    const uint8_t type = msg->hdr.type;
    if (type == Input) {
        constexpr int kFixed = static_cast<int>(sizeof(Header)) + kInputPayloadFixed;
        if (length < kFixed) return false;
        const uint16_t num_bits = msg->u.input.num_bits;
        if (num_bits >= MAX_COMPRESSED_BITS) return false;
        return length >= kFixed + (num_bits + 7) / 8;
    }
    int size = PayloadSizeOf(type, 0);
    // Extra bytes at the end are accepted, while a type missing from the table gives -1 and is
    // refused.
    return size >= 0 && length >= static_cast<int>(sizeof(Header)) + size;
}

}  // namespace Rollback
