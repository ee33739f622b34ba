// The one datagram format rollback peers exchange: a packed 12-byte header and a payload whose
// size follows from the type (and, for inputs, from the number of bits in the input stream). The
// object is sent as it stands, little-endian, no gaps.
#pragma once

#include <cstdint>

namespace Rollback {

constexpr int UDP_MSG_MAX_PLAYERS = 4;
constexpr int MAX_COMPRESSED_BITS = 4096;  // an input stream is shorter

#pragma pack(push, 1)
struct UdpMsg {
    enum MsgType : uint8_t {
        Invalid = 0,
        SyncRequest = 1,
        SyncReply = 2,
        Input = 3,
        QualityReport = 4,
        QualityReply = 5,
        KeepAlive = 6,
        InputAck = 7,
    };

    // One player's status as a peer reports it: bit 0 disconnected, bits 1 to 31 the generation
    // (signed), then the last frame.
    struct connect_status {
        uint32_t word;
        int32_t last_frame;

        bool disconnected() const { return (word & 1u) != 0; }
        int32_t generation() const { return static_cast<int32_t>(word) >> 1; }
        void set(bool is_disconnected, int32_t generation_number) {
            word = (static_cast<uint32_t>(generation_number) << 1) | (is_disconnected ? 1u : 0u);
        }
    };

    struct Header {
        uint32_t room_id;
        uint8_t queue;
        uint16_t magic;
        uint16_t sequence_number;
        uint8_t type;
        uint8_t constant_one;
        uint8_t constant_zero;
    } hdr;

    union Payload {
        struct {
            uint32_t random_request;
            uint8_t unused[3];
        } sync_request;
        struct {
            uint32_t random_reply;
        } sync_reply;
        struct {
            int8_t frame_rate;
            int8_t frame_delay;
            uint32_t ping;
        } quality_report;
        struct {
            uint32_t pong;
        } quality_reply;
        struct {
            connect_status peer_connect_status[UDP_MSG_MAX_PLAYERS];
            int32_t generation;
            int32_t start_frame;
            int32_t acked_generation;
            uint32_t ack_word;  // bit 0 disconnect_request, bits 1 to 31 acked_frame (signed)
            uint16_t num_bits;
            uint8_t input_size;
            uint8_t bits[MAX_COMPRESSED_BITS];  // room as the message object has it; the stream is shorter
        } input;
        struct {
            int32_t acked_generation;
            uint32_t ack_word;  // bits 0 to 30 acked_frame (signed), bit 31 zero
        } input_ack;
    } u;

    explicit UdpMsg(MsgType type = Invalid);

    // The payload's size, from the type (and num_bits); only messages built locally are sized.
    int PayloadSize() const;
    int Size() const { return static_cast<int>(sizeof(Header)) + PayloadSize(); }
    // Whether a received datagram of `length` bytes holds the whole message its header announces:
    // a known type, its whole payload, and for inputs a stream below the limit that lies within
    // the bytes.
    static bool IsWholeMessage(const UdpMsg* msg, int length);

    bool disconnect_request() const { return (u.input.ack_word & 1u) != 0; }
    int32_t input_acked_frame() const { return static_cast<int32_t>(u.input.ack_word) >> 1; }
    void set_input_ack(bool disconnect, int32_t acked_frame) {
        u.input.ack_word = (static_cast<uint32_t>(acked_frame) << 1) | (disconnect ? 1u : 0u);
    }
    int32_t ack_acked_frame() const { return static_cast<int32_t>(u.input_ack.ack_word << 1) >> 1; }
    void set_ack_acked_frame(int32_t acked_frame) {
        u.input_ack.ack_word = static_cast<uint32_t>(acked_frame) & 0x7FFFFFFFu;
    }
};
#pragma pack(pop)

static_assert(sizeof(UdpMsg::Header) == 12, "the header is 12 bytes");
static_assert(sizeof(UdpMsg) == 4159, "the message object holds the largest payload");

constexpr int kInputPayloadFixed = 51;  // an input payload before its stream

}  // namespace Rollback
