// The controller-mapping database: lines parsed and printed, buffers of lines, the look-up by GUID
// newest first and by platform, the start-up loading from the built-in text, the mapping file and
// the environment, and the bound on its size.
#include "runner/platform/gamepad_mapping.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"
#include "tests/support/recording_console.h"
#include "tests/support/saved_environment.h"
#include "tests/support/scoped_value.h"

namespace {

// The database is static and shared by the whole process, so it is emptied before and after each
// test. Text sent to the console is captured in m_console, and lines handed to the back end's hook
// are collected in g_lines.
class GamepadMappingTest : public ::testing::Test {
protected:
    void SetUp() override { SGamepadMapping::ClearDatabase(); }
    void TearDown() override {
        SGamepadMapping::ClearDatabase();
        g_lines.clear();
    }
    ConsoleCapture m_console;
    // The lambda captures nothing, so the lines go into a static list; TearDown empties that, as
    // it outlives the test.
    ScopedValue<GamepadMappingHooks> m_hooks{
        g_GamepadMappingHooks, GamepadMappingHooks{[](const char* line) { g_lines.push_back(line); }}};
    static std::vector<std::string> g_lines;
};
std::vector<std::string> GamepadMappingTest::g_lines;

std::string Printed(const char* line) {
    SGamepadMapping* entry = SGamepadMapping::CreateFromString(line);
    if (entry == nullptr) return "<none>";
    std::string text = entry->ToString();
    delete entry;
    return text;
}

// Printing normalises a line: the platform comes first, linux when none is given, and the fields
// follow in a fixed order, not the order of the input. For example dpleft:-a0 placed before b:b3
// comes out after it as dpleft:a0, because signs and ~ are not printed. Unknown names and
// unreadable values are dropped singly, an unknown platform becomes Windows, and a number too
// large becomes 2147483647.
TEST_F(GamepadMappingTest, LinesParsedAndPrinted) {
    const struct {
        const char* line;
        const char* printed;
    } cases[] = {
        {"guid,Name,", "guid,Name,platform:linux,"},
        {"guid,Name", "<none>"},  // the name needs its closing ","
        {"guid only", "<none>"},
        {"", "<none>"},
        {"g,N,platform:LINUX,a:b0", "g,N,platform:linux,a:b0,"},
        {"g,N,platform:Mac OS X,a:b0,", "g,N,platform:Mac OS X,a:b0,"},
        {"g,N,platform:android,", "g,N,platform:android,"},
        {"g,N,platform:Windows,", "g,N,platform:Windows,"},
        {"g,N,platform:BeOS,", "g,N,platform:Windows,"},
        {"g,N,dpleft:-a0,leftx:a0~,righty:a12~,dpup:h10.8,b:b3,",
         "g,N,platform:linux,b:b3,dpup:h10.8,dpleft:a0,leftx:a0,righty:a12,"},
        {"g,N,foo:b3,a:b1,", "g,N,platform:linux,a:b1,"},
        {"g,N,a:q3,b:b2,", "g,N,platform:linux,b:b2,"},
        {"g,N,A:B2,", "g,N,platform:linux,"},  // the value's letter is lower case
        {"g,N,START:b7,", "g,N,platform:linux,start:b7,"},
        {"g,N,a:,b:b1,", "g,N,platform:linux,b:b1,"},
        {"g,N,a:b1,stop,b:b2,", "g,N,platform:linux,a:b1,"},  // a field without ":" ends the line
        {"g,N,hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,a:b0,", "g,N,platform:linux,a:b0,"},
        {"g,N,a:b99999999999,", "g,N,platform:linux,a:b2147483647,"},
        {"03000000a00500003232000008010000,8Bitdo Zero GamePad,a:b0,b:b1,back:b10,dpdown:+a1,dpleft:-a0,"
         "dpright:+a0,dpup:-a1,leftshoulder:b6,rightshoulder:b7,start:b11,x:b3,y:b4,platform:Mac OS X,",
         "03000000a00500003232000008010000,8Bitdo Zero GamePad,platform:Mac OS X,a:b0,b:b1,x:b3,y:b4,"
         "leftshoulder:b6,rightshoulder:b7,start:b11,dpup:a1,dpdown:a1,dpleft:a0,dpright:a0,back:b10,"},
    };
    for (const auto& c : cases) EXPECT_EQ(Printed(c.line), c.printed) << c.line;
    EXPECT_NE(m_console.console.text.find("Unable to parse gamepad mapping value - q3"), std::string::npos);
}

// A leading sign selects half of an axis and a trailing ~ inverts it, so -a5~ sets both flags on
// axis 5. A hat has its mask after the dot, h10.8 being hat 10 with mask 8; the other kinds keep
// -1 there.
TEST_F(GamepadMappingTest, TargetsAndTheirModifiers) {
    const struct {
        const char* value;
        bool ok;
        SGamepadEntry entry;
    } cases[] = {
        {"b3", true, {kTargetButton, 3, -1, 0}},
        {"a2", true, {kTargetAxis, 2, -1, 0}},
        {"-a0", true, {kTargetAxis, 0, -1, kTargetNegativeHalf}},
        {"+a1", true, {kTargetAxis, 1, -1, kTargetPositiveHalf}},
        {"a0~", true, {kTargetAxis, 0, -1, kTargetInverted}},
        {"-a5~", true, {kTargetAxis, 5, -1, kTargetNegativeHalf | kTargetInverted}},
        {"h0.4", true, {kTargetHat, 0, 4, 0}},
        {"h10.8", true, {kTargetHat, 10, 8, 0}},
        {"x3", false, {}},
        {"-", false, {}},
    };
    for (const auto& c : cases) {
        SGamepadEntry entry;
        EXPECT_EQ(entry.FromString(c.value), c.ok) << c.value;
        if (!c.ok) continue;
        EXPECT_EQ(entry.kind, c.entry.kind) << c.value;
        EXPECT_EQ(entry.index, c.entry.index) << c.value;
        EXPECT_EQ(entry.hatMask, c.entry.hatMask) << c.value;
        EXPECT_EQ(entry.modifiers, c.entry.modifiers) << c.value;
    }
    SGamepadEntry none;
    EXPECT_FALSE(none.FromString(nullptr));
}

TEST_F(GamepadMappingTest, LookUpByGuidNewestFirstAndByPlatform) {
    // Written as hex in this order the bytes give 0300a96b5e0400008e02000010010000; a96b is the
    // checksum part.
    const uint8_t guid[16] = {0x03, 0, 0xa9, 0x6b, 0x5e, 0x04, 0, 0, 0x8e, 0x02, 0, 0, 0x10, 0x01, 0, 0};
    EXPECT_EQ(SGamepadMapping::FindFromGUID(guid), nullptr);
    // Published lines carry 0000 where SDL puts the name's checksum (bytes 2 and 3).
    SGamepadMapping::AddToDatabase("030000005e0400008e02000010010000,Generic,a:b0,platform:Linux,");
    // Matches although the line has 0000 where the GUID has a96b.
    ASSERT_NE(SGamepadMapping::FindFromGUID(guid), nullptr);
    EXPECT_EQ(SGamepadMapping::FindFromGUID(guid)->name, "Generic");
    SGamepadMapping::AddToDatabase("0300A96B5E0400008E02000010010000,Exact,a:b1,platform:Linux,");
    EXPECT_EQ(SGamepadMapping::FindFromGUID(guid)->name, "Exact") << "the exact GUID, ignoring case";
    SGamepadMapping::AddToDatabase("0300a96b5e0400008e02000010010000,Newer,a:b2,");
    EXPECT_EQ(SGamepadMapping::FindFromGUID(guid)->name, "Newer") << "a line without platform is ours";
    SGamepadMapping::AddToDatabase("0300a96b5e0400008e02000010010000,Mac,a:b3,platform:Mac OS X,");
    EXPECT_EQ(SGamepadMapping::FindFromGUID(guid)->name, "Newer") << "another platform's line never matches";
    EXPECT_EQ(SGamepadMapping::FindFromGUID(nullptr), nullptr);
    // The Mac line counts too: the platform matters at look-up, not when a line is added.
    EXPECT_EQ(g_lines.size(), 4u) << "every line goes to the back end";
}

// Lines may end in CR LF, LF, a lone CR or the end of the text. Empty lines and those starting
// with # are skipped, and the bad line is reported and left out of the count, so three remain: g1,
// g2 and g3.
TEST_F(GamepadMappingTest, BuffersOfLines) {
    const char text[] =
        "# comment\r\n"
        "g1,One,a:b0,\r\n"
        "\r\n"
        "bad line\n"
        "#g9,Skipped,\n"
        "g2,Two,b:b1,\r"
        "g3,Three,x:b2,";  // a last line without a line end
    EXPECT_EQ(SGamepadMapping::CreateFromFileAsString(text, sizeof(text) - 1), 3);
    EXPECT_EQ(SGamepadMapping::CreateFromFileAsString(nullptr, 10), 0);
    EXPECT_EQ(SGamepadMapping::CreateFromFileAsString(text, 0), 0);
    ASSERT_NE(SGamepadMapping::s_pGPDatabaseEntries, nullptr);
    EXPECT_EQ(SGamepadMapping::s_pGPDatabaseEntries->name, "Three") << "newest first";
    EXPECT_TRUE(SGamepadMapping::s_pGPDatabaseEntries->inDatabase);
    EXPECT_NE(m_console.console.text.find("Unable to parse mapping string - bad line\n"), std::string::npos);
}

// Ten lines more than the limit are offered. The result counts the lines added, not those read,
// and the refused ones and the later single line share one console message.
TEST_F(GamepadMappingTest, TheDatabaseIsBounded) {
    std::string text;
    for (int i = 0; i < kMostGamepadMappings + 10; ++i) text += "g" + std::to_string(i) + ",N,\n";
    EXPECT_EQ(SGamepadMapping::CreateFromFileAsString(text.data(), static_cast<int64_t>(text.size())),
              kMostGamepadMappings);
    EXPECT_EQ(SGamepadMapping::DatabaseCount(), kMostGamepadMappings);
    EXPECT_EQ(SGamepadMapping::AddToDatabase("one,More,"), MappingAddition::kDatabaseFull);
    // Text that can't be parsed is told apart even while the database is full.
    EXPECT_EQ(SGamepadMapping::AddToDatabase("none"), MappingAddition::kUnparsable);
    const std::string& console = m_console.console.text;
    size_t first = console.find("database is full");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(console.find("database is full", first + 1), std::string::npos) << "reported once";
}

TEST_F(GamepadMappingTest, TheBuiltInTextHoldsLinuxLinesOnly) {
    int32_t added = SGamepadMapping::CreateFromFileAsString(pGameControllDB, strlen(pGameControllDB));
    EXPECT_GE(added, 50);
    EXPECT_EQ(m_console.console.text.find("Unable to parse"), std::string::npos);
    for (SGamepadMapping* entry = SGamepadMapping::s_pGPDatabaseEntries; entry != nullptr;
         entry = entry->next) {
        EXPECT_EQ(entry->platform, kGamepadPlatformLinux) << entry->name;
        EXPECT_EQ(entry->guid.size(), 32u) << entry->name;
    }
    // The last line of the text is the newest entry.
    EXPECT_EQ(SGamepadMapping::s_pGPDatabaseEntries->name, "Nintendo Switch Pro Controller");
}

// The start-up loading: built-in text, then the file (save area first, else the game folder), then
// the environment, each later line above the earlier ones.
class MappingLoadTest : public GamepadMappingTest {
protected:
    // Both places a mapping file is looked for are moved into the temporary folder: the save area
    // through XDG_DATA_HOME, the game folder through the path in gameName. The config variable is
    // unset, so a mapping from the user's own environment can't become the newest entry.
    void SetUp() override {
        GamepadMappingTest::SetUp();
        char folder[] = "/tmp/zv_mappings_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_temp = folder;
        std::filesystem::create_directories(m_temp + "/game");
        setenv("XDG_DATA_HOME", (m_temp + "/data").c_str(), 1);
        MemoryManager::Free(g_GamePaths.gameName);
        // Allocated with zv_strdup because MemoryManager::Free releases it in TearDown.
        g_GamePaths.gameName = zv_strdup((m_temp + "/game/game.ios").c_str());
        g_Paths.initFilePathBuffer = false;
        unsetenv("SDL_GAMECONTROLLERCONFIG");
    }
    void TearDown() override {
        MemoryManager::Free(g_GamePaths.gameName);
        // The next SetUp frees whatever this pointer holds, so it must not keep the freed address.
        g_GamePaths.gameName = nullptr;
        g_Paths.initFilePathBuffer = false;
        std::filesystem::remove_all(m_temp);
        GamepadMappingTest::TearDown();
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything loads it.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    std::string SavePath() const { return std::string(GetSavePrePend()) + "gamecontrollerdb.txt"; }
    std::string m_temp;
    // Members are constructed before SetUp runs, so these see the variables as they were before
    // the test changes them.
    SavedVariable m_xdg{"XDG_DATA_HOME"};
    SavedVariable m_config{"SDL_GAMECONTROLLERCONFIG"};
};

TEST_F(MappingLoadTest, FileThenEnvironmentOverTheBuiltInLines) {
    const char* guid = "030000005e0400008e02000010010000";
    Write(m_temp + "/game/gamecontrollerdb.txt",
          std::string(guid) + ",From the game folder,a:b5,platform:Linux,\n");
    setenv("SDL_GAMECONTROLLERCONFIG",
           (std::string(guid) + ",From the environment,a:b6,platform:Linux,").c_str(), 1);
    GamepadMappings_LoadAtStart();
    const uint8_t bytes[16] = {0x03, 0, 0, 0, 0x5e, 0x04, 0, 0, 0x8e, 0x02, 0, 0, 0x10, 0x01, 0, 0};
    EXPECT_EQ(SGamepadMapping::FindFromGUID(bytes)->name, "From the environment");
    // New entries go to the front of the list, so the one added just before the environment's line
    // comes next.
    SGamepadMapping* entry = SGamepadMapping::s_pGPDatabaseEntries->next;
    EXPECT_EQ(entry->name, "From the game folder");

    SGamepadMapping::ClearDatabase();
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    // The game folder's file is still there, so this shows which one is taken. With the variable
    // unset, the file's line is the last one loaded and heads the list.
    Write(SavePath(), "g,From the save area,\n");
    GamepadMappings_LoadAtStart();
    EXPECT_EQ(SGamepadMapping::s_pGPDatabaseEntries->name, "From the save area") << "the save area wins";
    EXPECT_EQ(SGamepadMapping::CreateFromFile("missing.txt"), 0);
}

TEST_F(MappingLoadTest, AnOversizedMappingFileIsNotRead) {
    // One byte over the limit. The first six bytes are a valid mapping, so the 0 below comes from
    // the size and not from a lack of lines; the rest are line ends.
    std::string text(static_cast<size_t>(kMostGamepadMappingFileBytes) + 1, '\n');
    text.replace(0, 6, "g,Big,");
    Write(SavePath(), text);
    EXPECT_EQ(SGamepadMapping::CreateFromFile("gamecontrollerdb.txt"), 0);
    EXPECT_NE(m_console.console.text.find("is too large"), std::string::npos);
}

}  // namespace
