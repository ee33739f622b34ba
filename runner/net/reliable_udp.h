// Reliable datagrams for UDP sockets switched to reliable mode: each datagram sent with
// network_send_udp carries a checksum, a type and a packet id; the receiver drops corrupt and
// duplicate datagrams and acknowledges the ids it received in batches; the sender keeps every
// packet until its id is acknowledged and resends overdue ones, one per frame.
//
// An acknowledgement cancels only packets that left the socket it arrives on, for the address and
// port it came from: no other peer can cancel them.
#pragma once

#include <cstdint>
#include <string>

// Datagram types.
enum : uint8_t { RELY_UNRELIABLE = 0, RELY_RELIABLE = 1, RELY_ACK = 2 };

struct ReliableSettings {
    float resendTime = 3.0f;  // seconds
    float ackSendTime = 1.0f;
    int32_t nextPacketId = 1;
};
extern ReliableSettings g_ReliableSettings;

// Sends the first `size` bytes of the buffer as one reliable packet; the payload bytes sent, or -4.
int32_t RelySendReliable(int32_t socket, const char* host, int32_t port, int32_t buffer, int32_t size);
// Sends the buffer's bytes (a size of -1: every byte written) as one datagram without the packet
// header; -1 when the buffer does not exist.
int32_t RelySendData(int32_t socket, const char* host, int32_t port, int32_t buffer, int32_t size);
// Sends the whole buffer as an unreliable datagram (8-byte header).
int32_t RelySendUnreliable(int32_t socket, const char* host, int32_t port, int32_t buffer);
// Checks one received datagram: where its payload begins, or -1 when it is not delivered.
int32_t RelyFilterIncomingPacket(int32_t socket, const uint8_t* data, int32_t length, const char* sender,
                                 int32_t port);
// Records a received id: true when it is new.
bool RelyAckAdd(int32_t socket, const char* sender, int32_t port, int32_t packetId);
// Per-frame acknowledgements and the resend of the oldest overdue packet.
void RelyTick();
// "resend_time" (at most 30 seconds) or "ack_send_time" (at most 10), keys without regard to case.
void RelyConfig(const char* key, const char* value);
// Forgets every packet waiting for its acknowledgement, and every sender.
void RelyClearList();
// Packets waiting for their acknowledgement, and whether one of them has the id.
int32_t RelyPendingCount();
bool RelyIsPending(int32_t packetId);
