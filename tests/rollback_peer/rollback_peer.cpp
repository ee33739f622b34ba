// One peer of a rollback session over UDP, playing a small deterministic game of its own with
// inputs drawn from a generator seeded by its player number:
//
//   rollback_peer --player N --port P --peer HOST:PORT --frames N [--delay-ms D] [--oop PCT]
//                 [--spectator HOST:PORT]          (the host, player 1, also feeds a spectator)
//   rollback_peer --spectate HOST:PORT --port P --frames N
//   rollback_peer --runner --player N --port P --peer HOST:PORT --frames N [--delay-ms D] [--oop PCT]
//   rollback_peer --runner --sync-test --frames N [--clock]
//
// For every frame the session confirms it prints "frame <n> <checksum of the state at the start
// of that frame, 8 hex digits>", then "done <frames> rollbacks <frames simulated again>", and
// exits with status 0 (1 on bad arguments or when the session does not run within its time).
//
// With --runner the peer runs a game under the runner's rollback step instead (runner_game.h): the
// runner's own game state is saved, loaded and checksummed, and the key presses come from the
// generator. The two-player session is handed to the runtime as an online game; with --sync-test
// the game's controller starts a local sync test of two players itself (rollback_create_game(2)),
// which prints nothing per frame; --clock makes the players' Step read the clock, which the sync
// test must report ("Checksum for frame ..." on standard error, the differences on standard
// output).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runner/platform/memory_manager.h"
#include "runner/platform/view_input.h"
#include "runner/rollback/address.h"
#include "runner/rollback/backend_p2p.h"
#include "runner/rollback/session.h"
#include "runner/run/main_loop.h"
#include "runner/run/rollback_runtime.h"
#include "runner/run/runner_startup.h"
#include "tests/rollback/rollback_test_game.h"
#include "tests/rollback_peer/runner_game.h"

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
    bool runner = false;
    bool syncTest = false;
    bool clock = false;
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
            "[--spectator HOST:PORT]\n       rollback_peer --spectate HOST:PORT --port P --frames N\n"
            "       rollback_peer --runner --player N --port P --peer HOST:PORT --frames N [--delay-ms D] "
            "[--oop PCT]\n       rollback_peer --runner --sync-test --frames N [--clock]\n");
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

// ---------------------------------------------------------------------------------------------
// Under the runner

// The runtime's listener, and the checksum of every state it saves, by the frame the state starts.
class ChecksumListener : public SessionListener {
public:
    explicit ChecksumListener(SessionListener* runtime) : m_runtime(runtime) {}
    std::map<int, int32_t> checksums;

    bool save_game_state(uint8_t*& buffer, int& length, uint8_t*& extra, int& extra_length) override {
        const bool saved = m_runtime->save_game_state(buffer, length, extra, extra_length);
        uint64_t frame = 0;
        if (buffer != nullptr && length >= 8) {
            memcpy(&frame, buffer, sizeof(frame));
            checksums[static_cast<int>(frame)] = fletcher32_checksum(buffer, static_cast<size_t>(length));
        }
        return saved;
    }
    void load_game_state(uint8_t* buffer, int length, uint8_t* extra, int extra_length) override {
        m_runtime->load_game_state(buffer, length, extra, extra_length);
    }
    void log_game_state(const char* name, uint8_t* buffer, int length) override {
        m_runtime->log_game_state(name, buffer, length);
    }
    void log_game_state_diff(uint8_t* a, int a_length, uint8_t* b, int b_length) override {
        m_runtime->log_game_state_diff(a, a_length, b, b_length);
    }
    void free_buffer(uint8_t* buffer) override { m_runtime->free_buffer(buffer); }
    void advance_frame() override { m_runtime->advance_frame(); }
    void on_event(const Event& event) override { m_runtime->on_event(event); }
    bool is_ready_to_start() override { return m_runtime->is_ready_to_start(); }

private:
    SessionListener* m_runtime;
};

// Holds the player's keys as the generator picks them for the frame.
void PressKeys(std::mt19937& generator) {
    const uint32_t bits = generator();
    const int32_t keys[] = {runner_game::kKeyLeft, runner_game::kKeyRight, runner_game::kKeyUp,
                            runner_game::kKeyDown, runner_game::kKeyFire};
    for (size_t i = 0; i < std::size(keys); ++i) {
        if ((bits >> i) & 1u) {
            View_KeyDown(keys[i], 0);
        } else {
            View_KeyUp(keys[i]);
        }
    }
}

// The game's folder, removed again at the end.
struct GameFolder {
    std::string path;
    GameFolder() {
        char pattern[] = "/tmp/rollback_peer_XXXXXX";
        if (mkdtemp(pattern) != nullptr) path = pattern;
    }
    ~GameFolder() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
};

// One runner frame as the main loop runs it, without waiting for the room's speed.
void RunnerFrame() {
    g_FrameTiming.roomSpeedSync = false;
    MainLoop_Process();
}

