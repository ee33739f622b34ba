// The lowest layer of the rollback transport: a cooperative poll list, and one non-blocking IPv4
// UDP socket that counts its traffic and, when polled, drains everything waiting and sorts each
// datagram into a relay message (the eight-byte magic "wynrelay") or a peer message (anything
// else), handed to the back end through Udp::Callbacks.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Rollback {

struct UdpMsg;
struct UdpRelayMsg;

class IPollSink {
public:
    virtual ~IPollSink() = default;
    // True while the sink wants to go on being polled.
    virtual bool OnLoopPoll() = 0;
};

// The sinks a back end pumps once per poll, in registration order; not owned.
class Poll {
public:
    void RegisterLoop(IPollSink* sink) { _sinks.push_back(sink); }
    // Calls every sink; true when at least one answered false.
    bool Pump();

private:
    std::vector<IPollSink*> _sinks;
};

class UdpBackend {
public:
    virtual ~UdpBackend() = default;
    virtual void Send(const char* buffer, int len, int flags, const sockaddr* dest, socklen_t destlen) = 0;
    // Bytes received, or -1 when nothing is waiting or the read failed.
    virtual int Receive(uint8_t* buffer, sockaddr_in& from, int size) = 0;
};

// Opens an IPv4 datagram socket bound to 0.0.0.0 and `port` (0: the system chooses),
// non-blocking; the descriptor, or -1 (logged).
int CreateSocket(uint16_t port);
// The calling thread's last error number, which is then reset.
int GetSocketError();

class UdpSocket : public UdpBackend {
public:
    explicit UdpSocket(uint16_t port) : _socket(CreateSocket(port)) {}
    ~UdpSocket() override;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    void Send(const char* buffer, int len, int flags, const sockaddr* dest, socklen_t destlen) override;
    int Receive(uint8_t* buffer, sockaddr_in& from, int size) override;
    int Descriptor() const { return _socket; }
    // The port the socket is bound to (host order), 0 without a socket.
    uint16_t BoundPort() const;

private:
    int _socket;
};

class Udp : public IPollSink {
public:
    class Callbacks {
    public:
        virtual ~Callbacks() = default;
        virtual void OnMsg(sockaddr_in& from, UdpMsg* msg, int len) = 0;
        virtual void OnRelayMsg(sockaddr_in&, UdpRelayMsg*, int) {}
    };

    // The largest datagram read.
    static constexpr int kReceiveBufferSize = 1200;

    void InitSocket(uint16_t port, Poll* poll, Callbacks* callbacks);
    void Init(Poll* poll, Callbacks* callbacks);
    // Sends with a socket the caller made (tests).
    void InitWith(std::unique_ptr<UdpBackend> socket, Poll* poll, Callbacks* callbacks);
    void SendTo(const char* buffer, int len, int flags, const sockaddr* dest, socklen_t destlen);
    bool OnLoopPoll() override;
    UdpBackend* Socket() const { return _socket.get(); }

    int32_t packets_sent = 0;
    int32_t packets_received = 0;
    int32_t bytes_sent = 0;
    int32_t bytes_received = 0;

private:
    std::unique_ptr<UdpBackend> _socket;
    Callbacks* _callbacks = nullptr;
};

// The text of an IPv4 address (dotted) for the log.
const char* AddressText(const sockaddr_in& address, char* out, size_t capacity);

}  // namespace Rollback
