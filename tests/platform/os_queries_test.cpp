/*
 * Checks the runner's operating-system queries by feeding the parsing and formatting helpers fixed
 * inputs, then calling the functions that ask the real machine and testing only what holds on any
 * host. Queries that read files or start a program are pointed at a temporary folder filled with
 * known content, which the test deletes at its end. PATH, the window backend table and the main
 * window pointer are process-wide, so the tests that change them do so only for a limited stretch.
 */
#include "runner/platform/os_queries.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "runner/platform/paths.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/sha1.h"
#include "runner/platform/window_services.h"
#include "tests/support/scoped_value.h"

namespace {

// Computes the expected digests independently of the identifier code. The buffer holds 40
// hexadecimal digits and a terminator, and returning it as a string copies it before the array
// goes away.
std::string Sha1Of(const std::string& text) {
    SHA1Context context;
    SHA1Reset(&context);
    SHA1Input(&context, reinterpret_cast<const unsigned char*>(text.data()),
              static_cast<unsigned>(text.size()));
    SHA1Result(&context);
    char digest[41];
    SHA1Text(&context, digest);
    return digest;
}

std::string TempFolder() {
    // A writable array is needed because mkdtemp replaces the six X characters in place.
    char folder[] = "/tmp/zv_os_XXXXXX";
    return mkdtemp(folder) != nullptr ? folder : "";
}

TEST(OsQueriesTest, LanguageAndRegionFromLocaleTexts) {
    const struct {
        const char* locale;
        const char* language;  // null: no language named
        const char* region;
    } cases[] = {
        {"en_GB.UTF-8", "en", "GB"},      {"ja_JP", "ja", "JP"}, {"de", "de", ""},
        {"pt_BR.UTF-8@euro", "pt", "BR"}, {"C", nullptr, ""},    {"C.UTF-8", nullptr, ""},
        {"POSIX", nullptr, ""},           {"", nullptr, ""},     {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale ? c.locale : "null");
        // Room for a two-letter code and its terminator.
        char code[3];
        const char* language = LanguageFromLocale(c.locale, code);
        if (c.language == nullptr) {
            EXPECT_EQ(language, nullptr);
        } else {
            EXPECT_STREQ(language, c.language);
        }
        char region[8];
        EXPECT_STREQ(RegionFromLocale(c.locale, region), c.region);
    }
    // The cached answers are always defined texts.
    EXPECT_EQ(strlen(GetLanguageString()), 2u);
    // Compares the pointers, not the characters, so both calls must return the same cached buffer.
    EXPECT_EQ(GetLanguageString(), GetLanguageString());
    EXPECT_NE(GetRegionString(), nullptr);
}

TEST(OsQueriesTest, VersionIsPackedFromTheReleaseText) {
    // Major, minor and patch are weighted by 2^24, 2^12 and 1, so 10.14.6 gives 167772160 + 57344
    // + 6 = 167829510.
    EXPECT_EQ(PackVersion("10.14.6"), 10.0 * 16777216 + 14 * 4096 + 6);
    // The text after the third number adds nothing: 100663296 + 4096 + 0.
    EXPECT_EQ(PackVersion("6.1.0-18-amd64"), 6.0 * 16777216 + 1 * 4096);
    EXPECT_EQ(PackVersion("5.10"), 5.0 * 16777216 + 10 * 4096);
    EXPECT_EQ(PackVersion("garbage"), 0.0);
    EXPECT_GT(GetVersionM(), 0.0);
}

TEST(OsQueriesTest, TheDeviceIdentifierIsAnApplicationHashNeverTheRawId) {
    std::string folder = TempFolder();
    std::ofstream(folder + "/machine-id") << "0123456789abcdef0123456789abcdef\n";
    mkdir((folder + "/net").c_str(), 0700);
    // wlan0 is created before eth0, so picking by creation order would give a different address
    // from picking by name.
    for (const char* name : {"lo", "wlan0", "eth0"}) mkdir((folder + "/net/" + name).c_str(), 0700);
    std::ofstream(folder + "/net/lo/address") << "00:00:00:00:00:00\n";
    std::ofstream(folder + "/net/eth0/address") << "52:54:00:12:34:56\n";
    std::ofstream(folder + "/net/wlan0/address") << "aa:bb:cc:dd:ee:ff\n";

    char id[41];
    DeviceIdentifier((folder + "/machine-id").c_str(), (folder + "/net").c_str(), id);
    // The adjacent literals join into one text, the id followed directly by the suffix; the
    // newline written to the file must not be hashed.
    EXPECT_EQ(std::string(id), Sha1Of("0123456789abcdef0123456789abcdef"
                                      "zorvo"));
    EXPECT_EQ(std::string(id).find("0123456789abcdef"), std::string::npos);

    // With no machine id file to read, the interface address takes its place in the hash.
    DeviceIdentifier((folder + "/missing").c_str(), (folder + "/net").c_str(), id);
    EXPECT_EQ(std::string(id), Sha1Of("52:54:00:12:34:56"
                                      "zorvo"))
        << "first non-loopback interface by name";
    DeviceIdentifier((folder + "/missing").c_str(), (folder + "/nothing").c_str(), id);
    EXPECT_EQ(std::string(id), Sha1Of("zorvo")) << "a fixed text when nothing can be read";

    // Each call hands back a buffer the caller must free, so both stay alive until they have been
    // compared.
    char* udid = GetUDID();
    EXPECT_EQ(strlen(udid), 40u);
    char* again = GetUDID();
    EXPECT_STREQ(udid, again) << "stable for the machine";
    free(udid);
    free(again);
    std::filesystem::remove_all(folder);
}

TEST(OsQueriesTest, OpenURLStartsTheDefaultHandlerWithoutAShell) {
    const struct {
        const char* text;
        bool openable;
    } cases[] = {{"https://example.com/a?b=c", true},
                 {"mailto:someone@example.com", true},
                 {"file:///tmp/x", true},
                 {"no scheme here", false},
                 {"-x:option", false},
                 {"http:", false},
                 {"", false},
                 {nullptr, false}};
    for (const auto& c : cases) EXPECT_EQ(IsOpenableURL(c.text), c.openable) << (c.text ? c.text : "null");

    std::string folder = TempFolder();
    std::string script = folder + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/opened\"\n";
    chmod(script.c_str(), 0700);
    std::string path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (folder + ":" + path).c_str(), 1);
    OpenURL("https://example.com/$(touch pwned); echo");
    OpenURL("not a url");
    setenv("PATH", path.c_str(), 1);
    std::string opened;
    // The handler runs as a separate process, so its output is polled for up to 500 × 10 ms, about
    // five seconds.
    for (int i = 0; i < 500 && opened.empty(); ++i) {
        std::ifstream file(folder + "/opened");
        std::getline(file, opened);
        if (opened.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(opened, "https://example.com/$(touch pwned); echo|") << "one argument, passed as it is";
    EXPECT_FALSE(std::ifstream(folder + "/pwned").good());
    std::filesystem::remove_all(folder);
}

TEST(OsQueriesTest, MonitorTextAndTheSmallServices) {
    MonitorRecord screens[2] = {{8, 72, 72, 1440, 900}, {8, 96, 96, 1920, 1080}};
    // The count limits the output: two records are supplied but only the first is printed.
    char* one = FormatMonitorInfo(screens, 1);
    EXPECT_STREQ(one, "1,(8, 72, 72, 1440, 900)");
    char* two = FormatMonitorInfo(screens, 2);
    EXPECT_STREQ(two, "2,(8, 72, 72, 1440, 900),(8, 96, 96, 1920, 1080)");
    free(one);
    free(two);
    // Without SDL's video no display is known (an earlier test of the program may have started it);
    // the SDL back end's answers, as it installs them.
    ScopedValue<WindowBackend> backend(g_WindowBackend);
    g_WindowBackend.dpi = Sdl_WindowDPI;
    g_WindowBackend.monitors = Sdl_Monitors;
    char* listed = GetMonitorInfo();
    int displays = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetNumVideoDisplays() : 0;
    // The text before the first comma is the display count; with no comma, substr keeps the whole
    // text, so a bare "0" also compares correctly.
    EXPECT_EQ(std::string(listed).substr(0, std::string(listed).find(',')), std::to_string(displays));
    free(listed);

    EXPECT_EQ(GetIsNetworkConnected(true), GetIsNetworkConnected(false));
    {
        ScopedValue<SDL_Window*> noWindow(g_pMainWindow, nullptr);  // an earlier test's may be open
        EXPECT_EQ(GetDPIX(), 0.0f) << "no window";
    }
    EXPECT_TRUE(DirectoryExists("/tmp"));
    EXPECT_FALSE(DirectoryExists("/etc/hostname"));
    EXPECT_FALSE(DirectoryExists(nullptr));
    // These calls have no result to check; the test only requires that they return, including with
    // null arguments.
    Cloud_String_Save("slot", "text", nullptr);
    Cloud_Synchronise(nullptr);
    ZVPowersaveEnable(true);
    ZVLockOrientation(false);
    ZVAnalyticsEvent("event");
    ZVAnalyticsEventExt("event", 0, nullptr);
    EXPECT_GT(g_OsQueries.starttime, 0);
}

}  // namespace
