// The datagrams between a rollback client and the relay server: a 16-byte header (the magic
// "wynrelay", the version 1.7.0, the type and a reliable-message number) and the payload of the
// type, serialised field by field, little-endian, without gaps.
#pragma once

#include <cstdint>

#include "runner/platform/byte_cursor.h"

namespace Rollback {

constexpr uint8_t kRelayMagic[8] = {'w', 'y', 'n', 'r', 'e', 'l', 'a', 'y'};
constexpr uint8_t kRelayVersion[3] = {1, 7, 0};
constexpr int kRelayTextSize = 256;
constexpr int kRelayChatSize = 128;
constexpr int kRelayPrefsSize = 800;
// Every relay message object counts this many bytes in the statistics, whatever its type.
constexpr int kRelayMsgObjectSize = 832;

struct UdpRelayMsg {
    enum MsgType : uint8_t {
        Unknown = 0,
        RequestInfo = 1,
        ConnectionRejected = 2,
        ResponseInfo = 3,
        Ping = 4,
        Pong = 5,
        MsgAck = 6,
        StartGameRequest = 7,
        StartGameMsg = 8,
        EndGame = 9,
        ChecksumReport = 10,
        ChatMsg = 11,
        PlayerPrefs = 12,
    };

    struct Header {
        uint8_t magic[8];
        uint8_t version[3];
        uint8_t type;
        uint32_t message_id;
    } hdr;

    union Payload {
        struct {
            uint32_t room_id;
            uint64_t build_id;
            uint8_t player_token[16];
            uint8_t use_player_prefs;
            uint32_t avg_rtt;
        } request_info;
        struct {
            uint8_t reason;
            char text[kRelayTextSize];
        } connection_rejected;
        struct {
            uint8_t room_size;
            uint8_t you;
        } response_info;
        struct {
            uint64_t time;
        } ping, pong;
        struct {
            uint32_t message_id;
        } msg_ack;
        struct {
            uint32_t peers;
            uint32_t seq;
        } start_game;  // StartGameRequest and StartGameMsg
        struct {
            char text[kRelayTextSize];
        } end_game;
        struct {
            int32_t frame;
            int32_t checksum;
        } checksum_report;
        struct {
            int32_t src;
            int32_t dest;
            uint32_t seq;
            char text[kRelayChatSize];
        } chat;
        struct {
            int32_t player;
            uint32_t seq;
            uint32_t length;
            uint8_t data[kRelayPrefsSize];
        } player_prefs;
    } u;

    // A message of the type with the magic and version set, everything else zero.
    explicit UdpRelayMsg(MsgType type = Unknown);
    // The header, then the payload fields of the type; a field that does not fit is skipped.
    void Write(Buffer& buffer) const;
    // The same, reading: a field the bytes do not hold keeps its value.
    void Read(Buffer& buffer);
};

}  // namespace Rollback
