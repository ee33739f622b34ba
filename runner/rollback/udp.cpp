/*
 * Provides the non-blocking UDP socket and the polling that drives it. The Init functions register
 * a Udp with a Poll, and each Pump then drains the socket through OnLoopPoll, handing every
 * datagram to the callbacks as a relay or a peer message. Outgoing data takes the direct path from
 * SendTo to the backend, with no queue in between. Send and receive errors are logged and not
 * raised.
 */
#include "runner/rollback/udp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runner/rollback/rollback_platform.h"
#include "runner/rollback/udp_msg.h"
#include "runner/rollback/udp_relay_msg.h"

namespace Rollback {

bool Poll::Pump() {
    bool any_finished = false;
    for (IPollSink* sink : _sinks) {
        // A sink that answers false does not cut the round short and stays in the list.
        if (sink != nullptr && !sink->OnLoopPoll()) any_finished = true;
    }
    return any_finished;
}

const char* AddressText(const sockaddr_in& address, char* out, size_t capacity) {
    // On failure out is made an empty string, so the result can still go to a %s in the log.
    if (inet_ntop(AF_INET, &address.sin_addr, out, static_cast<socklen_t>(capacity)) == nullptr &&
        capacity > 0)
        out[0] = '\0';
    return out;
}

// errno is copied before anything else can change it, so this should be called straight after the
// failing call.
int GetSocketError() {
    int error = errno;
    errno = 0;
    return error;
}

int CreateSocket(uint16_t port) {
    int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
    if (descriptor < 0) return -1;
    int reuse = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    linger off{};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &off, sizeof(off));
    int flags = fcntl(descriptor, F_GETFL, 0);
    // OnLoopPoll reads until nothing is left, which works only because an empty socket returns at
    // once instead of blocking.
    fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(port);
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
        // Once the socket exists, the failure paths have to close it themselves, because the
        // caller gets only -1.
        close(descriptor);
        Log("UDP could not bind to port %d.\n", port);
        return -1;
    }
    // With port 0 the system picks the port, so the real one has to be asked for.
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        close(descriptor);
        Log("UDP failed to get sockname\n");
        return -1;
    }
    Log("UDP bound to port %d.\n", ntohs(bound.sin_port));
    return descriptor;
}

UdpSocket::~UdpSocket() {
    if (_socket != -1) close(_socket);
    _socket = -1;
}

uint16_t UdpSocket::BoundPort() const {
    if (_socket == -1) return 0;
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    if (getsockname(_socket, reinterpret_cast<sockaddr*>(&bound), &length) != 0) return 0;
    return ntohs(bound.sin_port);
}

// A failed send is only logged; the caller gets no result. dest must be an IPv4 address, since the
// log line reads it as sockaddr_in.
void UdpSocket::Send(const char* buffer, int len, int flags, const sockaddr* dest, socklen_t destlen) {
    // A datagram socket never raises SIGPIPE, but the flag costs nothing and keeps it so.
    ssize_t result = sendto(_socket, buffer, static_cast<size_t>(len), flags | MSG_NOSIGNAL, dest, destlen);
    if (result == -1) {
        int error = GetSocketError();
        Log("unknown error in sendto (erro: %d  wsaerr: %d).\n", static_cast<int>(result), error);
    }
    char text[INET_ADDRSTRLEN];
    const auto* to = reinterpret_cast<const sockaddr_in*>(dest);
    Log("sent packet length %d to %s:%d (ret:%d).\n", len, AddressText(*to, text, sizeof(text)),
        ntohs(to->sin_port), static_cast<int>(result));
}

// Answers 0 for an empty datagram, which differs from -1 for none waiting. A datagram longer than
// size is cut to size, and the rest is lost.
int UdpSocket::Receive(uint8_t* buffer, sockaddr_in& from, int size) {
    socklen_t length = sizeof(from);
    ssize_t received =
        recvfrom(_socket, buffer, static_cast<size_t>(size), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (received < 0) {
        int error = GetSocketError();
        // These two codes are the normal end of draining the socket and would fill the log on each
        // poll.
        if (error != EAGAIN && error != EWOULDBLOCK)
            Log("recvfrom WSAGetLastError returned %d (%x).\n", error, error);
        return -1;
    }
    char text[INET_ADDRSTRLEN];
    Log("recvfrom returned (len:%d  from:%s:%d).\n", static_cast<int>(received),
        AddressText(from, text, sizeof(text)), ntohs(from.sin_port));
    return static_cast<int>(received);
}

void Udp::InitSocket(uint16_t port, Poll* poll, Callbacks* callbacks) {
    InitWith(std::make_unique<UdpSocket>(port), poll, callbacks);
}

void Udp::Init(Poll* poll, Callbacks* callbacks) {
    _callbacks = callbacks;
    // The poll keeps a bare pointer, so this object must stay alive as long as the poll is pumped.
    poll->RegisterLoop(this);
}

void Udp::InitWith(std::unique_ptr<UdpBackend> socket, Poll* poll, Callbacks* callbacks) {
    _socket = std::move(socket);
    Init(poll, callbacks);
}

void Udp::SendTo(const char* buffer, int len, int flags, const sockaddr* dest, socklen_t destlen) {
    // Counted before the send, so the totals include packets that failed or had no socket to go
    // through.
    ++packets_sent;
    bytes_sent += len;
    if (_socket) _socket->Send(buffer, len, flags, dest, destlen);
}

// Both paths answer true, so a Udp never reports itself finished to Pump.
bool Udp::OnLoopPoll() {
    if (!_socket || _callbacks == nullptr) return true;
    // The datagram lands in a whole message object: a reader of the message never reads past it,
    // and the receiving endpoint checks the length before it trusts any field.
    UdpMsg message;
    // Up to kReceiveBufferSize bytes are written here, so UdpMsg must not be smaller than that.
    auto* buffer = reinterpret_cast<uint8_t*>(&message);
    sockaddr_in from{};
    // An empty datagram has length 0 and does not stop the loop; only a negative length does.
    for (int length = _socket->Receive(buffer, from, kReceiveBufferSize); length >= 0;
         length = _socket->Receive(buffer, from, kReceiveBufferSize)) {
        ++packets_received;
        bytes_received += length;
        // The length is tested first so that a datagram shorter than the magic is never compared
        // using bytes it did not bring.
        if (length >= static_cast<int>(sizeof(kRelayMagic)) &&
            memcmp(buffer, kRelayMagic, sizeof(kRelayMagic)) == 0) {
            Buffer cursor{buffer, static_cast<uint32_t>(length), 0};
            UdpRelayMsg relay(UdpRelayMsg::Unknown);
            relay.Read(cursor);
            // The relay message and the peer message live on this stack frame, so a callback has
            // to copy whatever it wants to keep.
            _callbacks->OnRelayMsg(from, &relay, length);
        } else {
            _callbacks->OnMsg(from, &message, length);
        }
        // Wipes what this datagram wrote, so that a 20-byte one arriving after a 200-byte one is
        // not followed by the older bytes.
        memset(buffer, 0, static_cast<size_t>(length));
    }
    return true;
}

}  // namespace Rollback
