// The remote debugger, started on 127.0.0.1 and driven by a client written in Python; its packet
// reader and the stores it ships with each ping.
#include "runner/debugger/debugger.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/profiler.h"
#include "runner/core/runner_state.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/net/debug_tags.h"
#include "runner/net/network_manager.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/platform/debug_output.h"
#include "runner/platform/thread.h"
#include "runner/platform/timing.h"
#include "runner/vm/vm.h"
#include "tests/support/collector_runtime.h"
#include "tests/support/object_runtime.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

// An answer read by position.
class Answer {
public:
    explicit Answer(std::string bytes) : m_bytes(std::move(bytes)) {}
    uint32_t U32() { return Take<uint32_t>(); }
    int32_t S32() { return Take<int32_t>(); }
    uint16_t U16() { return Take<uint16_t>(); }
    uint64_t U64() { return Take<uint64_t>(); }
    std::string String() {
        uint32_t count = U32();
        std::string text = m_at + count <= m_bytes.size() ? m_bytes.substr(m_at, count) : std::string();
        m_at += count;
        return text.empty() ? text : text.substr(0, text.size() - 1);
    }
    void Skip(size_t count) { m_at += count; }
    size_t Left() const { return m_at <= m_bytes.size() ? m_bytes.size() - m_at : 0; }

private:
    template <typename T>
    T Take() {
        T value{};
        if (m_at + sizeof(T) <= m_bytes.size()) memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }
    std::string m_bytes;
    size_t m_at = 0;
};

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

class DebuggerTest : public ObjectRuntimeTest {
protected:
    void SetUp() override {
        ObjectRuntimeTest::SetUp();
        VM::Init();
        Debug_ClearTags();
        Debug_ClearOutput();
    }
    // The game a client's requests read: one object without events and a 3,000-byte buffer (its
    // index).
    static int32_t MakeClientGame() {
        Socket_EnsureStartup();
        Object_Init();
        Object_Add();
        return CreateBuffer(3000, eBuffer_Format_Fixed, 1);
    }
    void TearDown() override {
        Debug_StopServer();
        Debug_ClearTags();
        Debug_ClearOutput();
        FreeAllBuffers();
        ObjectRuntimeTest::TearDown();
    }
};

