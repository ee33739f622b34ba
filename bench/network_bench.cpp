// Networking and the profiler, each against a reference in the same run:
//   - 10,000 reliable 5-byte packets from one socket to another over loopback, until the
//     receiver has them all as networking events. The engine sends each packet as its own
//     datagram, so the reference of its goal is ENet's reliable channel sending each packet as its
//     own datagram too ("enet per datagram": a flush after each send, acknowledgements as ENet services
//     them). For information: ENet left to pack its queued commands into shared datagrams
//     ("enet batched"), and bare sendto/recvfrom of the same 17-byte datagrams ("udp floor");
//   - framed messages over TCP (100-byte payloads, 64 a frame) from a client to a server of the
//     same program until the server has them all as events, against a plain send/recv loop of the
//     same bytes sending with TCP_NODELAY ("floor") and, with the engine client's socket options,
//     without ("floor nagle"); and for information the events of those messages made and freed
//     without a socket, beside "floor nagle";
//   - a frame of 10,000 calls of a game-sized script (each calling a builtin) with the profiler
//     on, against the same frame with it off.
//
// A table of nanoseconds per item and the engine/reference ratio follows (bench/support/bench_main.h).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/profiler.h"
#include "runner/core/scripts.h"
#include "runner/data/async_requests.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/interface/zorvo.h"
#include "runner/net/network_manager.h"
#include "runner/net/reliable_udp.h"
#include "runner/net/socket.h"
#include "tests/support/loopback_ports.h"

namespace {

constexpr int kDatagrams = 10000;
constexpr int kDatagramBatch = 256;  // sends between two frames: the kernel's queue holds them
constexpr int kMessages = 6400;
constexpr int kMessagesPerFrame = 64;
constexpr int kPayload = 100;
constexpr int kScriptCalls = 10000;

// The networking events the frames queued: how many carried data; the queue emptied.
int TakeDataEvents() {
    int count = 0;
    {
        MutexLock lock(HttpMutex());
        for (HTTP_REQ_CONTEXT* record = g_AsyncRequests.head; record != nullptr; record = record->m_pNext)
            ++count;
    }
    FreeAllAsyncRequests();
    return count;
}

// The engine's socket table with the networking builtins, for one benchmark.
class Network {
public:
    Network() {
        static bool registered = false;
        if (!registered) {
            InitBufferFunctions();
            InitNetworkingFunctions();
            registered = true;
        }
        InitNetworking();
    }
    ~Network() {
        QuitNetworkingFunctions();
        FreeAllAsyncRequests();
    }
    static int32_t Call(const char* name, std::vector<ZVRValue> args) {
        int32_t id = -1;
        Code_Function_Find(name, &id);
        std::vector<ZVRValue*> pointers;
        for (ZVRValue& value : args) pointers.push_back(&value);
        ZVRValue result;
        ZVVQL_CallLegacyFunction(nullptr, nullptr, result, static_cast<int>(args.size()), id, pointers.data(),
                                 name);
        return static_cast<int32_t>(result.val);
    }
};

ZVRValue Text(const char* text) {
    ZVRValue value;
    ZVCreateString(&value, text);
    return value;
}

void Engine_ReliableDatagrams(benchmark::State& state) {
    Network network;
    int receiverPort = FreePort(SOCK_DGRAM);
    int32_t sender =
        Network::Call("network_create_socket_ext", {ZVRValue(1.0), ZVRValue(FreePort(SOCK_DGRAM))});
    int32_t receiver = Network::Call("network_create_socket_ext", {ZVRValue(1.0), ZVRValue(receiverPort)});
    Network::Call("network_set_config", {ZVRValue(2.0), ZVRValue(sender)});
    Network::Call("network_set_config", {ZVRValue(2.0), ZVRValue(receiver)});
    int32_t buffer = CreateBuffer(5, eBuffer_Format_Fixed, 1);
    memcpy(GetIBuffer(buffer)->m_pData, "hello", 5);
    for (auto _ : state) {
        int received = 0;
        for (int sent = 0; sent < kDatagrams;) {
            for (int i = 0; i < kDatagramBatch && sent < kDatagrams; ++i, ++sent)
                SendUDPToSocket(sender, "127.0.0.1", receiverPort, buffer, 5, true);
            ProcessNetworking();
            received += TakeDataEvents();
        }
        while (received < kDatagrams) {
            ProcessNetworking();
            received += TakeDataEvents();
        }
    }
    FreeIBuffer(buffer);
    RelyClearList();
    state.SetItemsProcessed(state.iterations() * kDatagrams);
}
BENCHMARK(Engine_ReliableDatagrams)->Unit(benchmark::kMillisecond);

// Two ENet hosts on 127.0.0.1, the client connected to the server.
class EnetPair {
public:
    EnetPair() {
        enet_initialize();
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = 0;
        server = enet_host_create(&address, 4, 1, 0, 0);
        client = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress target = server->address;
        enet_address_set_host(&target, "127.0.0.1");
        peer = enet_host_connect(client, &target, 1, 0);
        bool connected = false;
        while (!connected) {
            while (enet_host_service(client, &event, 1) > 0)
                connected |= event.type == ENET_EVENT_TYPE_CONNECT;
            while (enet_host_service(server, &event, 0) > 0) {
            }
        }
    }
    ~EnetPair() {
        enet_peer_reset(peer);
        enet_host_destroy(client);
        enet_host_destroy(server);
        enet_deinitialize();
    }
    EnetPair(const EnetPair&) = delete;
    EnetPair& operator=(const EnetPair&) = delete;

