// The rollback transport's readers of datagrams anyone can send, over arbitrary bytes: the socket's
// sorting into peer and relay messages, a synchronised peer endpoint's handling of a peer message
// (the first byte of the input chooses whether it carries the peer's magic and a fitting sequence
// number, so the input paths past the filters are reached), and the relay protocol's handling of a
// relay message.
#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "runner/rollback/udp_proto.h"
#include "runner/rollback/udp_relay_proto.h"
#include "tests/rollback/fake_wire.h"

namespace {

using namespace Rollback;
using rollback_test::FakeSocket;
using rollback_test::FakeWire;

constexpr uint16_t kPortA = 7001;
constexpr uint16_t kPortB = 7002;
constexpr uint16_t kPortRelay = 7003;

struct Side : Udp::Callbacks {
    Side(FakeWire& wire, uint16_t port, uint16_t peer_port)
        : relay(&udp, 9, htonl(INADDR_LOOPBACK), kPortRelay, 1, true) {
        udp.InitWith(std::make_unique<FakeSocket>(wire, port), &poll, this);
        endpoint.Init(&udp, poll, 1, htonl(INADDR_LOOPBACK), peer_port, status, 0);
    }
    void OnMsg(sockaddr_in& from, UdpMsg* msg, int len) override {
        if (len >= 12 && endpoint.HandlesMsg(from, msg)) endpoint.OnMsg(msg, len);
    }
    void OnRelayMsg(sockaddr_in& from, UdpRelayMsg* msg, int) override {
        if (relay.HandlesMsg(from)) relay.OnMsg(msg);
    }
    void Drain() {
        UdpProtocol::Event event;
        while (endpoint.GetEvent(event)) {
        }
        UdpRelayProtocol::Event relay_event;
        while (relay.GetEvent(relay_event)) {
        }
    }

    Poll poll;
    Udp udp;
    ConnectStatus status[4];
    UdpProtocol endpoint;
    UdpRelayProtocol relay;
};

struct Pair {
    Pair() {
        a.endpoint.Synchronize();
        b.endpoint.Synchronize();
        for (int pump = 0; pump < 20; ++pump) {
            a.poll.Pump();
            b.poll.Pump();
        }
        for (const auto& datagram : wire.sent) {
            if (ntohs(datagram.from.sin_port) == kPortB)
                magic_of_b = reinterpret_cast<const UdpMsg*>(datagram.bytes.data())->hdr.magic;
        }
        wire.deliver = false;
    }
    FakeWire wire;
    Side a{wire, kPortA, kPortB};
    Side b{wire, kPortB, kPortA};
    uint16_t magic_of_b = 0;
    uint16_t next_seq = 1000;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Pair* pair = new Pair();  // one synchronised pair for the whole run
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    std::vector<uint8_t> datagram(data + 1, data + size);
    if (datagram.size() > 1200) datagram.resize(1200);
    uint16_t from = kPortB;
    if ((mode & 1) != 0 && datagram.size() >= 9) {
        memcpy(&datagram[5], &pair->magic_of_b, 2);
        const uint16_t seq = pair->next_seq++;
        memcpy(&datagram[7], &seq, 2);
    }
    if ((mode & 2) != 0) from = kPortRelay;
    pair->wire.Inject(kPortA, from, datagram.data(), datagram.size());
    pair->a.poll.Pump();
    pair->a.Drain();
    pair->wire.sent.clear();
    return 0;
}