int RunRunnerSyncTest(const Options& options) {
    GameFolder folder;
    runner_game::Settings settings;
    settings.syncTest = true;
    settings.clock = options.clock;
    if (std::string failure = runner_game::Start(folder.path, settings); !failure.empty()) {
        fprintf(stderr, "the game did not start: %s\n", failure.c_str());
        return 1;
    }
    std::mt19937 keys(1);
    int frames = 0;
    while (Rollback::multiplayerVars.current_frame < options.frames && frames < options.frames * 4) {
        PressKeys(keys);
        RunnerFrame();
        ++frames;
    }
    const int64_t simulated = Rollback::multiplayerVars.current_frame;
    Rollback::reset_game_state();
    runner_game::Stop();
    printf("done %d rollbacks 0\n", static_cast<int>(simulated));
    return simulated >= options.frames ? 0 : 1;
}

int RunRunnerPeer(const Options& options) {
    if (options.player < 1 || options.player > kPlayers || options.peer.empty()) return Usage();
    if (options.oop > 0) setenv("ggpo_oop_percent", std::to_string(options.oop).c_str(), 1);
    uint32_t peerAddress = 0;
    uint16_t peerPort = 0;
    if (!SplitAddress(options.peer, peerAddress, peerPort)) return Usage();
    GameFolder folder;
    if (std::string failure = runner_game::Start(folder.path, {}); !failure.empty()) {
        fprintf(stderr, "the game did not start: %s\n", failure.c_str());
        return 1;
    }
    std::unique_ptr<ChecksumListener> listener;
    const int32_t started = Rollback::StartOnlineGame(
        kPlayers, options.player - 1, [&](Session& session, SessionListener* runtime, int inputSize) {
            listener = std::make_unique<ChecksumListener>(runtime);
            session.start(listener.get(), "rollback_peer", kPlayers, inputSize,
                          static_cast<uint16_t>(options.port), 0, false, false);
            for (int number = 1; number <= kPlayers; ++number) {
                Player player;
                player.player_num = number;
                player.type = number == options.player ? PLAYER_LOCAL : PLAYER_REMOTE;
                player.ip_address = peerAddress;
                player.port = peerPort;
                int handle = -1;
                if (session.add_player(player, handle) != RESULT_OK)
                    return static_cast<int32_t>(RESULT_FAILURE);
            }
            session.set_frame_delay(2);
            if (options.delay_ms > 0) session.set_extra_network_latency(options.delay_ms);
            session.set_disconnect_timeout(10000);
            return static_cast<int32_t>(RESULT_OK);
        });
    if (started != RESULT_OK) return Usage();

    std::mt19937 keys(static_cast<uint32_t>(options.player));
    const auto start = std::chrono::steady_clock::now();
    auto finished = std::chrono::steady_clock::time_point::max();
    int printed = 0;
    while (std::chrono::steady_clock::now() < finished) {
        if (printed < options.frames && std::chrono::steady_clock::now() - start > kGiveUp) return 1;
        const auto frame_start = std::chrono::steady_clock::now();
        PressKeys(keys);
        RunnerFrame();
        const int confirmed = Rollback::multiplayer ? Rollback::multiplayer->get_last_confirmed_frame() : -1;
        while (printed < options.frames && printed <= confirmed && listener->checksums.count(printed) != 0) {
            printf("frame %d %08x\n", printed, static_cast<uint32_t>(listener->checksums[printed]));
            listener->checksums.erase(printed);
            ++printed;
        }
        if (printed == options.frames && finished == std::chrono::steady_clock::time_point::max())
            finished = std::chrono::steady_clock::now() + kLinger;
        std::this_thread::sleep_until(frame_start + kFrameTime);
    }
    auto* backend =
        Rollback::multiplayer ? dynamic_cast<Peer2PeerBackend*>(Rollback::multiplayer->backend()) : nullptr;
    const int rollbacks = backend != nullptr ? backend->RollbackFrames() : 0;
    Rollback::reset_game_state();
    runner_game::Stop();
    const runner_game::BulletCount bullets = runner_game::Bullets();
    printf("bullets made %lld gone %lld\n", static_cast<long long>(bullets.made),
           static_cast<long long>(bullets.cleanedUp));
    printf("done %d rollbacks %d\n", printed, rollbacks);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--runner" || name == "--sync-test" || name == "--clock") {
            (name == "--runner"      ? options.runner
             : name == "--sync-test" ? options.syncTest
                                     : options.clock) = true;
            continue;
        }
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
    if (options.runner) {
        // The runner's start-up, headless: the memory manager first, then its hooks and tables.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        MemoryManager::Init();
        Init();
        return options.syncTest ? RunRunnerSyncTest(options) : RunRunnerPeer(options);
    }
    if (options.syncTest || options.clock) return Usage();
    return options.spectate.empty() ? RunPeer(options) : RunSpectator(options);
}