    // Both hosts service what came (the client its acknowledgements); the packets the server
    // received are counted.
    void Service(int& received) {
        while (enet_host_service(client, &event, 0) > 0) {
        }
        while (enet_host_service(server, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                ++received;
                enet_packet_destroy(event.packet);
            }
        }
    }

    // Sends the packets in batches, servicing both hosts after each, until the server has them
    // all; `flushEach` sends each packet as its own datagram at once.
    void Run(bool flushEach) {
        int received = 0;
        for (int sent = 0; sent < kDatagrams;) {
            for (int i = 0; i < kDatagramBatch && sent < kDatagrams; ++i, ++sent) {
                enet_peer_send(peer, 0, enet_packet_create("hello", 5, ENET_PACKET_FLAG_RELIABLE));
                if (flushEach) enet_host_flush(client);
            }
            Service(received);
        }
        while (received < kDatagrams) Service(received);
    }

    // The datagrams each host sent per packet so far (the client's carry the packets, the
    // server's the acknowledgements), shown beside the timings.
    void Report(benchmark::State& state, int64_t packets) const {
        state.counters["client_datagrams_per_packet"] =
            static_cast<double>(client->totalSentPackets) / static_cast<double>(packets);
        state.counters["server_datagrams_per_packet"] =
            static_cast<double>(server->totalSentPackets) / static_cast<double>(packets);
    }

private:
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* peer = nullptr;
    ENetEvent event{};
};

void Enet_ReliablePerDatagram(benchmark::State& state) {
    EnetPair pair;
    for (auto _ : state) pair.Run(true);
    pair.Report(state, state.iterations() * kDatagrams);
    state.SetItemsProcessed(state.iterations() * kDatagrams);
}
BENCHMARK(Enet_ReliablePerDatagram)->Unit(benchmark::kMillisecond);

void Enet_ReliableBatched(benchmark::State& state) {
    EnetPair pair;
    for (auto _ : state) pair.Run(false);
    pair.Report(state, state.iterations() * kDatagrams);
    state.SetItemsProcessed(state.iterations() * kDatagrams);
}
BENCHMARK(Enet_ReliableBatched)->Unit(benchmark::kMillisecond);

// The kernel's share alone: the same 17-byte datagrams sent with sendto in the same batches and
// taken with recvfrom, with no header, acknowledgement or event.
void Floor_PlainUdp(benchmark::State& state) {
    int port = 0;
    int receiver = BindLoopback(SOCK_DGRAM, port);
    int sender = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    char datagram[17] = "hello";
    std::vector<char> chunk(65536);
    auto receive = [&](int& received) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        while (recvfrom(receiver, chunk.data(), chunk.size(), MSG_DONTWAIT,
                        reinterpret_cast<sockaddr*>(&from), &fromLength) > 0)
            ++received;
    };
    for (auto _ : state) {
        int received = 0;
        for (int sent = 0; sent < kDatagrams;) {
            for (int i = 0; i < kDatagramBatch && sent < kDatagrams; ++i, ++sent)
                sendto(sender, datagram, sizeof datagram, 0, reinterpret_cast<const sockaddr*>(&address),
                       sizeof address);
            receive(received);
        }
        while (received < kDatagrams) receive(received);
    }
    close(receiver);
    close(sender);
    state.SetItemsProcessed(state.iterations() * kDatagrams);
}
BENCHMARK(Floor_PlainUdp)->Unit(benchmark::kMillisecond);

