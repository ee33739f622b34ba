// The rollback library against its references: the state checksum (Fletcher-32 over a 64 KB
// state) against zlib's adler32 over the same bytes (column "adler32"); and a two-player session
// over loopback, both peers in this process, per frame (each peer adds its input, idles and
// advances) against bare sendto/recvfrom of as many datagrams of the same size as the session
// sends per frame (column "udp").
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/rollback/backend_p2p.h"
#include "runner/rollback/session.h"
#include "runner/rollback/sync.h"
#include "tests/rollback/rollback_test_game.h"

namespace {

using namespace Rollback;

std::vector<uint8_t> State() {
    std::vector<uint8_t> state(64 * 1024);
    std::mt19937 random(7);
    for (uint8_t& byte : state) byte = static_cast<uint8_t>(random());
    return state;
}

void BM_Fletcher32(benchmark::State& state) {
    std::vector<uint8_t> bytes = State();
    for (auto _ : state) benchmark::DoNotOptimize(fletcher32_checksum(bytes.data(), bytes.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Fletcher32);

void BM_Adler32(benchmark::State& state) {
    std::vector<uint8_t> bytes = State();
    for (auto _ : state) benchmark::DoNotOptimize(adler32(1, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Adler32);

// Two peers of one session on 127.0.0.1, synchronised and running.
struct LoopbackGame {
    struct Peer {
        rollback_test::TestGame game{2, 1};
        Session session;
        int handle = -1;
    };
    Peer peers[2];

    LoopbackGame() {
        for (Peer& peer : peers) {
            peer.game.session = &peer.session;
            peer.session.start(&peer.game, "bench", 2, 1, 0, 0, false, false);
        }
        const uint16_t ports[2] = {Port(0), Port(1)};
        for (int me = 0; me < 2; ++me) {
            for (int number = 1; number <= 2; ++number) {
                Player player;
                player.player_num = number;
                player.type = number - 1 == me ? PLAYER_LOCAL : PLAYER_REMOTE;
                player.ip_address = htonl(INADDR_LOOPBACK);
                player.port = ports[number - 1];
                int handle = -1;
                peers[me].session.add_player(player, handle);
                if (number - 1 == me) peers[me].handle = handle;
            }
        }
        while (!peers[0].game.Saw(EVENT_GAME_RUNNING) || !peers[1].game.Saw(EVENT_GAME_RUNNING)) {
            for (Peer& peer : peers) peer.session.idle();
        }
    }
    uint16_t Port(int peer) {
        return static_cast<Peer2PeerBackend*>(peers[peer].session.backend())->LocalPort();
    }

    // One frame of both peers.
    void Frame(uint8_t input) {
        for (Peer& peer : peers) {
            peer.session.idle();
            if (peer.session.add_local_input(peer.handle, &input, 1) != RESULT_OK) continue;
            uint8_t inputs[2];
            int flags = 0;
            if (peer.session.synchronize_input(inputs, 2, flags) != RESULT_OK) continue;
            peer.game.Step({inputs[0], inputs[1]});
            peer.session.advance_frame();
        }
    }
    int32_t PacketsSent() {
        int32_t total = 0;
        for (Peer& peer : peers) {
            auto* backend = static_cast<Peer2PeerBackend*>(peer.session.backend());
            total += backend->PacketsSent();
        }
        return total;
    }
    int32_t BytesSent() {
        int32_t total = 0;
        for (Peer& peer : peers) total += static_cast<Peer2PeerBackend*>(peer.session.backend())->BytesSent();
        return total;
    }
};

// The datagrams one frame of the session sends, measured over a run.
struct Traffic {
    double packets_per_frame = 0;
    int bytes_per_packet = 0;
};
Traffic& MeasuredTraffic() {
    static Traffic traffic = [] {
        LoopbackGame game;
        const int32_t packets = game.PacketsSent();
        const int32_t bytes = game.BytesSent();
        constexpr int kFrames = 2000;
        for (int frame = 0; frame < kFrames; ++frame) game.Frame(static_cast<uint8_t>(frame % 7));
        Traffic measured;
        measured.packets_per_frame = static_cast<double>(game.PacketsSent() - packets) / kFrames;
        measured.bytes_per_packet = (game.BytesSent() - bytes) / std::max(1, game.PacketsSent() - packets);
        return measured;
    }();
    return traffic;
}

void BM_SessionFrame(benchmark::State& state) {
    LoopbackGame game;
    uint8_t input = 0;
    for (auto _ : state) game.Frame(input++ % 7);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SessionFrame);

int LoopbackSocket(sockaddr_in& address) {
    int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
    return descriptor;
}

void BM_BareUdpFrame(benchmark::State& state) {
    const Traffic& traffic = MeasuredTraffic();
    sockaddr_in a{}, b{};
    int socket_a = LoopbackSocket(a);
    int socket_b = LoopbackSocket(b);
    std::vector<uint8_t> datagram(static_cast<size_t>(std::max(traffic.bytes_per_packet, 12)), 0x5A);
    std::vector<uint8_t> received(1200);
    double owed = 0;
    for (auto _ : state) {
        owed += traffic.packets_per_frame;
        for (; owed >= 1; owed -= 1) {
            sendto(socket_a, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&b), sizeof(b));
            benchmark::DoNotOptimize(
                recvfrom(socket_b, received.data(), received.size(), 0, nullptr, nullptr));
        }
    }
    close(socket_a);
    close(socket_b);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareUdpFrame);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per byte or frame",
        {"adler32", "udp"},
        {{"checksum of a 64 KB state", "BM_Fletcher32", {"BM_Adler32", ""}},
         {"two-player session frame", "BM_SessionFrame", {"", "BM_BareUdpFrame"}}}};
    return table;
}
