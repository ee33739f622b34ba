// Rollback play against its references:
// - the state checksum (Fletcher-32 over a 64 KB state) against zlib's adler32 over the same bytes
//   (column "adler32");
// - a two-player session over loopback, both peers in this process, per frame (each peer adds its
//   input, idles and advances) against bare sendto/recvfrom of as many datagrams of the same size
//   as the session sends per frame (column "udp");
// - the runner's game-state snapshot, saved and loaded again through the session listener, of 200
//   managed instances with ten variables each (numbers, a text, an array, a struct), against
//   cereal's binary archive writing and reading the same values (the instances' fields and
//   variables as plain records; column "cereal"; goal: within 2 times);
// - a frame of that game as a local sync test (every frame simulated twice, its state saved,
//   loaded and compared) against the game's plain frame (column "plain"; goal: within 2.5 times).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/object/instance.h"
#include "runner/platform/console.h"
#include "runner/rollback/backend_p2p.h"
#include "runner/rollback/session.h"
#include "runner/rollback/sync.h"
#include "runner/run/main_loop.h"
#include "runner/run/rollback_managed.h"
#include "runner/run/rollback_runtime.h"
#include "runner/run/runner_startup.h"
#include "tests/rollback/rollback_test_game.h"
#include "tests/rollback_peer/runner_game.h"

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

// ---------------------------------------------------------------------------------------------
// The runner's game state

constexpr int32_t kCrowd = 200;

// The runner started once for the program; a game of the crowd running, plain or as a sync test.
class CrowdGame {
public:
    explicit CrowdGame(bool syncTest) {
        static bool started = [] {
            DummyConsole* silent = new DummyConsole();
            dbg_csol = rel_csol = silent;
            Init();
            dbg_csol = rel_csol = silent;
            return true;
        }();
        (void)started;
        char pattern[] = "/tmp/rollback_bench_XXXXXX";
        if (mkdtemp(pattern) != nullptr) m_folder = pattern;
        runner_game::Settings settings;
        settings.syncTest = syncTest;
        settings.crowd = kCrowd;
        m_failure = runner_game::Start(m_folder, settings);
        if (syncTest && Rollback::multiplayer) {
            // The second player presses nothing, as the plain game's crowd has no players: with the
            // test's random presses it would fire every few frames, and the list each shot grows
            // would make every frame's state (and time) larger than the one before.
            Rollback::multiplayerVars.use_random_input = false;
            Rollback::multiplayer->use_random_input(false);
        }
        // The sync test makes its crowd when the game starts, in its first frame.
        if (syncTest) Frame();
    }
    ~CrowdGame() {
        Rollback::reset_game_state();
        runner_game::Stop();
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }
    const std::string& Failure() const { return m_failure; }
    void Frame() {
        g_FrameTiming.roomSpeedSync = false;
        MainLoop_Process();
    }

private:
    std::string m_folder;
    std::string m_failure;
};