// Runs the Python client against the server, ticking the debugger meanwhile (unless a loop of its
// own serves it); its answers.
std::vector<Answer> RunClient(int32_t port, int32_t bufferIndex, bool tick = true) {
    std::string result = "/tmp/zv_debug_client_" + std::to_string(getpid()) + ".txt";
    std::filesystem::remove(result);
    std::vector<std::string> words = {"/usr/bin/python3", ZV_DEBUG_CLIENT_SCRIPT, std::to_string(port),
                                      std::to_string(bufferIndex), result};
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    bool exited = false;
    while (std::chrono::steady_clock::now() < until) {
        if (tick) TickDebugger();
        if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
        if (exited && std::filesystem::exists(result)) break;
        if (exited && !std::filesystem::exists(result)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The dropped packet is read by the next frames.
    for (int i = 0; i < 20 && tick; ++i) TickDebugger();
    if (!exited) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    std::vector<Answer> answers;
    std::ifstream file(result);
    for (std::string line; std::getline(file, line);) answers.emplace_back(FromHex(line));
    std::filesystem::remove(result);
    return answers;
}

// The ping answer up to its output text, in the new-runtime form.
void ExpectPing(Answer& answer, uint32_t echo, const std::vector<std::string>& tags) {
    EXPECT_EQ(answer.U32(), kDebugMagic);
    answer.U32();
    EXPECT_EQ(answer.U32(), kDebugCommandPing);
    EXPECT_EQ(answer.U32(), 0u);  // not paused
    EXPECT_EQ(answer.U32(), echo);
    uint32_t samples = answer.U32();
    answer.Skip(4 * samples);
    answer.S32();
    answer.U32();
    answer.U64();
    ASSERT_EQ(answer.U16(), tags.size());
    for (const std::string& tag : tags) {
        EXPECT_EQ(answer.U16(), 1);
        EXPECT_EQ(answer.String(), tag);
    }
    EXPECT_EQ(answer.String(), "");
}

TEST_F(DebuggerTest, APythonClientLogsInAndIsAnswered) {
    ScopedValue<bool> newRuntime(g_RunnerState.newRuntime, true);
    int32_t buffer = MakeClientGame();
    for (int i = 0; i < 3000; ++i) GetIBuffer(buffer)->m_pData[i] = static_cast<uint8_t>(i);
    Debug_AddTag(1, "%s", std::string(600, 'x').c_str());
    ASSERT_TRUE(Debug_StartServer(26502));
    int32_t port = g_Debugger.server->Port();

    std::vector<Answer> answers = RunClient(port, buffer);
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_FALSE(DebuggerIsConnected());

    // The first ping takes the tag, cut to 511 characters.
    ExpectPing(answers[0], 77, {std::string(511, 'x')});
    ExpectPing(answers[1], 78, {});

    // The game structure: the object without events has fifteen zero counts after its name.
    Answer& structure = answers[2];
    EXPECT_EQ(structure.U32(), kDebugMagic);
    structure.U32();
    EXPECT_EQ(structure.U32(), kDebugCommandGameStructure);
    EXPECT_EQ(structure.U32(), kDebugTagVersion);
    EXPECT_EQ(structure.U32(), kDebugStructureVersion);
    EXPECT_EQ(structure.U32(), kDebugPlatform);
    EXPECT_EQ(structure.U32(), kDebugTagCode);
    uint32_t codes = structure.U32();
    for (uint32_t i = 0; i < codes; ++i) {
        structure.U32();
        structure.String();
    }
    EXPECT_EQ(structure.U32(), kDebugTagObjects);
    ASSERT_EQ(structure.U32(), 1u);
    structure.Skip(6 * 4);
    structure.String();
    for (int type = 0; type < 15; ++type) EXPECT_EQ(structure.U32(), 0u) << type;
    EXPECT_EQ(structure.U32(), kDebugTagScripts);

    // Commands 0, 5 and 22 were not answered: the next answer is command 15's.
    Answer& selected = answers[3];
    selected.U32();
    EXPECT_EQ(selected.U32(), 16u);
    EXPECT_EQ(selected.U32(), kDebugCommandSelectedInstance);
    EXPECT_EQ(selected.U32(), 0xFFFFFFFFu);

    // Page 5 of the 3000-byte buffer.
    Answer& pages = answers[4];
    pages.Skip(12);
    EXPECT_EQ(pages.U32(), 1u);
    EXPECT_EQ(pages.U32(), static_cast<uint32_t>(buffer));
    EXPECT_EQ(pages.U32(), 3000u);
    pages.U32();
    pages.U32();
    pages.U32();
    EXPECT_EQ(pages.U32(), 2048u);
    ASSERT_EQ(pages.U32(), 952u);
    EXPECT_EQ(pages.Left(), 952u);

    // The batch: the ping answered, the nested batch command only named.
    Answer& batch = answers[5];
    batch.Skip(8);
    EXPECT_EQ(batch.U32(), kDebugCommandBatch);
    EXPECT_EQ(batch.U32(), 2u);
    EXPECT_EQ(batch.U32(), kDebugCommandPing);
    Object_Init();
}

// While a modal message holds the main thread, a thread of its own serves the debugger: the client
// gets every answer though the main thread never ticks.
TEST_F(DebuggerTest, TheBackgroundLoopServesTheDebuggerWhileTheMainThreadWaits) {
    ScopedValue<bool> newRuntime(g_RunnerState.newRuntime, true);
    int32_t buffer = MakeClientGame();
    ASSERT_TRUE(Debug_StartServer(26512));
    DebuggerRunBackgroundMessageLoop();
    CThread* loop = g_Debugger.backgroundLoop;
    ASSERT_NE(loop, nullptr);
    DebuggerRunBackgroundMessageLoop();  // a second start makes no second thread
    EXPECT_EQ(g_Debugger.backgroundLoop, loop);

    std::vector<Answer> answers = RunClient(g_Debugger.server->Port(), buffer, false);
    DebuggerStopBackgroundMessageLoop();
    EXPECT_EQ(g_Debugger.backgroundLoop, nullptr);
    ASSERT_EQ(answers.size(), 6u);
    ExpectPing(answers[0], 77, {});
    DebuggerStopBackgroundMessageLoop();  // stopping again does nothing
    Object_Init();
}

// The beacon: a datagram to the address set, at most every half second, until a debugger logs in.
TEST_F(DebuggerTest, TheBeaconCallsAListenerUntilADebuggerLogsIn) {
    int listener = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ScopedValue<std::string> beaconAddress(g_Debugger.beaconAddress, "127.0.0.1");
    ScopedValue<int32_t> beaconPort(g_Debugger.beaconPort, ntohs(address.sin_port));
    ScopedValue<int64_t> lastBeacon(g_Debugger.lastBeacon, 0);
    // The beacon's socket is made by the script builtin.
    ScopedValue<int32_t> builtins(g_BuiltinRegistry.the_numb, g_BuiltinRegistry.the_numb);
    InitNetworkingFunctions();
    ConsoleCapture capture;
    Socket_EnsureStartup();
    ASSERT_TRUE(Debug_StartServer(26522));

    DebuggerCreateIPSocket();
    ASSERT_TRUE(g_Debugger.beaconEnabled);
    int32_t index = g_Debugger.beaconSocket;
    ASSERT_GE(index, 0);
    EXPECT_TRUE(g_SocketPool[index].m_bInUse);
    TickDebugger();
    pollfd waiting{listener, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 10000), 1);
    char datagram[64];
    ssize_t received = recv(listener, datagram, sizeof(datagram), 0);
    EXPECT_EQ(std::string(datagram, received > 0 ? static_cast<size_t>(received) : 0), "ZVRUNNER");
    EXPECT_NE(capture.console.text.find("PingIP 127.0.0.1 Port:"), std::string::npos);

    // Within the interval nothing more is sent.
    g_Debugger.lastBeacon = Timing_Time() + 60'000'000;
    capture.console.text.clear();
    TickDebugger();
    EXPECT_EQ(capture.console.text.find("PingIP"), std::string::npos);

    // A debugger's login ends the beacon and frees its socket.
    g_NetDebuggerHooks.connected(nullptr);
    EXPECT_FALSE(g_Debugger.beaconEnabled);
    EXPECT_EQ(g_Debugger.beaconSocket, -1);
    EXPECT_FALSE(g_SocketPool[index].m_bInUse);
    EXPECT_NE(capture.console.text.find("DebuggerDestroyIPSocket " + std::to_string(index)),
              std::string::npos);
    DebuggerSetConnected(false);
    close(listener);
}

TEST_F(DebuggerTest, TheTagStoreCutsTextsAndOverflows) {
    Debug_AddTag(2, "%s", std::string(600, 'y').c_str());
    ASSERT_EQ(Debug_TagCount(), 1u);
    EXPECT_EQ(Debug_Tag(0).text.size(), 511u);
    for (size_t i = 1; i < kDebugTagsMax; ++i) Debug_AddTag(4, "tag %zu", i);
    EXPECT_FALSE(Debug_TagsOverflowed());
    Debug_AddTag(4, "one too many");
    EXPECT_TRUE(Debug_TagsOverflowed());
    EXPECT_EQ(Debug_TagCount(), kDebugTagsMax);
    Debug_ClearTags();
    Debug_AddTag(4, "again");
    EXPECT_EQ(Debug_TagCount(), 1u);
    EXPECT_FALSE(Debug_TagsOverflowed());
}

TEST_F(DebuggerTest, TheOutputQueueTakesWholeTextsThatFit) {
    struct Case {
        size_t length;
        uint32_t stored;
    } cases[] = {{32767, 0}, {32766, 32766}};
    for (const Case& c : cases) {
        Debug_ClearOutput();
        Debug_BufferOutput(std::string(c.length, 'z').c_str());
        uint32_t length = 0;
        Debug_OutputText(&length);
        EXPECT_EQ(length, c.stored) << c.length;
    }
}

// Requests cut short or lying about their counts are answered without reading past their bytes.
TEST_F(DebuggerTest, RequestsAreReadWithinTheirBytes) {
    Buffer_Standard answer(64, eBuffer_Format_Grow, 1);
    struct Case {
        uint32_t command;
        std::vector<uint32_t> body;
    } cases[] = {
        {kDebugCommandStructures, {0xFFFFFFFF}}, {kDebugCommandWatches, {5, 1, 1000}},
        {kDebugCommandBatch, {1000000, 19}},     {kDebugCommandBreakpoints, {0x7FFFFFFF, 1}},
        {kDebugCommandPokeStructure, {0, 0}},    {kDebugCommandBuffers, {3}},
        {kDebugCommandObjects, {1000}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> words = {kDebugMagic, 44, 0, c.command};
        words.insert(words.end(), c.body.begin(), c.body.end());
        while (words.size() < 11) words.push_back(0);
        words[2] = static_cast<uint32_t>(words.size() * 4);
        ProcessDebugPacket(nullptr, &answer, reinterpret_cast<const uint8_t*>(words.data()),
                           words.size() * 4);
        EXPECT_LT(answer.m_Tell, 64 * 1024) << c.command;
    }
    VM::ResetBreakpoints();
}

// Watches run the debugger's bytecode with errors suppressed; one that fails reads as a text. A
// block that does not decode is refused before it runs, and one that loops stops at its budget;
// both say so on the console.
TEST_F(DebuggerTest, WatchesGiveTheirValueOrUnableToEvaluate) {
    auto word = [](uint32_t opcode, uint32_t type1, uint32_t type2, bool operand) {
        return (opcode << 24) | (type2 << 20) | (type1 << 16) | (operand ? 1u << 30 : 0u);
    };
    auto branch = [](uint32_t opcode, int32_t words) {
        return (opcode << 24) | (static_cast<uint32_t>(words) & 0x7FFFFF);
    };
    struct Case {
        std::vector<uint32_t> code;
        uint32_t kind;
        double number;
        std::string text;
        std::string console;  // a line the console shows
    } cases[] = {
        {{word(0, 2, 0, true), 3, word(0, 2, 0, true), 4, word(12, 2, 2, false), word(28, 2, 0, false)},
         VALUE_NUMBER,
         7,
         "",
         ""},
        {{word(0, 2, 0, true), 7, word(0, 2, 0, true), 0, word(9, 2, 2, false), word(28, 2, 0, false)},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         ""},
        // A branch to itself: the run is stopped at its budget.
        {{word(0, 2, 0, true), 1, branch(22, 0)},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         "budget of instructions is spent"},
        // Targets before the block, past its end and inside an operand.
        {{branch(22, -1), word(28, 2, 0, false)},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         "refused: a branch"},
        {{branch(23, 3), word(28, 2, 0, false)},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         "refused: a branch"},
        {{word(0, 2, 0, true), 0, branch(24, -1), word(28, 2, 0, false)},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         "refused: a branch"},
        // An operand cut off by the block's end, an unknown type, bits no instruction has.
        {{word(0, 2, 0, false), word(0, 3, 0, true), 5},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         "past the end"},
        {{word(0, 11, 0, false), word(28, 2, 0, false)},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         "unknown type"},
        {{word(28, 2, 0, false) | 0x80000000u},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         "unknown instruction"},
        // An error with a string held below: the string is released (the leak check sees it).
        {{word(0, 2, 0, true), 1, word(7, 2, 6, false), word(0, 2, 0, true), 1, word(0, 2, 0, true), 0,
          word(9, 2, 2, false), word(30, 2, 0, false), word(30, 6, 0, false), word(0, 2, 0, true), 5,
          word(28, 2, 0, false)},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         ""},
        // An addition of entries never pushed.
        {{word(12, 2, 2, false), word(28, 2, 0, false)},
         VALUE_STRING,
         0,
         kDebugUnableToEvaluate,
         "refused: an instruction pops more"},
    };
    // A watch's code entry lives only while it runs: the list of entries is left as it was.
    CCode* firstCode = g_CodeEntry.firstCode;
    int32_t codeBlocks = g_CodeEntry.totalCodeBlocks;
    Buffer_Standard answer(64, eBuffer_Format_Grow, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.console);
        ConsoleCapture capture;
        std::vector<uint32_t> words = {kDebugMagic, 44, 0, kDebugCommandWatches, 1, 9, 4, 0x003d7978};
        words.push_back(static_cast<uint32_t>(c.code.size() * 4));
        words.insert(words.end(), c.code.begin(), c.code.end());
        for (int i = 0; i < 4; ++i) words.push_back(0);
        words[2] = static_cast<uint32_t>(words.size() * 4);
        ProcessDebugPacket(nullptr, &answer, reinterpret_cast<const uint8_t*>(words.data()),
                           words.size() * 4);
        Answer reply(
            std::string(reinterpret_cast<const char*>(answer.m_pData), static_cast<size_t>(answer.m_Tell)));
        reply.Skip(12);
        EXPECT_EQ(reply.U32(), 1u);
        EXPECT_EQ(reply.U32(), 9u);
        ASSERT_EQ(reply.U32(), c.kind);
        if (c.kind == VALUE_STRING) {
            EXPECT_EQ(reply.String(), c.text);
        } else {
            double number;
            uint64_t bits = reply.U64();
            memcpy(&number, &bits, sizeof(number));
            EXPECT_EQ(number, c.number);
        }
        if (!c.console.empty()) {
            EXPECT_NE(capture.console.text.find(c.console), std::string::npos);
        }
        EXPECT_EQ(g_CodeEntry.firstCode, firstCode);
        EXPECT_EQ(g_CodeEntry.totalCodeBlocks, codeBlocks);
    }
}

class DebuggerInstancesTest : public CollectorTest {};

// The instances command sends an instance's built-in block and names a missing one absent.
TEST_F(DebuggerInstancesTest, InstancesAreSentWithTheirBuiltInBlock) {
    ScopedValue<bool> newRuntime(g_RunnerState.newRuntime, false);
    CInstance* instance = CInstance::Alloc(12, 34, 100321, -1, false);
    instance->SetID(100321, true);
    instance->i_speed = 2.5f;
    Buffer_Standard answer(64, eBuffer_Format_Grow, 1);
    std::vector<uint32_t> words = {kDebugMagic, 44, 0, kDebugCommandInstances, 3, 100321, 0xFFFFFFFF, 100999,
                                   0,           0,  0};
    words[2] = static_cast<uint32_t>(words.size() * 4);
    ProcessDebugPacket(nullptr, &answer, reinterpret_cast<const uint8_t*>(words.data()), words.size() * 4);
    Answer reply(
        std::string(reinterpret_cast<const char*>(answer.m_pData), static_cast<size_t>(answer.m_Tell)));
    reply.Skip(12);
    EXPECT_EQ(reply.U32(), 3u);
    EXPECT_EQ(reply.U32(), 100321u);
    ASSERT_EQ(reply.U32(), 1u);
    EXPECT_EQ(reply.U32(), 100321u);
    reply.U32();
    auto f32 = [&reply] {
        uint32_t bits = reply.U32();
        float value;
        memcpy(&value, &bits, sizeof(value));
        return value;
    };
    EXPECT_EQ(f32(), 12.0f);
    EXPECT_EQ(f32(), 34.0f);
    // Direction, friction, gravity, its direction, hspeed and vspeed, then speed.
    reply.Skip(6 * 4);
    EXPECT_EQ(f32(), 2.5f);
    // The rest of the 79 fixed fields, the sequence instance (undefined) and no variables.
    reply.Skip((79 - 11) * 4);
    EXPECT_EQ(reply.U32(), static_cast<uint32_t>(VALUE_UNDEFINED));
    EXPECT_EQ(reply.U32(), 0u);
    EXPECT_EQ(reply.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(reply.U32(), 0u);
    EXPECT_EQ(reply.U32(), 100999u);
    EXPECT_EQ(reply.U32(), 0u);
    EXPECT_EQ(reply.Left(), 0u);
}

}  // namespace
