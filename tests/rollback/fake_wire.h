// Test support: an in-memory network for the rollback transport. Each FakeSocket has an address
// (127.0.0.1 and a port); what one sends lands in the inbox of the socket bound to the
// destination port, in order, unless the wire drops it. Every datagram sent is also kept, so a
// test can read what went out.
#pragma once

#include <arpa/inet.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "runner/rollback/udp.h"

namespace rollback_test {

struct Datagram {
    sockaddr_in from{};
    uint16_t to_port = 0;
    std::vector<uint8_t> bytes;
};

class FakeWire {
public:
    std::map<uint16_t, std::deque<Datagram>> inboxes;
    std::vector<Datagram> sent;
    bool deliver = true;

    static sockaddr_in Address(uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }
    void Inject(uint16_t to_port, uint16_t from_port, const void* bytes, size_t length) {
        Datagram datagram{Address(from_port), to_port, {}};
        datagram.bytes.assign(static_cast<const uint8_t*>(bytes),
                              static_cast<const uint8_t*>(bytes) + length);
        inboxes[to_port].push_back(datagram);
    }
};

class FakeSocket : public Rollback::UdpBackend {
public:
    FakeSocket(FakeWire& wire, uint16_t port) : m_wire(wire), m_port(port) {}
    void Send(const char* buffer, int len, int, const sockaddr* dest, socklen_t) override {
        const auto* to = reinterpret_cast<const sockaddr_in*>(dest);
        Datagram datagram{FakeWire::Address(m_port), ntohs(to->sin_port), {}};
        datagram.bytes.assign(buffer, buffer + len);
        m_wire.sent.push_back(datagram);
        if (m_wire.deliver) m_wire.inboxes[datagram.to_port].push_back(datagram);
    }
    int Receive(uint8_t* buffer, sockaddr_in& from, int size) override {
        std::deque<Datagram>& inbox = m_wire.inboxes[m_port];
        if (inbox.empty()) return -1;
        Datagram datagram = inbox.front();
        inbox.pop_front();
        const int length = std::min(size, static_cast<int>(datagram.bytes.size()));
        if (length > 0) memcpy(buffer, datagram.bytes.data(), static_cast<size_t>(length));
        from = datagram.from;
        return length;
    }

private:
    FakeWire& m_wire;
    uint16_t m_port;
};

}  // namespace rollback_test
