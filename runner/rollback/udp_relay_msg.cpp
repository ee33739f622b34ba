/*
 * Turns relay messages into datagram bytes and back. Write and Read each handle the header
 * themselves and then hand the payload to WalkPayload, which picks the fields by the header's type
 * and passes them to the caller's two callbacks. Because both directions share that one walk, the
 * order of fields on the wire is set in a single place. The type therefore has to be in the header
 * before the walk starts.
 */
#include "runner/rollback/udp_relay_msg.h"

#include <algorithm>
#include <cstring>

namespace Rollback {

namespace {

// Copies the value's bytes as they lie in memory, so the wire's little-endian order rests on a
// little-endian host. Passing fields one at a time keeps the padding of the structs off the wire.
template <typename T>
void Put(Buffer& buffer, const T& value) {
    buffer.WriteByteArray(sizeof(T), reinterpret_cast<const uint8_t*>(&value));
}
template <typename T>
void Take(Buffer& buffer, T& value) {
    buffer.ReadByteArray(sizeof(T), reinterpret_cast<uint8_t*>(&value));
}
void PutBytes(Buffer& buffer, const void* bytes, uint32_t length) {
    buffer.WriteByteArray(length, static_cast<const uint8_t*>(bytes));
}
void TakeBytes(Buffer& buffer, void* bytes, uint32_t length) {
    buffer.ReadByteArray(length, static_cast<uint8_t*>(bytes));
}

// One walk serves both directions: Field(value) writes or reads one field, Bytes(pointer,
// length) one array.
template <typename Field, typename Bytes, typename Message>
void WalkPayload(Message& m, Field field, Bytes bytes) {
    // Message is deduced as const for Write and as non-const for Read, which lets the same cases
    // serve both. Changing the order of the calls in a case changes the wire format for both
    // directions at once.
    switch (m.hdr.type) {
        case UdpRelayMsg::RequestInfo:
            field(m.u.request_info.room_id);
            field(m.u.request_info.build_id);
            bytes(m.u.request_info.player_token, sizeof(m.u.request_info.player_token));
            field(m.u.request_info.use_player_prefs);
            field(m.u.request_info.avg_rtt);
            break;
        case UdpRelayMsg::ConnectionRejected:
            field(m.u.connection_rejected.reason);
            bytes(m.u.connection_rejected.text, kRelayTextSize);
            break;
        case UdpRelayMsg::ResponseInfo:
            field(m.u.response_info.room_size);
            field(m.u.response_info.you);
            break;
        case UdpRelayMsg::Ping:
            field(m.u.ping.time);
            break;
        case UdpRelayMsg::Pong:
            field(m.u.pong.time);
            break;
        case UdpRelayMsg::MsgAck:
            field(m.u.msg_ack.message_id);
            break;
        case UdpRelayMsg::StartGameRequest:
        case UdpRelayMsg::StartGameMsg:
            field(m.u.start_game.peers);
            field(m.u.start_game.seq);
            break;
        case UdpRelayMsg::EndGame:
            bytes(m.u.end_game.text, kRelayTextSize);
            break;
        case UdpRelayMsg::ChecksumReport:
            field(m.u.checksum_report.frame);
            field(m.u.checksum_report.checksum);
            break;
        case UdpRelayMsg::ChatMsg:
            field(m.u.chat.src);
            field(m.u.chat.dest);
            field(m.u.chat.seq);
            bytes(m.u.chat.text, kRelayChatSize);
            break;
        case UdpRelayMsg::PlayerPrefs:
            field(m.u.player_prefs.player);
            field(m.u.player_prefs.seq);
            field(m.u.player_prefs.length);
            // When reading, length has just been filled from the datagram, so it must come before
            // this line, and the cap keeps a larger number from running past data. A length of
            // 1000 moves 800 bytes, while the field itself still says 1000.
            bytes(m.u.player_prefs.data, std::min<uint32_t>(m.u.player_prefs.length, kRelayPrefsSize));
            break;
        default:
            break;  // no payload
    }
}

}  // namespace

UdpRelayMsg::UdpRelayMsg(MsgType type) {
    memset(static_cast<void*>(this), 0, sizeof(*this));  // every byte, the unused ones too
    memcpy(hdr.magic, kRelayMagic, sizeof(hdr.magic));
    memcpy(hdr.version, kRelayVersion, sizeof(hdr.version));
    hdr.type = type;
}

void UdpRelayMsg::Write(Buffer& buffer) const {
    PutBytes(buffer, hdr.magic, sizeof(hdr.magic));
    PutBytes(buffer, hdr.version, sizeof(hdr.version));
    Put(buffer, hdr.type);
    Put(buffer, hdr.message_id);
    WalkPayload(
        *this, [&](const auto& value) { Put(buffer, value); },
        [&](const void* bytes, uint32_t length) { PutBytes(buffer, bytes, length); });
}

void UdpRelayMsg::Read(Buffer& buffer) {
    TakeBytes(buffer, hdr.magic, sizeof(hdr.magic));
    TakeBytes(buffer, hdr.version, sizeof(hdr.version));
    // The type decides which payload WalkPayload reads, so it is taken first. If the bytes end
    // before it, a message built as Unknown stays Unknown and no payload is read.
    Take(buffer, hdr.type);
    Take(buffer, hdr.message_id);
    WalkPayload(
        *this, [&](auto& value) { Take(buffer, value); },
        [&](void* bytes, uint32_t length) { TakeBytes(buffer, bytes, length); });
}

}  // namespace Rollback
