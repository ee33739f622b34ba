// One peer of a rollback session over UDP, playing a small deterministic game of its own with
// inputs drawn from a generator seeded by its player number:
//
//   rollback_peer --player N --port P --peer HOST:PORT --frames N [--delay-ms D] [--oop PCT]
//                 [--spectator HOST:PORT]          (the host, player 1, also feeds a spectator)
//   rollback_peer --spectate HOST:PORT --port P --frames N
//
// For every frame the session confirms it prints "frame <n> <checksum of the state at the start
// of that frame, 8 hex digits>", then "done <frames> rollbacks <frames simulated again>", and
// exits with status 0 (1 on bad arguments or when the session does not run within its time).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runner/rollback/address.h"
#include "runner/rollback/backend_p2p.h"
#include "runner/rollback/session.h"
#include "tests/rollback/rollback_test_game.h"

namespace {

using namespace Rollback;

constexpr int kPlayers = 2;
constexpr int kInputSize = 1;
constexpr auto kFrameTime = std::chrono::milliseconds(8);
// After its last frame a peer goes on a while, so that its partner receives what it needs to
// confirm the same frames.
constexpr auto kLinger = std::chrono::milliseconds(1500);
// A session that has not run by then has failed.
constexpr auto kGiveUp = std::chrono::seconds(60);

struct Options {
    int player = 0;
    int port = 0;
    std::string peer;
    int frames = 600;
    int delay_ms = 0;
    int oop = 0;
    std::string spectator;
    std::string spectate;
};

bool SplitAddress(const std::string& text, uint32_t& ip, uint16_t& port) {
    return ParseAddress(text.c_str(), ip, port);
}

// Keeps the checksum of the state each frame started from, as the session saves it.
class PeerGame : public rollback_test::TestGame {
public:
    PeerGame() : TestGame(kPlayers, kInputSize) {}
    std::map<int, int32_t> checksums;

    bool save_game_state(uint8_t*& buffer, int& length, uint8_t*& extra, int& extra_length) override {
        checksums[state.frame] = Checksum();
        return TestGame::save_game_state(buffer, length, extra, extra_length);
    }
};

int Usage() {
    fprintf(stderr,
            "usage: rollback_peer --player N --port P --peer HOST:PORT --frames N [--delay-ms D] [--oop PCT] "
            "[--spectator HOST:PORT]\n       rollback_peer --spectate HOST:PORT --port P --frames N\n");
    return 1;
}

int RunSpectator(const Options& options) {
    PeerGame game;
    Session session;
    game.session = &session;
    uint32_t ip = 0;
    uint16_t host_port = 0;
    if (!SplitAddress(options.spectate, ip, host_port)) return Usage();
    std::string host = options.spectate.substr(0, options.spectate.rfind(':'));
    session.start_spectating(&game, "rollback_peer", kPlayers, kInputSize,
                             static_cast<uint16_t>(options.port), host.data(), host_port);
    const auto start = std::chrono::steady_clock::now();
    int printed = 0;
    std::vector<uint8_t> inputs(kPlayers * kInputSize);
    while (printed < options.frames) {
        if (std::chrono::steady_clock::now() - start > kGiveUp) return 1;
        session.idle();
        int flags = 0;
        while (printed < options.frames &&
               session.synchronize_input(inputs.data(), static_cast<int>(inputs.size()), flags) ==
                   RESULT_OK) {
            printf("frame %d %08x\n", game.state.frame, static_cast<uint32_t>(game.Checksum()));
            ++printed;
            game.Step(inputs);
            session.advance_frame();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    printf("done %d rollbacks 0\n", printed);
    return 0;
}

int RunPeer(const Options& options) {
    if (options.player < 1 || options.player > kPlayers || options.peer.empty()) return Usage();
    if (options.oop > 0) setenv("ggpo_oop_percent", std::to_string(options.oop).c_str(), 1);
    PeerGame game;
    Session session;
    game.session = &session;
    session.start(&game, "rollback_peer", kPlayers, kInputSize, static_cast<uint16_t>(options.port), 0, false,
                  false);
    int local = -1;
    for (int number = 1; number <= kPlayers; ++number) {
        Player player;
        player.player_num = number;
        if (number == options.player) {
            player.type = PLAYER_LOCAL;
        } else {
            player.type = PLAYER_REMOTE;
            if (!SplitAddress(options.peer, player.ip_address, player.port)) return Usage();
        }
        int handle = -1;
        if (session.add_player(player, handle) != RESULT_OK) return Usage();
        if (number == options.player) local = handle;
    }
    if (!options.spectator.empty()) {
        Player spectator;
        spectator.type = PLAYER_SPECTATOR;
        if (!SplitAddress(options.spectator, spectator.ip_address, spectator.port)) return Usage();
        int ignored = 0;
        session.add_player(spectator, ignored);
    }
    session.set_frame_delay(2);
    if (options.delay_ms > 0) session.set_extra_network_latency(options.delay_ms);
    session.set_disconnect_timeout(10000);

    std::mt19937 inputs_of(static_cast<uint32_t>(options.player));
    const auto start = std::chrono::steady_clock::now();
    auto finished = std::chrono::steady_clock::time_point::max();
    int printed = 0;
    std::vector<uint8_t> inputs(kPlayers * kInputSize);
    uint8_t next_input = static_cast<uint8_t>(inputs_of() & 0x0F);
    while (std::chrono::steady_clock::now() < finished) {
        if (printed < options.frames && std::chrono::steady_clock::now() - start > kGiveUp) return 1;
        const auto frame_start = std::chrono::steady_clock::now();
        session.idle();
        if (game.Saw(EVENT_GAME_RUNNING) && session.add_local_input(local, &next_input, 1) == RESULT_OK) {
            int flags = 0;
            if (session.synchronize_input(inputs.data(), static_cast<int>(inputs.size()), flags) ==
                RESULT_OK) {
                game.Step(inputs);
                session.advance_frame();
                next_input = static_cast<uint8_t>(inputs_of() & 0x0F);
            }
        }
        const int confirmed = session.get_last_confirmed_frame();
        while (printed < options.frames && printed <= confirmed && game.checksums.count(printed) != 0) {
            printf("frame %d %08x\n", printed, static_cast<uint32_t>(game.checksums[printed]));
            ++printed;
        }
        if (printed == options.frames && finished == std::chrono::steady_clock::time_point::max())
            finished = std::chrono::steady_clock::now() + kLinger;
        std::this_thread::sleep_until(frame_start + kFrameTime);
    }
    auto* backend = dynamic_cast<Peer2PeerBackend*>(session.backend());
    printf("done %d rollbacks %d\n", printed, backend != nullptr ? backend->RollbackFrames() : 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (name == "--player") {
            options.player = atoi(value);
        } else if (name == "--port") {
            options.port = atoi(value);
        } else if (name == "--peer") {
            options.peer = value;
        } else if (name == "--frames") {
            options.frames = atoi(value);
        } else if (name == "--delay-ms") {
            options.delay_ms = atoi(value);
        } else if (name == "--oop") {
            options.oop = atoi(value);
        } else if (name == "--spectator") {
            options.spectator = value;
        } else if (name == "--spectate") {
            options.spectate = value;
        } else {
            return Usage();
        }
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    return options.spectate.empty() ? RunPeer(options) : RunSpectator(options);
}