void Engine_FramedTcp(benchmark::State& state) {
    Network network;
    int port = FreePort(SOCK_STREAM);
    Network::Call("network_create_server", {ZVRValue(0.0), ZVRValue(port), ZVRValue(4.0)});
    int32_t client = Network::Call("network_create_socket", {ZVRValue(0.0)});
    Network::Call("network_connect", {ZVRValue(client), Text("127.0.0.1"), ZVRValue(port)});
    for (int i = 0; i < 10; ++i) ProcessNetworking();
    TakeDataEvents();
    int32_t buffer = CreateBuffer(kPayload, eBuffer_Format_Fixed, 1);
    memset(GetIBuffer(buffer)->m_pData, 'm', kPayload);
    zvSocket* socket = g_SocketPool[client].m_pSocket;
    const uint8_t* payload = GetIBuffer(buffer)->m_pData;
    for (auto _ : state) {
        int received = 0;
        for (int sent = 0; sent < kMessages;) {
            for (int i = 0; i < kMessagesPerFrame; ++i, ++sent) socket->SendPacket(payload, kPayload);
            ProcessNetworking();
            received += TakeDataEvents();
        }
        while (received < kMessages) {
            ProcessNetworking();
            received += TakeDataEvents();
        }
    }
    FreeIBuffer(buffer);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(Engine_FramedTcp)->Unit(benchmark::kMillisecond);

// The engine's share alone, for the report on the goal: the same messages handed to the event
// layer as the server's read hands them (each a buffer of its payload and an event map) and the
// events freed a frame at a time, without a socket. The framed TCP row cannot come closer to the
// plain loop than this row's time above it.
void Engine_DataEventsAlone(benchmark::State& state) {
    Network network;
    int32_t id = AllocSocket();
    auto* socket = new zvSocket(eSocketType_tcp);
    g_SocketPool[id].m_pSocket = socket;
    snprintf(socket->m_IP, sizeof(socket->m_IP), "127.0.0.1");
    socket->m_ID = id;
    std::vector<uint8_t> message(kPacketHeaderSize + kPayload, 'm');
    StoreWord(message.data(), kPacketMagic);
    StoreWord(message.data() + 4, kPacketHeaderSize);
    StoreWord(message.data() + 8, kPayload);
    for (auto _ : state) {
        int received = 0;
        for (int sent = 0; sent < kMessages; sent += kMessagesPerFrame) {
            for (int i = 0; i < kMessagesPerFrame; ++i)
                socket->SendDataToEvent(message.size(), message.data(), 0);
            received += TakeDataEvents();
        }
        benchmark::DoNotOptimize(received);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(Engine_DataEventsAlone)->Unit(benchmark::kMillisecond);

// The plain loop sends with TCP_NODELAY ("floor") or, as the engine's client does (its connect
// leaves Nagle's coalescing of small writes on; only a server's sockets get TCP_NODELAY), without
// ("floor nagle").
void PlainTcp(benchmark::State& state, bool nodelay) {
    int port = 0;
    int listener = ListenLoopback(1, port);
    int sender = ConnectPlain(port);
    int on = nodelay ? 1 : 0;
    setsockopt(sender, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    int receiver = accept(listener, nullptr, nullptr);
    std::vector<char> message(12 + kPayload, 'm');
    std::vector<char> chunk(1 << 16);
    const size_t frameBytes = message.size() * kMessagesPerFrame;
    for (auto _ : state) {
        size_t received = 0;
        for (int sent = 0; sent < kMessages;) {
            for (int i = 0; i < kMessagesPerFrame; ++i, ++sent)
                send(sender, message.data(), message.size(), MSG_NOSIGNAL);
            size_t wanted = static_cast<size_t>(sent) * message.size();
            while (received < wanted) {
                ssize_t r = recv(receiver, chunk.data(), chunk.size(), 0);
                if (r <= 0) break;
                received += static_cast<size_t>(r);
            }
        }
        benchmark::DoNotOptimize(received + frameBytes);
    }
    close(receiver);
    close(sender);
    close(listener);
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void Floor_PlainTcp(benchmark::State& state) {
    PlainTcp(state, true);
}
BENCHMARK(Floor_PlainTcp)->Unit(benchmark::kMillisecond);

void Floor_PlainTcpNagle(benchmark::State& state) {
    PlainTcp(state, false);
}
BENCHMARK(Floor_PlainTcpNagle)->Unit(benchmark::kMillisecond);

// A script of the kind the game's step scripts are: a builtin call, arithmetic, and a text built
// of a few pieces (as interface texts are), called as game code calls scripts.
ZVLiteral L_piece("piece ");
void F_BenchScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    result.val = ZVGetReal(args, 0) * 1.5;
    result.kind = VALUE_NUMBER;
}
SZVFunc g_FUNC_bench_scale = {"bench_scale", 0};
ZVRValue& vql_Script_bench_step(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                ZVRValue** args) {
    SZVStackTrace trace("vql_Script_bench_step", 1);
    ZVLocalArgs arguments(argc, 1, args);
    ZVRValue scaled;
    ZVRValue* scaleArgs[1] = {&arguments[0]};
    ZVVQL_CallLegacyFunction(self, other, scaled, 1, g_FUNC_bench_scale.index, scaleArgs,
                             g_FUNC_bench_scale.pName);
    ZVRValue sum(0.0);
    for (int i = 0; i < 20; ++i) sum = sum + arguments[0] * ZVRValue(i) - scaled / ZVRValue(2.0);
    ZVRValue text = L_piece;
    for (int i = 0; i < 3; ++i) text = text + L_piece;
    benchmark::DoNotOptimize(text.kind);
    result = sum;
    return result;
}
SZVScript g_Script_bench_step = {"vql_Script_bench_step", 100000};
SZVCodeFunc g_stepFunctions[] = {{"vql_Script_bench_step", vql_Script_bench_step, &g_Script_bench_step}};

void BindScriptOnce() {
    static bool bound = false;
    if (bound) return;
    bound = true;
    Function_Add("bench_scale", F_BenchScale, 1, false);
    Code_Function_Find(g_FUNC_bench_scale.pName, &g_FUNC_bench_scale.index);
    Script_Add(&g_stepFunctions[0]);
    int32_t id = 0;
    if (Code_Function_Find(g_Script_bench_step.pName, &id)) g_Script_bench_step.id = id;
}

// One frame as the main loop brackets it: the frame, the step, and the script calls inside.
void ProfiledFrames(benchmark::State& state, bool on) {
    BindScriptOnce();
    g_Profiler.Init(nullptr, 0);
    g_Profiler.Enable(on);
    ZVRValue value(3.0), result;
    ZVRValue* args[1] = {&value};
    for (auto _ : state) {
        g_Profiler.BeginFrame();
        if (g_ProfilerSwitches.profile) g_Profiler.BeginStep();
        for (int i = 0; i < kScriptCalls; ++i) {
            ZVVQL_CallScriptFunction(nullptr, nullptr, result, 1, g_Script_bench_step.id, args);
            benchmark::DoNotOptimize(result.val);
        }
        if (g_ProfilerSwitches.profile) g_Profiler.EndStep();
        g_Profiler.EndFrame();
        // The debugger takes the collected data every so often; so does this loop.
        if (on && g_Profiler.FrameCount() >= 64) g_Profiler.ResetData();
    }
    g_Profiler.Clean();
    state.SetItemsProcessed(state.iterations() * kScriptCalls);
}

void Engine_ScriptCallsProfiled(benchmark::State& state) {
    ProfiledFrames(state, true);
}
BENCHMARK(Engine_ScriptCallsProfiled)->Unit(benchmark::kMillisecond);

void Off_ScriptCalls(benchmark::State& state) {
    ProfiledFrames(state, false);
}
BENCHMARK(Off_ScriptCalls)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per item",
        // The datagram goal compares with "enet per datagram": the same 10,000 datagrams each way.
        {"enet per datagram", "enet batched", "udp floor", "floor", "floor nagle", "profiler off"},
        {{"reliable datagram",
          "Engine_ReliableDatagrams",
          {"Enet_ReliablePerDatagram", "Enet_ReliableBatched", "Floor_PlainUdp", "", "", ""}},
         {"framed TCP message",
          "Engine_FramedTcp",
          {"", "", "", "Floor_PlainTcp", "Floor_PlainTcpNagle", ""}},
         {"data event alone", "Engine_DataEventsAlone", {"", "", "", "", "Floor_PlainTcpNagle", ""}},
         {"profiled script call", "Engine_ScriptCallsProfiled", {"", "", "", "", "", "Off_ScriptCalls"}}}};
    return table;
}