void BM_SnapshotSaveLoad(benchmark::State& state) {
    CrowdGame game(false);
    if (!game.Failure().empty()) {
        BenchCannotRun(state, game.Failure().c_str());
        return;
    }
    if (Rollback::CollectManagedInstances().size() != kCrowd) {
        BenchCannotRun(state, "the crowd is not there");
        return;
    }
    SessionListener* listener = Rollback::multiplayerGetSessionListener();
    for (auto _ : state) {
        uint8_t *bytes = nullptr, *ids = nullptr;
        int length = 0, idsLength = 0;
        listener->save_game_state(bytes, length, ids, idsLength);
        listener->load_game_state(bytes, length, ids, idsLength);
        listener->free_buffer(bytes);
        listener->free_buffer(ids);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapshotSaveLoad);

// The two halves of the above apart: the save alone, and the load alone of one saved state.
void BM_SnapshotSave(benchmark::State& state) {
    CrowdGame game(false);
    SessionListener* listener = Rollback::multiplayerGetSessionListener();
    for (auto _ : state) {
        uint8_t *bytes = nullptr, *ids = nullptr;
        int length = 0, idsLength = 0;
        listener->save_game_state(bytes, length, ids, idsLength);
        listener->free_buffer(bytes);
        listener->free_buffer(ids);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapshotSave);

void BM_SnapshotLoad(benchmark::State& state) {
    CrowdGame game(false);
    SessionListener* listener = Rollback::multiplayerGetSessionListener();
    uint8_t *bytes = nullptr, *ids = nullptr;
    int length = 0, idsLength = 0;
    listener->save_game_state(bytes, length, ids, idsLength);
    for (auto _ : state) listener->load_game_state(bytes, length, ids, idsLength);
    listener->free_buffer(bytes);
    listener->free_buffer(ids);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapshotLoad);

// One walker as plain data: the fields a record holds, then its ten variables.
struct Walker {
    uint32_t flags = 0;
    int32_t objectIndex = 0, spriteIndex = 0, maskIndex = 0, layer = 0, persistent = 0;
    uint32_t blend = 0;
    float fields[30] = {};
    int32_t timers[12] = {};
    int16_t mouseOver = 0;
    float lastImageNumber = 0;
    double numbers[7] = {};
    std::string label;
    std::vector<double> list;
    double speed = 0, shots = 0;

    template <class Archive>
    void serialize(Archive& archive) {
        archive(flags, objectIndex, spriteIndex, maskIndex, layer, persistent, blend, fields, timers,
                mouseOver, lastImageNumber, numbers, label, list, speed, shots);
    }
};

double NumberOf(ZVObjectBase* object, const char* name) {
    const RValue* cell = object->FindValue(name);
    return cell != nullptr ? cell->val : 0;
}

// The crowd's values as plain records.
std::vector<Walker> Walkers() {
    std::vector<Walker> walkers;
    for (CInstance* instance : Rollback::CollectManagedInstances()) {
        Walker walker;
        walker.flags = instance->m_Instflags;
        walker.objectIndex = instance->i_objectindex;
        walker.layer = instance->m_nLayerID;
        walker.fields[0] = instance->i_x;
        walker.fields[1] = instance->i_y;
        int i = 0;
        for (const char* name : {"n1", "n2", "n3", "n4", "n5", "n6", "counter"})
            walker.numbers[i++] = NumberOf(instance, name);
        walker.label = RefString_Text(instance->FindValue("label")->pRefString);
        const RefDynamicArrayOfRValue* list = instance->FindValue("list")->pRefArray;
        for (int32_t e = 0; e < list->length; ++e) walker.list.push_back(list->m_Array[e].val);
        ZVObjectBase* info = instance->FindValue("info")->pObj;
        walker.speed = NumberOf(info, "speed");
        walker.shots = NumberOf(info, "shots");
        walkers.push_back(std::move(walker));
    }
    return walkers;
}

void BM_CerealSaveLoad(benchmark::State& state) {
    std::vector<Walker> walkers;
    {
        CrowdGame game(false);
        walkers = Walkers();
    }
    std::vector<Walker> loaded;
    for (auto _ : state) {
        std::ostringstream out;
        {
            cereal::BinaryOutputArchive archive(out);
            archive(walkers);
        }
        std::istringstream in(out.str());
        cereal::BinaryInputArchive archive(in);
        archive(loaded);
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CerealSaveLoad);

void CrowdFrames(benchmark::State& state, bool syncTest) {
    CrowdGame game(syncTest);
    if (!game.Failure().empty()) {
        BenchCannotRun(state, game.Failure().c_str());
        return;
    }
    for (auto _ : state) game.Frame();
    state.SetItemsProcessed(state.iterations());
    if (Rollback::multiplayer) {
        state.counters["state_bytes"] = Rollback::multiplayer->stats().state_size;
        state.counters["instances"] = Rollback::multiplayer->stats().state_instances;
    }
}
void BM_SyncTestFrame(benchmark::State& state) {
    CrowdFrames(state, true);
}
BENCHMARK(BM_SyncTestFrame);
void BM_PlainFrame(benchmark::State& state) {
    CrowdFrames(state, false);
}
BENCHMARK(BM_PlainFrame);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per byte or frame",
        {"adler32", "udp", "cereal", "plain"},
        {{"checksum of a 64 KB state", "BM_Fletcher32", {"BM_Adler32", "", "", ""}},
         {"two-player session frame", "BM_SessionFrame", {"", "BM_BareUdpFrame", "", ""}},
         {"snapshot of 200 instances saved and loaded",
          "BM_SnapshotSaveLoad",
          {"", "", "BM_CerealSaveLoad", ""}},
         {"sync-test frame of that game", "BM_SyncTestFrame", {"", "", "", "BM_PlainFrame"}}}};
    return table;
}
